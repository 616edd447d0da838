#include "Core/BrowseOrder.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace BrowseOrder {

namespace {

QSet<QUuid> hiddenShortcuts(const Library& library)
{
    QSet<QUuid> hidden;
    for (const PinGroup& group : library.groups) {
        if (group.isCollapsed) {
            for (const Pin& pin : group.pins)
                hidden.insert(pin.id);
        }
    }
    return hidden;
}

} // namespace

QList<SearchEntry> navigable(const Source& source)
{
    const QSet<QUuid> hidden = hiddenShortcuts(source.library);

    // Where each application stands in the list; running ones are marked rather than placed.
    constexpr qsizetype running = -1;
    QHash<QString, qsizetype> position;
    position.reserve(source.rows.size());
    qsizetype placed = 0;
    for (const AppListContent::Row& row : source.rows)
        position.insert(row.app.id(), row.running ? running : placed++);

    // Positions into the entries, so that each entry is copied once, into the walk.
    QList<qsizetype> runningEntries;
    QList<std::pair<qsizetype, qsizetype>> otherEntries; // (list position, entry)
    QList<qsizetype> shortcuts;
    QSet<QString> runningIDs;
    constexpr qsizetype unplaced = std::numeric_limits<qsizetype>::max();
    for (qsizetype i = 0; i < source.entries.size(); ++i) {
        const SearchEntry& entry = source.entries.at(i);
        if (entry.pinID) {
            if (!hidden.contains(*entry.pinID))
                shortcuts.append(i);
            continue;
        }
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
            return runningIDs.contains(source.entries.at(other.second).id);
        });
    }
    std::stable_sort(otherEntries.begin(), otherEntries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    QList<SearchEntry> walk;
    walk.reserve(runningEntries.size() + otherEntries.size() + shortcuts.size());
    for (const qsizetype i : runningEntries)
        walk.append(source.entries.at(i));
    for (const auto& other : otherEntries)
        walk.append(source.entries.at(other.second));
    for (const qsizetype i : shortcuts)
        walk.append(source.entries.at(i));
    return walk;
}

std::optional<SearchEntry> walkedEntry(const QList<SearchEntry>& entries, const Library& library,
                                       const QString& id)
{
    for (const SearchEntry& entry : entries) {
        if (entry.id != id)
            continue;
        if (entry.pinID && hiddenShortcuts(library).contains(*entry.pinID))
            return std::nullopt;
        return entry;
    }
    return std::nullopt;
}

} // namespace BrowseOrder
