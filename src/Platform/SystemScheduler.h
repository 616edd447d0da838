#pragma once

#include "Platform/MainThreadScheduler.h"

// The real clock and the main event loop's timers.
class SystemScheduler : public MainThreadScheduler {
public:
    Clock::time_point now() const override { return Clock::now(); }
    ScheduledCall after(std::chrono::milliseconds delay, QObject* context,
                        std::function<void()> work) override;
};
