#include "Core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int suffixLength = 6;
const QLatin1String suffixCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
// Between the file's name and the random letters. Leftovers are deleted by name alone, and six
// letters after the name are how people name their own copies ("library-v1.json.backup").
const QLatin1String temporaryMarker(".saving-");

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString randomSuffix()
{
    QString suffix;
    for (int i = 0; i < suffixLength; ++i)
        suffix +=
            suffixCharacters.at(QRandomGenerator::global()->bounded(qsizetype(suffixCharacters.size())));
    return suffix;
}

// A new file of our own beside the target; none with errno set when it cannot be made.
std::optional<std::pair<int, QByteArray>> createTemporary(const QString& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = QFile::encodeName(path + temporaryMarker + randomSuffix());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return std::pair{fd, name};
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// 0, or the errno of the first write that failed; a short write is retried, so a disk that
// fills up in the middle reports its own reason.
int writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        done += written;
    }
    return 0;
}

int syncFile(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        // A file system without syncing (some FUSE mounts) has nothing to flush.
        if (errno == EINVAL || errno == ENOTSUP)
            return 0;
        return errno;
    }
    return 0;
}

// Makes the rename itself durable; the new file is in place either way, so a failure here is
// no failure of the replacement.
void syncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A link is kept and what it points to is replaced, even when that does not exist yet.
QString linkTargetOf(const QString& path)
{
    QString resolved = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(resolved);
        if (!info.isSymLink())
            break;
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            break;
        resolved = target;
    }
    return resolved;
}

} // namespace

namespace AtomicFile {

std::optional<QString> replace(const QString& linkOrPath, const QByteArray& data)
{
    const QString path = linkTargetOf(linkOrPath);
    const auto temporary = createTemporary(path);
    if (!temporary)
        return reason(errno);
    const auto [fd, name] = *temporary;

    int error = 0;
    struct stat previous {};
    if (::stat(QFile::encodeName(path).constData(), &previous) == 0 && S_ISREG(previous.st_mode) &&
        ::fchmod(fd, previous.st_mode & 07777) != 0)
        error = errno;
    if (!error)
        error = writeAll(fd, data);
    if (!error)
        error = syncFile(fd);
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(name.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(name.constData());
        return reason(error);
    }
    syncFolder(path);
    return std::nullopt;
}

bool isTemporaryName(const QString& fileName, const QString& candidate)
{
    const qsizetype prefixLength = fileName.size() + temporaryMarker.size();
    if (candidate.size() != prefixLength + suffixLength || !candidate.startsWith(fileName) ||
        !QStringView(candidate).sliced(fileName.size()).startsWith(temporaryMarker))
        return false;
    for (const QChar c : QStringView(candidate).sliced(prefixLength)) {
        if (!suffixCharacters.contains(c))
            return false;
    }
    return true;
}

QStringList removeLeftovers(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    QStringList removed;
    const QStringList names = folder.entryList({target.fileName() + QStringLiteral(".*")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isTemporaryName(target.fileName(), name))
            continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        if (::lstat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (::unlink(native.constData()) == 0)
            removed.append(name);
    }
    return removed;
}

} // namespace AtomicFile
