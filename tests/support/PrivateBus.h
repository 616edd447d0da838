#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A D-Bus message bus of the test's own (dbus-daemon on a socket in a temporary folder), that
// starts no service on demand: only what the test puts on it answers. Stands in for the
// session bus or the system bus, so that nothing a test sends can reach the real ones.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    static bool isInstalled();

    // Starts the daemon; false with the reason.
    bool start(QString* error = nullptr);
    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }

    // A new connection of the test's own under `name` (each name is one connection).
    QDBusConnection connect(const QString& name);

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};
