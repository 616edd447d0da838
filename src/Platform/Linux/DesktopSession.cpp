/*
 * Reads the session type from environment variables and picks the X11 platform where Wayland also
 * offers an X display.
 */
#include "Platform/Linux/DesktopSession.h"

namespace DesktopSession {

bool isWayland(const QProcessEnvironment& environment)
{
    return environment.value(QStringLiteral("XDG_SESSION_TYPE"))
                   .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

std::optional<QString> preferredPlatform(const QProcessEnvironment& environment)
{
    // Presence alone counts, so a variable set to an empty value is respected too.
    if (environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        return std::nullopt; // the user's choice
    if (!isWayland(environment) || environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return std::nullopt;
    return QStringLiteral("xcb");
}

} // namespace DesktopSession
