#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

// What kind of graphical session the program was started in, from its environment.
namespace DesktopSession {

// A Wayland session: XDG_SESSION_TYPE says so, or a Wayland display is set.
bool isWayland(const QProcessEnvironment& environment);

// The Qt platform to start on when the user chose none (QT_QPA_PLATFORM unset): "xcb" in a
// Wayland session that has XWayland, because placing, sizing and keeping the panel above other
// windows, and noticing clicks outside it, all need the X11 window system. None otherwise.
std::optional<QString> preferredPlatform(const QProcessEnvironment& environment);

} // namespace DesktopSession
