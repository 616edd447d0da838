#pragma once

#include "Core/Models.h"

#include <optional>

// Ctrl+1 to Ctrl+9 open the first nine shortcuts of the Favorites group: the first group, in
// library order, that the Favorites rule accepts.
namespace FavoriteShortcut {

inline constexpr int count = 9;

const PinGroup* favoritesGroup(const Library& library);
// The shortcut at the index (0 to 8) of that group; none without the group or past its end.
std::optional<Pin> at(const Library& library, int index);

} // namespace FavoriteShortcut
