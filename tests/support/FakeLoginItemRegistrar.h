#pragma once

#include "Platform/LoginItemRegistrar.h"

#include <QStringList>

// The login item in memory. A successful register makes the status `registeredStatus`
// (enabled unless a test asks for approval), a successful unregister makes it not registered;
// a failure set up beforehand leaves the status as it is and returns its text once per call.
class FakeLoginItemRegistrar : public LoginItemRegistrar {
public:
    LoginItemStatus status() const override { return currentStatus; }
    std::optional<QString> registerItem() override
    {
        calls.append(QStringLiteral("register"));
        if (registerFailure)
            return registerFailure;
        currentStatus = registeredStatus;
        return std::nullopt;
    }
    std::optional<QString> unregisterItem() override
    {
        calls.append(QStringLiteral("unregister"));
        if (unregisterFailure)
            return unregisterFailure;
        currentStatus = LoginItemStatus::notRegistered;
        return std::nullopt;
    }
    std::optional<QString> applicationPath() const override { return path; }
    std::optional<QString> settingsFolder() const override { return folder; }

    LoginItemStatus currentStatus = LoginItemStatus::notRegistered;
    LoginItemStatus registeredStatus = LoginItemStatus::enabled;
    std::optional<QString> registerFailure;
    std::optional<QString> unregisterFailure;
    std::optional<QString> path = QStringLiteral("/Applications/Vantorel/vantorel");
    std::optional<QString> folder = QStringLiteral("/home/user/.config/autostart");
    QStringList calls; // "register" and "unregister" in the order asked
};
