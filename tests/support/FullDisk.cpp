#include "support/FullDisk.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Room for a previous file or two, and small enough to fill in a moment.
constexpr const char* mountOptions = "size=256k,mode=0700";

} // namespace

FullDisk::FullDisk()
{
    if (!m_mount.isValid()) {
        m_unavailable = QStringLiteral("no temporary folder");
        return;
    }
    if (::geteuid() != 0) {
        m_unavailable = QStringLiteral("mounting a tmpfs needs root");
        return;
    }
    if (::mount("vantorel-full-disk", QFile::encodeName(path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                mountOptions) != 0)
        m_unavailable =
            QStringLiteral("mounting a tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
}

FullDisk::~FullDisk()
{
    if (m_unavailable.isEmpty())
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

bool FullDisk::fill() const
{
    const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("ballast"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Big writes first, then smaller ones, down to single bytes, until nothing fits.
    static const QByteArray block(64 * 1024, 'x');
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), size_t(size)) == ssize_t(size)) {
        }
    }
    const bool full = ::write(fd, "x", 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}
