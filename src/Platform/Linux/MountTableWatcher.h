#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QFileSystemWatcher;
class QSocketNotifier;

// Tells when a mount table changes, without polling. The kernel's tables under /proc report a
// mount or unmount as a priority event on an open descriptor; any other file (a copy a test
// writes) is watched for changes to its content.
class MountTableWatcher : public QObject {
    Q_OBJECT
public:
    explicit MountTableWatcher(const QString& path, QObject* parent = nullptr);
    ~MountTableWatcher() override;

signals:
    void changed();

private:
    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QFileSystemWatcher> m_files;
};
