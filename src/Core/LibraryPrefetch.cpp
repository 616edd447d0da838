/*
 * Loads the library on a thread started by the constructor, so that take() may find it ready.
 * take() joins the thread before it reads the members the thread wrote, and uses the result or
 * failure only if the file's stamp is the same as before the read; otherwise it loads again in the
 * calling thread.
 */
#include "Core/LibraryPrefetch.h"

#include <QFile>

#include <sys/stat.h>

LibraryPrefetch::LibraryPrefetch(LibraryDisk disk) : m_disk(std::move(disk))
{
    m_thread = std::thread([this] {
        const Stamp before = stamp(m_disk.path());
        try {
            m_loaded = load(m_disk);
        } catch (...) {
            m_failure = std::current_exception();
        }
        m_stamp = before;
        // A file replaced while it was read may have been read half old, half new.
        m_stable = stamp(m_disk.path()) == before;
    });
}

LibraryPrefetch::~LibraryPrefetch()
{
    if (m_thread.joinable())
        m_thread.join();
}

LibraryPrefetch::Loaded LibraryPrefetch::load(const LibraryDisk& disk)
{
    Loaded loaded{disk.read(), {}};
    loaded.ordered = loaded.library;
    loaded.ordered.applyOrdering();
    return loaded;
}

LibraryPrefetch::Stamp LibraryPrefetch::stamp(const QString& path)
{
    struct stat info {};
    // A missing file gives the default stamp, so one that is still missing counts as unchanged.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true,
            quint64(info.st_dev),
            quint64(info.st_ino),
            qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

LibraryPrefetch::Loaded LibraryPrefetch::take()
{
    if (m_thread.joinable())
        m_thread.join();
    // The result is moved out below, so a second call loads from the disk again.
    const bool current = !m_taken && m_stable && stamp(m_disk.path()) == m_stamp;
    m_taken = true;
    if (!current)
        return load(m_disk);
    if (m_failure)
        std::rethrow_exception(m_failure);
    return std::move(*m_loaded);
}
