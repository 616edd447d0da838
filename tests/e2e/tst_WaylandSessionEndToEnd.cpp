// The built program started as a Wayland session would start it: the session type and a Wayland
// display are set, XWayland is the test's own X server, and no platform is chosen. It must come
// up on the X server (where it can place its panel), and keep a platform the user did choose.
#include "support/ProgramSession.h"
#include "support/TestMain.h"

#include <QLocalServer>
#include <QLocalSocket>

class TestWaylandSessionEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    // A "compositor" that takes connections and never answers: a program that went to Wayland
    // would wait there for ever instead of showing anything.
    std::unique_ptr<QLocalServer> m_compositor;
    QList<QLocalSocket*> m_clients;

    // The program in a Wayland session environment; `platform` is QT_QPA_PLATFORM, none for unset.
    void start(const std::optional<QString>& platform)
    {
        ProgramHome& home = m_session->home();
        home.removeVariable(QStringLiteral("QT_QPA_PLATFORM"));
        if (platform)
            home.setVariable(QStringLiteral("QT_QPA_PLATFORM"), *platform);
        home.setVariable(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        home.setVariable(QStringLiteral("WAYLAND_DISPLAY"), m_compositor->fullServerName());
        QString problem;
        QVERIFY2(m_session->start(&problem), qPrintable(problem));
    }

private slots:
    void init()
    {
        VANTOREL_OPEN_PROGRAM_SESSION(m_session, QSize(1280, 800));
        m_compositor = std::make_unique<QLocalServer>();
        QVERIFY(m_compositor->listen(m_session->home().path() + QStringLiteral("/wayland-silent")));
        connect(m_compositor.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* client = m_compositor->nextPendingConnection())
                m_clients.append(client);
        });
    }
    void cleanup()
    {
        if (m_session)
            m_session->stop(); // the program first, then its compositor, then its home and server
        m_clients.clear();
        m_compositor.reset();
        m_session.reset();
    }

    void withoutAChosenPlatformItRunsOnXWayland()
    {
        start(std::nullopt);
        QVERIFY2(m_session->waitForPanel(true), "the panel did not show on X");
    }

    void aChosenPlatformIsKept()
    {
        start(QStringLiteral("wayland"));
        // It went to the Wayland display it was told to use (and waits there).
        QTRY_VERIFY_WITH_TIMEOUT(!m_clients.isEmpty(), ProgramSession::finishMilliseconds);
        QTest::qWait(1500);
        QVERIFY(!m_session->panelWindow());
    }
};

VANTOREL_TEST_MAIN(TestWaylandSessionEndToEnd)
#include "tst_WaylandSessionEndToEnd.moc"
