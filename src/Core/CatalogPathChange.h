#pragma once

#include <QString>
#include <QStringList>

// Whether a file-system change under the watched folders can change what a catalog scan finds.
namespace CatalogPathChange {

// path: the changed item; roots: the watched folders in priority order; isDirectory: the
// change created, removed or renamed a directory. The first root that decides answers; a path
// no root decides on does not affect the catalog.
bool affectsCatalog(const QString& path, const QStringList& roots, bool isDirectory);

} // namespace CatalogPathChange
