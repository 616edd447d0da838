/*
 * Runs openbox and trayer on an Xvfb display, so that tests can see a tray icon dock and desktops
 * change. Both programs start and stop through the same two helpers. A started process is not yet
 * a working one, so each start then polls the X server through m_probe until the program has
 * announced itself there. The queries read the server's state afresh on each call, and the waiting
 * functions repeat them until they match or time runs out.
 */
#include "support/DesktopSession.h"

#include "support/XvfbSession.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int startMilliseconds = 15000;

// Two desktops, and nothing else: no key or mouse bindings of openbox's own.
constexpr char openboxConfiguration[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <desktops><number>2</number><firstdesk>1</firstdesk></desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
)";

// Polls every 20 ms and checks once more at the end, so the condition runs at least once even with
// a limit of 0. Only the sleeps are counted: a slow condition makes the real wait longer.
bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 20) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

} // namespace

DesktopSession::DesktopSession(const XvfbSession& xvfb)
    : m_xvfb(xvfb), m_probe(xvfb.display()),
      m_config(QDir::tempPath() + QStringLiteral("/vantorel-desktop-XXXXXX"))
{
}

DesktopSession::~DesktopSession()
{
    // The tray goes while the window manager still runs, the reverse of the usual order of
    // starting them.
    stopTray();
    stopProcess(m_windowManager);
}

bool DesktopSession::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty();
}

bool DesktopSession::requested()
{
    // Only the exact value 1 counts; unset, empty or "true" do not.
    return qEnvironmentVariable("VANTOREL_E2E_DESKTOP") == QLatin1String("1");
}

bool DesktopSession::startProcess(QProcess& process, const QString& program, const QStringList& arguments,
                                  QString* error)
{
    // Looked up first, so that a missing program gets its own message rather than a general start
    // failure.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        if (error)
            *error = program + QStringLiteral(" is not installed");
        return false;
    }
    process.setProcessEnvironment(m_xvfb.environment());
    // The program's errors show up among the test's own, while its normal output is discarded.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // A test that crashes takes its desktop with it.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Linux ties the death signal to the thread that starts the child, not to the whole process.
    // Call this from a thread that lives as long as the desktop should.
    process.start(path, arguments);
    if (!process.waitForStarted(startMilliseconds)) {
        if (error)
            *error = program + QStringLiteral(" did not start: ") + process.errorString();
        return false;
    }
    return true;
}

void DesktopSession::stopProcess(QProcess& process)
{
    // Makes stopping harmless for a process that never started or has already ended.
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks politely first, so that the program can clean up after itself, and kills it only after
    // 5 seconds.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

bool DesktopSession::startWindowManager(QString* error)
{
    // A second call keeps the running window manager and its desktops.
    if (hasWindowManager())
        return true;
    const QString configPath = m_config.filePath(QStringLiteral("rc.xml"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(openboxConfiguration) < 0) {
        if (error)
            *error = QStringLiteral("no openbox configuration: ") + config.errorString();
        return false;
    }
    // Closing flushes the buffered text; openbox would otherwise find an empty or partial file.
    config.close();
    if (!startProcess(m_windowManager, QStringLiteral("openbox"),
                      {QStringLiteral("--config-file"), configPath}, error))
        return false;
    // Managing: it names its check window on the root window and has set up the desktops.
    if (!waitFor([this] { return hasWindowManager() && currentDesktop().has_value(); }, startMilliseconds)) {
        if (error)
            *error = QStringLiteral("openbox did not take the screen");
        // The process may still be running at this point; the destructor stops it.
        return false;
    }
    return true;
}

bool DesktopSession::hasWindowManager() const
{
    // Both checks are needed. The property stays on the root window when a window manager dies
    // without removing it, and a running process may not have taken the screen yet.
    return m_windowManager.state() == QProcess::Running &&
           m_probe.cardinal(0, "_NET_SUPPORTING_WM_CHECK").has_value();
}

bool DesktopSession::startTray(const QColor& colour, QString* error)
{
    // The colour is fixed on trayer's command line, so a new one needs a new process.
    stopTray();
    // Drops the alpha byte and pads to six hex digits: red 0, green 128, blue 255 gives 0x0080ff.
    const QString tint = QStringLiteral("0x%1").arg(colour.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    // Fully tinted: one plain colour, whatever is behind it.
    if (!startProcess(m_tray, QStringLiteral("trayer"),
                      {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                       QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                       QStringLiteral("--height"), QStringLiteral("24"), QStringLiteral("--transparent"),
                       QStringLiteral("true"), QStringLiteral("--alpha"), QStringLiteral("0"),
                       QStringLiteral("--tint"), tint, QStringLiteral("--SetDockType"),
                       QStringLiteral("true")},
                      error))
        return false;
    if (!waitFor([this] { return hasTray(); }, startMilliseconds)) {
        if (error)
            *error = QStringLiteral("trayer did not take the system tray");
        return false;
    }
    return true;
}

// Returns at once when no tray runs and nobody owns the selection. If the selection is still owned
// after 5 seconds, this returns all the same, without an error.
void DesktopSession::stopTray()
{
    stopProcess(m_tray);
    // The selection goes with its owner; whoever docked notices that.
    waitFor([this] { return !m_probe.selectionOwner("_NET_SYSTEM_TRAY_S0"); }, 5000);
}

bool DesktopSession::hasTray() const
{
    // A running trayer that has not yet claimed the selection can't take icons, so it does not
    // count as a tray.
    return m_tray.state() == QProcess::Running && m_probe.selectionOwner("_NET_SYSTEM_TRAY_S0").has_value();
}

std::optional<unsigned long> DesktopSession::dockedIcon(qint64 pid) const
{
    if (!hasTray())
        return std::nullopt;
    // The strip the icons are embedded in (the selection's owner is another, hidden window).
    const std::optional<unsigned long> strip = m_probe.findByClass(QStringLiteral("trayer"));
    if (!strip)
        return std::nullopt;
    const std::optional<unsigned long> icon = m_probe.findDescendant(*strip, pid);
    // An icon window that exists but is not viewable counts as not docked.
    return icon && m_probe.isViewable(*icon) ? icon : std::nullopt;
}

std::optional<QRect> DesktopSession::dockedIconGeometry(qint64 pid) const
{
    const std::optional<unsigned long> icon = dockedIcon(pid);
    // The icon can vanish between the two queries, so callers must handle an empty result even
    // right after a successful wait.
    return icon ? m_probe.geometry(*icon) : std::nullopt;
}

bool DesktopSession::waitForDockedIcon(qint64 pid, bool docked, std::chrono::milliseconds timeout) const
{
    // With docked false this waits for the icon to go, and succeeds at once when there is no tray.
    return waitFor([&] { return dockedIcon(pid).has_value() == docked; }, int(timeout.count()));
}

std::optional<int> DesktopSession::currentDesktop() const
{
    // Desktops are numbered from 0 here, so the two in the configuration are 0 and 1, although its
    // firstdesk counts from 1.
    const std::optional<unsigned long> desktop = m_probe.cardinal(0, "_NET_CURRENT_DESKTOP");
    return desktop ? std::optional<int>(int(*desktop)) : std::nullopt;
}

bool DesktopSession::switchToDesktop(int desktop) const
{
    // xdotool only sends the request. The switch is done when the window manager has updated the
    // property, so success means that the new number was read back.
    return m_xvfb.xdotool({QStringLiteral("set_desktop"), QString::number(desktop)}) &&
           waitFor([&] { return currentDesktop() == desktop; }, 5000);
}
