#pragma once

#include "Platform/HotKeyRegistrar.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

// Hot keys as passive key grabs on the X11 root window, made on Qt's own X connection so that
// the presses come through Qt's event stream. Each grab is also made with Caps Lock and Num
// Lock on, which X would otherwise count as modifiers. A held key fires once, however often the
// server repeats it. Without an X11 connection (Wayland, offscreen), or when made before the
// application object, every registration fails.
class X11HotKeyRegistrar final : public HotKeyRegistrar, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11HotKeyRegistrar(QObject* parent = nullptr);
    ~X11HotKeyRegistrar() override;

    Registration registerHotKey(quint32 code, quint32 modifiers, HotKeyID id, quint32 options) override;
    void unregisterHotKey(HotKeyRef hotKey) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        HotKeyID id;
        quint32 keycode = 0;
        quint32 state = 0;            // X modifier state without the lock modifiers
        quint32 lockMask = 0;         // the Caps Lock and Num Lock bits when it was grabbed
        QList<quint32> grabbedStates; // state with every combination of the lock modifiers
    };

    bool holds(quint32 keycode, quint32 state) const;

    QMap<HotKeyRef, Grab> m_grabs;
    // Keys of our grabs that are down now, and when each was last let go: what tells the
    // server's repeats from new presses.
    QSet<quint32> m_heldKeycodes;
    QHash<quint32, quint32> m_releaseTimes;
    HotKeyRef m_nextRef = 1;
    bool m_filtering = false;
};
