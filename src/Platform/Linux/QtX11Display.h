#pragma once

// Include after any other Qt header: Xlib defines macros (None, Bool, KeyPress...) that clash
// with Qt names.
#include <QGuiApplication>

#include <X11/Xlib.h>

// Qt's own Xlib connection, or none when the application does not run on X11 (Wayland, the
// offscreen platform) or does not exist yet.
inline Display* qtX11Display()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
