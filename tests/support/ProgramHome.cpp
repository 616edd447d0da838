#include "support/ProgramHome.h"

#include "support/XvfbSession.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/prctl.h>

ProgramHome::ProgramHome(const XvfbSession& xvfb)
    : m_root(QDir::tempPath() + QStringLiteral("/vantorel-e2e-XXXXXX"))
{
    QProcessEnvironment environment = xvfb.environment();
    for (const char* name : {"DESKTOP_AUTOSTART_ID", "DESKTOP_STARTUP_ID", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                             "XDG_CURRENT_DESKTOP", "SESSION_MANAGER", "XDG_SESSION_ID"})
        environment.remove(QString::fromLatin1(name));
    const QString root = m_root.path();
    // Buses that lead nowhere: with none at all, a program on an X display would start a
    // session bus of its own (and leave it behind).
    const QString nowhere = QStringLiteral("unix:path=") + root + QStringLiteral("/no-bus");
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), nowhere);
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), nowhere);
    environment.insert(QStringLiteral("HOME"), root);
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {{"XDG_CONFIG_HOME", "config"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_CACHE_HOME", "cache"},
                   {"XDG_STATE_HOME", "state"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& folder : folders) {
        const QString path = root + QLatin1Char('/') + QString::fromLatin1(folder.folder);
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(folder.variable), path);
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Buses that are not there, rather than none: without an address the D-Bus library would
    // start a session bus of its own for the display, which outlives the program.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + root + QStringLiteral("/runtime/no-session-bus"));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + root + QStringLiteral("/runtime/no-system-bus"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    m_environment = environment;
}

void ProgramHome::start(QProcess& process, const QString& program, const QStringList& arguments) const
{
    process.setProcessEnvironment(m_environment);
    // Somewhere else than the home, as a program started from a terminal would be: what it starts
    // must not inherit this folder.
    QDir().mkpath(startFolder());
    process.setWorkingDirectory(startFolder());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // A test that crashes takes the program with it.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
}
