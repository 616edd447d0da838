/*
 * Adds inotify watches to a folder tree and returns each watch descriptor with the folder it
 * stands for. The walk function collects into one list through walkInto, which watches a folder,
 * reads its entries and lets child decide which of them to enter. The rules for names, kinds and
 * depth sit in child alone, without file access.
 */
#include "Platform/Linux/InotifyTreeWalk.h"

#include "Core/CatalogScanner.h"
#include "Platform/Linux/LinuxBundleInfo.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>

namespace InotifyTreeWalk {
namespace {

QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

void walkInto(int fd, const Watch& watch, const std::atomic<bool>& cancelled, QList<Added>& added)
{
    if (cancelled.load(std::memory_order_relaxed))
        return;
    // Only a start at depth 0 may be a link; deeper down, a folder replaced by a link after it was
    // listed is refused here.
    const uint32_t mask = watchMask() | (watch.depth > 0 ? IN_DONT_FOLLOW : 0);
    const QByteArray encoded = QFile::encodeName(watch.path);
    const int wd = ::inotify_add_watch(fd, encoded.constData(), mask);
    if (wd < 0)
        return;
    // The watch is in place before the folder is read, so a subfolder made meanwhile is either
    // found in the listing or reported as an event.
    added.append({wd, watch});
    if (watch.kind == Kind::applicationContents)
        return;

    DIR* directory = ::opendir(encoded.constData());
    if (!directory)
        return;
    const int directoryFd = ::dirfd(directory);
    QList<Watch> children;
    while (const dirent* item = ::readdir(directory)) {
        const char* name = item->d_name;
        if (name[0] == '.')
            continue; // ".", ".." and hidden folders alike
        bool folder = item->d_type == DT_DIR;
        // Some file systems leave the type out of the listing; only then is a stat worth its cost.
        // Links are not followed, so a link to a folder is no folder here.
        if (item->d_type == DT_UNKNOWN) {
            struct stat status {};
            folder =
                ::fstatat(directoryFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
        }
        if (folder) {
            if (std::optional<Watch> next = child(watch, QFile::decodeName(name)))
                children.append(*next);
        }
    }
    ::closedir(directory);
    // Recursing after closedir keeps just one folder open at a time, however deep the tree is.
    for (const Watch& next : std::as_const(children))
        walkInto(fd, next, cancelled, added);
}

} // namespace

unsigned int watchMask()
{
    // Adding a watch to a folder already watched on the same instance replaces its events, so walk
    // and watchParents have to use the same set.
    return IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
           IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
}

std::optional<Watch> child(const Watch& parent, const QString& name)
{
    if (name.startsWith(QLatin1Char('.')))
        return std::nullopt;
    const QString path = join(parent.path, name);
    switch (parent.kind) {
    case Kind::folder:
        // Tested before the package names, since "app" is one of them and would otherwise be
        // turned away.
        if (name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            return Watch{path, parent.depth + 1, Kind::application};
        if (!LinuxBundleInfo::isPackageName(name) && parent.depth + 1 <= CatalogScanner::maximumDepth)
            return Watch{path, parent.depth + 1, Kind::folder};
        return std::nullopt;
    case Kind::application:
        if (name == QLatin1String("Contents"))
            return Watch{path, parent.depth + 1, Kind::applicationContents};
        return std::nullopt;
    case Kind::applicationContents:
        return std::nullopt;
    }
    return std::nullopt;
}

QList<Added> walk(int fd, const Watch& start, const std::atomic<bool>& cancelled)
{
    QList<Added> added;
    walkInto(fd, start, cancelled, added);
    return added;
}

QList<std::pair<int, QString>> watchParents(int fd, const QStringList& roots)
{
    QList<std::pair<int, QString>> parents;
    for (const QString& root : roots) {
        const qsizetype slash = root.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || root == QLatin1String("/"))
            continue;
        // For "/Apps" the slash is at 0 and the parent is "/"; for "/srv/Apps" it is "/srv". Two
        // roots in one folder give two pairs with the same descriptor.
        const QString parent = slash == 0 ? QStringLiteral("/") : root.left(slash);
        const int wd = ::inotify_add_watch(fd, QFile::encodeName(parent).constData(), watchMask());
        if (wd >= 0)
            parents.append({wd, root});
    }
    return parents;
}

bool isDirectory(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace InotifyTreeWalk
