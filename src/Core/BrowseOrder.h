#pragma once

#include "Core/CatalogApp.h"
#include "Core/Models.h"
#include "Core/SearchEntry.h"

#include <QList>

#include <functional>

// The order in which the arrow keys walk the launcher while the search field is empty: the
// running applications, then the other applications as the application list arranges them,
// then the shortcuts of the groups that are not collapsed, in library order.
namespace BrowseOrder {

struct Source {
    const QList<SearchEntry>& entries; // the store's search entries, in their order
    const Library& library;
    const QList<CatalogApp>& apps; // the catalog, in catalog order
    std::function<bool(const CatalogApp&)> isRunning;
    bool byCategory = false;
};

QList<SearchEntry> navigable(const Source& source);

} // namespace BrowseOrder
