#pragma once

// What started this process.
class LaunchContext {
public:
    virtual ~LaunchContext() = default;

    // True when the session started the program because it is registered to start at login.
    virtual bool isLoginItemLaunch() const = 0;
};
