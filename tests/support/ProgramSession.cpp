#include "support/ProgramSession.h"

ProgramSession::ProgramSession(QSize screen) : m_xvfb(std::make_unique<XvfbSession>(screen)) {}

ProgramSession::~ProgramSession()
{
    stop();
    m_probe.reset();
    m_home.reset();
    m_xvfb.reset();
}

bool ProgramSession::open(QString* problem)
{
    if (!m_xvfb->start(problem))
        return false;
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
