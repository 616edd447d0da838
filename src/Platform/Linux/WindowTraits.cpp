#include "Platform/WindowTraits.h"

#include <QGuiApplication>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace WindowTraits {

void showOnAllDesktops(QWindow* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !window)
        return;
    // The desktop number 0xFFFFFFFF means "all desktops" to window managers of the
    // freedesktop.org window-manager hints.
    const unsigned long allDesktops = 0xFFFFFFFFUL;
    const Atom desktop = XInternAtom(display, "_NET_WM_DESKTOP", False);
    XChangeProperty(display, Window(window->winId()), desktop, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&allDesktops), 1);
    XFlush(display);
}

} // namespace WindowTraits
