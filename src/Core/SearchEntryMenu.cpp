/*
 * Builds the context menu of one search entry as a list of items whose actions are closures over
 * copies of their arguments. items() reads the entry, the library and the running check while it
 * builds, so later changes to them do not alter a menu already made. Where an action is not
 * possible, the item is either left out or kept with an empty function.
 */
#include "Core/SearchEntryMenu.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace SearchEntryMenu {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SearchEntryMenu", text);
}

// An action that calls the handler's function when it is there.
template<typename Function, typename... Arguments>
std::function<void()> call(const Function& function, Arguments... arguments)
{
    // Captured by value, so the action still works after the entry and handler given to items()
    // are gone.
    return [function, arguments...] {
        if (function)
            function(arguments...);
    };
}

} // namespace

// The pointer leads into the library passed in and is valid only until its groups or pins change;
// null when no pin matches.
const Pin* findPin(const Library& library, const QUuid& pinID)
{
    for (const PinGroup& group : library.groups) {
        for (const Pin& pin : group.pins) {
            if (pin.id == pinID)
                return &pin;
        }
    }
    return nullptr;
}

bool isApplicationBundle(const Location& location)
{
    return location.isFile() && QFileInfo(location.path()).suffix().toLower() == QLatin1String("app");
}

QList<PopupMenuItem> items(const SearchEntry& entry, const Context& context, const Handler& handler)
{
    const std::optional<Location>& url = entry.url;
    QList<PopupMenuItem> menu;

    menu.append(PopupMenuItem::entry(tr("Open"), url ? call(handler.open, entry) : nullptr));

    if (url && isApplicationBundle(*url) && context.isRunning && context.isRunning(*url))
        menu.append(
            PopupMenuItem::entry(tr("Quit %1").arg(entry.name), call(handler.quit, *url, entry.name)));

    QList<PopupMenuItem> groups;
    for (const PinGroup& group : context.library.groups) {
        // A full group stays listed, but with an empty action.
        const bool full = group.pins.size() >= Library::maximumPinsPerGroup;
        groups.append(PopupMenuItem::entry(
            group.displayName(), url && !full ? call(handler.pinToGroup, *url, group.id) : nullptr));
    }
    menu.append(PopupMenuItem::menu(tr("Pin to Group"), groups));

    if (url && url->isFile())
        menu.append(PopupMenuItem::entry(tr("Reveal in File Manager"), call(handler.reveal, *url)));

    if (url && url->isFile())
        menu.append(PopupMenuItem::entry(tr("Copy Path"), call(handler.copy, url->path())));
    else
        menu.append(
            PopupMenuItem::entry(tr("Copy URL"), url ? call(handler.copy, url->absoluteString()) : nullptr));

    // A pinID whose pin has left the library gives null, and the shortcut section is dropped.
    const Pin* pin = entry.pinID ? findPin(context.library, *entry.pinID) : nullptr;
    if (pin) {
        // The actions get a copy: the library the pointer looks into is replaced by every edit.
        const Pin shortcut = *pin;
        menu.append(PopupMenuItem::separator());
        menu.append(PopupMenuItem::entry(tr("Rename Shortcut…"), call(handler.rename, shortcut)));
        if (shortcut.kind != PinKind::website)
            menu.append(PopupMenuItem::entry(tr("Locate / Repair…"), call(handler.repair, shortcut)));
        PopupMenuItem remove = PopupMenuItem::entry(tr("Remove Pin"), call(handler.removePin, shortcut.id));
        remove.destructive = true;
        menu.append(remove);
    }
    return menu;
}

} // namespace SearchEntryMenu
