#pragma once

#include "Core/Location.h"
#include "Core/Models.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUuid>

// The items pinned in a Favorites group, by the standardized path of their resolved location,
// so that the same item elsewhere can be marked as a favourite.
namespace FavoritePaths {

QString standardizedPath(const Location& location);

// Over every Favorites group; shortcuts without a resolved file location take no part (a web
// address's path says nothing about which site it is).
QSet<QString> of(const Library& library, const QHash<QUuid, Location>& resolved);

} // namespace FavoritePaths
