/*
 * Shares the items through one atomic counter, so each index is claimed exactly once, by the
 * caller or a helper.
 */
#include "Core/ParallelFor.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <memory>

void parallelFor(qsizetype count, const std::function<void(qsizetype)>& work)
{
    if (count <= 0)
        return;
    struct Shared {
        std::atomic<qsizetype> next{0};
        QSemaphore finished;
    };
    const auto shared = std::make_shared<Shared>();
    const auto drain = [shared, count, &work] {
        for (qsizetype i = shared->next++; i < count; i = shared->next++)
            work(i);
    };
    int helpers = 0;
    QThreadPool* pool = QThreadPool::globalInstance();
    while (helpers + 1 < count && pool->tryStart([shared, drain] {
        drain();
        shared->finished.release();
    }))
        ++helpers;
    drain();
    // Helpers use the caller's `work` by reference, so returning before they finish would leave it
    // dangling.
    shared->finished.acquire(helpers);
}
