#include "Platform/Linux/X11ClientListWatcher.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>

X11ClientListWatcher::X11ClientListWatcher(Display* display, QObject* parent) : QObject(parent)
{
    if (!display)
        return;
    m_connection = XOpenDisplay(DisplayString(display));
    if (!m_connection)
        return;
    m_clientList = XInternAtom(m_connection, "_NET_CLIENT_LIST", False);
    XSelectInput(m_connection, DefaultRootWindow(m_connection), PropertyChangeMask);
    // A round trip, so that the server has taken the selection before the caller goes on: a
    // change made right after (by another client) is then reported.
    XSync(m_connection, False);
    m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &X11ClientListWatcher::readEvents);
}

X11ClientListWatcher::~X11ClientListWatcher()
{
    m_notifier.reset();
    if (m_connection)
        XCloseDisplay(m_connection);
}

void X11ClientListWatcher::readEvents()
{
    bool listChanged = false;
    // Everything the server sent, so that nothing waits unread in Xlib's queue where the
    // socket would no longer tell of it.
    while (XPending(m_connection) > 0) {
        XEvent event;
        XNextEvent(m_connection, &event);
        listChanged |= event.type == PropertyNotify && event.xproperty.atom == m_clientList;
    }
    if (listChanged)
        emit changed();
}
