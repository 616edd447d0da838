#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

// A stream of file-system changes below a few folders, handed over in batches on the thread
// the stream lives on (the main thread). Each event carries the changed path and flag bits
// with the meanings (and values) below.
class FileEventStream : public QObject {
    Q_OBJECT
public:
    enum Flag : quint32 {
        mustScanSubDirs = 0x1, // events were lost: whatever is below the path may have changed
        userDropped = 0x2,
        kernelDropped = 0x4,
        rootChanged = 0x20, // a watched folder itself was created, removed or moved
        unmount = 0x80,
        itemCreated = 0x100,
        itemRemoved = 0x200,
        itemInodeMetaMod = 0x400,
        itemRenamed = 0x800,
        itemModified = 0x1000,
        itemIsFile = 0x10000,
        itemIsDir = 0x20000,
    };

    struct Event {
        QString path; // empty when the event names no item (lost events)
        quint32 flags = 0;

        friend bool operator==(const Event&, const Event&) = default;
    };

    using QObject::QObject;
    ~FileEventStream() override = default;

    // Watches the paths, every folder below them and the paths themselves, reporting changes
    // from the moment each folder is watched (a large tree is watched bit by bit, in the
    // background); the events of each latency period after the first one come as one batch.
    // False when the stream cannot be created.
    virtual bool start(const QStringList& paths, std::chrono::milliseconds latency) = 0;
    // Stops watching; nothing more is delivered.
    virtual void stop() = 0;

signals:
    void eventsArrived(const QList<FileEventStream::Event>& events);
};

using FileEventStreamFactory = std::function<std::unique_ptr<FileEventStream>()>;
