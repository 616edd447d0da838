#include "Platform/Linux/X11Windows.h"

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window can be destroyed between listing it and reading its properties; Xlib's default
// handler would end the process for the BadWindow error that follows.
class IgnoreErrors {
public:
    explicit IgnoreErrors(Display* display) : m_display(display)
    {
        XSync(m_display, False);
        m_previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~IgnoreErrors()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    IgnoreErrors(const IgnoreErrors&) = delete;
    IgnoreErrors& operator=(const IgnoreErrors&) = delete;

private:
    Display* m_display;
    XErrorHandler m_previous = nullptr;
};

// The 32-bit items of a property (Xlib hands them over as longs).
QList<unsigned long> cardinals(Display* display, Window window, const char* name, Atom type)
{
    const Atom property = XInternAtom(display, name, False);
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QList<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &actualFormat,
                           &count, &remaining, &data) == Success &&
        data) {
        if (actualType == type && actualFormat == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.reserve(qsizetype(count));
            for (unsigned long i = 0; i < count; ++i)
                values.append(items[i]);
        }
        XFree(data);
    }
    return values;
}

QString clientMachine(Display* display, Window window)
{
    XTextProperty text{};
    QString machine;
    if (XGetWMClientMachine(display, window, &text) && text.value) {
        machine = QString::fromLocal8Bit(reinterpret_cast<const char*>(text.value), int(text.nitems));
        XFree(text.value);
    }
    return machine;
}

// The local process that owns the window.
std::optional<qint64> windowProcess(Display* display, Window window)
{
    const QList<unsigned long> pid = cardinals(display, window, "_NET_WM_PID", XA_CARDINAL);
    if (pid.isEmpty() || pid.first() == 0)
        return std::nullopt;
    if (!X11Windows::isLocalMachine(clientMachine(display, window)))
        return std::nullopt;
    return qint64(pid.first());
}

bool holdsAtom(Display* display, Window window, const char* property, Atom type, Atom wanted)
{
    const QList<unsigned long> atoms = cardinals(display, window, property, type);
    return atoms.contains(wanted);
}

QString applicationClass(Display* display, Window window)
{
    XClassHint hint{};
    QString name;
    if (XGetClassHint(display, window, &hint)) {
        if (hint.res_class)
            name = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return name;
}

} // namespace

QList<X11Windows::Client> X11Windows::clients() const
{
    if (!m_display)
        return {};
    const IgnoreErrors guard(m_display);
    QList<Client> result;
    const Window root = DefaultRootWindow(m_display);
    for (const unsigned long window : cardinals(m_display, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        if (const std::optional<qint64> pid = windowProcess(m_display, window))
            result.append({window, *pid, applicationClass(m_display, window)});
    }
    return result;
}

std::optional<qint64> X11Windows::activeProcess() const
{
    if (!m_display)
        return std::nullopt;
    const IgnoreErrors guard(m_display);
    const QList<unsigned long> active =
        cardinals(m_display, DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (active.isEmpty() || active.first() == 0)
        return std::nullopt;
    return windowProcess(m_display, active.first());
}

bool X11Windows::activate(unsigned long window) const
{
    if (!m_display || window == 0)
        return false;
    const IgnoreErrors guard(m_display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // the request comes from a pager-like tool, not the window's own program
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(m_display, DefaultRootWindow(m_display), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
    return sent != 0;
}

bool X11Windows::requestClose(unsigned long window) const
{
    if (!m_display || window == 0)
        return false;
    const IgnoreErrors guard(m_display);
    const Atom deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    if (!holdsAtom(m_display, window, "WM_PROTOCOLS", XA_ATOM, deleteWindow))
        return false;
    const Window root = DefaultRootWindow(m_display);
    const Atom closeWindow = XInternAtom(m_display, "_NET_CLOSE_WINDOW", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 32;
    Status sent = 0;
    if (holdsAtom(m_display, root, "_NET_SUPPORTED", XA_ATOM, closeWindow)) {
        event.xclient.message_type = closeWindow;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2; // from a pager-like tool
        sent = XSendEvent(m_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        event.xclient.message_type = protocols;
        event.xclient.data.l[0] = long(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(m_display, window, False, NoEventMask, &event);
    }
    XFlush(m_display);
    return sent != 0;
}

QString X11Windows::localMachine()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

bool X11Windows::isLocalMachine(const QString& machine)
{
    static const QString local = localMachine();
    if (machine.isEmpty() || local.isEmpty())
        return false;
    if (machine.compare(local, Qt::CaseInsensitive) == 0)
        return true;
    // One side may carry the domain: "host" and "host.example.org" are the same machine.
    const auto shortName = [](const QString& name) { return name.section(QLatin1Char('.'), 0, 0); };
    const bool oneIsShort = !machine.contains(QLatin1Char('.')) || !local.contains(QLatin1Char('.'));
    return oneIsShort && shortName(machine).compare(shortName(local), Qt::CaseInsensitive) == 0;
}
