#pragma once

#include "Platform/Linux/LogindRequests.h"

#include <QList>
#include <QString>
#include <QVariantList>

// How the desktops' own session managers on the session bus are asked to restart, shut down or
// log out. They ask the user first, as the original requests do, and let the other
// applications save their work; logind acts at once. Plain data: nothing here talks to the bus.
namespace SessionManagerRoutes {

struct Call {
    QString service;
    QString path;
    QString interface;
    QString method;
    QVariantList arguments;
};

struct Desktop {
    QString name;
    // The bus name that is owned while this desktop's session runs.
    QString presence;
    // The calls that carry the action out, best first: a call that this desktop's version
    // does not have is followed by the next.
    QList<Call> calls;
};

// The desktops that can carry the action out, in the order they are tried; empty for an
// action that no session manager offers (sleep goes to logind).
QList<Desktop> desktopsFor(LogindRequests::Action action);

// Errors that say the service, object or method is not there, so that the next one is tried.
// Any other error is the session manager's answer, and is reported.
bool isAbsent(const QString& errorName);

} // namespace SessionManagerRoutes
