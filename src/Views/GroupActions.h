#pragma once

#include "Core/Models.h"
#include "Core/PopupMenuItem.h"

#include <QList>

class LauncherView;

// What the groups panel's buttons, menus and tiles do, over the launcher view's prompt, alerts
// and selection and the state store's operations.
namespace GroupActions {

// The "New Group" prompt; its name becomes a new group.
void newGroup(LauncherView& view);
// The "Rename Group" prompt, starting with the stored name (not the shown one).
void renameGroup(LauncherView& view, const PinGroup& group);
// Renames the group with this identifier, if it still exists, and saves.
void setGroupName(LauncherView& view, const QUuid& groupID, const QString& name);
// A click on a tile: the tile is selected first, then opened.
void openTile(LauncherView& view, const Pin& pin);

QList<PopupMenuItem> groupMenu(LauncherView& view, const PinGroup& group);
QList<PopupMenuItem> tileMenu(LauncherView& view, const Pin& pin, const PinGroup& group);

} // namespace GroupActions
