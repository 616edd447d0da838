#pragma once

#include <QString>

#include <optional>

// Where this user's own places are, as the desktop names them, and who the user is.
class UserPlaces {
public:
    virtual ~UserPlaces() = default;

    virtual QString homeFolder() const = 0;
    // The user's Documents and Downloads folders; none when the desktop names none.
    virtual std::optional<QString> documentsFolder() const = 0;
    virtual std::optional<QString> downloadsFolder() const = 0;
    // The folder of the user's trash, whether or not it exists yet.
    virtual QString trashFolder() const = 0;
    // Whether the file manager shows the trash at "trash:///".
    virtual bool opensTrashScheme() const = 0;
    // The user's full name, else the login name.
    virtual QString fullName() const = 0;
};
