/*
 * Maps power events to logind requests and D-Bus error names to power event errors, without
 * keeping state. requestFor builds on actionOf, which checks the addressee before the event's
 * identifier; the stream operators convert the structure in which logind names a session.
 */
#include "Platform/Linux/LogindRequests.h"

#include <QDBusArgument>
#include <QStringList>

namespace LogindRequests {
namespace {

constexpr quint32 sleepID = 0x736C6570;    // 'slep'
constexpr quint32 restartID = 0x72727374;  // 'rrst'
constexpr quint32 shutDownID = 0x7273646E; // 'rsdn'
constexpr quint32 logOutID = 0x6C6F676F;   // 'logo'

bool addressedToSystemProcess(const PowerEvent& event)
{
    // An event without a target fails the test before the dereference, so it counts as not
    // addressed to the system process.
    const auto target = event.targetProcess();
    return event.eventClass == PowerEvent::coreEventClass && target &&
           *target == PowerEvent::ProcessSerialNumber{0, 1};
}

} // namespace

std::optional<Action> actionOf(const PowerEvent& event)
{
    // The identifier alone is not enough: restartID sent to any process other than {0, 1} gives
    // none.
    if (!addressedToSystemProcess(event))
        return std::nullopt;
    switch (event.eventID) {
    case sleepID:
        return Action::sleep;
    case restartID:
        return Action::restart;
    case shutDownID:
        return Action::shutDown;
    case logOutID:
        return Action::logOut;
    default:
        return std::nullopt;
    }
}

Request requestFor(const PowerEvent& event)
{
    const std::optional<Action> action = actionOf(event);
    // A default Request has the kind unsupported, which send answers with unsupportedEvent.
    if (!action)
        return {};
    const bool interactive = event.sendOptions & PowerEvent::canInteract;
    switch (*action) {
    case Action::sleep:
        return {Request::Kind::manager, QStringLiteral("Suspend"), interactive};
    case Action::restart:
        return {Request::Kind::manager, QStringLiteral("Reboot"), interactive};
    case Action::shutDown:
        return {Request::Kind::manager, QStringLiteral("PowerOff"), interactive};
    case Action::logOut:
        return {Request::Kind::terminateSession, QString(), interactive};
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets compilers
    // warn when a new action is not handled above.
    return {};
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SessionLink& link)
{
    // The fields are read in wire order, the identifier and then the object path, between opening
    // and closing the structure; operator<< has to keep the same order.
    argument.beginStructure();
    argument >> link.id >> link.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SessionLink& link)
{
    argument.beginStructure();
    argument << link.id << link.path;
    argument.endStructure();
    return argument;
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
    // An error without text is described by its name, so the description is empty only when both
    // are.
    const QString description = message.isEmpty() ? errorName : message;
    if (refusals.contains(errorName))
        return {PowerEventError::notPermitted, description};
    if (absent.contains(errorName))
        return {PowerEventError::serviceNotFound, description};
    return {PowerEventError::eventFailed, description};
}

bool isUnanswered(const QString& errorName)
{
    // errorFor does not know these names and would return eventFailed, so callers that tolerate a
    // late reply ask here first.
    return errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

} // namespace LogindRequests
