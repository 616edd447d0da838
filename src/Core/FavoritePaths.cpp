#include "Core/FavoritePaths.h"

#include <QDir>

namespace FavoritePaths {

QString standardizedPath(const Location& location)
{
    return QDir::cleanPath(location.path());
}

QSet<QString> of(const Library& library, const QHash<QUuid, Location>& resolved)
{
    QSet<QString> paths;
    for (const PinGroup& group : library.groups) {
        if (!group.isFavorites())
            continue;
        for (const Pin& pin : group.pins) {
            const auto location = resolved.constFind(pin.id);
            if (location != resolved.cend() && location->isFile())
                paths.insert(standardizedPath(*location));
        }
    }
    return paths;
}

} // namespace FavoritePaths
