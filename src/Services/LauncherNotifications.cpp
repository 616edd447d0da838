/*
 * Holds the process's single notification hub and translates key routes into its signals.
 */
#include "Services/LauncherNotifications.h"

LauncherNotifications& LauncherNotifications::instance()
{
    static LauncherNotifications hub;
    return hub;
}

bool LauncherNotifications::post(const PanelKeyRouting::Route& route)
{
    using PanelKeyRouting::Action;
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when an action is added.
    switch (route.action) {
    case Action::navigate:
        postNavigate(route.keyCode);
        return true;
    case Action::reveal:
        postReveal();
        return true;
    case Action::openFavorite:
        postOpenFavorite(route.favoriteIndex);
        return true;
    case Action::none:
    case Action::leavePreferences:
    case Action::clearQuery:
    case Action::hide:
        return false;
    }
    return false;
}
