#include "Core/BrowseOrder.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace BrowseOrder {

QList<SearchEntry> applications(const QList<SearchEntry>& entries, const QList<AppListContent::Row>& rows)
{
    // Where each application stands in the list; running ones are marked rather than placed.
    constexpr qsizetype running = -1;
    QHash<QString, qsizetype> position;
    position.reserve(rows.size());
    qsizetype placed = 0;
    for (const AppListContent::Row& row : rows)
        position.insert(row.app.id(), row.running ? running : placed++);

    // Places in the entries, so that each entry is copied once, into the result.
    QList<qsizetype> runningEntries;
    QList<std::pair<qsizetype, qsizetype>> otherEntries; // (list position, entry)
    QSet<QString> runningIDs;
    constexpr qsizetype unplaced = std::numeric_limits<qsizetype>::max();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SearchEntry& entry = entries.at(i);
        if (entry.pinID)
            continue;
        const qsizetype at = position.value(entry.id, unplaced);
        if (at == running) {
            runningEntries.append(i);
            runningIDs.insert(entry.id);
        } else {
            otherEntries.append({at, i});
        }
    }
    // An entry of a running application's id is walked once, among the running ones.
    if (!runningIDs.isEmpty()) {
        otherEntries.removeIf([&](const std::pair<qsizetype, qsizetype>& other) {
            return runningIDs.contains(entries.at(other.second).id);
        });
    }
    std::stable_sort(otherEntries.begin(), otherEntries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    QList<SearchEntry> walk;
    walk.reserve(runningEntries.size() + otherEntries.size());
    for (const qsizetype i : runningEntries)
        walk.append(entries.at(i));
    for (const auto& other : otherEntries)
        walk.append(entries.at(other.second));
    return walk;
}

} // namespace BrowseOrder
