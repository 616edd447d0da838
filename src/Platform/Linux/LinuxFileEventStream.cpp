/*
 * Turns inotify records into batches of path-and-flags events. start() opens the descriptor and
 * sends the roots through walk(), which adds watches on a pool thread; walked() merges the outcome
 * back and wakes the notifier once no walk is left running. readEvents() then feeds each record to
 * handle(), which queues events and may start further walks or drop watches, and the batch timer
 * has deliver() emit what has gathered. m_walks holds back both reading and delivery, while
 * m_generation lets the outcome of a walk from before a stop() be recognised and dropped.
 */
#include "Platform/Linux/LinuxFileEventStream.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QThreadPool>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

using Kind = InotifyTreeWalk::Kind;

// Shared by the stream and its pool tasks, so the descriptor is closed by whichever lets go last.
// The flag is atomic because stop() sets it while a walk may be reading it on another thread.
struct LinuxFileEventStream::Instance {
    int fd = -1;
    std::atomic<bool> cancelled{false};
    ~Instance()
    {
        if (fd >= 0)
            ::close(fd); // drops every watch with it
    }
};

namespace {

// The root folder already ends in a slash: "/" and "tmp" give "/tmp", not "//tmp".
QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// "/data/a//" becomes "/data/a", while "/" stays as it is. handle() compares event names with what
// follows a root's last slash, which would be empty if a trailing one were left.
QString cleanRoot(const QString& path)
{
    QString clean = path;
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

// Returns 0 when the mask holds none of the reported changes, and the file or folder bit is added
// only to a change. IN_CREATE with IN_ISDIR gives itemCreated and itemIsDir; IN_DELETE alone gives
// itemRemoved and itemIsFile.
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

// Fails only when no inotify instance can be had. A root that does not exist is no failure, since
// its parent folder is watched for its arrival.
bool LinuxFileEventStream::start(const QStringList& paths, std::chrono::milliseconds latency)
{
    stop();
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return false;
    m_instance = std::make_shared<Instance>();
    m_instance->fd = fd;
    for (const QString& path : paths)
        m_roots.append(cleanRoot(path));
    m_batch.setInterval(latency);
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &LinuxFileEventStream::readEvents);
    QList<Watch> starts;
    // Depth 0 is what marks a root later on: handle() reports such a folder with rootChanged.
    for (const QString& root : std::as_const(m_roots))
        starts.append(Watch{root, 0, Kind::folder});
    walk(starts, true);
    return true;
}

void LinuxFileEventStream::stop()
{
    // The notifier goes first, because it listens on the descriptor that dropping the instance may
    // close.
    m_notifier.reset();
    if (m_instance)
        m_instance->cancelled = true;
    m_instance.reset();
    ++m_generation; // a walk still running reports to no one
    // Walks of the old generation return from walked() before they count down, so the count can
    // restart at zero without going negative.
    m_walks = 0;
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

void LinuxFileEventStream::walk(const QList<Watch>& starts, bool roots)
{
    // Events wait in the kernel until the walk is in: then every folder they name is known.
    ++m_walks;
    m_notifier->setEnabled(false);
    // The task gets copies of what it needs, so the pool thread does not touch the stream's
    // members; self is looked at only back in the application object's thread.
    const quint64 generation = m_generation;
    const QStringList rootPaths = roots ? m_roots : QStringList();
    QThreadPool::globalInstance()->start(
        [instance = m_instance, starts, rootPaths, generation, self = QPointer<LinuxFileEventStream>(this)] {
            Walked result;
            for (const Watch& start : starts) {
                // A start that is a root may be missing, or a file: then only its parent is watched.
                if (start.depth > 0 || InotifyTreeWalk::isDirectory(start.path))
                    result.watches += InotifyTreeWalk::walk(instance->fd, start, instance->cancelled);
            }
            if (!rootPaths.isEmpty() && !instance->cancelled)
                result.parents = InotifyTreeWalk::watchParents(instance->fd, rootPaths);
            // Handed to the application object, which outlives every stream; the stream may be
            // gone by the time it arrives.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, result] {
                    if (self)
                        self->walked(generation, result);
                },
                Qt::QueuedConnection);
        });
}

void LinuxFileEventStream::walked(quint64 generation, const Walked& result)
{
    // Watch descriptors are numbers that a later instance hands out again, so an old result would
    // put wrong paths into m_watches.
    if (generation != m_generation)
        return;
    for (const InotifyTreeWalk::Added& added : result.watches) {
        // Two walks can reach the same folder, and inotify then returns the same descriptor; the
        // first entry stands.
        if (!m_watches.contains(added.descriptor))
            m_watches.insert(added.descriptor, added.watch);
    }
    for (const auto& [descriptor, root] : result.parents) {
        // One parent can hold several roots: "/data/a" and "/data/b" share the watch on "/data".
        QStringList& inside = m_parents[descriptor];
        if (!inside.contains(root))
            inside.append(root);
    }
    if (--m_walks > 0)
        return;
    m_notifier->setEnabled(true);
    // Events that deliver() held back during the walk need the timer again, as its single shot is
    // spent.
    if (!m_pending.isEmpty() && !m_batch.isActive())
        m_batch.start();
}

void LinuxFileEventStream::unwatchTree(const QString& path)
{
    // The slash keeps siblings: dropping "/a/b" takes "/a/b/c" along but leaves "/a/bc".
    const QString below = path + QLatin1Char('/');
    for (auto it = m_watches.begin(); it != m_watches.end();) {
        if (it->path != path && !it->path.startsWith(below)) {
            ++it;
            continue;
        }
        // An instance has one watch per folder, so a folder that is also the parent of a root must
        // keep it, or the root's return would go unnoticed. Only its entry in m_watches goes.
        if (!m_parents.contains(it.key()))
            ::inotify_rm_watch(m_instance->fd, it.key());
        it = m_watches.erase(it);
    }
}

void LinuxFileEventStream::readEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    // A walk started by one event holds the others back until it is in.
    while (m_instance && m_walks == 0) {
        const ssize_t length = ::read(m_instance->fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        // The descriptor does not block: an empty queue makes read() fail with EAGAIN, which ends
        // the loop here.
        if (length <= 0)
            break;
        for (const char* cursor = buffer; cursor < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(cursor);
            handle(*event);
            // The length counts the padding behind the name, so this lands on the next record.
            cursor += sizeof(inotify_event) + event->len;
        }
    }
    // A running timer is left alone, so a steady stream of events cannot put delivery off. With a
    // latency of 200 ms, events at 0 and 150 ms go out together at about 200 ms.
    if (!m_pending.isEmpty() && !m_batch.isActive())
        m_batch.start();
}

void LinuxFileEventStream::handle(const inotify_event& event)
{
    if (event.mask & IN_Q_OVERFLOW) {
        queue(QString(), mustScanSubDirs | kernelDropped);
        // Folders may have appeared unseen; watching the trees again picks them up.
        QList<Watch> starts;
        for (const QString& root : std::as_const(m_roots))
            starts.append(Watch{root, 0, Kind::folder});
        walk(starts, true);
        return;
    }
    if (event.mask & IN_IGNORED) {
        // The kernel has already dropped this watch, as it does after a removal or when the folder
        // is deleted; only our entries are left to clear.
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
            // The parent is still watched when a root comes back, so only the root's own tree is
            // walked.
            if (mask & (IN_CREATE | IN_MOVED_TO))
                walk({Watch{root, 0, Kind::folder}}, false);
            else if (mask & (IN_DELETE | IN_MOVED_FROM))
                unwatchTree(root);
        }
    }

    const auto found = m_watches.constFind(event.wd);
    if (found == m_watches.cend())
        return;
    // A copy, because unwatchTree() below may erase the entry it came from.
    const Watch watch = *found;

    // Without a name the event is about the watched folder itself. The deletion or move of a
    // folder below a root is reported by its parent's watch, under its name, so it is not queued
    // here.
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
    if (mask & (IN_CREATE | IN_MOVED_TO)) {
        if (const std::optional<Watch> child = InotifyTreeWalk::child(watch, name))
            walk({*child}, false);
    } else if (mask & IN_MOVED_FROM) {
        // Watches follow a moved folder and would go on reporting under its old path. A deleted
        // folder needs no such step, as IN_IGNORED clears its entry.
        unwatchTree(path);
    }
}

void LinuxFileEventStream::queue(const QString& path, quint32 flags)
{
    m_pending.append(Event{path, flags});
}

void LinuxFileEventStream::deliver()
{
    // A new folder is reported once it is watched: whoever hears of it can count on that.
    if (m_walks > 0)
        return;
    // The list is emptied before the signal, so a receiver that calls stop() or start() does not
    // disturb the batch being sent.
    const QList<Event> batch = std::exchange(m_pending, {});
    if (!batch.isEmpty())
        emit eventsArrived(batch);
}
