#pragma once

#include "Platform/FileEventStream.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

// One file-system event stream over the catalog's folders; calls its action at most once per
// batch of events, and only for a batch that can change what a catalog scan finds.
class FolderWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultLatency{800};
    static constexpr quint32 lostEventsMask = 0x27;       // must scan, user and kernel dropped, root changed
    static constexpr quint32 directoryChangeMask = 0xB00; // created, removed, renamed

    explicit FolderWatcher(FileEventStreamFactory makeStream,
                           std::chrono::milliseconds latency = defaultLatency, QObject* parent = nullptr);
    ~FolderWatcher() override;

    // Replaces any running stream by a new one over the paths. When no stream can be made,
    // the watcher stays without one and says nothing.
    void watch(const QStringList& paths);
    void stop();

    bool isWatching() const { return m_stream != nullptr; }
    const QStringList& roots() const { return m_roots; }

    // Called on the main thread when a batch is relevant.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    // Whether the batch holds an event that can change a scan of the roots.
    static bool isRelevant(const QList<FileEventStream::Event>& events, const QStringList& roots);

private:
    void handleBatch(const QList<FileEventStream::Event>& events);

    FileEventStreamFactory m_makeStream;
    std::chrono::milliseconds m_latency;
    std::unique_ptr<FileEventStream> m_stream;
    QStringList m_roots;
    std::function<void()> m_changed;
};
