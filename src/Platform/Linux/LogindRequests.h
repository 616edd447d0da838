#pragma once

#include "Platform/PowerEventChannel.h"

#include <QString>

// How a power event becomes a request to logind, and how logind's refusals read as power event
// errors. Plain functions: nothing here talks to the bus.
namespace LogindRequests {

inline constexpr char service[] = "org.freedesktop.login1";
inline constexpr char managerPath[] = "/org/freedesktop/login1";
inline constexpr char managerInterface[] = "org.freedesktop.login1.Manager";
inline constexpr char sessionInterface[] = "org.freedesktop.login1.Session";

struct Request {
    enum class Kind { manager, terminateOwnSession, unsupported };
    Kind kind = Kind::unsupported;
    QString method;           // the Manager method for Kind::manager
    bool interactive = false; // whether logind may ask the user for authorisation
};

// Sleep, restart and shut down are Manager calls; log out ends the session this process runs
// in. Anything not addressed to the system process is unsupported.
Request requestFor(const PowerEvent& event);

// A D-Bus error as a power event error: an authorisation refusal is notPermitted, a missing
// logind serviceNotFound, anything else eventFailed. The description is the error's message.
PowerEventError errorFor(const QString& errorName, const QString& message);

// Errors that only say the reply did not come in time. The event is sent without waiting for
// the action, so they are not failures.
bool isUnanswered(const QString& errorName);

} // namespace LogindRequests
