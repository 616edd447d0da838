#pragma once

#include <QString>

#include <optional>

// The login item's state as the platform reports it.
enum class LoginItemStatus {
    notRegistered = 0,
    enabled = 1,
    requiresApproval = 2, // registered, waiting for the user to allow it
    notFound = 3,         // the program itself cannot be found
};

// Starting this program when the user logs in. Synchronous, main thread only.
class LoginItemRegistrar {
public:
    virtual ~LoginItemRegistrar() = default;

    virtual LoginItemStatus status() const = 0;
    // None on success, a readable description of the failure otherwise.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
    // The absolute path of the program that would be started, none when it cannot be told.
    virtual std::optional<QString> applicationPath() const = 0;
    // The folder in which the desktop keeps what starts at login, for the user to look at;
    // none when the desktop has no such place.
    virtual std::optional<QString> settingsFolder() const = 0;
};
