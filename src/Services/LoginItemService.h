#pragma once

#include "Core/Location.h"

#include <QObject>
#include <QString>

#include <optional>

class KeyValueStore;
class LoginItemRegistrar;

// Launch at login: switches the login item, publishes whether it is on with a status or error
// text for the preferences screen, and applies the one-time default that turns it on for a
// fresh install in an Applications folder. The published values follow the platform only when
// refresh() runs. Main thread only.
class LoginItemService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    // Set once the first-run default has been decided; never cleared.
    static inline const QString defaultAppliedKey = QStringLiteral("loginDefaultApplied");

    // None of the references is owned; they must outlive the service. realHome is the user's
    // home folder from the user database (ScopedAccess::realHome()). Refreshes at once.
    LoginItemService(LoginItemRegistrar& registrar, KeyValueStore& defaults, Location realHome,
                     QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    // Empty, a status text, or the platform's description of the last failed switch.
    QString message() const { return m_message; }

    // Where the user can see what starts at login (the desktop's own place); none when the
    // desktop has none.
    std::optional<QString> settingsFolder() const;

    // Reads the status; assigns (and announces) both values on every call.
    void refresh();
    // Registers or unregisters, then refreshes; a failure's description becomes the message.
    void setEnabled(bool enabled);
    // Called once, a little after launch. Turns launch at login on for a first run of an
    // installed program (in an Applications folder, or below /usr, /opt or ~/.local); leaves it
    // alone for anyone who has run the program before.
    void applyFirstRunDefault();

signals:
    void enabledChanged(bool enabled);
    void messageChanged(const QString& message);

private:
    bool isInstalled() const;
    void setMessage(const QString& message);

    LoginItemRegistrar& m_registrar;
    KeyValueStore& m_defaults;
    Location m_realHome;
    bool m_enabled = false;
    QString m_message;
};
