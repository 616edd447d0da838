#pragma once

#include "Platform/FileEventStream.h"

#include <QPointer>

// A file-event stream in memory: tests deliver batches through it by hand.
class FakeFileEventStream : public FileEventStream {
    Q_OBJECT
public:
    bool start(const QStringList& paths, std::chrono::milliseconds latency) override
    {
        startedPaths = paths;
        startedLatency = latency;
        running = !failStart;
        return !failStart;
    }
    void stop() override
    {
        running = false;
        ++stops;
    }

    void deliver(const QList<Event>& events) { emit eventsArrived(events); }

    QStringList startedPaths;
    std::chrono::milliseconds startedLatency{0};
    bool running = false;
    bool failStart = false;
    int stops = 0;
};

// Makes fake streams for a watcher and keeps hold of the newest one, so that a test can speak
// through the stream the watcher owns.
class FakeFileEventStreams {
public:
    FileEventStreamFactory factory()
    {
        return [this]() -> std::unique_ptr<FileEventStream> {
            ++made;
            if (failCreate)
                return nullptr;
            auto stream = std::make_unique<FakeFileEventStream>();
            stream->failStart = failStart;
            m_newest = stream.get();
            return stream;
        };
    }

    // The newest stream while its watcher still owns it.
    FakeFileEventStream* newest() const { return m_newest.data(); }

    int made = 0;
    bool failCreate = false;
    bool failStart = false;

private:
    QPointer<FakeFileEventStream> m_newest;
};
