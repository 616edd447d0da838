#include "Platform/Linux/LinuxFileEventStream.h"

#include "Core/CatalogScanner.h"
#include "Platform/Linux/LinuxBundleInfo.h"

#include <QFile>
#include <QSocketNotifier>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                               IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString cleanRoot(const QString& path)
{
    QString clean = path;
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

bool isDirectory(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

quint32 itemFlags(uint32_t mask)
{
    quint32 flags = 0;
    if (mask & IN_CREATE)
        flags |= FileEventStream::itemCreated;
    if (mask & IN_DELETE)
        flags |= FileEventStream::itemRemoved;
    if (mask & (IN_MOVED_FROM | IN_MOVED_TO))
        flags |= FileEventStream::itemRenamed;
    if (mask & IN_CLOSE_WRITE)
        flags |= FileEventStream::itemModified;
    if (mask & IN_ATTRIB)
        flags |= FileEventStream::itemInodeMetaMod;
    if (flags)
        flags |= (mask & IN_ISDIR) ? FileEventStream::itemIsDir : FileEventStream::itemIsFile;
    return flags;
}

} // namespace

LinuxFileEventStream::LinuxFileEventStream(QObject* parent) : FileEventStream(parent)
{
    m_batch.setSingleShot(true);
    connect(&m_batch, &QTimer::timeout, this, &LinuxFileEventStream::deliver);
}

LinuxFileEventStream::~LinuxFileEventStream()
{
    stop();
}

FileEventStreamFactory LinuxFileEventStream::factory()
{
    return [] { return std::make_unique<LinuxFileEventStream>(); };
}

bool LinuxFileEventStream::start(const QStringList& paths, std::chrono::milliseconds latency)
{
    stop();
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    for (const QString& path : paths)
        m_roots.append(cleanRoot(path));
    for (const QString& root : std::as_const(m_roots)) {
        if (isDirectory(root))
            watchTree(root, 0, Kind::folder);
    }
    watchParents();
    m_batch.setInterval(latency);
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &LinuxFileEventStream::readEvents);
    return true;
}

void LinuxFileEventStream::stop()
{
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd); // drops every watch with it
    m_fd = -1;
    m_roots.clear();
    m_watches.clear();
    m_parents.clear();
    m_pending.clear();
    m_batch.stop();
}

QStringList LinuxFileEventStream::watchedFolders() const
{
    QStringList folders;
    for (const Watch& watch : m_watches)
        folders.append(watch.path);
    folders.sort();
    return folders;
}

void LinuxFileEventStream::watchTree(const QString& path, int depth, Kind kind)
{
    // Below a root, a link is an item of its own, never a way into another folder.
    const uint32_t mask = watchMask | (depth > 0 ? IN_DONT_FOLLOW : 0);
    const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), mask);
    if (wd < 0)
        return;
    if (!m_watches.contains(wd))
        m_watches.insert(wd, Watch{path, depth, kind});
    if (kind == Kind::applicationContents)
        return;

    DIR* directory = ::opendir(QFile::encodeName(path).constData());
    if (!directory)
        return;
    const Watch watch{path, depth, kind};
    const int directoryFd = ::dirfd(directory);
    while (const dirent* item = ::readdir(directory)) {
        const char* name = item->d_name;
        if (name[0] == '.')
            continue; // ".", ".." and hidden folders alike
        bool folder = item->d_type == DT_DIR;
        if (item->d_type == DT_UNKNOWN) {
            struct stat status {};
            folder =
                ::fstatat(directoryFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
        }
        if (folder)
            watchChild(watch, QFile::decodeName(name));
    }
    ::closedir(directory);
}

void LinuxFileEventStream::watchChild(const Watch& parent, const QString& name)
{
    if (name.startsWith(QLatin1Char('.')))
        return;
    const QString path = join(parent.path, name);
    switch (parent.kind) {
    case Kind::folder:
        if (name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            watchTree(path, parent.depth + 1, Kind::application);
        else if (!LinuxBundleInfo::isPackageName(name) && parent.depth + 1 <= CatalogScanner::maximumDepth)
            watchTree(path, parent.depth + 1, Kind::folder);
        break;
    case Kind::application:
        if (name == QLatin1String("Contents"))
            watchTree(path, parent.depth + 1, Kind::applicationContents);
        break;
    case Kind::applicationContents:
        break;
    }
}

void LinuxFileEventStream::unwatchTree(const QString& path)
{
    const QString below = path + QLatin1Char('/');
    for (auto it = m_watches.begin(); it != m_watches.end();) {
        if (it->path != path && !it->path.startsWith(below)) {
            ++it;
            continue;
        }
        if (!m_parents.contains(it.key()))
            ::inotify_rm_watch(m_fd, it.key());
        it = m_watches.erase(it);
    }
}

void LinuxFileEventStream::watchParents()
{
    for (const QString& root : std::as_const(m_roots)) {
        const qsizetype slash = root.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || root == QLatin1String("/"))
            continue;
        const QString parent = slash == 0 ? QStringLiteral("/") : root.left(slash);
        const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(parent).constData(), watchMask);
        if (wd < 0)
            continue;
        QStringList& inside = m_parents[wd];
        if (!inside.contains(root))
            inside.append(root);
    }
}

void LinuxFileEventStream::readEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            break;
        for (const char* cursor = buffer; cursor < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(cursor);
            handle(*event);
            cursor += sizeof(inotify_event) + event->len;
        }
    }
    if (!m_pending.isEmpty() && !m_batch.isActive())
        m_batch.start();
}

void LinuxFileEventStream::handle(const inotify_event& event)
{
    if (event.mask & IN_Q_OVERFLOW) {
        queue(QString(), mustScanSubDirs | kernelDropped);
        // Folders may have appeared unseen; watching the trees again picks them up.
        for (const QString& root : std::as_const(m_roots)) {
            if (isDirectory(root))
                watchTree(root, 0, Kind::folder);
        }
        watchParents();
        return;
    }
    if (event.mask & IN_IGNORED) {
        m_watches.remove(event.wd);
        m_parents.remove(event.wd);
        return;
    }
    const uint32_t mask = event.mask;
    const QString name = event.len > 0 ? QFile::decodeName(event.name) : QString();

    if (!name.isEmpty()) {
        const QStringList roots = m_parents.value(event.wd);
        for (const QString& root : roots) {
            if (root.mid(root.lastIndexOf(QLatin1Char('/')) + 1) != name)
                continue;
            queue(root, rootChanged);
            if ((mask & (IN_CREATE | IN_MOVED_TO)) && isDirectory(root))
                watchTree(root, 0, Kind::folder);
            else if (mask & (IN_DELETE | IN_MOVED_FROM))
                unwatchTree(root);
        }
    }

    const auto found = m_watches.constFind(event.wd);
    if (found == m_watches.cend())
        return;
    const Watch watch = *found; // watching a new folder may grow the table

    if (name.isEmpty()) {
        if (mask & IN_UNMOUNT)
            queue(watch.path, watch.depth == 0 ? quint32(rootChanged | unmount)
                                               : quint32(itemRemoved | itemIsDir | unmount));
        else if (watch.depth == 0 && (mask & (IN_DELETE_SELF | IN_MOVE_SELF)))
            queue(watch.path, rootChanged);
        // A moved root's watches follow it to where it went; they no longer name our paths.
        if (watch.depth == 0 && (mask & IN_MOVE_SELF))
            unwatchTree(watch.path);
        return;
    }

    const QString path = join(watch.path, name);
    if (const quint32 flags = itemFlags(mask))
        queue(path, flags);
    if (!(mask & IN_ISDIR))
        return;
    if (mask & (IN_CREATE | IN_MOVED_TO))
        watchChild(watch, name);
    else if (mask & IN_MOVED_FROM)
        unwatchTree(path);
}

void LinuxFileEventStream::queue(const QString& path, quint32 flags)
{
    m_pending.append(Event{path, flags});
}

void LinuxFileEventStream::deliver()
{
    const QList<Event> batch = std::exchange(m_pending, {});
    if (!batch.isEmpty())
        emit eventsArrived(batch);
}
