// The built program on an X server of the test's own (Xvfb), in a home of its own, driven with
// xdotool like a person at the keyboard; run a second time on a desktop with a window manager
// and a tray (VANTOREL_E2E_DESKTOP=1, see DesktopSession). What it does is read back from the X
// server: whether its panel is mapped and where, and what the search field holds (selected and
// copied with Ctrl+A, Ctrl+C through the program's own editing commands, then read from the
// clipboard).
#include "support/DesktopSession.h"
#include "support/ProgramHome.h"
#include "support/TestMain.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

const QString program = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");
const QString panelTitle = QStringLiteral("Vantorel");
constexpr int finishMilliseconds = 10000;

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<XvfbSession> m_xvfb;
    std::unique_ptr<DesktopSession> m_desktop; // a window manager and a tray, when asked for
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    std::unique_ptr<QProcess> m_program;

    qint64 pid() const { return m_program->processId(); }
    bool xdotool(const QStringList& arguments) { return m_xvfb->xdotool(arguments); }
    bool key(const QString& keys) { return xdotool({QStringLiteral("key"), keys}); }
    bool type(const QString& text)
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text});
    }
    bool panelShown() const { return m_probe->shows(pid(), panelTitle); }
    bool waitForPanel(bool shown) const { return m_probe->waitUntilShown(pid(), panelTitle, shown); }

    // What the search field holds, copied by the program itself.
    QString searchText()
    {
        if (!key(QStringLiteral("ctrl+a")) || !key(QStringLiteral("ctrl+c")))
            return QStringLiteral("<xdotool failed>");
        return m_probe->clipboardText(2s).value_or(QStringLiteral("<no clipboard>"));
    }

    // Started, shown, and past the moment in which a second toggle is ignored.
    void startProgram()
    {
        m_program = std::make_unique<QProcess>();
        m_home->start(*m_program, program);
        QVERIFY2(m_program->waitForStarted(finishMilliseconds), qPrintable(m_program->errorString()));
        QVERIFY2(waitForPanel(true), "the panel did not show");
        QTest::qWait(400);
    }

private slots:
    void init()
    {
        VANTOREL_REQUIRE_XVFB();
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        m_xvfb = std::make_unique<XvfbSession>(QSize(1440, 900));
        QString problem;
        QVERIFY2(m_xvfb->start(&problem), qPrintable(problem));
        if (DesktopSession::requested()) {
            VANTOREL_REQUIRE_DESKTOP();
            m_desktop = std::make_unique<DesktopSession>(*m_xvfb);
            QVERIFY2(m_desktop->startWindowManager(&problem), qPrintable(problem));
            QVERIFY2(m_desktop->startTray(Qt::white, &problem), qPrintable(problem));
        }
        m_home = std::make_unique<ProgramHome>(*m_xvfb);
        QVERIFY(m_home->isValid());
        m_probe = std::make_unique<X11Probe>(m_xvfb->display());
        QVERIFY(m_probe->isConnected());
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
        m_probe.reset();
        m_home.reset();
        m_desktop.reset();
        m_xvfb.reset();
    }

    void startsAndShowsThePanel()
    {
        startProgram();
        const std::optional<unsigned long> window = m_probe->findWindow(pid(), panelTitle);
        QVERIFY(window);
        QCOMPARE(m_probe->title(*window), QStringLiteral("Vantorel"));
        // "Bottom left" of the whole screen (no desktop panels here), 12 points in; 386 points
        // wide since a fresh library has no shortcut yet (the compact layout).
        QCOMPARE(m_probe->geometry(*window), std::optional<QRect>(QRect(12, 900 - 12 - 600, 386, 600)));
    }

    void theHotKeyHidesAndShowsThePanel()
    {
        startProgram();
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY2(waitForPanel(false), "the hot key did not hide the panel");
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY2(waitForPanel(true), "the hot key did not show the panel again");
    }

    void typingReachesTheSearchFieldAndEscapeClearsThenHides()
    {
        startProgram();
        QVERIFY(type(QStringLiteral("term")));
        QTRY_COMPARE_WITH_TIMEOUT(searchText(), QStringLiteral("term"), 5000);

        const QImage shot = m_xvfb->screenshot();
        QVERIFY(!shot.isNull());
        const QString shotPath = QStringLiteral(VANTOREL_BINARY_DIR "/e2e-panel.png");
        QVERIFY(shot.save(shotPath));
        qInfo("The panel as shown on the X server: %s", qPrintable(shotPath));
        // The panel paints itself where it was placed; the bare screen around it stays black.
        QVERIFY(shot.pixelColor(12 + 193, 288 + 500) != QColor(Qt::black));
        QCOMPARE(shot.pixelColor(800, 450), QColor(Qt::black));

        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(type(QStringLiteral("x")));
        QTRY_COMPARE_WITH_TIMEOUT(searchText(), QStringLiteral("x"), 5000); // not "termx": cleared
        QVERIFY(panelShown());

        QVERIFY(key(QStringLiteral("Escape"))); // clears "x"
        QTest::qWait(200);
        QVERIFY(panelShown());
        QVERIFY(key(QStringLiteral("Escape"))); // nothing left to clear: hides
        QVERIFY2(waitForPanel(false), "a second Escape did not hide the panel");
    }

    void aSecondCopyEndsAndTheFirstShowsItsPanel()
    {
        startProgram();
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(waitForPanel(false));

        QProcess second;
        m_home->start(second, program);
        QVERIFY(second.waitForStarted(finishMilliseconds));
        QVERIFY2(second.waitForFinished(finishMilliseconds), "the second copy kept running");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(waitForPanel(true), "the first copy did not show its panel");
        QCOMPARE(m_program->state(), QProcess::Running);
    }

    void terminationQuitsThroughTheQuitPath()
    {
        startProgram();
        QVERIFY(type(QStringLiteral("abc")));
        QTRY_COMPARE_WITH_TIMEOUT(searchText(), QStringLiteral("abc"), 5000);
        // SIGTERM, as a closing session sends it: a clean quit, not death by the signal.
        m_program->terminate();
        QVERIFY2(m_program->waitForFinished(finishMilliseconds), "the program did not quit");
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
    }
};

VANTOREL_TEST_MAIN(TestEndToEnd)

#include "tst_EndToEnd.moc"
