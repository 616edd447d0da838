#pragma once

#include "Core/Models.h"
#include "Core/PopupMenuItem.h"

#include <QList>

#include <functional>
#include <optional>

// The context menu of a shortcut tile, decided at the moment it opens from the shortcut, the
// group whose card shows it and its resolved location (none while the target is missing). The
// actions keep those values as they were when the menu was built.
namespace PinTileMenu {

struct Handler {
    std::function<void(const Pin&, const std::optional<Location>&)> open;
    std::function<void(const Pin&)> rename; // opens the name prompt
    std::function<void(const QUuid& pinID, const QUuid& groupID)> moveToGroup;
    std::function<void(const Location&)> reveal;
    std::function<void(const Pin&)> repair;
    std::function<void(const QUuid& pinID, int offset)> movePin;
    std::function<void(const QUuid& pinID)> remove;
};

// "Open"; "Rename Shortcut…"; "Move to Group" with every other group, full ones disabled;
// "Reveal in File Manager" (disabled while the target is missing) and "Locate / Repair…",
// neither for a website; "Move Earlier" and "Move Later" in manual order only, each disabled at
// its end; a separator and "Remove Pin".
QList<PopupMenuItem> items(const Pin& pin, const PinGroup& group, const std::optional<Location>& location,
                           const Library& library, const Handler& handler);

} // namespace PinTileMenu
