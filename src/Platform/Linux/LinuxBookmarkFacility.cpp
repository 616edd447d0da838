/*
 * Turns a path into a small binary record of the item's identity and location, and finds the item
 * again from it. The makeBookmark method stats the path and writes the record; resolve checks it
 * with parse, tries the stored path, and then searches that path's folder through findInFolder.
 * Writer and parser must keep the same field order, sizes and byte order.
 */
#include "Platform/Linux/LinuxBookmarkFacility.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char magic[4] = {'V', 'N', 'B', 'K'};
constexpr quint32 currentVersion = 1;
// The fixed fields add up to this: 4 + 4 + 8 + 8 + 4 + 4 = 32, so the path starts at byte 32.
constexpr qsizetype headerSize = 32;
// Longer paths cannot be handed to the kernel in one piece, so no item has one.
constexpr quint32 maximumPathLength = 4096;

// An inode number is unique only within its device and can be reused after a deletion; comparing
// all three fields rules out more false matches.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    quint32 fileType = 0;

    bool matches(const struct stat& info) const
    {
        return quint64(info.st_dev) == device && quint64(info.st_ino) == inode &&
               quint32(info.st_mode & S_IFMT) == fileType;
    }
};

struct Record {
    Identity identity;
    QByteArray path;
};

// Follows links, but does not trigger an automount of the item itself.
bool statPath(const QByteArray& path, struct stat* info)
{
    return ::fstatat(AT_FDCWD, path.constData(), info, AT_NO_AUTOMOUNT) == 0;
}

std::optional<Record> parse(const QByteArray& data)
{
    if (data.size() < headerSize || !data.startsWith(QByteArrayView(magic, sizeof magic)))
        return std::nullopt;
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    in.skipRawData(sizeof magic);
    quint32 version = 0;
    quint32 length = 0;
    Record record;
    in >> version >> record.identity.device >> record.identity.inode >> record.identity.fileType >> length;
    // The length must account for every byte after the header: a 42-byte record needs length 10,
    // and a cut or padded one is refused.
    if (in.status() != QDataStream::Ok || version != currentVersion || length == 0 ||
        length > maximumPathLength || data.size() - headerSize != qsizetype(length))
        return std::nullopt;
    record.path = data.mid(headerSize);
    // A zero byte would end the path early in the system calls, and a relative path would depend
    // on the working directory. The leading slash also ensures that resolve finds a folder part.
    if (!record.path.startsWith('/') || record.path.contains('\0'))
        return std::nullopt;
    return record;
}

// The entry of the folder that is the object itself, found by its inode in one pass.
std::optional<QByteArray> findInFolder(const QByteArray& folder, const Identity& identity)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return std::nullopt;
    std::optional<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        // The number in the listing sorts out most entries without a stat; the match below then
        // confirms device and type.
        if (quint64(entry->d_ino) != identity.inode)
            continue;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info;
        // Links are not followed, so a link that points to the object is not mistaken for it.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) == 0 &&
            identity.matches(info)) {
            found = (folder == "/" ? folder : folder + '/') + name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

std::optional<QByteArray> LinuxBookmarkFacility::makeBookmark(const QString& path) const
{
    // Cleaning drops a trailing slash, so that resolve can later split the path into folder and
    // name.
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    struct stat info;
    if (!native.startsWith('/') || native.contains('\0') || quint32(native.size()) > maximumPathLength ||
        !statPath(native, &info))
        return std::nullopt;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData(magic, sizeof magic);
    out << currentVersion << quint64(info.st_dev) << quint64(info.st_ino) << quint32(info.st_mode & S_IFMT)
        << quint32(native.size());
    // Raw bytes are written because streaming a QByteArray would add a length field of its own.
    out.writeRawData(native.constData(), int(native.size()));
    return data;
}

std::optional<QString> LinuxBookmarkFacility::resolve(const QByteArray& bookmark) const
{
    const std::optional<Record> record = parse(bookmark);
    if (!record)
        return std::nullopt;
    struct stat info;
    if (statPath(record->path, &info) && record->identity.matches(info))
        return QFile::decodeName(record->path);
    const qsizetype slash = record->path.lastIndexOf('/');
    // For "/a.txt" the slash is at 0, and taking the part before it would give an empty folder
    // name instead of "/".
    const QByteArray folder = slash == 0 ? QByteArray("/") : record->path.left(slash);
    if (const std::optional<QByteArray> renamed = findInFolder(folder, record->identity))
        return QFile::decodeName(*renamed);
    return std::nullopt;
}
