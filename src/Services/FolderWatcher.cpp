/*
 * Holds one event stream at a time and boils its batches down to single calls of the action.
 * watch() drops the old stream and starts a new one, whose batches reach handleBatch();
 * isRelevant() then judges them against the roots of the last watch().
 */
#include "Services/FolderWatcher.h"

#include "Core/CatalogPathChange.h"

FolderWatcher::FolderWatcher(FileEventStreamFactory makeStream, std::chrono::milliseconds latency,
                             QObject* parent)
    : QObject(parent), m_makeStream(std::move(makeStream)), m_latency(latency)
{
}

FolderWatcher::~FolderWatcher()
{
    stop();
}

void FolderWatcher::watch(const QStringList& paths)
{
    stop();
    m_roots = paths;
    std::unique_ptr<FileEventStream> stream = m_makeStream ? m_makeStream() : nullptr;
    if (!stream)
        return;
    connect(stream.get(), &FileEventStream::eventsArrived, this, &FolderWatcher::handleBatch);
    // A stream that fails to start is destroyed on return, so m_stream only ever holds one that
    // started.
    if (!stream->start(paths, m_latency))
        return;
    m_stream = std::move(stream);
}

void FolderWatcher::stop()
{
    if (!m_stream)
        return;
    m_stream->stop();
    m_stream.reset();
}

bool FolderWatcher::isRelevant(const QList<FileEventStream::Event>& events, const QStringList& roots)
{
    for (const FileEventStream::Event& event : events) {
        // Checked before the path: after lost events nobody knows what changed, so even an event
        // without a path counts.
        if (event.flags & lostEventsMask)
            return true;
        if (event.path.isEmpty())
            continue;
        const bool isDirectory =
            (event.flags & directoryChangeMask) && (event.flags & FileEventStream::itemIsDir);
        if (CatalogPathChange::affectsCatalog(event.path, roots, isDirectory))
            return true;
    }
    return false;
}

void FolderWatcher::handleBatch(const QList<FileEventStream::Event>& events)
{
    // Only the running stream speaks for this watcher.
    if (sender() != m_stream.get())
        return;
    if (isRelevant(events, m_roots) && m_changed)
        m_changed();
}
