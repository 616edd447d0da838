#pragma once

#include "Platform/StatusBar.h"

#include <QSystemTrayIcon>

#include <memory>

// The status item in the desktop's tray (XEmbed or StatusNotifierItem, whichever Qt finds).
// The tray host shows the menu on a right click itself; a Control-click opens it here.
class TrayStatusBar : public StatusBar {
    Q_OBJECT
public:
    explicit TrayStatusBar(QObject* parent = nullptr);
    ~TrayStatusBar() override;

    bool isAvailable() const override;
    void install() override;
    bool isInstalled() const override { return m_icon != nullptr; }
    std::optional<QString> screenName() const override;

    // What an activation of the tray icon does, with the modifiers held at that moment.
    void handleActivation(QSystemTrayIcon::ActivationReason reason, Qt::KeyboardModifiers modifiers);

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};
