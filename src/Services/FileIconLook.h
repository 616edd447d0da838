#pragma once

#include <QIcon>
#include <QString>

// What a file's icon is made from, as the file-icon provider makes it: a drive, a folder (the
// home folder, a link to one) or a file of a content type (a link to one, or a missing item).
// Finding it reads the file system, so it is done off the main thread, where a file on a mount
// that hangs holds up nothing; the icon is made from it on the main thread, from the icon theme
// alone, without touching the file again.
struct FileIconLook {
    enum class Kind { missing, file, folder, drive };
    Kind kind = Kind::missing;
    bool link = false;
    bool home = false;
    QString themeName; // the content type's icon, for a file or missing item

    // Any thread.
    static FileIconLook of(const QString& path);
    // Main thread: the theme's icon, else the style's, the one QFileIconProvider would give.
    QIcon icon() const;
};
