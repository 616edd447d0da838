#include "support/X11Probe.h"

#include <QThread>

#include <poll.h>

// X headers last: their macros collide with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Waits up to `until` for the connection to have an event to read.
bool waitForEvent(Display* display, X11Probe::Clock::time_point until)
{
    for (;;) {
        if (XPending(display) > 0)
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - X11Probe::Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        ::poll(&descriptor, 1, int(std::min<long long>(left, 100)));
    }
}

} // namespace

X11Probe::X11Probe(const QString& display) : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
{
    if (m_display)
        m_requestor = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, 0);
}

X11Probe::~X11Probe()
{
    if (m_display) {
        XDestroyWindow(m_display, m_requestor);
        XCloseDisplay(m_display);
    }
}

std::optional<qint64> X11Probe::windowPid(unsigned long window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(m_display, "_NET_WM_PID", False);
    if (XGetWindowProperty(m_display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<qint64> pid;
    if (items == 1 && format == 32) // Xlib hands 32-bit items over as longs
        pid = qint64(*reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFUL);
    XFree(data);
    return pid;
}

QString X11Probe::title(unsigned long window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    QString text;
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(items));
        XFree(data);
        return text;
    }
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name) {
        text = QString::fromLocal8Bit(name);
        XFree(name);
    }
    return text;
}

std::optional<unsigned long> X11Probe::findWindow(qint64 pid, const QString& prefix) const
{
    if (!m_display)
        return std::nullopt;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (windowPid(children[i]) == pid && title(children[i]).startsWith(prefix))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool X11Probe::isViewable(unsigned long window) const
{
    XWindowAttributes attributes{};
    return m_display && XGetWindowAttributes(m_display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

std::optional<QRect> X11Probe::geometry(unsigned long window) const
{
    XWindowAttributes attributes{};
    if (!m_display || !XGetWindowAttributes(m_display, window, &attributes))
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

bool X11Probe::shows(qint64 pid, const QString& prefix) const
{
    if (!m_display)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i)
        shown =
            isViewable(children[i]) && windowPid(children[i]) == pid && title(children[i]).startsWith(prefix);
    if (children)
        XFree(children);
    return shown;
}

bool X11Probe::waitUntilShown(qint64 pid, const QString& prefix, bool shown,
                              std::chrono::milliseconds timeout) const
{
    const Clock::time_point until = Clock::now() + timeout;
    for (;;) {
        if (shows(pid, prefix) == shown)
            return true;
        if (Clock::now() >= until)
            return false;
        QThread::msleep(10);
    }
}

void X11Probe::watchMaps()
{
    if (!m_display)
        return;
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

std::optional<X11Probe::Clock::time_point> X11Probe::mappedAt(qint64 pid, const QString& prefix,
                                                              Clock::time_point deadline)
{
    if (!m_display)
        return std::nullopt;
    while (waitForEvent(m_display, deadline)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != MapNotify)
            continue;
        // The time is taken when the event is read, before the questions about the window.
        const Clock::time_point seen = Clock::now();
        const Window window = event.xmap.window;
        if (windowPid(window) == pid && title(window).startsWith(prefix))
            return seen;
    }
    return std::nullopt;
}

std::optional<QString> X11Probe::clipboardText(std::chrono::milliseconds timeout) const
{
    if (!m_display)
        return std::nullopt;
    const Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    const Atom target = XInternAtom(m_display, "VANTOREL_PROBE", False);
    if (XGetSelectionOwner(m_display, clipboard) == 0)
        return std::nullopt;
    XConvertSelection(m_display, clipboard, utf8, target, m_requestor, CurrentTime);
    XFlush(m_display);

    const Clock::time_point until = Clock::now() + timeout;
    while (waitForEvent(m_display, until)) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != SelectionNotify || event.xselection.requestor != m_requestor)
            continue;
        if (event.xselection.property == 0)
            return std::nullopt; // the owner refused
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::optional<QString> text;
        if (XGetWindowProperty(m_display, m_requestor, target, 0, 1 << 20, True, AnyPropertyType, &type,
                               &format, &items, &after, &data) == Success) {
            text = data ? QString::fromUtf8(reinterpret_cast<const char*>(data), int(items)) : QString();
            if (data)
                XFree(data);
        }
        return text;
    }
    return std::nullopt;
}
