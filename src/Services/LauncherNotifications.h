#pragma once

#include "Core/PanelKeyRouting.h"

#include <QObject>

// The launcher's in-process notifications, one signal each; every part of the program posts
// and observes them on the main thread through the one instance(). Connections are direct:
// a post has been handled when it returns.
//
//   signal            notification name        posted by                   observed by
//   openLauncher()    "VantorelOpenLauncher"   the state store after a     the panel controller:
//                                              failed launch               shows the panel again
//   navigate(code)    "VantorelNavigate"       the panel's key routing     the launcher view: moves
//                     (code: 123 Left,                                     the selection
//                      124 Right, 125 Down, 126 Up)
//   reveal()          "VantorelReveal"         key routing (Command-Return) the launcher view
//   openFavorite(i)   "VantorelOpenFavorite"   key routing (Command-1..9,   the launcher view
//                     (i: 0 to 8)              i = digit - 1)
//   resetSize()       "VantorelResetSize"      the preferences screen      the panel controller
class LauncherNotifications : public QObject {
    Q_OBJECT
public:
    static LauncherNotifications& instance();

    // The names under which the rest of the system knows these notifications.
    static constexpr const char* openLauncherName = "VantorelOpenLauncher";
    static constexpr const char* navigateName = "VantorelNavigate";
    static constexpr const char* revealName = "VantorelReveal";
    static constexpr const char* openFavoriteName = "VantorelOpenFavorite";
    static constexpr const char* resetSizeName = "VantorelResetSize";

    void postOpenLauncher() { emit openLauncher(); }
    void postNavigate(quint16 keyCode) { emit navigate(keyCode); }
    void postReveal() { emit reveal(); }
    void postOpenFavorite(int index) { emit openFavorite(index); }
    void postResetSize() { emit resetSize(); }

    // Posts what a key route asks the launcher view to do; false when the route is one the
    // panel controller carries out itself (or nothing).
    bool post(const PanelKeyRouting::Route& route);

signals:
    void openLauncher();
    void navigate(quint16 keyCode);
    void reveal();
    void openFavorite(int index);
    void resetSize();

private:
    LauncherNotifications() = default;
};
