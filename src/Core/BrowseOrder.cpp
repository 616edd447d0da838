#include "Core/BrowseOrder.h"

#include "Core/AppArrangement.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace BrowseOrder {

QList<SearchEntry> navigable(const Source& source)
{
    QSet<QUuid> hidden;
    for (const PinGroup& group : source.library.groups) {
        if (group.isCollapsed) {
            for (const Pin& pin : group.pins)
                hidden.insert(pin.id);
        }
    }

    // Each application is looked at once: the first catalog entry of an id is its application.
    QHash<QString, qsizetype> catalogIndex;
    catalogIndex.reserve(source.apps.size());
    std::vector<bool> running(size_t(source.apps.size()), false);
    QList<CatalogApp> resting;
    for (qsizetype i = 0; i < source.apps.size(); ++i) {
        const CatalogApp& app = source.apps.at(i);
        if (!catalogIndex.contains(app.id()))
            catalogIndex.insert(app.id(), i);
        running[size_t(i)] = source.isRunning && source.isRunning(app);
        if (!running[size_t(i)])
            resting.append(app);
    }

    const AppArrangement::Arranged arranged = AppArrangement::arranged(resting, source.byCategory);
    QHash<QString, qsizetype> position;
    position.reserve(arranged.apps.size());
    for (qsizetype i = 0; i < arranged.apps.size(); ++i)
        position.insert(arranged.apps.at(i).id(), i);

    QList<SearchEntry> runningEntries;
    QList<SearchEntry> otherEntries;
    QList<SearchEntry> shortcuts;
    QSet<QString> runningIDs;
    for (const SearchEntry& entry : source.entries) {
        if (entry.pinID) {
            if (!hidden.contains(*entry.pinID))
                shortcuts.append(entry);
            continue;
        }
        const auto app = catalogIndex.constFind(entry.id);
        if (app != catalogIndex.cend() && running[size_t(*app)]) {
            runningEntries.append(entry);
            runningIDs.insert(entry.id);
        } else {
            otherEntries.append(entry);
        }
    }
    otherEntries.removeIf([&](const SearchEntry& entry) { return runningIDs.contains(entry.id); });

    constexpr qsizetype unplaced = std::numeric_limits<qsizetype>::max();
    std::stable_sort(otherEntries.begin(), otherEntries.end(),
                     [&](const SearchEntry& a, const SearchEntry& b) {
                         return position.value(a.id, unplaced) < position.value(b.id, unplaced);
                     });

    QList<SearchEntry> walk;
    walk.reserve(runningEntries.size() + otherEntries.size() + shortcuts.size());
    walk.append(runningEntries);
    walk.append(otherEntries);
    walk.append(shortcuts);
    return walk;
}

} // namespace BrowseOrder
