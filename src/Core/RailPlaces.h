#pragma once

#include "Core/CatalogApp.h"
#include "Core/Location.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The places along the launcher's left rail and where each one leads. A place without a target
// is shown disabled.
namespace RailPlaces {

enum class Place { home, documents, downloads, applications, trash, systemSettings };

struct Button {
    Place place;
    QString title; // translated
    QString symbol;
    std::optional<Location> target;
    friend bool operator==(const Button&, const Button&) = default;
};

// What the desktop says about this user's places.
struct Sources {
    QString home;
    std::optional<QString> documents; // the user's folders as the desktop names them, if any
    std::optional<QString> downloads;
    QString trashFolder;
    bool opensTrashScheme = false;  // the file manager shows "trash:///"
    QStringList applicationFolders; // the folders the catalog scans, in order
    QList<CatalogApp> apps;         // the catalog
    std::function<bool(const QString& path)> isDirectory;
};

// The desktop file IDs of the desktops' own settings applications, in the order tried.
inline constexpr std::array<const char*, 7> settingsApplicationIDs{
    "org.gnome.Settings",    "gnome-control-center", "systemsettings",   "kdesystemsettings",
    "xfce-settings-manager", "lxqt-config",          "cinnamon-settings"};

// The first catalog application that is a desktop's settings application, by the order above.
std::optional<CatalogApp> settingsApplication(const QList<CatalogApp>& apps);

// Home, Documents, Downloads, Applications, Trash and System Settings, in rail order.
QList<Button> buttons(const Sources& sources);

} // namespace RailPlaces
