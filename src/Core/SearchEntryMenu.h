#pragma once

#include "Core/Models.h"
#include "Core/PopupMenuItem.h"
#include "Core/SearchEntry.h"

#include <QList>

#include <functional>

// The context menu of a search result, decided from the state at the moment it opens. The
// entries call back into the launcher through the handler; an entry whose handler is missing
// does nothing.
namespace SearchEntryMenu {

struct Handler {
    std::function<void(const SearchEntry&)> open;
    std::function<void(const Location&, const QString& name)> quit;
    std::function<void(const Location&, const QUuid& groupID)> pinToGroup;
    std::function<void(const Location&)> reveal;
    std::function<void(const QString& text)> copy;
    std::function<void(const Pin&)> rename;
    std::function<void(const Pin&)> repair;
    std::function<void(const QUuid& pinID)> removePin;
};

struct Context {
    const Library& library;
    // Whether a running application was started from this bundle.
    std::function<bool(const Location&)> isRunning;
};

// "Open", "Quit …" (a running application bundle), "Pin to Group" with one entry per group,
// "Reveal in File Manager" (file locations), "Copy Path" or "Copy URL", and for an entry of
// an existing shortcut a separator, "Rename Shortcut…", "Locate / Repair…" (not for
// websites) and "Remove Pin".
QList<PopupMenuItem> items(const SearchEntry& entry, const Context& context, const Handler& handler);

// The first shortcut with this identifier, over all groups in library order.
const Pin* findPin(const Library& library, const QUuid& pinID);

// A location that names an application bundle: a file location ending in ".app", any case.
bool isApplicationBundle(const Location& location);

} // namespace SearchEntryMenu
