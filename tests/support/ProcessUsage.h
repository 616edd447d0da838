#pragma once

#include <QtGlobal>

#include <optional>

// What a running process has used so far, read from /proc: CPU time and resident memory.
namespace ProcessUsage {

// User plus system time of all its threads, in the kernel's clock ticks turned into seconds
// (a tick is 10 ms on most systems).
std::optional<double> cpuSeconds(qint64 pid);
// The same, to the nanosecond: the run time the scheduler counted for each of its threads
// (/proc/PID/task/*/schedstat). Threads that have ended are no longer counted.
std::optional<double> threadRunSeconds(qint64 pid);
// VmRSS.
std::optional<qint64> residentBytes(qint64 pid);

} // namespace ProcessUsage
