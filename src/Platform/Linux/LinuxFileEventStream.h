#pragma once

#include "Platform/FileEventStream.h"

#include <QHash>
#include <QTimer>

#include <memory>

class QSocketNotifier;
struct inotify_event;

// File events through inotify. Every folder below the roots is watched, down to the depth the
// catalog scan reaches; folders that appear are watched as they come and vanished ones are
// dropped. Hidden folders, packages and the inside of applications (but for their Contents
// folder, which holds the information file) are not watched: nothing in them changes a scan.
// The roots' parent folders are watched for the roots themselves. A full kernel queue is
// reported as lost events (must-scan-subdirectories).
class LinuxFileEventStream : public FileEventStream {
    Q_OBJECT
public:
    explicit LinuxFileEventStream(QObject* parent = nullptr);
    ~LinuxFileEventStream() override;

    bool start(const QStringList& paths, std::chrono::milliseconds latency) override;
    void stop() override;

    // The folders being watched, for diagnostics and tests.
    QStringList watchedFolders() const;

    static FileEventStreamFactory factory();

private:
    enum class Kind { folder, application, applicationContents };
    struct Watch {
        QString path;
        int depth = 0;
        Kind kind = Kind::folder;
    };

    void readEvents();
    void handle(const inotify_event& event);
    void watchTree(const QString& path, int depth, Kind kind);
    void watchChild(const Watch& parent, const QString& name);
    void unwatchTree(const QString& path);
    void watchParents();
    void queue(const QString& path, quint32 flags);
    void deliver();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QStringList m_roots;
    QHash<int, Watch> m_watches;
    QHash<int, QStringList> m_parents; // parent folder's watch -> the roots inside it
    QList<Event> m_pending;
    QTimer m_batch;
};
