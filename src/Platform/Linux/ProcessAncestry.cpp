#include "Platform/Linux/ProcessAncestry.h"

#include <QByteArray>
#include <QFile>

namespace ProcessAncestry {

std::optional<qint64> parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "<pid> (<command>) <state> <parent> ...": the command may hold blanks and parentheses.
    const QByteArray line = stat.read(4096);
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    bool ok = false;
    const qint64 parent = fields.size() > 1 ? fields[1].toLongLong(&ok) : 0;
    return ok ? std::optional(parent) : std::nullopt;
}

bool descendsFrom(qint64 pid, qint64 ancestor)
{
    // A chain of processes is short; the bound only guards against a loop of reused numbers.
    for (int step = 0; step < 64 && pid > 1; ++step) {
        if (pid == ancestor)
            return true;
        const std::optional<qint64> parent = parentOf(pid);
        if (!parent)
            return false;
        pid = *parent;
    }
    return pid == ancestor;
}

} // namespace ProcessAncestry
