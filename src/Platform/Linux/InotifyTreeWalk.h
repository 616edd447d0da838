#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <optional>
#include <utility>

// Adding inotify watches to the folders below a start folder, down to the depth the catalog
// scan reaches, as one piece of work that may take long (a large tree, a slow or hung mount)
// and so runs off the main thread. Hidden folders, packages and the inside of applications (but
// for their Contents folder, which holds the information file) are not watched: nothing in
// them changes a scan. Below a start folder a link is an item of its own, never a way in.
namespace InotifyTreeWalk {

enum class Kind { folder, application, applicationContents };

struct Watch {
    QString path;
    int depth = 0;
    Kind kind = Kind::folder;
};

struct Added {
    int descriptor = 0; // the watch descriptor inotify gave
    Watch watch;
};

// A folder's child to watch, by the rules above; none for one that is not watched.
std::optional<Watch> child(const Watch& parent, const QString& name);

// Watches `start` and every folder below it on the inotify instance `fd`; stops early, with
// what it has, once `cancelled` is set. Any thread.
QList<Added> walk(int fd, const Watch& start, const std::atomic<bool>& cancelled);

// Watches the parent folder of each root (for the roots themselves coming and going): the
// watch descriptor of each parent with the root inside it.
QList<std::pair<int, QString>> watchParents(int fd, const QStringList& roots);

// Whether the path is a folder now (links followed).
bool isDirectory(const QString& path);

// The mask of every watch.
unsigned int watchMask();

} // namespace InotifyTreeWalk
