#pragma once

#include "Platform/LoginItemRegistrar.h"

#include <QCoreApplication>

// The login item as an XDG autostart entry, "<autostart folder>/<bundle id>.desktop", whose
// Exec line starts the running program by its absolute path. The path is quoted as one
// argument, so no character in it can add another argument or command.
class XdgAutostartRegistrar : public LoginItemRegistrar {
    Q_DECLARE_TR_FUNCTIONS(XdgAutostartRegistrar)

public:
    // The running program in $XDG_CONFIG_HOME/autostart.
    XdgAutostartRegistrar();
    // programPath: none when it cannot be told.
    XdgAutostartRegistrar(std::optional<QString> programPath, QString autostartFolder);

    LoginItemStatus status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;
    std::optional<QString> applicationPath() const override { return m_programPath; }
    // The autostart folder, where the entry goes.
    std::optional<QString> settingsFolder() const override { return m_autostartFolder; }

    QString entryPath() const;

    // $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that is unset or not absolute.
    static QString defaultAutostartFolder();
    // The Exec value that runs exactly this program with no arguments; none when the path
    // holds a control character that an entry cannot carry. A '%' is written "%%" as the
    // format asks, but GLib-based sessions look for the program before undoing that, so
    // they skip an entry whose path holds a '%'.
    static std::optional<QString> execValue(const QString& programPath);

private:
    QString entryText(const QString& exec) const;

    std::optional<QString> m_programPath;
    QString m_autostartFolder;
};
