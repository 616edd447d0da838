#include "support/ProgramSession.h"

#include "Core/BuildInfo.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "support/CatalogFixture.h"

#include <QFileInfo>

namespace {

const QString programPath = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");
constexpr int finishMilliseconds = 10000;

} // namespace

const QString ProgramSession::panelTitle = QStringLiteral("Vantorel");

bool ProgramSession::prepare(QString* problem)
{
    if (!QFileInfo(programPath).isExecutable()) {
        *problem = programPath + QStringLiteral(" is not built");
        return false;
    }
    m_xvfb = std::make_unique<XvfbSession>(QSize(1440, 900));
    if (!m_xvfb->start(problem))
        return false;
    m_home = std::make_unique<ProgramHome>(*m_xvfb);
    m_probe = std::make_unique<X11Probe>(m_xvfb->display());
    if (!m_home->isValid() || !m_probe->isConnected()) {
        *problem = QStringLiteral("no home folder or no connection to the X server");
        return false;
    }
    // The standard application folders are the real home's; the fixtures come in as an extra one.
    PlistKeyValueStore(QString::fromLatin1(BuildInfo::bundleIdentifier), m_home->configFolder())
        .set(QStringLiteral("locations"), QStringList{m_home->path() + QStringLiteral("/Applications")});
    return true;
}

bool ProgramSession::start(QString* problem)
{
    m_program = std::make_unique<QProcess>();
    m_home->start(*m_program, programPath);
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

void ProgramSession::stop()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->terminate();
        if (!m_program->waitForFinished(finishMilliseconds)) {
            m_program->kill();
            m_program->waitForFinished();
        }
    }
    m_program.reset();
    m_probe.reset();
    m_home.reset();
    m_xvfb.reset();
}

bool ProgramSession::key(const QString& keys) const
{
    return m_xvfb->xdotool({QStringLiteral("key"), keys});
}

bool ProgramSession::type(const QString& text) const
{
    return m_xvfb->xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
}

bool ProgramSession::moveTo(const QPoint& screen) const
{
    return m_xvfb->xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                            QString::number(screen.x()), QString::number(screen.y())});
}

bool ProgramSession::click(const QPoint& screen, int button) const
{
    return moveTo(screen) && m_xvfb->xdotool({QStringLiteral("click"), QString::number(button)});
}

QRect ProgramSession::panelFrame() const
{
    const std::optional<unsigned long> window = m_probe->findWindow(pid(), panelTitle);
    const std::optional<QRect> frame = window ? m_probe->geometry(*window) : std::nullopt;
    return m_probe->shows(pid(), panelTitle) ? frame.value_or(QRect()) : QRect();
}

bool ProgramSession::waitForPanel(bool shown) const
{
    return m_probe->waitUntilShown(pid(), panelTitle, shown);
}

QString ProgramSession::saveScreenshot(const QString& name) const
{
    const QImage shot = m_xvfb->screenshot();
    const QString path = QStringLiteral(VANTOREL_BINARY_DIR "/e2e-") + name + QStringLiteral(".png");
    return !shot.isNull() && shot.save(path) ? path : QString();
}

QString ProgramSession::bundle(const QString& name) const
{
    return m_home->path() + QStringLiteral("/Applications/") + name + QStringLiteral(".app");
}

bool ProgramSession::makeMarkerApp(const QString& name) const
{
    const QString path = bundle(name);
    const QString executable = path + QStringLiteral("/Contents/MacOS/main");
    return CatalogFixture::makeApp(path, CatalogFixture::appInfo(name, QStringLiteral("org.example.test"))) &&
           CatalogFixture::writeFile(executable, QByteArrayLiteral("#!/bin/sh\ntouch \"$HOME/launched-") +
                                                     name.toUtf8() + "\"\n") &&
           QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ProgramSession::launched(const QString& name) const
{
    return QFileInfo::exists(m_home->path() + QStringLiteral("/launched-") + name);
}

QString ProgramSession::libraryPath() const
{
    return m_home->path() + QStringLiteral("/data/Vantorel/library-v1.json");
}
