#pragma once

#include "Core/Models.h"
#include "Core/PopupMenuItem.h"

#include <QList>

#include <functional>

// The actions menu of a group card, decided from the library at the moment it opens. The
// entries call back into the launcher through the handler with the group as the card showed it.
namespace GroupMenu {

struct Handler {
    std::function<void(const PinGroup&)> toggle;
    std::function<void(const QUuid& groupID)> chooseFiles;
    std::function<void(const QUuid& groupID)> addWebsite; // opens the address prompt
    std::function<void(const QUuid& groupID, int offset)> moveGroup;
    std::function<void(const PinGroup&)> rename; // opens the name prompt
    std::function<void(const PinGroup&)> remove; // asks for the confirmation
};

// "Expand Group" or "Collapse Group"; "Add Files or Applications…" and "Add Website…" (not
// for a full group); "Move Group Up" and "Move Group Down" in manual order only, each disabled
// at its end; "Rename Group…"; "Delete Group…", disabled for the only group.
QList<PopupMenuItem> items(const PinGroup& group, const Library& library, const Handler& handler);

} // namespace GroupMenu
