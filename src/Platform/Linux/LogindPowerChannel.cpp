#include "Platform/Linux/LogindPowerChannel.h"

#include "Platform/Linux/LogindRequests.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include <unistd.h>

namespace {

// The error of a finished call, or none when it succeeded or only did not answer in time.
std::optional<PowerEventError> outcome(const QDBusPendingCall& call)
{
    if (!call.isError())
        return std::nullopt;
    const QDBusError error = call.error();
    if (LogindRequests::isUnanswered(error.name()))
        return std::nullopt;
    return LogindRequests::errorFor(error.name(), error.message());
}

} // namespace

void LogindPowerChannel::fail(const PowerEventError& error, const Completion& completion)
{
    QTimer::singleShot(0, this, [error, completion] {
        if (completion)
            completion(error);
    });
}

void LogindPowerChannel::watch(const QDBusPendingCall& call,
                               std::function<void(const QDBusPendingCall&)> replied)
{
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [replied = std::move(replied)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                replied(*w);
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
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        const QString reason = bus.lastError().message();
        fail({PowerEventError::serviceNotFound,
              reason.isEmpty()
                  ? QCoreApplication::translate("LogindPowerChannel", "The system bus is not available.")
                  : reason},
             completion);
        return;
    }
    const int timeout = int(std::chrono::milliseconds(event.timeout).count());
    const auto report = [completion](const QDBusPendingCall& call) {
        if (completion)
            completion(outcome(call));
    };

    if (request.kind == LogindRequests::Request::Kind::manager) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(LogindRequests::service), QLatin1String(LogindRequests::managerPath),
            QLatin1String(LogindRequests::managerInterface), request.method);
        call << request.interactive;
        call.setInteractiveAuthorizationAllowed(request.interactive);
        watch(bus.asyncCall(call, timeout), report);
        return;
    }

    // Log out: find the session this process belongs to, then end it.
    QDBusMessage lookup = QDBusMessage::createMethodCall(
        QLatin1String(LogindRequests::service), QLatin1String(LogindRequests::managerPath),
        QLatin1String(LogindRequests::managerInterface), QStringLiteral("GetSessionByPID"));
    lookup << quint32(::getpid());
    watch(bus.asyncCall(lookup, timeout),
          [this, bus, timeout, report, request](const QDBusPendingCall& found) {
              if (found.isError()) {
                  report(found);
                  return;
              }
              const QDBusPendingReply<QDBusObjectPath> reply(found);
              QDBusMessage terminate = QDBusMessage::createMethodCall(
                  QLatin1String(LogindRequests::service), reply.value().path(),
                  QLatin1String(LogindRequests::sessionInterface), QStringLiteral("Terminate"));
              terminate.setInteractiveAuthorizationAllowed(request.interactive);
              watch(bus.asyncCall(terminate, timeout), report);
          });
}
