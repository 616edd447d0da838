#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

// A handle on a call that runs later on the main thread. Cancelling it before it runs stops
// it; copies share the one call.
class ScheduledCall {
public:
    ScheduledCall() = default;

    void cancel()
    {
        if (m_state)
            m_state->cancelled = true;
    }
    bool isPending() const { return m_state && !m_state->cancelled && !m_state->started; }

    // For schedulers: a fresh pending call, and the check made right before running it, which
    // succeeds once and only while the call is still pending.
    static ScheduledCall create() { return ScheduledCall(std::make_shared<State>()); }
    bool start() const
    {
        if (!isPending())
            return false;
        m_state->started = true;
        return true;
    }

private:
    struct State {
        bool cancelled = false;
        bool started = false;
    };
    explicit ScheduledCall(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

// Delays and the time of day of the main thread, behind one interface so that timing rules
// (debounces, spring-loading, delayed checks) can be tested with a clock the test moves.
class MainThreadScheduler {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~MainThreadScheduler() = default;

    virtual Clock::time_point now() const = 0;
    // Runs `work` on the main thread after `delay`, unless the call is cancelled first or
    // `context` is destroyed by then.
    virtual ScheduledCall after(std::chrono::milliseconds delay, QObject* context,
                                std::function<void()> work) = 0;
};
