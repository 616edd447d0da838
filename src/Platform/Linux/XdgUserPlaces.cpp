#include "Platform/Linux/XdgUserPlaces.h"

#include "Core/UserFullName.h"

#include <QDir>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace {

std::optional<QString> userFolder(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty() || QDir::cleanPath(path) == QDir::cleanPath(QDir::homePath()))
        return std::nullopt;
    return path;
}

} // namespace

QString XdgUserPlaces::homeFolder() const
{
    return QDir::homePath();
}

std::optional<QString> XdgUserPlaces::documentsFolder() const
{
    return userFolder(QStandardPaths::DocumentsLocation);
}

std::optional<QString> XdgUserPlaces::downloadsFolder() const
{
    return userFolder(QStandardPaths::DownloadLocation);
}

QString XdgUserPlaces::trashFolder() const
{
    // $XDG_DATA_HOME/Trash: the user's own trash, where file managers put what is deleted in home.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base =
        QDir::isAbsolutePath(dataHome) ? dataHome : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Trash"));
}

bool XdgUserPlaces::opensTrashScheme() const
{
    if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                QStringLiteral("gvfs/mounts/trash.mount"))
             .isEmpty())
        return true;
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':')).contains(QLatin1String("KDE"));
}

QString XdgUserPlaces::fullName() const
{
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry)
        return qEnvironmentVariable("USER");
    return UserFullName::fromGecos(QString::fromLocal8Bit(entry->pw_gecos ? entry->pw_gecos : ""),
                                   QString::fromLocal8Bit(entry->pw_name ? entry->pw_name : ""));
}
