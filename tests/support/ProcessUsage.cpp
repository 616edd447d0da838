/*
 * Reads usage figures from the text files under /proc for a process id. A file that cannot be
 * opened reads as empty, so a process that has ended yields nullopt or an empty table instead of
 * an error.
 */
#include "support/ProcessUsage.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace {

QByteArray readProc(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString procPath(qint64 pid, const char* name)
{
    return QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name));
}

} // namespace

namespace ProcessUsage {

std::optional<double> cpuSeconds(qint64 pid)
{
    const QByteArray stat = readProc(procPath(pid, "stat"));
    // The command name in parentheses may hold blanks; the fields after it are plain numbers.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // Skips the parenthesis and the blank after it, so index 0 is field 3. In "42 (a b) S 1 ..."
    // the first entry is "S", and field 14 lands at index 11.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // After the name: state (3), ..., utime (14) and stime (15) counted from 1 over the whole line.
    constexpr int utime = 14 - 3;
    constexpr int stime = 15 - 3;
    if (fields.size() <= stime)
        return std::nullopt;
    const double ticks = double(fields[utime].toLongLong() + fields[stime].toLongLong());
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

QHash<qint64, double> threadRunSeconds(qint64 pid)
{
    QHash<qint64, double> threads;
    const QDir tasks(procPath(pid, "task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // "<run time in ns> <wait time in ns> <time slices>"
        const QByteArray schedstat = readProc(tasks.filePath(task + QStringLiteral("/schedstat")));
        // A thread can end between the listing and this read; it is then left out.
        if (!schedstat.isEmpty())
            threads.insert(task.toLongLong(), double(schedstat.split(' ').value(0).toLongLong()) / 1e9);
    }
    return threads;
}

double runSecondsBetween(const QHash<qint64, double>& before, const QHash<qint64, double>& after)
{
    double seconds = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // Threads missing from either reading add nothing: {7: 1.0, 8: 2.0} followed by {7: 1.5,
        // 9: 0.3} gives 0.5.
        if (const auto earlier = before.constFind(it.key()); earlier != before.cend())
            seconds += *it - *earlier;
    }
    return seconds;
}

std::optional<qint64> residentBytes(qint64 pid)
{
    for (const QByteArray& line : readProc(procPath(pid, "status")).split('\n')) {
        // The kernel reports this value in kB, so "VmRSS: 2048 kB" becomes 2097152 bytes.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return std::nullopt;
}

} // namespace ProcessUsage
