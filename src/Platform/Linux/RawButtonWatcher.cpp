/*
 * Turns raw XInput 2 button events into calls of one handler. The constructor looks up the
 * extension's opcode and keeps the display only if that succeeds; setWatching() then installs the
 * native event filter and selects the events on the root window, and nativeEventFilter() decodes
 * what arrives. Without a display setWatching() returns at once, so the filter is not installed.
 */
#include "Platform/Linux/RawButtonWatcher.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>

// X headers last: their macros collide with Qt names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xcb/xcb.h>

namespace {
constexpr quint32 leftButton = 1;
constexpr quint32 rightButton = 3;
// Every XInput 2 event starts with type (1 byte), extension (1), sequence (2), length (4),
// event type (2), device (2) and time (4); the button number comes next.
constexpr std::size_t detailOffset = 16;
} // namespace

RawButtonWatcher::RawButtonWatcher(Handler onButton) : m_onButton(std::move(onButton))
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    int event = 0;
    int error = 0;
    if (display && XQueryExtension(display, "XInputExtension", &m_opcode, &event, &error))
        m_display = display;
}

RawButtonWatcher::~RawButtonWatcher()
{
    // Also ends the selection on the server, which would otherwise outlive this object on Qt's
    // connection.
    setWatching(false);
}

void RawButtonWatcher::setWatching(bool on)
{
    if (!m_display || on == m_watching)
        return;
    if (!QCoreApplication::instance()) { // the connection is gone with the application
        m_watching = false;
        return;
    }
    auto* display = static_cast<Display*>(m_display);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = 0; // an empty mask ends the selection
    mask.mask = bits;
    if (on) {
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
        mask.mask_len = sizeof(bits);
        QCoreApplication::instance()->installNativeEventFilter(this);
    } else {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    m_watching = on;
}

bool RawButtonWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client and is masked off. The
    // opcode must match because other extensions share the generic event type and number their own
    // events independently.
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC || event->extension != m_opcode ||
        (event->event_type != XI_RawButtonPress && event->event_type != XI_RawButtonRelease))
        return false;
    quint32 button = 0;
    std::memcpy(&button, static_cast<const char*>(message) + detailOffset, sizeof(button));
    const bool pressed = event->event_type == XI_RawButtonPress;
    // Buttons other than 1 and 3, such as the middle 2 or the wheel's 4 and 5, are dropped.
    if (button == leftButton)
        m_onButton(Button::left, pressed);
    else if (button == rightButton)
        m_onButton(Button::right, pressed);
    // False even after a reported button, so that Qt still handles the event.
    return false;
}
