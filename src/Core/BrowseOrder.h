#pragma once

#include "Core/AppListContent.h"
#include "Core/SearchEntry.h"

#include <QList>

// The applications in the order the arrow keys walk them while the search field is empty: the
// running ones first, in the entries' order, then the others as the application list arranges
// them; an entry the list does not show comes last. The shortcuts follow them in the walk
// (LauncherNavigation::browse).
namespace BrowseOrder {

// `entries`: the store's search entries (shortcuts among them are passed over); `rows`: the
// application list's rows as it shows them (AppListContent), which say what runs and where the
// others stand.
QList<SearchEntry> applications(const QList<SearchEntry>& entries, const QList<AppListContent::Row>& rows);

} // namespace BrowseOrder
