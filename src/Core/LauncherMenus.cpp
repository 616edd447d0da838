/*
 * Builds both popup menus as flat lists of entries and separators, with the handler's callbacks as
 * the actions. Titles are translated during the call, and power also takes names and the state of
 * the last application from its context.
 */
#include "Core/LauncherMenus.h"

#include <QCoreApplication>

namespace LauncherMenus {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LauncherMenus", text);
}

// An entry with a symbol name added. The name is read as Latin-1, so it must not hold other
// characters.
PopupMenuItem item(const QString& title, const char* symbol, std::function<void()> action)
{
    PopupMenuItem entry = PopupMenuItem::entry(title, std::move(action));
    entry.symbol = QString::fromLatin1(symbol);
    return entry;
}

} // namespace

QList<PopupMenuItem> launcherActions(const ActionsHandler& handler)
{
    return {PopupMenuItem::entry(tr("Refresh Applications"), handler.refreshApplications),
            PopupMenuItem::entry(tr("Clear Launch History"), handler.clearLaunchHistory),
            PopupMenuItem::separator(), PopupMenuItem::entry(tr("Quit Vantorel"), handler.quit)};
}

QList<PopupMenuItem> power(const PowerContext& context, const PowerHandler& handler)
{
    QList<PopupMenuItem> menu;
    if (context.lastApplicationRuns) {
        // An application without a name still gets its entry, with the translated word for
        // "Application" in place of the name.
        const QString name = context.lastApplicationName.value_or(tr("Application"));
        menu.append(item(tr("Force Quit %1…").arg(name), "xmark.octagon", handler.forceQuitLastApplication));
    }
    menu.append(item(tr("Force Quit Applications…"), "xmark.app", handler.forceQuitApplications));
    menu.append(PopupMenuItem::separator());
    menu.append(item(tr("Sleep"), "moon", handler.sleep));
    menu.append(item(tr("Restart…"), "arrow.clockwise", handler.restart));
    menu.append(item(tr("Shut Down…"), "power", handler.shutDown));
    menu.append(PopupMenuItem::separator());
    // Only a reminder of the desktop's own key: it has no action and stays disabled.
    menu.append(PopupMenuItem::entry(tr("Lock Screen: Super+L")));
    // The name is filled in after translation, so a translated title can put %1 where its grammar
    // needs it.
    menu.append(item(tr("Log Out %1…").arg(context.userFullName), "rectangle.portrait.and.arrow.right",
                     handler.logOut));
    return menu;
}

} // namespace LauncherMenus
