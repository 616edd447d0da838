/*
 * Builds a tile's menu as a list of plain entries whose actions come from binding the handler's
 * functions to the current values. Whether an entry is disabled is expressed by giving it a null
 * action, while entries that make no sense for the pin or the sort order are left out.
 */
#include "Core/PinTileMenu.h"

#include "Core/MenuAction.h"

#include <QCoreApplication>

namespace PinTileMenu {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PinTileMenu", text);
}

} // namespace

QList<PopupMenuItem> items(const Pin& pin, const PinGroup& group, const std::optional<Location>& location,
                           const Library& library, const Handler& handler)
{
    using MenuAction::call;
    QList<PopupMenuItem> menu;
    menu.append(PopupMenuItem::entry(tr("Open"), call(handler.open, pin, location)));
    menu.append(PopupMenuItem::entry(tr("Rename Shortcut…"), call(handler.rename, pin)));

    QList<PopupMenuItem> groups;
    for (const PinGroup& other : library.groups) {
        if (other.id == group.id)
            continue;
        // A full group stays listed but gets no action, so it shows as disabled.
        const bool full = other.pins.size() >= Library::maximumPinsPerGroup;
        groups.append(PopupMenuItem::entry(other.displayName(),
                                           full ? nullptr : call(handler.moveToGroup, pin.id, other.id)));
    }
    // A submenu counts as enabled even when empty, as it is when no other group exists.
    menu.append(PopupMenuItem::menu(tr("Move to Group"), groups));

    if (pin.kind != PinKind::website) {
        menu.append(PopupMenuItem::entry(tr("Reveal in File Manager"),
                                         location ? call(handler.reveal, *location) : nullptr));
        menu.append(PopupMenuItem::entry(tr("Locate / Repair…"), call(handler.repair, pin)));
    }

    if (library.isManualOrder()) {
        // The position decides which ends are disabled: in a group of three, index 2 has no "Move
        // Later" because 2 + 1 equals the size. A pin not found in the group gets neither entry.
        for (qsizetype i = 0; i < group.pins.size(); ++i) {
            if (group.pins.at(i).id != pin.id)
                continue;
            menu.append(PopupMenuItem::entry(tr("Move Earlier"),
                                             i == 0 ? nullptr : call(handler.movePin, pin.id, -1)));
            menu.append(PopupMenuItem::entry(
                tr("Move Later"), i + 1 == group.pins.size() ? nullptr : call(handler.movePin, pin.id, 1)));
            break;
        }
    }

    menu.append(PopupMenuItem::separator());
    PopupMenuItem remove = PopupMenuItem::entry(tr("Remove Pin"), call(handler.remove, pin.id));
    remove.destructive = true;
    menu.append(remove);
    return menu;
}

} // namespace PinTileMenu
