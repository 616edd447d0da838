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

// Up and Down along a list, stopping at both ends; from no selection Down takes the first and
// Up the last.
std::optional<QString> step(const QList<SearchEntry>& entries, const std::optional<QString>& selection,
                            quint16 keyCode)
{
    const bool down = keyCode == KeyCodes::downArrowKey;
    const std::optional<qsizetype> current = indexOf(entries, selection);
    qsizetype next = 0;
    if (!current)
        next = down ? 0 : entries.size() - 1;
    else
        next = std::clamp(*current + (down ? 1 : -1), qsizetype(0), entries.size() - 1);
    return entries.at(next).id;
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
    return selection; // the application list and the groups panel bring their own walk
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
