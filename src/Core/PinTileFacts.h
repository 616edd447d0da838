#pragma once

#include "Core/Location.h"
#include "Core/Models.h"

#include <QSet>
#include <QString>

#include <optional>

// What a shortcut tile tells about its shortcut besides its icon and name: the favourite star,
// the missing-target badge, the tooltip and the accessibility text. `location` is the
// shortcut's resolved location, none while its target cannot be found.
namespace PinTileFacts {

// In an ordinary group, for an item that is also pinned in a Favorites group; never inside a
// Favorites group and never for a missing target.
bool showsStar(const PinGroup& group, const std::optional<Location>& location,
               const QSet<QString>& favoritePaths);
bool showsMissingBadge(const std::optional<Location>& location);

// The name and, on the next line, the path (a file) or the address; for a missing target, how
// to repair it.
QString tooltip(const Pin& pin, const std::optional<Location>& location);
// The name and the kind, and "unavailable" for a missing target.
QString accessibleText(const Pin& pin, const std::optional<Location>& location);

} // namespace PinTileFacts
