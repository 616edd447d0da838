#pragma once

#include "Platform/MainThreadScheduler.h"

#include <QList>
#include <QPointer>

#include <algorithm>

// A clock that stands still until the test moves it. advance() runs every call that falls
// due on the way, in the order of their due times (ties in the order they were scheduled),
// including calls scheduled by calls it runs.
class ManualScheduler : public MainThreadScheduler {
public:
    Clock::time_point now() const override { return m_now; }

    ScheduledCall after(std::chrono::milliseconds delay, QObject* context,
                        std::function<void()> work) override
    {
        ScheduledCall call = ScheduledCall::create();
        m_pending.append({m_now + delay, m_sequence++, call, context, std::move(work)});
        delays.append(delay);
        return call;
    }

    void advance(std::chrono::milliseconds step)
    {
        const Clock::time_point target = m_now + step;
        for (;;) {
            auto next =
                std::min_element(m_pending.begin(), m_pending.end(), [](const Entry& a, const Entry& b) {
                    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
                });
            if (next == m_pending.end() || next->due > target)
                break;
            Entry entry = *next;
            m_pending.erase(next);
            m_now = entry.due;
            if (entry.context && entry.call.start())
                entry.work();
        }
        m_now = target;
    }

    // Calls neither run nor cancelled yet.
    int pendingCount() const
    {
        return int(std::count_if(m_pending.begin(), m_pending.end(),
                                 [](const Entry& entry) { return entry.call.isPending() && entry.context; }));
    }

    QList<std::chrono::milliseconds> delays; // every delay asked for, in order

private:
    struct Entry {
        Clock::time_point due;
        quint64 sequence = 0;
        ScheduledCall call;
        QPointer<QObject> context;
        std::function<void()> work;
    };
    Clock::time_point m_now{std::chrono::hours(1)};
    quint64 m_sequence = 0;
    QList<Entry> m_pending;
};
