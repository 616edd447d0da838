#pragma once

#include <QHash>
#include <QtGlobal>

#include <optional>

// What a running process has used so far, read from /proc: CPU time and resident memory.
namespace ProcessUsage {

// User plus system time of all its threads, in the kernel's clock ticks turned into seconds
// (a tick is 10 ms on most systems).
std::optional<double> cpuSeconds(qint64 pid);
// The same to the nanosecond, thread by thread: the run time the scheduler counted for each
// thread alive now (/proc/PID/task/*/schedstat), by thread id.
QHash<qint64, double> threadRunSeconds(qint64 pid);
// The run time the threads alive at both readings used between them.
double runSecondsBetween(const QHash<qint64, double>& before, const QHash<qint64, double>& after);
// VmRSS.
std::optional<qint64> residentBytes(qint64 pid);

} // namespace ProcessUsage
