/*
 * Decides once, at start-up, whether the session's autostart launched the process; either of two
 * signs is enough.
 */
#include "Platform/Linux/LinuxLaunchContext.h"

#include <QFile>

LinuxLaunchContext LinuxLaunchContext::fromProcess()
{
    // Stays empty when the file cannot be opened, and then the variable alone decides.
    QByteArray cgroup;
    QFile file(QStringLiteral("/proc/self/cgroup"));
    if (file.open(QIODevice::ReadOnly))
        cgroup = file.readAll();
    const bool hasAutostartId = qEnvironmentVariableIsSet("DESKTOP_AUTOSTART_ID");
    qunsetenv("DESKTOP_AUTOSTART_ID");
    return LinuxLaunchContext(cgroup, hasAutostartId);
}

LinuxLaunchContext::LinuxLaunchContext(const QByteArray& cgroupContents, bool hasAutostartId)
    : m_loginItemLaunch(hasAutostartId || namesAutostartUnit(cgroupContents))
{
}

bool LinuxLaunchContext::namesAutostartUnit(const QByteArray& cgroupContents)
{
    // Each line is "<hierarchy>:<controllers>:<path>"; the unit is one component of the path.
    for (const QByteArray& line : cgroupContents.split('\n')) {
        const qsizetype pathStart = line.indexOf(':', line.indexOf(':') + 1);
        if (pathStart < 0)
            continue;
        for (const QByteArray& component : line.mid(pathStart + 1).split('/')) {
            if (component.endsWith("@autostart.service"))
                return true;
        }
    }
    return false;
}
