#pragma once

#include "Core/PopupMenuItem.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The two menus of the launcher's edges, decided at the moment their button is clicked.
namespace LauncherMenus {

// The footer's "Launcher actions": refresh the applications, clear the launch history, quit.
struct ActionsHandler {
    std::function<void()> refreshApplications;
    std::function<void()> clearLaunchHistory;
    std::function<void()> quit;
};
QList<PopupMenuItem> launcherActions(const ActionsHandler& handler);

// The power button's menu.
struct PowerContext {
    // The application that was in front before the panel opened, while it still runs.
    bool lastApplicationRuns = false;
    std::optional<QString> lastApplicationName; // none when it has no name
    QString userFullName;
};
struct PowerHandler {
    std::function<void()> forceQuitLastApplication; // asks first; the panel stays
    std::function<void()> forceQuitApplications;    // the window of running applications
    std::function<void()> sleep;
    std::function<void()> restart;
    std::function<void()> shutDown;
    std::function<void()> logOut;
};
// "Force Quit <application>…" (only while it runs), "Force Quit Applications…", then Sleep,
// Restart…, Shut Down…, then the lock-screen key as a disabled hint and "Log Out <user>…".
QList<PopupMenuItem> power(const PowerContext& context, const PowerHandler& handler);

} // namespace LauncherMenus
