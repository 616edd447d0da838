// The built program started as a Wayland session would start it: the session type and a Wayland
// display are set, XWayland is the test's own X server, and no platform is chosen. It must come
// up on the X server (where it can place its panel), and keep a platform the user did choose.
#include "support/ProgramHome.h"
#include "support/TestMain.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

const QString program = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");
const QString panelTitle = QStringLiteral("Vantorel");
constexpr int finishMilliseconds = 10000;

} // namespace

class TestWaylandSessionEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<XvfbSession> m_xvfb;
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    std::unique_ptr<QProcess> m_program;
    // A "compositor" that takes connections and never answers: a program that went to Wayland
    // would wait there for ever instead of showing anything.
    std::unique_ptr<QLocalServer> m_compositor;
    QList<QLocalSocket*> m_clients;

    // The program in a Wayland session environment; `platform` is QT_QPA_PLATFORM, none for unset.
    void start(const std::optional<QString>& platform)
    {
        QProcessEnvironment environment = m_home->environment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (platform)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), *platform);
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_compositor->fullServerName());
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(environment);
        m_program->setWorkingDirectory(m_home->path());
        m_program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program->setStandardOutputFile(QProcess::nullDevice());
        m_program->start(program, {});
        QVERIFY2(m_program->waitForStarted(finishMilliseconds), qPrintable(m_program->errorString()));
    }

private slots:
    void init()
    {
        VANTOREL_REQUIRE_XVFB();
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        m_xvfb = std::make_unique<XvfbSession>(QSize(1280, 800));
        QString problem;
        QVERIFY2(m_xvfb->start(&problem), qPrintable(problem));
        m_home = std::make_unique<ProgramHome>(*m_xvfb);
        QVERIFY(m_home->isValid());
        m_probe = std::make_unique<X11Probe>(m_xvfb->display());
        QVERIFY(m_probe->isConnected());
        m_compositor = std::make_unique<QLocalServer>();
        QVERIFY(m_compositor->listen(m_home->path() + QStringLiteral("/wayland-silent")));
        connect(m_compositor.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* client = m_compositor->nextPendingConnection())
                m_clients.append(client);
        });
    }
    void cleanup()
    {
        if (m_program && m_program->state() != QProcess::NotRunning) {
            m_program->terminate();
            if (!m_program->waitForFinished(finishMilliseconds)) {
                m_program->kill();
                m_program->waitForFinished();
            }
        }
        m_program.reset();
        m_clients.clear();
        m_compositor.reset();
        m_probe.reset();
        m_home.reset();
        m_xvfb.reset();
    }

    void withoutAChosenPlatformItRunsOnXWayland()
    {
        start(std::nullopt);
        QVERIFY2(m_probe->waitUntilShown(m_program->processId(), panelTitle, true),
                 "the panel did not show on X");
    }

    void aChosenPlatformIsKept()
    {
        start(QStringLiteral("wayland"));
        // It went to the Wayland display it was told to use (and waits there).
        QTRY_VERIFY_WITH_TIMEOUT(!m_clients.isEmpty(), finishMilliseconds);
        QTest::qWait(1500);
        QVERIFY(!m_probe->findWindow(m_program->processId(), panelTitle));
    }
};

VANTOREL_TEST_MAIN(TestWaylandSessionEndToEnd)
#include "tst_WaylandSessionEndToEnd.moc"
