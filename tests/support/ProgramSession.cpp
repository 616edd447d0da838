#include "support/ProgramSession.h"

ProgramSession::ProgramSession(QSize screen) : m_xvfb(std::make_unique<XvfbSession>(screen)) {}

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
    if (!m_xvfb->start(problem))
        return false;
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

bool ProgramSession::start(const QString& program, QString* problem)
{
    m_process = std::make_unique<QProcess>();
    m_home->start(*m_process, program);
    if (m_process->waitForStarted(finishMilliseconds))
        return true;
    *problem = m_process->errorString();
    return false;
}

void ProgramSession::stop()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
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

bool ProgramSession::type(const QString& text, int delayMilliseconds)
{
    return m_xvfb->xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMilliseconds), text});
}

bool ProgramSession::panelShown() const
{
    return m_probe->shows(pid(), panelTitle);
}

std::optional<unsigned long> ProgramSession::panelWindow() const
{
    return m_probe->findWindow(pid(), panelTitle);
}
