/*
 * Runs the built program as a real process on a private X server and drives it from outside, with
 * xdotool for keys and pointer and X11Probe for what its windows show. Calls have an order: open()
 * makes the home, desktop and probe that the others dereference, then comes openDesktop() if
 * wanted, then start() or startWithPanel(), then input and window queries. Window lookups pass
 * pid(), which is 0 without a process. Launches and the library are checked through files in the
 * temporary home, not through the display.
 */
#include "support/ProgramSession.h"

#include "Core/BuildInfo.h"
#include "Core/LibraryDisk.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "support/CatalogFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>

#include <cstdlib>

using namespace std::chrono_literals;

ProgramSession::ProgramSession(QSize screen) : m_xvfb(std::make_unique<XvfbSession>(screen)) {}

// stop() has to come first: it lets the program quit while its display and home still exist,
// whereas destroying the QProcess would kill it outright. The server goes last because the desktop
// and the probe are built on it.
ProgramSession::~ProgramSession()
{
    stop();
    m_probe.reset();
    m_home.reset();
    m_desktop.reset();
    m_xvfb.reset();
}

bool ProgramSession::open(QString* problem)
{
    if (!QFileInfo(builtProgram).isExecutable()) {
        *problem = builtProgram + QStringLiteral(" is not built");
        return false;
    }
    if (!m_xvfb->start(problem))
        return false;
    // Made only now because they need the running server: the probe, for one, connects to its
    // display().
    m_desktop = std::make_unique<DesktopSession>(*m_xvfb);
    m_home = std::make_unique<ProgramHome>(*m_xvfb);
    if (!m_home->isValid()) {
        *problem = QStringLiteral("no temporary home folder");
        return false;
    }
    m_probe = std::make_unique<X11Probe>(m_xvfb->display());
    if (!m_probe->isConnected()) {
        *problem = QStringLiteral("cannot connect to the X server ") + m_xvfb->display();
        return false;
    }
    return true;
}

bool ProgramSession::start(QString* problem)
{
    // Replacing a QProcess that still runs kills its program, so call stop() before starting again
    // for an orderly quit.
    m_process = std::make_unique<QProcess>();
    m_home->start(*m_process, builtProgram);
    if (m_process->waitForStarted(finishMilliseconds))
        return true;
    *problem = m_process->errorString();
    return false;
}

bool ProgramSession::startWithPanel(std::chrono::milliseconds settle, QString* problem)
{
    if (!start(problem))
        return false;
    if (!waitForPanel(true)) {
        *problem = QStringLiteral("the panel did not show");
        return false;
    }
    QTest::qWait(int(settle.count()));
    return true;
}

void ProgramSession::stop()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // On Linux terminate() sends SIGTERM, which the program can handle, and kill() sends
        // SIGKILL, which it cannot. A program that ignores the first costs the full 10 seconds
        // before the second.
        m_process->terminate();
        if (!m_process->waitForFinished(finishMilliseconds)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    m_process.reset();
}

bool ProgramSession::waitForWindow(const QString& title, bool shown) const
{
    return m_probe->waitUntilShown(pid(), title, shown);
}

bool ProgramSession::openDesktop(std::optional<QColor> tray, QString* problem)
{
    return m_desktop->startWindowManager(problem) && (!tray || m_desktop->startTray(*tray, problem));
}

bool ProgramSession::panelShown() const
{
    return m_probe->shows(pid(), panelTitle);
}

std::optional<unsigned long> ProgramSession::panelWindow() const
{
    return m_probe->findWindow(pid(), panelTitle);
}

bool ProgramSession::type(const QString& text)
{
    return m_xvfb->xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
}

// A synchronous move: the pointer first steps aside, since a synchronous move to where it
// already is would wait for a motion that never comes.
bool ProgramSession::moveTo(const QPoint& screen)
{
    return m_xvfb->xdotool(
               {QStringLiteral("mousemove"), QString::number(screen.x() + 1), QString::number(screen.y())}) &&
           m_xvfb->xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                            QString::number(screen.x()), QString::number(screen.y())});
}

bool ProgramSession::click(const QPoint& screen, int button)
{
    return moveTo(screen) && m_xvfb->xdotool({QStringLiteral("click"), QString::number(button)});
}

// Recognises the menu by a rise in the number of the program's viewable windows, so the count is
// taken before the click: from 1 to 2 when a menu opens over the panel. If nothing new shows
// within 10 seconds, the result is false.
bool ProgramSession::openMenuAt(const QPoint& screen, int button)
{
    // Keys sent before the menu is up go to the panel, so wait for its window as a person would
    // look for it, however long a loaded machine takes to map it.
    const int before = m_probe->viewableWindows(pid());
    if (!click(screen, button))
        return false;
    if (!QTest::qWaitFor([&] { return m_probe->viewableWindows(pid()) > before; }, finishMilliseconds))
        return false;
    QTest::qWait(200); // and for it to take the keyboard
    return true;
}

// Relies on the menu opening with nothing highlighted: 3 presses Down three times and lands on the
// third enabled entry, while -1 presses Up once, which wraps to the last. 0 presses Return alone.
bool ProgramSession::chooseMenuEntry(int entry)
{
    const QString step = entry < 0 ? QStringLiteral("Up") : QStringLiteral("Down");
    for (int i = 0; i < std::abs(entry); ++i) {
        if (!key(step))
            return false;
    }
    return key(QStringLiteral("Return"));
}

// Overwrites the clipboard and leaves the whole text selected, so a following type() replaces it.
QString ProgramSession::searchFieldText()
{
    if (!key(QStringLiteral("ctrl+a")) || !key(QStringLiteral("ctrl+c")))
        return QStringLiteral("<xdotool failed>");
    return m_probe->clipboardText(2s).value_or(QStringLiteral("<no clipboard>"));
}

QRect ProgramSession::windowFrame(const QString& title) const
{
    const std::optional<unsigned long> window = m_probe->findWindow(pid(), title);
    // A window can exist while hidden and still have a geometry, so being viewable is checked
    // separately.
    if (!window || !m_probe->isViewable(*window))
        return {};
    return m_probe->geometry(*window).value_or(QRect());
}

QString ProgramSession::saveScreenshot(const QString& name) const
{
    const QImage shot = m_xvfb->screenshot();
    // A test binary runs twice at once, bare and with a desktop: each run keeps its own files,
    // or one would read the other's half-written picture.
    const QString run = DesktopSession::requested() ? QStringLiteral("on-desktop-") : QString();
    const QString path = QStringLiteral(VANTOREL_BINARY_DIR "/e2e-") + run + name + QStringLiteral(".png");
    QSaveFile file(path);
    if (shot.isNull() || !file.open(QIODevice::WriteOnly) || !shot.save(&file, "PNG") || !file.commit())
        return {};
    qInfo("Screenshot: %s", qPrintable(path));
    return path;
}

bool ProgramSession::useApplicationsFolder()
{
    const QString folder = m_home->path() + QStringLiteral("/Applications");
    PlistKeyValueStore settings(QString::fromLatin1(BuildInfo::bundleIdentifier), m_home->configFolder());
    settings.set(QStringLiteral("locations"), QStringList{folder});
    return settings.object(QStringLiteral("locations")).toStringList() == QStringList{folder};
}

QString ProgramSession::bundle(const QString& name) const
{
    return m_home->path() + QStringLiteral("/Applications/") + name + QStringLiteral(".app");
}

// The bundle's program is a shell script: for "Alpha" it writes its working folder to
// $HOME/launched-Alpha, where launched() and launchedIn() look. The name goes into the script and
// the path as it is, so it must be plain, without slashes, quotes or dollar signs.
bool ProgramSession::makeMarkerApp(const QString& name) const
{
    const QString path = bundle(name);
    const QString executable = path + QStringLiteral("/Contents/MacOS/main");
    return CatalogFixture::makeApp(path, CatalogFixture::appInfo(name, QStringLiteral("org.example.test"))) &&
           CatalogFixture::writeFile(executable, QByteArrayLiteral("#!/bin/sh\npwd > \"$HOME/launched-") +
                                                     name.toUtf8() + "\"\n") &&
           QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ProgramSession::launched(const QString& name) const
{
    return QFileInfo::exists(m_home->path() + QStringLiteral("/launched-") + name);
}

QString ProgramSession::launchedIn(const QString& name) const
{
    // The shell creates the marker before pwd fills it, so an empty result can also mean that the
    // application has only just started.
    QFile marker(m_home->path() + QStringLiteral("/launched-") + name);
    return marker.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(marker.readAll()).trimmed() : QString();
}

QString ProgramSession::libraryPath() const
{
    return m_home->path() + QStringLiteral("/data/Vantorel/library-v1.json");
}

std::optional<Library> ProgramSession::readLibrary() const
{
    try {
        return LibraryDisk(libraryPath()).read();
    } catch (...) {
        return std::nullopt;
    }
}
