#pragma once

#include "Core/PopupMenuItem.h"

#include <QList>
#include <QPoint>

class QMenu;
class QWidget;

// Launcher menus from their plain items: built at the moment they open, shown at the pointer.
namespace PopupMenu {

// The menu for the items; entries without an action stay visible, disabled. The menu holds
// the actions for as long as it lives.
QMenu* build(const QList<PopupMenuItem>& items, QWidget* parent);

// Builds the menu and pops it up at `globalPosition` (the pointer) over the window of
// `context`; nothing without a context or window. The menu deletes itself once closed.
QMenu* popUp(const QList<PopupMenuItem>& items, QWidget* context, const QPoint& globalPosition);

} // namespace PopupMenu
