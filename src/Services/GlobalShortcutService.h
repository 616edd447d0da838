#pragma once

#include "Platform/HotKeyRegistrar.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// A control that records a shortcut. While it records, a press of the registered hot key is
// handed to it as the recorded combination; the panel's key routing also leaves it every key.
class ShortcutRecording {
public:
    virtual ~ShortcutRecording() = default;
    virtual bool isRecording() const = 0;
    virtual void finishRecording(quint32 code, quint32 modifiers) = 0;
};

// The one system-wide hot key that opens and hides the launcher. A shortcut is a mac virtual key
// code and a Carbon modifier mask (Core/KeyCodes.h). Main thread only.
class GlobalShortcutService : public QObject {
    Q_OBJECT
    // Why the last registration failed, in the user's words; none after a success.
    Q_PROPERTY(std::optional<QString> error READ error NOTIFY errorChanged)
public:
    struct Shortcut {
        quint32 code = 0;
        quint32 modifiers = 0;
        friend bool operator==(const Shortcut&, const Shortcut&) = default;
    };

    // Control-Option-Space (Super+Alt+Space here).
    static constexpr Shortcut defaultShortcut{49, 0x1800};
    // The hot key's signature, "QORL" packed first character first.
    static constexpr quint32 signature = 0x514F524C;

    // The registrar must outlive the service.
    explicit GlobalShortcutService(HotKeyRegistrar& registrar, QObject* parent = nullptr);
    ~GlobalShortcutService() override;

    // Makes the pair the hot key. The previous one stays until the new one is registered, so a
    // refusal leaves it working. False when refused; error() then says why.
    bool registerShortcut(quint32 code, quint32 modifiers);

    const std::optional<QString>& error() const { return m_error; }
    std::optional<Shortcut> active() const { return m_active; }
    quint32 registrationID() const { return m_registrationID; }

    // Runs on each press that is not handed to a recorder.
    void setAction(std::function<void()> action) { m_action = std::move(action); }

    // The modifier names Super, Alt, Shift, Ctrl in that order and the key's name, joined by "+"
    // ("Super+Alt+Space").
    static QString label(quint32 code, quint32 modifiers);

    // Lets tests start the counter close to where it wraps.
    void setRegistrationIDForTesting(quint32 id) { m_registrationID = id; }

signals:
    void errorChanged();
    // The desktop bound the hot key to another combination than the one registered; active()
    // is now that pair.
    void activeChanged(quint32 code, quint32 modifiers);

private:
    static QString keyName(quint32 code);
    void handlePress();
    void handleRefusal(HotKeyRegistrar::HotKeyRef hotKey, qint32 status);
    void handleRebinding(HotKeyRegistrar::HotKeyRef hotKey, quint32 code, quint32 modifiers);
    QString refusalText(qint32 status) const;
    void setError(std::optional<QString> error);

    std::optional<QString> m_error;
    std::optional<HotKeyRegistrar::HotKeyRef> m_hotKey;
    std::optional<Shortcut> m_active;
    // The pair before the last change, while the desktop may still refuse the new one.
    std::optional<Shortcut> m_previous;
    quint32 m_registrationID = 0;
    std::function<void()> m_action;
    HotKeyRegistrar& m_registrar;
};
