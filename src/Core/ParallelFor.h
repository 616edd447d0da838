#pragma once

#include <QtGlobal>

#include <functional>

// Runs work(0) ... work(count - 1) on the calling thread and on whatever threads of the global
// pool are free right now, and returns when all are done. Never waits for a busy pool (the
// calling thread then does everything), so it may be called from a pooled thread too. `work`
// must not throw; the items must not depend on each other.
void parallelFor(qsizetype count, const std::function<void(qsizetype)>& work);
