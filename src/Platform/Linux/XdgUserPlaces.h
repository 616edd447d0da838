#pragma once

#include "Platform/UserPlaces.h"

// The places of the XDG base and user directories: Documents and Downloads from
// user-dirs.dirs (a folder set to the home folder itself means none, as xdg-user-dirs has it),
// the freedesktop trash under the data home, and the full name from the password database.
class XdgUserPlaces final : public UserPlaces {
public:
    QString homeFolder() const override;
    std::optional<QString> documentsFolder() const override;
    std::optional<QString> downloadsFolder() const override;
    QString trashFolder() const override;
    // Where GIO's trash backend (gvfs) is installed, or on KDE, whose file manager has its own.
    bool opensTrashScheme() const override;
    QString fullName() const override;
};
