#pragma once

#include "Core/SearchEntry.h"

#include <QList>

class AppState;

// The one place where the launcher asks the search engine: the store's entries for its query,
// ranked with the launch history and usage while history is on, without them otherwise.
namespace LauncherSearch {

QList<SearchEntry> results(const AppState& state);

} // namespace LauncherSearch
