#include "Platform/Linux/DesktopEntryFolders.h"

#include <QDir>
#include <QFile>

namespace {

QString applicationsIn(const QString& dataFolder)
{
    return QDir::cleanPath(dataFolder + QStringLiteral("/applications"));
}

bool isAbsolute(const QString& path)
{
    return path.startsWith(QLatin1Char('/'));
}

QString variable(const char* name)
{
    return QFile::decodeName(qgetenv(name));
}

} // namespace

namespace DesktopEntryFolders {

QStringList applicationFolders(const QString& dataHome, const QString& dataDirs, const QString& home)
{
    QStringList folders;
    // A relative folder is no folder at all: the default stands in for it.
    if (isAbsolute(dataHome))
        folders.append(applicationsIn(dataHome));
    else if (isAbsolute(home))
        folders.append(applicationsIn(home + QStringLiteral("/.local/share")));

    QStringList dirs = dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (dirs.isEmpty())
        dirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    for (const QString& dir : std::as_const(dirs)) {
        if (isAbsolute(dir))
            folders.append(applicationsIn(dir));
    }
    return folders;
}

QStringList applicationFolders()
{
    return applicationFolders(variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS"), QDir::homePath());
}

} // namespace DesktopEntryFolders
