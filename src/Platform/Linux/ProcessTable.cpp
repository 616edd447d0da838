#include "Platform/Linux/ProcessTable.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// /proc is read with plain system calls: a listing touches every process once a second, and
// QFile's extra checks cost more than the reads themselves.
QByteArray procPath(qint64 pid, const char* entry)
{
    return "/proc/" + QByteArray::number(pid) + '/' + entry;
}

QByteArray readSmall(const QByteArray& path, qsizetype limit)
{
    // Never waits: a pipe named on some command line gives nothing rather than blocking.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray data(limit, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(fd, data.data() + filled, size_t(limit - filled));
        if (got <= 0)
            break;
        filled += got;
    }
    ::close(fd);
    data.truncate(filled);
    return data;
}

QString linkTarget(const QByteArray& path)
{
    char buffer[4096];
    const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer)
        return {};
    QString target = QFile::decodeName(QByteArray(buffer, length));
    // The file may have been replaced since the process started.
    if (target.endsWith(QLatin1String(" (deleted)")))
        target.chop(10);
    return target;
}

QString canonical(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

// True when the script's "#!" line runs exactly this interpreter, directly or through env.
bool scriptRunsThrough(const QString& script, const QString& interpreter)
{
    const QByteArray head = readSmall(QFile::encodeName(script), 256);
    if (!head.startsWith("#!"))
        return false;
    const QStringList words = QString::fromLocal8Bit(head.mid(2, head.indexOf('\n') - 2))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    if (canonical(words.first()) == interpreter)
        return true;
    if (QFileInfo(words.first()).fileName() != QLatin1String("env"))
        return false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i].startsWith(QLatin1Char('-')))
            continue;
        const QString found = QStandardPaths::findExecutable(words[i]);
        return !found.isEmpty() && canonical(found) == interpreter;
    }
    return false;
}

// The kernel starts "#!" scripts as "<interpreter> [<one argument>] <script> ...", so the script
// stands first or second after the interpreter. Any other argument is only data.
QString scriptOf(qint64 pid, const QString& executable)
{
    const QList<QByteArray> arguments = readSmall(procPath(pid, "cmdline"), 64 * 1024).split('\0');
    for (qsizetype i = 1; i <= 2 && i < arguments.size(); ++i) {
        const QString candidate = QFile::decodeName(arguments[i]);
        // Only a plain file is read: opening a pipe named on some command line would wait for
        // its writer.
        if (candidate.startsWith(QLatin1Char('/')) && QFileInfo(candidate).isFile() &&
            scriptRunsThrough(candidate, executable))
            return canonical(candidate);
    }
    return {};
}

std::optional<quint64> parseStartTime(const QByteArray& stat)
{
    // The command name in parentheses may itself hold blanks and parentheses.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // After the name: state is field 3 of the whole line, the start time field 22.
    constexpr qsizetype startTimeIndex = 22 - 3;
    if (fields.size() <= startTimeIndex)
        return std::nullopt;
    bool ok = false;
    const quint64 value = fields[startTimeIndex].toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

bool ownedByUs(qint64 pid)
{
    struct stat info {};
    const QByteArray path = "/proc/" + QByteArray::number(pid);
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

std::optional<quint64> ProcessTable::startTime(qint64 pid)
{
    return parseStartTime(readSmall(procPath(pid, "stat"), 4096));
}

QByteArray ProcessTable::environment(qint64 pid)
{
    return readSmall(procPath(pid, "environ"), 1024 * 1024);
}

std::optional<ProcessTable::Process> ProcessTable::ownProcess(qint64 pid)
{
    if (pid <= 0 || !ownedByUs(pid))
        return std::nullopt;
    const QString executable = linkTarget(procPath(pid, "exe"));
    const std::optional<quint64> started = startTime(pid);
    // Kernel threads have no executable; a process that ended meanwhile has no stat.
    if (executable.isEmpty() || !started)
        return std::nullopt;

    Known& known = m_known[pid];
    if (known.startTime != *started || known.executable != executable || known.program.isEmpty()) {
        const QString script = scriptOf(pid, executable);
        known = {*started, executable, script.isEmpty() ? executable : script,
                 QString::fromLocal8Bit(readSmall(procPath(pid, "comm"), 64)).trimmed()};
    }
    return Process{pid, known.startTime, known.program, known.command};
}

QList<ProcessTable::Process> ProcessTable::ownProcesses()
{
    QList<Process> processes;
    QHash<qint64, Known> seen;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent* entry = ::readdir(proc)) {
        bool numeric = false;
        const qint64 pid = QByteArrayView(entry->d_name).toLongLong(&numeric);
        if (!numeric)
            continue;
        if (std::optional<Process> process = ownProcess(pid)) {
            seen.insert(pid, m_known.value(pid));
            processes.append(std::move(*process));
        }
    }
    ::closedir(proc);
    // What ended is forgotten.
    m_known = std::move(seen);
    std::sort(processes.begin(), processes.end(),
              [](const Process& a, const Process& b) { return a.pid < b.pid; });
    return processes;
}
