#include "support/ProgramSession.h"

#include <QImage>

namespace {
const QString panelTitle = QStringLiteral("Vantorel");
} // namespace

QString ProgramSession::programPath()
{
    return QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");
}

bool ProgramSession::setUp(QString* problem)
{
    m_xvfb = std::make_unique<XvfbSession>(QSize(1440, 900));
    if (!m_xvfb->start(problem))
        return false;
    m_home = std::make_unique<ProgramHome>(*m_xvfb);
    m_probe = std::make_unique<X11Probe>(m_xvfb->display());
    if (!m_home->isValid() || !m_probe->isConnected()) {
        *problem = QStringLiteral("no home or no connection to the X server");
        return false;
    }
    return true;
}

void ProgramSession::tearDown()
{
    if (m_program)
        stop(*m_program);
    m_program.reset();
    m_probe.reset();
    m_home.reset();
    m_xvfb.reset();
}

bool ProgramSession::start(QString* problem)
{
    m_program = std::make_unique<QProcess>();
    m_home->start(*m_program, programPath());
    if (!m_program->waitForStarted(finishMilliseconds)) {
        *problem = m_program->errorString();
        return false;
    }
    if (!waitForPanel(true)) {
        *problem = QStringLiteral("the panel did not show");
        return false;
    }
    return true;
}

bool ProgramSession::panelShown() const
{
    return m_probe->shows(pid(), panelTitle);
}

bool ProgramSession::waitForPanel(bool shown) const
{
    return m_probe->waitUntilShown(pid(), panelTitle, shown);
}

bool ProgramSession::key(const QString& keys) const
{
    return xdotool({QStringLiteral("key"), keys});
}

bool ProgramSession::type(const QString& text) const
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
}

bool ProgramSession::moveTo(int x, int y) const
{
    return xdotool({QStringLiteral("mousemove"), QString::number(x + 1), QString::number(y)}) &&
           xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x),
                    QString::number(y)});
}

bool ProgramSession::clickAt(int x, int y, int button) const
{
    return moveTo(x, y) && xdotool({QStringLiteral("click"), QString::number(button)});
}

QString ProgramSession::saveShot(const QString& name) const
{
    const QImage shot = m_xvfb->screenshot();
    const QString path = QStringLiteral(VANTOREL_BINARY_DIR "/e2e-") + name + QStringLiteral(".png");
    if (shot.isNull() || !shot.save(path))
        return {};
    return path;
}

void ProgramSession::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(finishMilliseconds)) {
        process.kill();
        process.waitForFinished();
    }
}
