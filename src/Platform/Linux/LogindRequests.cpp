#include "Platform/Linux/LogindRequests.h"

#include <QStringList>

namespace LogindRequests {
namespace {

constexpr quint32 sleepID = 0x736C6570;    // 'slep'
constexpr quint32 restartID = 0x72727374;  // 'rrst'
constexpr quint32 shutDownID = 0x7273646E; // 'rsdn'
constexpr quint32 logOutID = 0x6C6F676F;   // 'logo'

bool addressedToSystemProcess(const PowerEvent& event)
{
    const auto target = event.targetProcess();
    return event.eventClass == PowerEvent::coreEventClass && target &&
           *target == PowerEvent::ProcessSerialNumber{0, 1};
}

} // namespace

Request requestFor(const PowerEvent& event)
{
    if (!addressedToSystemProcess(event))
        return {};
    const bool interactive = event.sendOptions & PowerEvent::canInteract;
    switch (event.eventID) {
    case sleepID:
        return {Request::Kind::manager, QStringLiteral("Suspend"), interactive};
    case restartID:
        return {Request::Kind::manager, QStringLiteral("Reboot"), interactive};
    case shutDownID:
        return {Request::Kind::manager, QStringLiteral("PowerOff"), interactive};
    case logOutID:
        return {Request::Kind::terminateOwnSession, QString(), interactive};
    default:
        return {};
    }
}

PowerEventError errorFor(const QString& errorName, const QString& message)
{
    static const QStringList refusals{
        QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
        QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
        QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"),
        QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"),
    };
    static const QStringList absent{
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
    };
    const QString description = message.isEmpty() ? errorName : message;
    if (refusals.contains(errorName))
        return {PowerEventError::notPermitted, description};
    if (absent.contains(errorName))
        return {PowerEventError::serviceNotFound, description};
    return {PowerEventError::eventFailed, description};
}

bool isUnanswered(const QString& errorName)
{
    return errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

} // namespace LogindRequests
