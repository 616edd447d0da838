/*
 * Assembles a group card's menu from top to bottom out of the group, the library and the handler's
 * callbacks. An entry that does not apply keeps its place with a null action, while the two move
 * entries can be left out altogether. Some callbacks are bound to the whole group, others to its
 * id alone.
 */
#include "Core/GroupMenu.h"

#include "Core/MenuAction.h"

#include <QCoreApplication>

namespace GroupMenu {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GroupMenu", text);
}

// Linear search by id. None when the library does not hold the group, and then the move entries
// are dropped.
std::optional<qsizetype> indexOf(const Library& library, const QUuid& groupID)
{
    for (qsizetype i = 0; i < library.groups.size(); ++i) {
        if (library.groups.at(i).id == groupID)
            return i;
    }
    return std::nullopt;
}

} // namespace

QList<PopupMenuItem> items(const PinGroup& group, const Library& library, const Handler& handler)
{
    using MenuAction::call;
    QList<PopupMenuItem> menu;
    menu.append(PopupMenuItem::entry(group.isCollapsed ? tr("Expand Group") : tr("Collapse Group"),
                                     call(handler.toggle, group)));
    menu.append(PopupMenuItem::separator());

    // A group already above the limit counts as full too.
    const bool full = group.pins.size() >= Library::maximumPinsPerGroup;
    menu.append(PopupMenuItem::entry(tr("Add Files or Applications…"),
                                     full ? nullptr : call(handler.chooseFiles, group.id)));
    menu.append(
        PopupMenuItem::entry(tr("Add Website…"), full ? nullptr : call(handler.addWebsite, group.id)));
    menu.append(PopupMenuItem::separator());

    const std::optional<qsizetype> index = indexOf(library, group.id);
    // The index finds the ends: of three groups, index 0 disables Up and index 2 disables Down,
    // since 2 + 1 == 3.
    if (library.isManualOrder() && index) {
        menu.append(PopupMenuItem::entry(tr("Move Group Up"),
                                         *index == 0 ? nullptr : call(handler.moveGroup, group.id, -1)));
        menu.append(PopupMenuItem::entry(tr("Move Group Down"), *index + 1 == library.groups.size()
                                                                    ? nullptr
                                                                    : call(handler.moveGroup, group.id, 1)));
        menu.append(PopupMenuItem::separator());
    }

    menu.append(PopupMenuItem::entry(tr("Rename Group…"), call(handler.rename, group)));
    // Disabling this for the last group keeps the menu from emptying the library.
    PopupMenuItem remove = PopupMenuItem::entry(
        tr("Delete Group…"), library.groups.size() == 1 ? nullptr : call(handler.remove, group));
    remove.destructive = true;
    menu.append(remove);
    return menu;
}

} // namespace GroupMenu
