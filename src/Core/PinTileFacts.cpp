/*
 * Derives a tile's star, badge and texts from its pin and optional location, without keeping
 * state.
 */
#include "Core/PinTileFacts.h"

#include "Core/FavoritePaths.h"

#include <QCoreApplication>

namespace PinTileFacts {

bool showsStar(const PinGroup& group, const std::optional<Location>& location,
               const QSet<QString>& favoritePaths)
{
    // The location is tested before it is used. The lookup matches just when the set holds paths
    // in the same standardized form.
    return !group.isFavorites() && location && location->isFile() &&
           favoritePaths.contains(FavoritePaths::standardized(location->path()));
}

bool showsMissingBadge(const std::optional<Location>& location)
{
    return !location.has_value();
}

QString tooltip(const Pin& pin, const std::optional<Location>& location)
{
    // Passing both values in one arg() call keeps a "%2" inside the name from being replaced by
    // the target.
    if (!location)
        return QCoreApplication::translate("PinTile", "%1: missing target. Use Locate / Repair: %2")
            .arg(pin.name, pin.target);
    return pin.name + QLatin1Char('\n') +
           (location->isFile() ? location->path() : location->absoluteString());
}

QString accessibleText(const Pin& pin, const std::optional<Location>& location)
{
    const QString kind = PinKinds::title(pin.kind);
    if (!location)
        return QCoreApplication::translate("PinTile", "%1, %2, unavailable").arg(pin.name, kind);
    return pin.name + QStringLiteral(", ") + kind;
}

} // namespace PinTileFacts
