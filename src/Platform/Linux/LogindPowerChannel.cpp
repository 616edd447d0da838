/*
 * Sends a power event as D-Bus calls to logind and hands the result to the caller's completion.
 * Suspend, reboot and power off take one manager call. Log out is a chain: each look-up's reply
 * handler either ends the session it found, starts the next look-up or reports an error. The order
 * is session identifier, the user's display session, then the session of this process, and a
 * shared LogOut carries the connection, timeout and completion from step to step.
 */
#include "Platform/Linux/LogindPowerChannel.h"

#include "Platform/Linux/DBusReplies.h"

#include "Platform/Linux/LogindRequests.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

#include <unistd.h>

namespace {

// The error of a finished call, or none when it succeeded or only did not answer in time.
std::optional<PowerEventError> outcome(const QDBusPendingCall& call)
{
    if (!call.isError())
        return std::nullopt;
    const QDBusError error = call.error();
    // Checked before errorFor, which would turn a late reply into eventFailed. So NoReply gives
    // none, while AccessDenied gives notPermitted.
    if (LogindRequests::isUnanswered(error.name()))
        return std::nullopt;
    return LogindRequests::errorFor(error.name(), error.message());
}

QDBusMessage managerCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QLatin1String(LogindRequests::service),
                                          QLatin1String(LogindRequests::managerPath),
                                          QLatin1String(LogindRequests::managerInterface), method);
}

// Without logind there is no other way to ask: the look-up's failure is the answer.
bool logindIsAbsent(const QDBusPendingCall& call)
{
    // Only the code matters here, so the message is left empty. ServiceUnknown ends the chain,
    // while an error from logind itself, such as an unknown session, maps to eventFailed and lets
    // the next look-up run.
    return call.isError() &&
           LogindRequests::errorFor(call.error().name(), QString()).code == PowerEventError::serviceNotFound;
}

} // namespace

// What one log out needs until its last reply. Each handler holds it through a shared pointer, so
// it outlives send and goes away with the last handler.
struct LogindPowerChannel::LogOut {
    QDBusConnection bus;
    int timeout = 0;
    bool interactive = false;
    Completion completion;

    void report(const QDBusPendingCall& call) const
    {
        if (completion)
            completion(outcome(call));
    }
};

LogindPowerChannel::LogindPowerChannel(QObject* parent) : LogindPowerChannel(Options(), parent) {}

LogindPowerChannel::LogindPowerChannel(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options))
{
    // Only an unset option is filled in. A caller that passes an empty string keeps it, and send
    // then skips the look-up by identifier whatever the environment says.
    if (!m_options.sessionID && qEnvironmentVariableIsSet("XDG_SESSION_ID"))
        m_options.sessionID = qEnvironmentVariable("XDG_SESSION_ID");
    // From here on userID and processID hold values, which is why the look-ups dereference them
    // without a check.
    if (!m_options.userID)
        m_options.userID = quint32(::getuid());
    if (!m_options.processID)
        m_options.processID = quint32(::getpid());
}

void LogindPowerChannel::fail(const PowerEventError& error, const Completion& completion)
{
    // Delayed to the next turn of the event loop, so that send has returned before the completion
    // runs. Error and completion are captured by copy because the references are gone by then, and
    // a channel destroyed first cancels the timer.
    QTimer::singleShot(0, this, [error, completion] {
        if (completion)
            completion(error);
    });
}

void LogindPowerChannel::send(const PowerEvent& event, Completion completion)
{
    const LogindRequests::Request request = LogindRequests::requestFor(event);
    if (request.kind == LogindRequests::Request::Kind::unsupported) {
        fail({PowerEventError::unsupportedEvent,
              QCoreApplication::translate("LogindPowerChannel", "This system action is not supported.")},
             completion);
        return;
    }
    QDBusConnection bus = m_options.bus.value_or(QDBusConnection::systemBus());
    if (!bus.isConnected()) {
        const QString reason = bus.lastError().message();
        fail({PowerEventError::serviceNotFound,
              reason.isEmpty()
                  ? QCoreApplication::translate("LogindPowerChannel", "The system bus is not available.")
                  : reason},
             completion);
        return;
    }
    // The limit applies to each call, not to the whole request. The longest log out chain makes
    // five calls (GetSession, GetUser, Get, GetSessionByPID, Terminate), so it can take up to five
    // times this long.
    const int timeout = int(std::chrono::milliseconds(event.timeout).count());

    if (request.kind == LogindRequests::Request::Kind::manager) {
        QDBusMessage call = managerCall(request.method);
        call << request.interactive;
        // The permission travels twice: as the method's own argument, which logind reads, and as a
        // flag in the message header.
        call.setInteractiveAuthorizationAllowed(request.interactive);
        DBusReplies::whenAnswered(this, bus.asyncCall(call, timeout),
                                  [completion](const QDBusPendingCall& answered) {
                                      if (completion)
                                          completion(outcome(answered));
                                  });
        return;
    }

    // The completion is moved out here, so nothing after this line may use it; the handlers reach
    // it through report.
    auto logOut = std::make_shared<LogOut>(LogOut{bus, timeout, request.interactive, std::move(completion)});
    if (m_options.sessionID && !m_options.sessionID->isEmpty())
        logOutBySessionID(logOut);
    else
        logOutByDisplaySession(logOut);
}

void LogindPowerChannel::logOutBySessionID(const std::shared_ptr<LogOut>& logOut)
{
    QDBusMessage lookup = managerCall(QStringLiteral("GetSession"));
    lookup << *m_options.sessionID;
    DBusReplies::whenAnswered(
        this, logOut->bus.asyncCall(lookup, logOut->timeout), [this, logOut](const QDBusPendingCall& found) {
            // Must come before the plain error test, since an absent logind is an error too and
            // would otherwise start look-ups bound to fail the same way.
            if (logindIsAbsent(found))
                logOut->report(found);
            else if (found.isError())
                logOutByDisplaySession(logOut); // a stale identifier: the user's session, then
            else
                terminate(logOut, QDBusPendingReply<QDBusObjectPath>(found).value().path());
        });
}

void LogindPowerChannel::logOutByDisplaySession(const std::shared_ptr<LogOut>& logOut)
{
    QDBusMessage lookup = managerCall(QStringLiteral("GetUser"));
    lookup << *m_options.userID;
    DBusReplies::whenAnswered(
        this, logOut->bus.asyncCall(lookup, logOut->timeout), [this, logOut](const QDBusPendingCall& user) {
            if (logindIsAbsent(user)) {
                logOut->report(user);
                return;
            }
            if (user.isError()) {
                logOutByProcess(logOut);
                return;
            }
            // GetUser returns only the path of the user's object. The session is a property of
            // that object, so a second call has to read it.
            QDBusMessage display = QDBusMessage::createMethodCall(
                QLatin1String(LogindRequests::service),
                QDBusPendingReply<QDBusObjectPath>(user).value().path(),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            display << QLatin1String(LogindRequests::userInterface) << QStringLiteral("Display");
            DBusReplies::whenAnswered(
                this, logOut->bus.asyncCall(display, logOut->timeout),
                [this, logOut](const QDBusPendingCall& got) {
                    // Stays empty when the property cannot be read, so a failed Get and the path
                    // "/" take the same fallback below.
                    LogindRequests::SessionLink link;
                    if (!got.isError()) {
                        const QDBusVariant value = QDBusPendingReply<QDBusVariant>(got).value();
                        // The reply wraps the property in a variant, and the structure inside is
                        // still undecoded D-Bus data until the operator from LogindRequests
                        // unpacks it.
                        value.variant().value<QDBusArgument>() >> link;
                    }
                    if (link.path.path().isEmpty() || link.path.path() == QLatin1String("/"))
                        logOutByProcess(logOut); // no graphical session of the user's
                    else
                        terminate(logOut, link.path.path());
                });
        });
}

// The last look-up in the chain: with nothing left to try, its error goes to the completion.
void LogindPowerChannel::logOutByProcess(const std::shared_ptr<LogOut>& logOut)
{
    QDBusMessage lookup = managerCall(QStringLiteral("GetSessionByPID"));
    lookup << *m_options.processID;
    DBusReplies::whenAnswered(
        this, logOut->bus.asyncCall(lookup, logOut->timeout), [this, logOut](const QDBusPendingCall& found) {
            if (found.isError())
                logOut->report(found);
            else
                terminate(logOut, QDBusPendingReply<QDBusObjectPath>(found).value().path());
        });
}

void LogindPowerChannel::terminate(const std::shared_ptr<LogOut>& logOut, const QString& sessionPath)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(LogindRequests::service), sessionPath,
                                                       QLatin1String(LogindRequests::sessionInterface),
                                                       QStringLiteral("Terminate"));
    // Terminate takes no arguments, so the header flag alone carries the permission to ask the
    // user.
    call.setInteractiveAuthorizationAllowed(logOut->interactive);
    DBusReplies::whenAnswered(this, logOut->bus.asyncCall(call, logOut->timeout),
                              [logOut](const QDBusPendingCall& answered) { logOut->report(answered); });
}
