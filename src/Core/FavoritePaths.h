#pragma once

#include "Core/Location.h"
#include "Core/Models.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUuid>

// The items pinned in a Favorites group: the application list stars them.
namespace FavoritePaths {

// The standardized paths of the resolved file targets of every shortcut in every group the
// Favorites rule accepts (not only the first such group). Unresolved shortcuts and web
// addresses add nothing.
QSet<QString> of(const Library& library, const QHash<QUuid, Location>& pinURLs);

// The path as the set holds it: without ".", "..", repeated or trailing separators.
QString standardized(const QString& path);

} // namespace FavoritePaths
