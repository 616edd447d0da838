#include "Core/DesktopEntryName.h"

namespace DesktopEntryName {

bool matches(const QString& name)
{
    const QLatin1String ending(suffix);
    // ".desktop" alone is a hidden file, not an entry.
    return name.size() > ending.size() && name.endsWith(ending) &&
           name.at(name.size() - ending.size() - 1) != QLatin1Char('/');
}

QString fileID(const QString& relativePath)
{
    QString id = relativePath;
    if (matches(id))
        id.chop(QLatin1String(suffix).size());
    id.replace(QLatin1Char('/'), QLatin1Char('-'));
    return id;
}

} // namespace DesktopEntryName
