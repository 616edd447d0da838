#include "Core/LauncherNavigation.h"

#include "Core/KeyCodes.h"

#include <algorithm>

namespace LauncherNavigation {

namespace {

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

// Up and Down along `count` places, stopping at both ends; from no place Down takes the first
// and Up the last.
qsizetype stepped(std::optional<qsizetype> current, qsizetype count, quint16 keyCode)
{
    const bool down = keyCode == KeyCodes::downArrowKey;
    if (!current)
        return down ? 0 : count - 1;
    return std::clamp(*current + (down ? 1 : -1), qsizetype(0), count - 1);
}

std::optional<QString> step(const QList<SearchEntry>& entries, const std::optional<QString>& selection,
                            quint16 keyCode)
{
    return entries.at(stepped(indexOf(entries, selection), entries.size(), keyCode)).id;
}

// Without a query: Up and Down over the applications, Right into the shortcuts, and from a
// shortcut to its neighbouring tile, else along the shortcuts or back to the applications.
// The walk is only looked at, never copied: it holds every shortcut of the library.
std::optional<QString> browse(const Walk& walk, const std::optional<QString>& selection, quint16 keyCode)
{
    const QList<SearchEntry>& entries = walk.browse;
    QList<qsizetype> applications;
    QList<qsizetype> shortcuts;
    std::optional<qsizetype> onShortcut; // the selection's place among the shortcuts
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).pinID) {
            applications.append(i);
            continue;
        }
        if (!onShortcut && selection && entries.at(i).id == *selection)
            onShortcut = shortcuts.size();
        shortcuts.append(i);
    }
    const auto idAt = [&entries](qsizetype i) { return std::optional<QString>(entries.at(i).id); };
    const bool vertical = keyCode == KeyCodes::upArrowKey || keyCode == KeyCodes::downArrowKey;

    if (onShortcut) {
        if (walk.pinNeighbour) {
            QList<SearchEntry> visible;
            visible.reserve(shortcuts.size());
            for (const qsizetype i : shortcuts)
                visible.append(entries.at(i));
            if (std::optional<QString> tile = walk.pinNeighbour(*selection, visible, keyCode))
                return tile;
        }
        if (keyCode == KeyCodes::leftArrowKey)
            return applications.isEmpty() ? std::nullopt : idAt(applications.first());
        if (vertical) {
            const qsizetype next = *onShortcut + (keyCode == KeyCodes::downArrowKey ? 1 : -1);
            if (next >= 0 && next < shortcuts.size())
                return idAt(shortcuts.at(next));
        }
        return selection;
    }
    if (keyCode == KeyCodes::rightArrowKey)
        return shortcuts.isEmpty() ? std::nullopt : idAt(shortcuts.first());
    if (!vertical || applications.isEmpty())
        return selection;
    // As over the results.
    std::optional<qsizetype> current;
    for (qsizetype k = 0; selection && k < applications.size(); ++k) {
        if (entries.at(applications.at(k)).id == *selection) {
            current = k;
            break;
        }
    }
    return idAt(applications.at(stepped(current, applications.size(), keyCode)));
}

} // namespace

const QList<SearchEntry>& navigable(const Walk& walk)
{
    return walk.hasQuery ? walk.results : walk.browse;
}

std::optional<QString> navigate(const Walk& walk, const std::optional<QString>& selection, quint16 keyCode)
{
    const QList<SearchEntry>& entries = navigable(walk);
    if (entries.isEmpty())
        return selection;
    const bool vertical = keyCode == KeyCodes::upArrowKey || keyCode == KeyCodes::downArrowKey;
    if (walk.hasQuery)
        return vertical ? step(entries, selection, keyCode) : selection;
    return browse(walk, selection, keyCode);
}

std::optional<SearchEntry> selectedEntry(const Walk& walk, const std::optional<QString>& selection)
{
    const QList<SearchEntry>& entries = navigable(walk);
    if (const std::optional<qsizetype> index = indexOf(entries, selection))
        return entries.at(*index);
    if (walk.hasQuery && !walk.results.isEmpty())
        return walk.results.first();
    return std::nullopt;
}

std::optional<QString> resetSelection(const Walk& walk)
{
    const QList<SearchEntry>& entries = navigable(walk);
    if (walk.hasQuery && !entries.isEmpty())
        return entries.first().id;
    return std::nullopt;
}

} // namespace LauncherNavigation
