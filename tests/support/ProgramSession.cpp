#include "support/ProgramSession.h"

#include <QFileInfo>

namespace {
constexpr int finishMilliseconds = 10000;
}

ProgramSession::ProgramSession(QString program, QSize screen) : m_program(std::move(program)), m_xvfb(screen)
{
}

ProgramSession::~ProgramSession()
{
    stop();
    m_probe.reset();
    m_home.reset();
    m_desktop.reset();
    m_xvfb.stop();
}

bool ProgramSession::setUp(QString* problem)
{
    if (!QFileInfo(m_program).isExecutable()) {
        *problem = m_program + QStringLiteral(" is not built");
        return false;
    }
    if (!m_xvfb.start(problem))
        return false;
    m_desktop = std::make_unique<DesktopSession>(m_xvfb);
    m_home = std::make_unique<ProgramHome>(m_xvfb);
    m_probe = std::make_unique<X11Probe>(m_xvfb.display());
    if (!m_home->isValid() || !m_probe->isConnected()) {
        *problem = QStringLiteral("no home or no connection to the X server");
        return false;
    }
    return true;
}

bool ProgramSession::setUpDesktop(std::optional<QColor> tray, QString* problem)
{
    return m_desktop->startWindowManager(problem) && (!tray || m_desktop->startTray(*tray, problem));
}

bool ProgramSession::start(QString* problem)
{
    m_home->start(m_process, m_program);
    if (!m_process.waitForStarted(finishMilliseconds)) {
        *problem = m_process.errorString();
        return false;
    }
    if (!waitForPanel(true)) {
        *problem = QStringLiteral("the panel did not show");
        return false;
    }
    return true;
}

void ProgramSession::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(finishMilliseconds)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ProgramSession::key(const QString& keys) const
{
    return xdotool({QStringLiteral("key"), keys});
}

bool ProgramSession::type(const QString& text, int delayMilliseconds) const
{
    return xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMilliseconds), text});
}

bool ProgramSession::panelShown() const
{
    return m_probe->shows(pid(), panelTitle);
}

bool ProgramSession::waitForPanel(bool shown) const
{
    return m_probe->waitUntilShown(pid(), panelTitle, shown);
}

std::optional<unsigned long> ProgramSession::panelWindow() const
{
    return m_probe->findWindow(pid(), panelTitle);
}
