#include "Platform/SystemScheduler.h"

#include <QTimer>

ScheduledCall SystemScheduler::after(std::chrono::milliseconds delay, QObject* context,
                                     std::function<void()> work)
{
    ScheduledCall call = ScheduledCall::create();
    // The timer belongs to the context, so a destroyed context takes the call with it.
    QTimer::singleShot(delay, context, [call, work = std::move(work)] {
        if (call.start())
            work();
    });
    return call;
}
