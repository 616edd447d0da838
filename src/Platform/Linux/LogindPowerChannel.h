#pragma once

#include "Platform/PowerEventChannel.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusPendingCall;

// Power events as calls to logind on the system bus: Suspend, Reboot and PowerOff, allowed to
// ask the user for authorisation, and the termination of the user's session for log out. A
// program the desktop starts runs outside any session's scope, so the session is the one
// XDG_SESSION_ID names, else the user's graphical session ("Display"), else the session of this
// process. Calls are sent without blocking; the completion runs when logind answers.
class LogindPowerChannel final : public QObject, public PowerEventChannel {
    Q_OBJECT
public:
    struct Options {
        // None means the system bus.
        std::optional<QDBusConnection> bus;
        // The session to end on log out; none means the one of XDG_SESSION_ID, if set.
        std::optional<QString> sessionID;
        std::optional<quint32> userID;    // none: this process's
        std::optional<quint32> processID; // none: this process
    };

    explicit LogindPowerChannel(QObject* parent = nullptr);
    explicit LogindPowerChannel(Options options, QObject* parent = nullptr);

    void send(const PowerEvent& event, Completion completion) override;

private:
    struct LogOut;

    void fail(const PowerEventError& error, const Completion& completion);
    void logOutBySessionID(const std::shared_ptr<LogOut>& logOut);
    void logOutByDisplaySession(const std::shared_ptr<LogOut>& logOut);
    void logOutByProcess(const std::shared_ptr<LogOut>& logOut);
    void terminate(const std::shared_ptr<LogOut>& logOut, const QString& sessionPath);

    Options m_options;
};
