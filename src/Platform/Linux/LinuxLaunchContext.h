#pragma once

#include "Platform/LaunchContext.h"

#include <QByteArray>
#include <QString>

// A login launch on a Linux desktop: the session's autostart either runs the program in a
// systemd unit named "…@autostart.service" (its cgroup says so) or hands it a
// DESKTOP_AUTOSTART_ID.
class LinuxLaunchContext : public LaunchContext {
public:
    // Reads /proc/self/cgroup and takes DESKTOP_AUTOSTART_ID out of the environment, so that
    // the programs we start do not present our startup identifier to the session as theirs.
    static LinuxLaunchContext fromProcess();

    LinuxLaunchContext(const QByteArray& cgroupContents, bool hasAutostartId);

    bool isLoginItemLaunch() const override { return m_loginItemLaunch; }

    // Whether a /proc/<pid>/cgroup text places the process in an autostart unit.
    static bool namesAutostartUnit(const QByteArray& cgroupContents);

private:
    bool m_loginItemLaunch;
};
