/*
 * Runs the search engine over the store's entries and query; with history off, both history and
 * usage go in empty, as does usage that the library lacks.
 */
#include "Views/LauncherSearch.h"

#include "Core/SearchEngine.h"
#include "Services/AppState.h"
#include "Services/Preferences.h"

namespace LauncherSearch {

QList<SearchEntry> results(const AppState& state)
{
    const Library& library = state.library();
    if (!state.preferences().historyEnabled())
        return SearchEngine::search(state.entries(), state.query(), {}, {}, Date::now());
    return SearchEngine::search(state.entries(), state.query(), library.history,
                                library.usage.value_or(QHash<QString, LaunchUsage>()), Date::now());
}

} // namespace LauncherSearch
