/*
 * Works in two steps: of() reads the file system and the MIME database into a small record, and
 * icon() turns that record into a QIcon, from the icon theme first and from the application's
 * style when the theme has nothing.
 */
#include "Services/FileIconLook.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

FileIconLook FileIconLook::of(const QString& path)
{
    const QFileInfo info(path);
    FileIconLook look;
    look.link = info.isSymLink();
    // Tested before isDir(), because a root is a directory too and would otherwise come out as a
    // plain folder.
    if (info.isRoot()) {
        look.kind = Kind::drive;
    } else if (info.isDir()) {
        look.kind = Kind::folder;
        look.home = info.absoluteFilePath() == QDir::homePath();
    } else {
        look.kind = info.isFile() ? Kind::file : Kind::missing;
        look.themeName = QMimeDatabase().mimeTypeForFile(info).iconName();
    }
    return look;
}

QIcon FileIconLook::icon() const
{
    QIcon themed;
    switch (kind) {
    case Kind::drive:
        themed = QIcon::fromTheme(QStringLiteral("drive-harddisk"));
        break;
    case Kind::folder:
        themed = QIcon::fromTheme(QStringLiteral("folder"));
        break;
    case Kind::file:
    case Kind::missing:
        themed = QIcon::fromTheme(themeName);
        break;
    }
    // Without a QApplication there is no widget style to ask, so the result may then be a null
    // icon.
    if (!themed.isNull() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return themed;
    // Without an icon theme: the style's pictures.
    QStyle::StandardPixmap standard = QStyle::SP_FileIcon;
    switch (kind) {
    case Kind::drive:
        standard = QStyle::SP_DriveHDIcon;
        break;
    case Kind::folder:
        standard = link ? QStyle::SP_DirLinkIcon : home ? QStyle::SP_DirHomeIcon : QStyle::SP_DirIcon;
        break;
    case Kind::file:
        standard = link ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon;
        break;
    case Kind::missing:
        break;
    }
    return QApplication::style()->standardIcon(standard);
}
