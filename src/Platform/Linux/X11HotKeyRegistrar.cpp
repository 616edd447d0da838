#include "Platform/Linux/X11HotKeyRegistrar.h"

#include "Platform/Linux/X11KeySyms.h"

#include "Platform/Linux/QtX11Display.h"
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// Xlib's default error handler ends the process, and a grab that another client holds answers
// BadAccess. While a trap is alive, errors of the requests made since it was set up are
// recorded instead; finish() waits for the server to answer them all.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display)
        : m_display(display), m_previous(XSetErrorHandler(&ErrorTrap::record)),
          m_savedFirstSerial(s_firstSerial), m_savedError(s_error)
    {
        s_firstSerial = NextRequest(display);
        s_error = Success;
    }
    ~ErrorTrap()
    {
        finish();
        XSetErrorHandler(m_previous);
        s_firstSerial = m_savedFirstSerial;
        s_error = m_savedError;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    int finish()
    {
        XSync(m_display, False);
        return s_error;
    }

private:
    static int record(Display*, XErrorEvent* event)
    {
        if (event->serial >= s_firstSerial && s_error == Success)
            s_error = event->error_code;
        return 0;
    }

    static inline unsigned long s_firstSerial = 0;
    static inline int s_error = Success;

    Display* m_display;
    XErrorHandler m_previous;
    unsigned long m_savedFirstSerial;
    int m_savedError;
};

quint32 numLockMask(Display* display)
{
    quint32 mask = 0;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return Mod2Mask;
    for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock)
                mask |= 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

QList<quint32> lockVariants(quint32 state, quint32 numLock)
{
    QList<quint32> states{state, state | LockMask};
    if (numLock != 0 && !(state & numLock))
        states += {state | numLock, state | numLock | LockMask};
    return states;
}

constexpr quint32 modifierBits =
    ShiftMask | LockMask | ControlMask | Mod1Mask | Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask;

} // namespace

X11HotKeyRegistrar::X11HotKeyRegistrar(QObject* parent) : HotKeyRegistrar(parent)
{
    if (qtX11Display() && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    }
}

X11HotKeyRegistrar::~X11HotKeyRegistrar()
{
    if (m_filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    const QList<HotKeyRef> refs = m_grabs.keys();
    for (HotKeyRef ref : refs)
        unregisterHotKey(ref);
}

bool X11HotKeyRegistrar::holds(quint32 keycode, quint32 state) const
{
    for (const Grab& grab : m_grabs) {
        if (grab.keycode == keycode && grab.state == state)
            return true;
    }
    return false;
}

HotKeyRegistrar::Registration X11HotKeyRegistrar::registerHotKey(quint32 code, quint32 modifiers, HotKeyID id,
                                                                 quint32 options)
{
    Q_UNUSED(options)
    Display* display = qtX11Display();
    if (!display || !m_filtering)
        return {statusNoGlobalKeys, std::nullopt};
    const std::optional<quint32> keysym = X11KeySyms::keysym(code);
    if (!keysym)
        return {statusInvalidKey, std::nullopt};
    const KeyCode keycode = XKeysymToKeycode(display, *keysym);
    if (keycode == 0)
        return {statusInvalidKey, std::nullopt};

    Grab grab;
    grab.id = id;
    grab.keycode = keycode;
    grab.state = X11KeySyms::xModifiers(modifiers);
    const quint32 numLock = numLockMask(display);
    grab.lockMask = LockMask | numLock;

    // A second registration of a combination we already hold shares the grab: X would not
    // tell the two apart, and releasing one must not release the other.
    if (const auto shared =
            std::find_if(m_grabs.cbegin(), m_grabs.cend(),
                         [&](const Grab& g) { return g.keycode == keycode && g.state == grab.state; });
        shared != m_grabs.cend()) {
        grab.grabbedStates = shared->grabbedStates;
        grab.lockMask = shared->lockMask;
    } else {
        grab.grabbedStates = lockVariants(grab.state, numLock);
        const Window root = DefaultRootWindow(display);
        ErrorTrap trap(display);
        for (quint32 state : std::as_const(grab.grabbedStates))
            XGrabKey(display, keycode, state, root, False, GrabModeAsync, GrabModeAsync);
        const int error = trap.finish();
        if (error != Success) {
            for (quint32 state : std::as_const(grab.grabbedStates))
                XUngrabKey(display, keycode, state, root);
            return {error == BadAccess ? statusAlreadyInUse : statusInvalidKey, std::nullopt};
        }
    }
    const HotKeyRef ref = m_nextRef++;
    m_grabs.insert(ref, grab);
    return {0, ref};
}

void X11HotKeyRegistrar::unregisterHotKey(HotKeyRef hotKey)
{
    const auto found = m_grabs.constFind(hotKey);
    if (found == m_grabs.cend())
        return;
    const Grab grab = *found;
    m_grabs.erase(found);
    Display* display = qtX11Display();
    if (!display || holds(grab.keycode, grab.state))
        return;
    const Window root = DefaultRootWindow(display);
    ErrorTrap trap(display);
    for (quint32 state : grab.grabbedStates)
        XUngrabKey(display, grab.keycode, state, root);
}

bool X11HotKeyRegistrar::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const quint8 type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        // Xlib's key map is filled once and refreshed only by this event, which Qt reads.
        if (Display* display = qtX11Display()) {
            const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
            XMappingEvent refresh{};
            refresh.type = MappingNotify;
            refresh.display = display;
            refresh.request = mapping->request;
            refresh.first_keycode = mapping->first_keycode;
            refresh.count = mapping->count;
            XRefreshKeyboardMapping(&refresh);
        }
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (type == XCB_KEY_RELEASE) {
        // The modifiers may have been let go first: the key alone ends the hold.
        if (!m_heldKeycodes.remove(key->detail))
            return false;
        m_releaseTimes.insert(key->detail, key->time);
        return true;
    }
    // The server repeats a held key as a release and a press with one time stamp (or, where the
    // connection asked for detectable repeats, as presses alone); hands are never that fast.
    const bool repeat =
        m_heldKeycodes.contains(key->detail) || m_releaseTimes.value(key->detail, key->time + 1) == key->time;
    bool matched = false;
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
        if (it->keycode != key->detail || it->state != (key->state & modifierBits & ~it->lockMask))
            continue;
        matched = true;
        if (repeat)
            continue;
        // Delivered from the event loop rather than from inside Qt's event dispatch, so that
        // whatever the press opens (menus, dialogs) starts from a clean state.
        const HotKeyRef ref = it.key();
        const HotKeyID id = it->id;
        QMetaObject::invokeMethod(
            this,
            [this, ref, id] {
                if (m_grabs.contains(ref))
                    emit hotKeyPressed(id);
            },
            Qt::QueuedConnection);
    }
    if (matched)
        m_heldKeycodes.insert(key->detail);
    return matched;
}
