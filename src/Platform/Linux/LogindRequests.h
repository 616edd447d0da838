#pragma once

#include "Platform/PowerEventChannel.h"

#include <QDBusObjectPath>
#include <QString>

#include <optional>

class QDBusArgument;

// How a power event becomes a request to logind, and how logind's refusals read as power event
// errors. Plain functions: nothing here talks to the bus.
namespace LogindRequests {

inline constexpr char service[] = "org.freedesktop.login1";
inline constexpr char managerPath[] = "/org/freedesktop/login1";
inline constexpr char managerInterface[] = "org.freedesktop.login1.Manager";
inline constexpr char sessionInterface[] = "org.freedesktop.login1.Session";

inline constexpr char userInterface[] = "org.freedesktop.login1.User";

// The four requests a power event stands for.
enum class Action { sleep, restart, shutDown, logOut };

// The action of an event addressed to the system process; none for anything else.
std::optional<Action> actionOf(const PowerEvent& event);

struct Request {
    enum class Kind { manager, terminateSession, unsupported };
    Kind kind = Kind::unsupported;
    QString method;           // the Manager method for Kind::manager
    bool interactive = false; // whether logind may ask the user for authorisation
};

// Sleep, restart and shut down are Manager calls; log out ends the user's session. Anything
// not addressed to the system process is unsupported.
Request requestFor(const PowerEvent& event);

// A session as a logind User's "Display" property names it: its identifier and its object.
// logind writes the path "/" when the user has no graphical session.
struct SessionLink {
    QString id;
    QDBusObjectPath path;
};
const QDBusArgument& operator>>(const QDBusArgument& argument, SessionLink& link);
QDBusArgument& operator<<(QDBusArgument& argument, const SessionLink& link);

// A D-Bus error as a power event error: an authorisation refusal is notPermitted, a missing
// logind serviceNotFound, anything else eventFailed. The description is the error's message.
PowerEventError errorFor(const QString& errorName, const QString& message);

// Errors that only say the reply did not come in time. The event is sent without waiting for
// the action, so they are not failures.
bool isUnanswered(const QString& errorName);

} // namespace LogindRequests

Q_DECLARE_METATYPE(LogindRequests::SessionLink)
