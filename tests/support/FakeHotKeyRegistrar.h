#pragma once

#include "Platform/HotKeyRegistrar.h"

#include <QList>
#include <QMap>

// Hot keys in memory: tests choose the status of the next registrations, see every request and
// press registered keys.
class FakeHotKeyRegistrar : public HotKeyRegistrar {
    Q_OBJECT
public:
    struct Request {
        quint32 code = 0;
        quint32 modifiers = 0;
        HotKeyID id;
        quint32 options = 0;
    };
    struct Held {
        quint32 code = 0;
        quint32 modifiers = 0;
        HotKeyID id;
    };

    Registration registerHotKey(quint32 code, quint32 modifiers, HotKeyID id, quint32 options) override
    {
        requests.append({code, modifiers, id, options});
        const qint32 status = nextStatuses.isEmpty() ? 0 : nextStatuses.takeFirst();
        if (status != 0)
            return {status, std::nullopt};
        const HotKeyRef ref = m_nextRef++;
        held.insert(ref, {code, modifiers, id});
        return {0, ref};
    }
    void unregisterHotKey(HotKeyRef hotKey) override
    {
        unregistered.append(hotKey);
        held.remove(hotKey);
    }

    // Presses a combination the way the system would: only when it is held.
    bool press(quint32 code, quint32 modifiers)
    {
        for (const Held& key : std::as_const(held)) {
            if (key.code == code && key.modifiers == modifiers) {
                emit hotKeyPressed(key.id);
                return true;
            }
        }
        return false;
    }

    QList<qint32> nextStatuses; // taken one per registration; 0 when empty
    QList<Request> requests;
    QList<HotKeyRef> unregistered;
    QMap<HotKeyRef, Held> held;

private:
    HotKeyRef m_nextRef = 1;
};
