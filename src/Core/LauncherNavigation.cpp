/*
 * Decides where the selection goes, keeping no state: the walk and the selected id come in, and an
 * id or entry goes out. browse lists the applications and visible shortcuts, and shortcutFrames
 * pairs those shortcuts with their rectangles. navigable picks the results or the browse list, and
 * the other public functions work on its choice. With a query the keys step along one list;
 * without one browseStep moves among tiles, among applications and between the two.
 */
#include "Core/LauncherNavigation.h"

#include "Core/KeyCodes.h"

#include <QSet>

#include <algorithm>

namespace LauncherNavigation {

namespace {

// None both for no selection and for an id that has left the list, so the callers treat a stale id
// like no selection.
std::optional<qsizetype> indexOf(const QList<SearchEntry>& entries, const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).id == *id)
            return i;
    }
    return std::nullopt;
}

// Up and Down along a list, stopping at both ends; from no selection Down takes the first and
// Up the last.
std::optional<QString> step(const QList<SearchEntry>& entries, const std::optional<QString>& selection,
                            quint16 keyCode)
{
    // The list must not be empty, and every key but Down counts as Up; navigate sees to both
    // before calling. Of three entries, Down on index 2 clamps 3 back to 2 and stays.
    const bool down = keyCode == KeyCodes::downArrowKey;
    const std::optional<qsizetype> current = indexOf(entries, selection);
    qsizetype next = 0;
    if (!current)
        next = down ? 0 : entries.size() - 1;
    else
        next = std::clamp(*current + (down ? 1 : -1), qsizetype(0), entries.size() - 1);
    return entries.at(next).id;
}

bool isShortcut(const SearchEntry& entry)
{
    return entry.pinID.has_value();
}

bool isApplication(const SearchEntry& entry)
{
    return !entry.pinID.has_value();
}

// The nearest entry of the kind from `from` towards `direction` (+1 or -1), `from` itself
// excluded; none at the end of the walk.
template<typename Kind>
std::optional<qsizetype> nearest(const QList<SearchEntry>& entries, qsizetype from, int direction, Kind kind)
{
    // `from` may lie just outside the list, -1 going forwards or size() going backwards, so that
    // the first or last entry is looked at too. Both bounds are checked because the walk can go
    // either way.
    for (qsizetype i = from + direction; i >= 0 && i < entries.size(); i += direction) {
        if (kind(entries.at(i)))
            return i;
    }
    return std::nullopt;
}

template<typename Kind> std::optional<QString> firstId(const QList<SearchEntry>& entries, Kind kind)
{
    if (const std::optional<qsizetype> index = nearest(entries, -1, 1, kind))
        return entries.at(*index).id;
    return std::nullopt;
}

// Without a query: the shortcut tiles by their frames, the applications as a list, and Left
// and Right between the two.
std::optional<QString> browseStep(const Walk& walk, const std::optional<QString>& selection, quint16 keyCode)
{
    const QList<SearchEntry>& entries = walk.browse;
    const bool up = keyCode == KeyCodes::upArrowKey;
    const bool down = keyCode == KeyCodes::downArrowKey;
    const std::optional<qsizetype> current = indexOf(entries, selection);

    if (current && isShortcut(entries.at(*current))) {
        // The tiles' positions come first. The rules below apply only when no tile is found that
        // way, so Left moves on to the applications only then.
        if (std::optional<QString> tile =
                PinNavigation::next(entries.at(*current).id, walk.pinFrames, keyCode))
            return tile;
        if (keyCode == KeyCodes::leftArrowKey)
            return firstId(entries, isApplication); // back to the application list
        if (up || down) {
            // No tile that way (or no frame yet): the neighbouring shortcut in list order.
            if (const std::optional<qsizetype> next = nearest(entries, *current, down ? 1 : -1, isShortcut))
                return entries.at(*next).id;
        }
        // Right with no further tile, or a key that is no arrow, changes nothing.
        return selection;
    }

    // From here on the selection is an application, or is not in the list at all.
    if (keyCode == KeyCodes::rightArrowKey)
        return firstId(entries, isShortcut);
    if (!up && !down)
        return selection;
    // Up without a selection starts past the end and skips the shortcuts that follow the
    // applications: with 3 applications and 2 shortcuts it passes indexes 4 and 3 and takes 2.
    std::optional<qsizetype> next;
    if (current) // on an application
        next = nearest(entries, *current, down ? 1 : -1, isApplication);
    else
        next = down ? nearest(entries, -1, 1, isApplication)
                    : nearest(entries, entries.size(), -1, isApplication);
    // At either end the selection stays; without applications nothing moves.
    return next ? std::optional<QString>(entries.at(*next).id) : selection;
}

} // namespace

QList<SearchEntry> browse(const QList<SearchEntry>& applications, const QList<SearchEntry>& entries,
                          const Library& library)
{
    // The pins of collapsed groups are collected first and then left out, so the keys cannot land
    // on a shortcut whose tile is not shown.
    QSet<QUuid> hidden;
    for (const PinGroup& group : library.groups) {
        if (group.isCollapsed) {
            for (const Pin& pin : group.pins)
                hidden.insert(pin.id);
        }
    }
    QList<SearchEntry> walk = applications;
    // Entries without a pin id are skipped, because the applications already head the list.
    for (const SearchEntry& entry : entries) {
        if (entry.pinID && !hidden.contains(*entry.pinID))
            walk.append(entry);
    }
    return walk;
}

PinNavigation::Frames shortcutFrames(const QList<SearchEntry>& browse, const QHash<QUuid, QRectF>& tiles)
{
    PinNavigation::Frames frames;
    frames.reserve(tiles.size());
    // Going through the list rather than the hash gives the frames the list's order, as a QHash
    // has no order to rely on.
    for (const SearchEntry& entry : browse) {
        if (!entry.pinID)
            continue;
        const auto tile = tiles.constFind(*entry.pinID);
        // A shortcut without a rectangle gets no frame; browseStep can still reach it by list
        // order.
        if (tile != tiles.cend())
            frames.append({entry.id, *tile});
    }
    return frames;
}

// The reference points into the walk, so it must not outlive it.
const QList<SearchEntry>& navigable(const Walk& walk)
{
    return walk.hasQuery ? walk.results : walk.browse;
}

std::optional<QString> navigate(const Walk& walk, const std::optional<QString>& selection, quint16 keyCode)
{
    const QList<SearchEntry>& entries = navigable(walk);
    // Guards step, which reads an entry without checking that there is one.
    if (entries.isEmpty())
        return selection;
    const bool vertical = keyCode == KeyCodes::upArrowKey || keyCode == KeyCodes::downArrowKey;
    // With a query, Left and Right leave the selection as it is.
    if (walk.hasQuery)
        return vertical ? step(entries, selection, keyCode) : selection;
    return browseStep(walk, selection, keyCode);
}

std::optional<SearchEntry> selectedEntry(const Walk& walk, const std::optional<QString>& selection)
{
    const QList<SearchEntry>& entries = navigable(walk);
    if (const std::optional<qsizetype> index = indexOf(entries, selection))
        return entries.at(*index);
    // While a query is typed, the first result stands in for a missing or stale selection; without
    // a query there is no such default.
    if (walk.hasQuery && !walk.results.isEmpty())
        return walk.results.first();
    return std::nullopt;
}

std::optional<QString> repairedSelection(const Walk& walk, const std::optional<QString>& selection)
{
    // No selection is a valid state and is kept. Only an id that has left the list is replaced.
    if (!selection || indexOf(navigable(walk), selection))
        return selection;
    return resetSelection(walk);
}

std::optional<QString> resetSelection(const Walk& walk)
{
    const QList<SearchEntry>& entries = navigable(walk);
    // The same default as in selectedEntry, so the id set here names the entry that function would
    // fall back to.
    if (walk.hasQuery && !entries.isEmpty())
        return entries.first().id;
    return std::nullopt;
}

} // namespace LauncherNavigation
