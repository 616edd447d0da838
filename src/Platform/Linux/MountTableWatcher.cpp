/*
 * Emits changed from one of two sources, chosen once in the constructor by the path's prefix: a
 * file watcher, or a notifier on a descriptor held open for the object's lifetime.
 */
#include "Platform/Linux/MountTableWatcher.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

MountTableWatcher::MountTableWatcher(const QString& path, QObject* parent) : QObject(parent)
{
    if (!path.startsWith(QLatin1String("/proc/"))) {
        m_files = std::make_unique<QFileSystemWatcher>(QStringList{path});
        connect(m_files.get(), &QFileSystemWatcher::fileChanged, this, [this](const QString& changedPath) {
            // A file written by replacing it is no longer watched; the new one is.
            if (!m_files->files().contains(changedPath))
                m_files->addPath(changedPath);
            emit changed();
        });
        return;
    }
    m_descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_descriptor < 0)
        return;
    // The kernel signals a mount change as an exceptional condition; waiting for readability would
    // fire constantly.
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Exception);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &MountTableWatcher::changed);
}

MountTableWatcher::~MountTableWatcher()
{
    // The notifier has to go before its descriptor is closed, and members are destroyed only after
    // this body.
    m_notifier.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}
