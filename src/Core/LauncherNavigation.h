#pragma once

#include "Core/SearchEntry.h"

#include <QList>
#include <QString>

#include <optional>

// The launcher's keyboard model: which entries the arrow keys walk, where each arrow key moves
// the highlight (the selection, an entry's id) and which entry Return opens. Pure functions of
// what the launcher shows at the moment of the key.
//
// While a query is typed the walk is the ranked results. Without one it is the application
// list followed by the shortcuts of expanded groups, which those views supply in `browse`.
namespace LauncherNavigation {

struct Walk {
    bool hasQuery = false;      // the query is not empty (spaces count)
    QList<SearchEntry> results; // the ranked results of the query
    QList<SearchEntry> browse;  // the walk without a query, in walking order
};

const QList<SearchEntry>& navigable(const Walk& walk);

// The selection after the arrow key (a virtual key code); the same selection when the key
// moves nothing. A selection that is not in the walk counts as none.
std::optional<QString> navigate(const Walk& walk, const std::optional<QString>& selection, quint16 keyCode);

// The selected entry, else the first result while a query is typed, else none.
std::optional<SearchEntry> selectedEntry(const Walk& walk, const std::optional<QString>& selection);

// Where the selection goes when the query, the focus or the view changes: the first entry of
// the walk while a query is typed, none otherwise.
std::optional<QString> resetSelection(const Walk& walk);

} // namespace LauncherNavigation
