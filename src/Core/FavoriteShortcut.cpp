/*
 * Only the first Favorites group is looked at, so an index past its end gives none even when a
 * later one is longer.
 */
#include "Core/FavoriteShortcut.h"

namespace FavoriteShortcut {

// The result points into the caller's library and is valid only while its groups stay unchanged.
const PinGroup* favoritesGroup(const Library& library)
{
    for (const PinGroup& group : library.groups) {
        if (group.isFavorites())
            return &group;
    }
    return nullptr;
}

std::optional<Pin> at(const Library& library, int index)
{
    const PinGroup* group = favoritesGroup(library);
    if (!group || index < 0 || index >= group->pins.size())
        return std::nullopt;
    return group->pins.at(index);
}

} // namespace FavoriteShortcut
