#pragma once

#include "Core/Models.h"
#include "Core/PinNavigation.h"
#include "Core/SearchEntry.h"

#include <QHash>
#include <QList>
#include <QRectF>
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
    // Where the tiles of the shortcuts in `browse` are (y down); the arrow keys move between
    // tiles by these, and a shortcut without a frame moves by list order only.
    PinNavigation::Frames pinFrames;
};

// The walk without a query: the applications in the application list's order, then the
// shortcut entries of `entries` whose shortcut is in an expanded group, in entry order.
QList<SearchEntry> browse(const QList<SearchEntry>& applications, const QList<SearchEntry>& entries,
                          const Library& library);

// The frames of the shortcuts that `browse` holds, by their entries' identifiers, from the
// tiles' frames by shortcut identifier; tiles of other shortcuts take no part.
PinNavigation::Frames shortcutFrames(const QList<SearchEntry>& browse, const QHash<QUuid, QRectF>& tiles);

const QList<SearchEntry>& navigable(const Walk& walk);

// The selection after the arrow key (a virtual key code); the same selection when the key
// moves nothing. A selection that is not in the walk counts as none.
std::optional<QString> navigate(const Walk& walk, const std::optional<QString>& selection, quint16 keyCode);

// The selected entry, else the first result while a query is typed, else none.
std::optional<SearchEntry> selectedEntry(const Walk& walk, const std::optional<QString>& selection);

// The selection after the walk changed under it (a group was collapsed): kept while it is still
// in the walk, else as resetSelection() puts it.
std::optional<QString> repairedSelection(const Walk& walk, const std::optional<QString>& selection);

// Where the selection goes when the query, the focus or the view changes: the first entry of
// the walk while a query is typed, none otherwise.
std::optional<QString> resetSelection(const Walk& walk);

} // namespace LauncherNavigation
