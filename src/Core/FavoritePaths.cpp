/*
 * Looks up each favorite pin's id among the resolved locations and gathers the file paths; a path
 * tested against the set must go through standardized() first, or another spelling of it is
 * missed.
 */
#include "Core/FavoritePaths.h"

namespace FavoritePaths {

QSet<QString> of(const Library& library, const QHash<QUuid, Location>& pinURLs)
{
    QSet<QString> paths;
    for (const PinGroup& group : library.groups) {
        if (!group.isFavorites())
            continue;
        for (const Pin& pin : group.pins) {
            const auto target = pinURLs.constFind(pin.id);
            if (target != pinURLs.cend() && target->isFile())
                paths.insert(standardized(target->path()));
        }
    }
    return paths;
}

QString standardized(const QString& path)
{
    return Location::file(path).path();
}

} // namespace FavoritePaths
