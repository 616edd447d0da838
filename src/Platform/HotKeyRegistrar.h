#pragma once

#include <QObject>

#include <optional>

// System-wide hot keys. Keys are mac virtual key codes and modifiers Carbon masks (see
// Core/KeyCodes.h); an implementation translates them for its own window system. Lives on the
// main thread, and presses arrive there.
class HotKeyRegistrar : public QObject {
    Q_OBJECT
public:
    // Who a hot key belongs to: a four-character signature and a number chosen by the caller.
    struct HotKeyID {
        quint32 signature = 0;
        quint32 id = 0;
        friend bool operator==(const HotKeyID&, const HotKeyID&) = default;
    };

    // An opaque reference to one registration, given back to unregister it.
    using HotKeyRef = quint64;

    struct Registration {
        qint32 status = 0; // 0 on success
        std::optional<HotKeyRef> hotKey;
    };

    // Non-zero statuses. The numbers follow the Carbon Event Manager's where it has one.
    static constexpr qint32 statusAlreadyInUse = -9878; // another program holds the combination
    static constexpr qint32 statusInvalidKey = -9879;   // no key on this keyboard gives the code
    static constexpr qint32 statusNoGlobalKeys = -9880; // the window system offers no global keys
    // The session has global keys only through the desktop's own keyboard settings (a Wayland
    // session without the shortcuts portal).
    static constexpr qint32 statusNeedsDesktopShortcut = -9881;
    static constexpr qint32 statusRefusedByDesktop = -9882; // the desktop or its user declined it

    using QObject::QObject;
    ~HotKeyRegistrar() override = default;

    virtual Registration registerHotKey(quint32 code, quint32 modifiers, HotKeyID id, quint32 options) = 0;
    virtual void unregisterHotKey(HotKeyRef hotKey) = 0;

signals:
    void hotKeyPressed(HotKeyRegistrar::HotKeyID id);
    // Where the desktop decides later (it may ask the user first), a registration that was
    // accepted can still be refused, or bound to another combination than the one asked for.
    void hotKeyRefused(HotKeyRegistrar::HotKeyRef hotKey, qint32 status);
    void hotKeyRebound(HotKeyRegistrar::HotKeyRef hotKey, quint32 code, quint32 modifiers);
};
