#pragma once

#include "Core/AppListContent.h"
#include "Core/Models.h"
#include "Core/SearchEntry.h"

#include <QList>

#include <optional>

// The order in which the arrow keys walk the launcher while the search field is empty: the
// running applications, then the other applications as the application list arranges them,
// then the shortcuts of the groups that are not collapsed, in library order.
namespace BrowseOrder {

struct Source {
    const QList<SearchEntry>& entries; // the store's search entries, in their order
    const Library& library;
    // The application list's rows as it shows them (AppListContent): which applications run,
    // and the arranged order of the others.
    const QList<AppListContent::Row>& rows;
};

QList<SearchEntry> navigable(const Source& source);

// The entry with this id, when it takes part in the walk (a shortcut of a collapsed group
// does not); found without ordering the walk.
std::optional<SearchEntry> walkedEntry(const QList<SearchEntry>& entries, const Library& library,
                                       const QString& id);

} // namespace BrowseOrder
