/*
 * Looks at another program's windows through a separate X connection, by polling or by reading
 * events. Window searches start from topLevelWindows() or walk the tree with XQueryTree, and then
 * compare the process id and title that property() reads from each window. Windows can vanish
 * between two requests, so a failed request counts as "no such window" and not as an error.
 * watchMaps() has to come before mappedAt(), which reads the events it asks for. mappedAt() and
 * clipboardText() take events from the same queue, and each drops those it does not want.
 */
#include "support/X11Probe.h"

#include <QThread>

#include <algorithm>
#include <functional>

#include <poll.h>

// X headers last: their macros collide with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Waits up to `until` for the connection to have an event to read.
bool waitForEvent(Display* display, X11Probe::Clock::time_point until)
{
    // An event that is already there wins over the deadline: with `until` in the past, the call
    // still returns true while events are queued.
    for (;;) {
        // XPending comes before the poll because Xlib may have read events into its own queue
        // already, and the socket would then show nothing. It also flushes requests not yet sent.
        if (XPending(display) > 0)
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - X11Probe::Clock::now()).count();
        if (left <= 0)
            return false;
        // Sleeps for at most 100 ms at a time, then looks at the queue and the clock again. With
        // 250 ms left the waits are up to 100, 100 and 50 ms.
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        ::poll(&descriptor, 1, int(std::min<long long>(left, 100)));
    }
}

} // namespace

// The error handler is one for the whole process, so it also covers other Xlib connections in the
// test program. The requestor window is never mapped; it only serves as the address for clipboard
// answers.
X11Probe::X11Probe(const QString& display) : m_display(XOpenDisplay(display.toLocal8Bit().constData()))
{
    // Windows come and go while they are looked at; Xlib would end the test for the BadWindow
    // of one that has just gone.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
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

// Needs an open connection: m_display is not checked here, so callers check it or get their window
// from a method that did.
std::optional<QByteArray> X11Probe::property(unsigned long window, const char* name, unsigned long type,
                                             int* format) const
{
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(m_display, name, False);
    // The length is counted in 32-bit units, so at most 65536 * 4 = 262144 bytes are read.
    if (XGetWindowProperty(m_display, window, atom, 0, 1 << 16, False, type, &actualType, &actualFormat,
                           &items, &after, &data) != Success ||
        !data)
        return std::nullopt;
    // Xlib hands 32-bit items over as longs.
    const int itemSize = actualFormat == 32 ? int(sizeof(long)) : actualFormat / 8;
    // The bytes are copied before Xlib's buffer is freed. Three items of format 32 make 3 * 8 = 24
    // bytes where a long has 8 bytes, though they are 12 bytes in the protocol; format 8 gives one
    // byte per item.
    QByteArray bytes(reinterpret_cast<const char*>(data), int(items) * itemSize);
    XFree(data);
    if (format)
        *format = actualFormat;
    return bytes;
}

std::optional<qint64> X11Probe::windowPid(unsigned long window) const
{
    int format = 0;
    const std::optional<QByteArray> value = property(window, "_NET_WM_PID", XA_CARDINAL, &format);
    // The cast below reads one whole long, so anything but exactly one 32-bit item is turned away
    // first.
    if (!value || format != 32 || value->size() != int(sizeof(long)))
        return std::nullopt;
    return qint64(*reinterpret_cast<const unsigned long*>(value->constData()) & 0xFFFFFFFFUL);
}

// The two properties differ in encoding: the first is read as UTF-8, the fallback as Latin-1. A
// window with neither has an empty title, which matches only an empty prefix.
QString X11Probe::title(unsigned long window) const
{
    if (const auto name = property(window, "_NET_WM_NAME", XInternAtom(m_display, "UTF8_STRING", False)))
        return QString::fromUtf8(*name);
    if (const auto name = property(window, "WM_NAME", XA_STRING))
        return QString::fromLatin1(*name);
    return QString();
}

// Searches depth first: each child is tested before its own children, and `ancestor` itself is not
// tested. A window without a process id yields an empty optional, which never equals `pid`, so the
// search goes on below it.
std::optional<unsigned long> X11Probe::findDescendant(unsigned long ancestor, qint64 pid) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!m_display || !XQueryTree(m_display, ancestor, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (windowPid(children[i]) == pid)
            found = children[i];
        else
            found = findDescendant(children[i], pid);
    }
    // Each level of the recursion owns the list that its XQueryTree call returned, and frees it
    // once its loop is done.
    if (children)
        XFree(children);
    return found;
}

std::optional<unsigned long> X11Probe::findByClass(const QString& applicationClass) const
{
    if (!m_display)
        return std::nullopt;
    // A std::function, because a lambda cannot call itself by name otherwise. It tests a window
    // before its children, beginning with the root window.
    const std::function<std::optional<unsigned long>(Window)> search =
        [&](Window window) -> std::optional<unsigned long> {
        XClassHint hint{};
        if (XGetClassHint(m_display, window, &hint)) {
            // The comparison has to be done before the two strings, which Xlib allocated, are
            // freed.
            const bool matches = hint.res_class && QString::fromLocal8Bit(hint.res_class) == applicationClass;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (matches)
                return window;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return std::nullopt;
        std::optional<unsigned long> found;
        for (unsigned int i = 0; i < count && !found; ++i)
            found = search(children[i]);
        if (children)
            XFree(children);
        return found;
    };
    return search(DefaultRootWindow(m_display));
}

std::optional<unsigned long> X11Probe::cardinal(unsigned long window, const char* name) const
{
    if (!m_display)
        return std::nullopt;
    int format = 0;
    // Takes a property of whatever type, so long as its format is 32; of a list, the first item is
    // returned.
    const std::optional<QByteArray> value =
        property(window ? window : DefaultRootWindow(m_display), name, AnyPropertyType, &format);
    if (!value || format != 32 || value->size() < int(sizeof(long)))
        return std::nullopt;
    return *reinterpret_cast<const unsigned long*>(value->constData()) & 0xFFFFFFFFUL;
}

QList<unsigned long> X11Probe::windows(unsigned long window, const char* name) const
{
    QList<unsigned long> list;
    if (!m_display)
        return list;
    int format = 0;
    const std::optional<QByteArray> value =
        property(window ? window : DefaultRootWindow(m_display), name, XA_WINDOW, &format);
    if (!value || format != 32)
        return list;
    const auto* items = reinterpret_cast<const unsigned long*>(value->constData());
    // Items are stored as longs, so the count is the size divided by the size of a long: 24 bytes
    // are 3 windows where a long has 8. The mask keeps the 32 bits that the property holds.
    for (qsizetype i = 0; i < value->size() / qsizetype(sizeof(long)); ++i)
        list.append(items[i] & 0xFFFFFFFFUL);
    return list;
}

std::optional<unsigned long> X11Probe::selectionOwner(const char* selection) const
{
    if (!m_display)
        return std::nullopt;
    const Window owner = XGetSelectionOwner(m_display, XInternAtom(m_display, selection, False));
    return owner ? std::optional<unsigned long>(owner) : std::nullopt;
}

QList<unsigned long> X11Probe::topLevelWindows() const
{
    QList<unsigned long> all;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!m_display || !XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return all;
    for (unsigned int i = 0; i < count; ++i)
        all.append(children[i]);
    if (children)
        XFree(children);
    // A window manager puts the windows it manages into frames of its own; it lists them.
    for (const unsigned long client : windows(0, "_NET_CLIENT_LIST")) {
        // Without frames a managed window is a child of the root as well as in the list; adding it
        // twice would make viewableWindows() count it twice.
        if (!all.contains(client))
            all.append(client);
    }
    return all;
}

int X11Probe::viewableWindows(qint64 pid) const
{
    const QList<unsigned long> windows = topLevelWindows();
    return int(std::count_if(windows.begin(), windows.end(), [&](unsigned long window) {
        return isViewable(window) && windowPid(window) == pid;
    }));
}

std::optional<unsigned long> X11Probe::findWindow(qint64 pid, const QString& prefix) const
{
    for (const unsigned long window : topLevelWindows()) {
        // Does not ask whether the window is mapped, so a hidden window is found too; shows() is
        // the stricter test.
        if (windowPid(window) == pid && title(window).startsWith(prefix))
            return window;
    }
    return std::nullopt;
}

bool X11Probe::isViewable(unsigned long window) const
{
    // IsViewable means that the window and all its ancestors are mapped. A mapped window inside an
    // unmapped frame does not count.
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
    // The position in the attributes is relative to the parent, which may be a frame. Translating
    // the window's own corner gives the place on the screen: a window at (4, 24) in a borderless
    // frame at (100, 50) is at (104, 74).
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

bool X11Probe::shows(qint64 pid, const QString& prefix) const
{
    const QList<unsigned long> windows = topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [&](unsigned long window) {
        return isViewable(window) && windowPid(window) == pid && title(window).startsWith(prefix);
    });
}

bool X11Probe::waitUntilShown(qint64 pid, const QString& prefix, bool shown,
                              std::chrono::milliseconds timeout) const
{
    const Clock::time_point until = Clock::now() + timeout;
    for (;;) {
        // Looks before it checks the clock, so even a timeout of zero gets one look.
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
    // This mask on the root window reports changes to its direct children. The XSync makes sure
    // the server has handled the request before the method returns, so a program started
    // afterwards cannot map a window unnoticed.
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
        // Takes the event off the queue for good: a later call sees only the maps that come after
        // those read here.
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
    // One deadline for both waits: if an owner appears after 2 of 5 seconds, 3 are left for its
    // answer.
    const Clock::time_point until = Clock::now() + timeout;
    // A copy asked for a moment ago may not have taken the clipboard yet on a loaded machine.
    while (XGetSelectionOwner(m_display, clipboard) == 0) {
        if (Clock::now() >= until)
            return std::nullopt;
        QThread::msleep(20);
    }
    // Asks the owner to write the text into the `target` property of our window; the
    // SelectionNotify event below tells when that is done.
    XConvertSelection(m_display, clipboard, utf8, target, m_requestor, CurrentTime);
    XFlush(m_display);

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
        // Passing True deletes the property once it has been read to its end, so the next request
        // starts without old text.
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
