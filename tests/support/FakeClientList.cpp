/*
 * Creates windows over its own X connection and publishes their ids, in creation order, as a
 * property of the root window. Each addition or clearing rewrites the whole property from
 * m_windows. Adding and clearing need an open display, so isConnected() has to be true first.
 */
#include "support/FakeClientList.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <vector>

#include <unistd.h>

FakeClientList::FakeClientList(const QString& display)
    : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
{
}

FakeClientList::~FakeClientList()
{
    // XOpenDisplay gives null on failure, and XCloseDisplay must not be called with that.
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long FakeClientList::addWindow(std::optional<qint64> pid, const QString& windowClass)
{
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
    if (pid) {
        // Xlib reads format 32 data as an array of long, even where long has 64 bits, so the
        // number is widened before its address is passed.
        const unsigned long value = static_cast<unsigned long>(*pid);
        XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        // A process number goes with the machine it runs on, as clients here write it.
        char machine[256] = {};
        ::gethostname(machine, sizeof machine - 1);
        XChangeProperty(m_display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(machine), int(std::strlen(machine)));
    }
    if (!windowClass.isEmpty()) {
        QByteArray instance("instance");
        // XClassHint holds bare pointers, so both byte arrays must live until XSetClassHint
        // returns.
        QByteArray className = windowClass.toLocal8Bit();
        XClassHint hint{instance.data(), className.data()};
        XSetClassHint(m_display, window, &hint);
    }
    m_windows.append(window);
    publish();
    return window;
}

void FakeClientList::clear()
{
    for (const unsigned long window : std::as_const(m_windows))
        XDestroyWindow(m_display, window);
    m_windows.clear();
    publish();
}

void FakeClientList::publish()
{
    // An empty list writes zero items: after clear() the property is still present, but empty.
    std::vector<unsigned long> list(m_windows.cbegin(), m_windows.cend());
    XChangeProperty(m_display, DefaultRootWindow(m_display),
                    XInternAtom(m_display, "_NET_CLIENT_LIST", False), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
    // Waits until the server has handled the requests, so another client that reads the list
    // afterwards sees this one.
    XSync(m_display, False);
}
