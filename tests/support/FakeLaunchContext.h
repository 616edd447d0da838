/*
 * Answers from a public flag, which a test can still change after construction.
 */
#pragma once

#include "Platform/LaunchContext.h"

class FakeLaunchContext : public LaunchContext {
public:
    explicit FakeLaunchContext(bool loginItemLaunch = false) : loginItemLaunch(loginItemLaunch) {}
    bool isLoginItemLaunch() const override { return loginItemLaunch; }

    bool loginItemLaunch;
};
