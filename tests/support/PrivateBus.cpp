/*
 * Runs a dbus-daemon as a child process on a socket in a temporary folder. start() writes the
 * configuration, launches the daemon and waits for the address it prints; connect() then opens
 * named connections to that address, so it needs a successful start() first. The destructor closes
 * those connections before it stops the daemon.
 */
#include "support/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Anyone on the bus may own any name and call anything; there are no service folders, so
// nothing is started on demand.
constexpr char configuration[] =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@FOLDER@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Applies separately to the launch and to each wait for output, not to the whole start.
constexpr int startMilliseconds = 10000;

} // namespace

PrivateBus::PrivateBus() : m_folder(QDir::tempPath() + QStringLiteral("/vantorel-bus-XXXXXX")) {}

PrivateBus::~PrivateBus()
{
    // Qt keeps named connections in a global table, so they would outlive this object if they were
    // not removed by name.
    for (const QString& name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // The daemon gets five seconds to end by itself and is then killed. The last wait reaps it
        // before the QProcess member is destroyed.
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

bool PrivateBus::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

bool PrivateBus::start(QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // The address doubles as the running flag, so a second call after a success starts no second
    // daemon.
    if (isRunning())
        return true;
    if (!isInstalled())
        return fail(QStringLiteral("dbus-daemon is not installed (Debian package dbus-daemon)"));
    if (!m_folder.isValid())
        return fail(QStringLiteral("no temporary folder for the bus"));
    const QString configPath = m_folder.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return fail(config.errorString());
    config.write(QByteArray(configuration).replace("@FOLDER@", QFile::encodeName(m_folder.path())));
    // Closing flushes the file, which must be complete before the daemon reads it.
    config.close();

    // Only the error output is passed on to the test's own; standard output stays readable here,
    // for the address.
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes takes its bus with it.
    m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Without forking, the daemon remains the direct child that the destructor can stop. The
    // address goes to descriptor 1, standard output.
    m_daemon.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(startMilliseconds))
        return fail(QStringLiteral("dbus-daemon did not start: %1").arg(m_daemon.errorString()));
    QByteArray line;
    // A read may deliver only part of the line, so pieces are collected until the newline shows
    // that the address is whole.
    while (!line.contains('\n')) {
        if (!m_daemon.waitForReadyRead(startMilliseconds))
            return fail(QStringLiteral("dbus-daemon gave no address"));
        line += m_daemon.readAllStandardOutput();
    }
    m_address = QString::fromUtf8(line).trimmed();
    return true;
}

QDBusConnection PrivateBus::connect(const QString& name)
{
    // A name used again is listed once, so the destructor disconnects it once.
    if (!m_connections.contains(name))
        m_connections.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}
