#pragma once

#include "Platform/FileEventStream.h"
#include "Platform/Linux/InotifyTreeWalk.h"

#include <QHash>
#include <QTimer>

#include <atomic>
#include <memory>

class QSocketNotifier;
struct inotify_event;

// File events through inotify. Every folder below the roots is watched, down to the depth the
// catalog scan reaches (InotifyTreeWalk); folders that appear are watched as they come and
// vanished ones are dropped. The roots' parent folders are watched for the roots themselves. A
// full kernel queue is reported as lost events (must-scan-subdirectories).
//
// The folders are walked off the main thread: a large tree, or a folder on a mount that hangs,
// holds up nothing. While a walk runs, events wait in the kernel's queue, so that each is read
// once the folder it names is known, and no batch is delivered: a batch that reports a new
// folder comes once that folder is watched. A folder is reported on from the moment it is
// watched, so changes made before the first walk is in (isWalking()) are not seen.
class LinuxFileEventStream : public FileEventStream {
    Q_OBJECT
public:
    explicit LinuxFileEventStream(QObject* parent = nullptr);
    ~LinuxFileEventStream() override;

    bool start(const QStringList& paths, std::chrono::milliseconds latency) override;
    void stop() override;

    // Whether a walk is still adding watches.
    bool isWalking() const { return m_walks > 0; }
    // The folders being watched, for diagnostics and tests.
    QStringList watchedFolders() const;

    static FileEventStreamFactory factory();

private:
    using Watch = InotifyTreeWalk::Watch;
    // The inotify instance and the cancellation of the walks over it; a walk holds it until it
    // returns, so that its descriptor is never reused under it.
    struct Instance;
    struct Walked {
        QList<InotifyTreeWalk::Added> watches;
        QList<std::pair<int, QString>> parents;
    };

    void walk(const QList<Watch>& starts, bool roots);
    void walked(quint64 generation, const Walked& result);
    void readEvents();
    void handle(const inotify_event& event);
    void unwatchTree(const QString& path);
    void queue(const QString& path, quint32 flags);
    void deliver();

    std::shared_ptr<Instance> m_instance;
    quint64 m_generation = 0;
    int m_walks = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QStringList m_roots;
    QHash<int, Watch> m_watches;
    QHash<int, QStringList> m_parents; // parent folder's watch -> the roots inside it
    QList<Event> m_pending;
    QTimer m_batch;
};
