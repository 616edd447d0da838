#include "Platform/Linux/DesktopEntryMatcher.h"

#include "Core/CatalogScanner.h"
#include "Core/DesktopEntryName.h"
#include "Platform/Linux/LinuxBundleInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

constexpr QByteArrayView fileKey = "GIO_LAUNCHED_DESKTOP_FILE=";
constexpr QByteArrayView pidKey = "GIO_LAUNCHED_DESKTOP_FILE_PID=";

// Reads entries the way the catalog does and keeps, besides, the folders it listed and the keys
// that only the matching needs.
class RecordingReader : public BundleInfo {
public:
    explicit RecordingReader(const BundleInfo& real) : m_real(real) {}

    std::optional<QList<Entry>> entries(const QString& folder) const override
    {
        listedFolders.append(folder);
        return m_real.entries(folder);
    }
    QString resolvedPath(const QString& path) const override { return m_real.resolvedPath(path); }
    bool isDirectory(const QString& path) const override { return m_real.isDirectory(path); }
    std::optional<Bundle> bundle(const QString& path) const override { return m_real.bundle(path); }
    std::optional<DesktopEntry> desktopEntry(const QString& path) const override
    {
        std::optional<DesktopEntry> entry = m_real.desktopEntry(path);
        if (entry)
            readEntries.insert(path, *entry);
        return entry;
    }

    mutable QStringList listedFolders;
    mutable QHash<QString, DesktopEntry> readEntries;

private:
    const BundleInfo& m_real;
};

QString canonical(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
}

// Where the program an Exec line names lives, as the launch would find it.
QString programPath(const std::optional<QString>& program)
{
    if (!program || program->isEmpty())
        return {};
    const QString found =
        program->startsWith(QLatin1Char('/')) ? *program : QStandardPaths::findExecutable(*program);
    return found.isEmpty() ? QString() : canonical(found);
}

qint64 modificationTime(const QString& folder)
{
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

} // namespace

DesktopEntryMatcher::DesktopEntryMatcher(QStringList folders, std::shared_ptr<const BundleInfo> reader)
    : m_folders(std::move(folders)),
      m_reader(reader ? std::move(reader) : std::make_shared<LinuxBundleInfo>())
{
}

QList<qint64> DesktopEntryMatcher::folderTimes() const
{
    QList<qint64> times;
    times.reserve(m_watchedFolders.size());
    for (const QString& folder : m_watchedFolders)
        times.append(modificationTime(folder));
    return times;
}

void DesktopEntryMatcher::refresh()
{
    if (m_read && folderTimes() == m_lastTimes)
        return;
    m_read = true;

    QList<Location> roots;
    for (const QString& folder : std::as_const(m_folders))
        roots.append(Location::file(folder));
    const RecordingReader reader(*m_reader);
    const QList<CatalogApp> apps = CatalogScanner::scan(roots, reader);

    m_watchedFolders = m_folders;
    for (const QString& folder : std::as_const(reader.listedFolders)) {
        if (!m_watchedFolders.contains(folder))
            m_watchedFolders.append(folder);
    }
    m_lastTimes = folderTimes();

    m_entries.clear();
    m_byPath.clear();
    m_byWindowClass.clear();
    m_byID.clear();
    m_byProgram.clear();
    for (const CatalogApp& app : apps) {
        if (!DesktopEntryName::matches(app.id()))
            continue;
        const BundleInfo::DesktopEntry facts = reader.readEntries.value(app.id());
        const qsizetype index = m_entries.size();
        m_entries.append({app.id(), app.bundleID().value_or(QString()), app.name(),
                          facts.startupWMClass.value_or(QString()), programPath(facts.program)});
        const Entry& entry = m_entries.last();
        m_byPath.insert(entry.path, index);
        m_byID.insert(entry.id.toLower(), index);
        // In catalog order the first entry of a key wins.
        if (!entry.windowClass.isEmpty() && !m_byWindowClass.contains(entry.windowClass.toLower()))
            m_byWindowClass.insert(entry.windowClass.toLower(), index);
        if (!entry.program.isEmpty() && !m_byProgram.contains(entry.program))
            m_byProgram.insert(entry.program, index);
    }
}

std::optional<DesktopEntryMatcher::Entry> DesktopEntryMatcher::at(const QHash<QString, qsizetype>& index,
                                                                  const QString& key) const
{
    const auto found = index.constFind(key);
    if (found == index.cend())
        return std::nullopt;
    return m_entries.at(*found);
}

std::optional<DesktopEntryMatcher::Entry> DesktopEntryMatcher::entryForFile(const QString& file) const
{
    if (std::optional<Entry> entry = at(m_byPath, canonical(file)))
        return entry;
    // Another entry of the same ID, masked by the one the catalog lists (a launcher may have
    // started the system's copy of an application the user has an entry of their own for).
    const QString clean = QDir::cleanPath(file);
    for (const QString& folder : std::as_const(m_folders)) {
        const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
        if (clean.startsWith(root))
            return at(m_byID, DesktopEntryName::fileID(clean.mid(root.size())).toLower());
    }
    return std::nullopt;
}

std::optional<DesktopEntryMatcher::Entry>
DesktopEntryMatcher::launchedEntry(const ProcessTable::Process& process)
{
    auto note = m_notes.find(process.pid);
    if (note == m_notes.end() || note->startTime != process.startTime)
        note =
            m_notes.insert(process.pid, {process.startTime,
                                         launchedFile(ProcessTable::environment(process.pid), process.pid)});
    if (!note->file)
        return std::nullopt;
    return entryForFile(*note->file);
}

std::optional<DesktopEntryMatcher::Entry> DesktopEntryMatcher::windowEntry(const QString& windowClass,
                                                                           const QString& program) const
{
    if (!windowClass.isEmpty()) {
        const QString key = windowClass.toLower();
        if (std::optional<Entry> entry = at(m_byWindowClass, key))
            return entry;
        if (std::optional<Entry> entry = at(m_byID, key))
            return entry;
    }
    if (program.isEmpty())
        return std::nullopt;
    return at(m_byProgram, program);
}

std::optional<DesktopEntryMatcher::Entry> DesktopEntryMatcher::entryForID(const QString& id) const
{
    return at(m_byID, id.toLower());
}

void DesktopEntryMatcher::keepProcesses(const QSet<qint64>& pids)
{
    m_notes.removeIf([&pids](const auto& note) { return !pids.contains(note.key()); });
}

std::optional<QString> DesktopEntryMatcher::launchedFile(const QByteArray& environment, qint64 pid)
{
    std::optional<QByteArray> file;
    std::optional<QByteArray> launchedPid;
    qsizetype start = 0;
    while (start < environment.size()) {
        qsizetype end = environment.indexOf('\0', start);
        if (end < 0)
            end = environment.size();
        const QByteArrayView item(environment.constData() + start, end - start);
        if (item.startsWith(fileKey))
            file = item.sliced(fileKey.size()).toByteArray();
        else if (item.startsWith(pidKey))
            launchedPid = item.sliced(pidKey.size()).toByteArray();
        start = end + 1;
    }
    if (!file || !file->startsWith('/'))
        return std::nullopt;
    if (launchedPid && *launchedPid != QByteArray::number(pid))
        return std::nullopt;
    return QFile::decodeName(*file);
}
