// The built program on an X server of the test's own (Xvfb), in a home of its own, driven with
// xdotool like a person at the keyboard; run a second time on a desktop with a window manager
// and a tray (VANTOREL_E2E_DESKTOP=1, see DesktopSession). What it does is read back from the X
// server: whether its panel is mapped and where, and what the search field holds (selected and
// copied with Ctrl+A, Ctrl+C through the program's own editing commands, then read from the
// clipboard).
#include "support/CatalogFixture.h"
#include "support/HostilePlists.h"
#include "support/ProgramSession.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;

namespace {

constexpr int finishMilliseconds = ProgramSession::finishMilliseconds;

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    qint64 pid() const { return m_session->pid(); }
    bool key(const QString& keys) { return m_session->key(keys); }
    bool type(const QString& text) { return m_session->type(text); }
    bool panelShown() const { return m_session->panelShown(); }
    bool waitForPanel(bool shown) const { return m_session->waitForPanel(shown); }

    void startProgram()
    {
        QString problem;
        QVERIFY2(m_session->startWithPanel(400ms, &problem), qPrintable(problem));
    }

private slots:
    void init()
    {
        VANTOREL_OPEN_PROGRAM_SESSION(m_session);
        if (DesktopSession::requested()) {
            VANTOREL_REQUIRE_DESKTOP();
            QString problem;
            QVERIFY2(m_session->openDesktop(Qt::white, &problem), qPrintable(problem));
        }
    }
    void cleanup() { m_session.reset(); }

    void startsAndShowsThePanel()
    {
        startProgram();
        const std::optional<unsigned long> window = m_session->panelWindow();
        QVERIFY(window);
        QCOMPARE(m_session->probe().title(*window), QStringLiteral("Vantorel"));
        // "Bottom left" of the whole screen (no desktop panels here), 12 points in; 386 points
        // wide since a fresh library has no shortcut yet (the compact layout).
        QCOMPARE(m_session->probe().geometry(*window),
                 std::optional<QRect>(QRect(12, 900 - 12 - 600, 386, 600)));
    }

    // Property lists that used to stop the program at every start: as its settings file, as an
    // application's information file and as its localized strings.
    void startsPastHostilePropertyLists()
    {
        const QString settings =
            m_session->home().configFolder() + QStringLiteral("/org.vantorel.Vantorel.plist");
        QVERIFY(CatalogFixture::writeFile(settings, HostilePlists::nulKey()));
        const QString applications = m_session->home().path() + QStringLiteral("/Applications/");
        QVERIFY(CatalogFixture::writeFile(applications + QStringLiteral("Key.app/Contents/Info.plist"),
                                          HostilePlists::nulKeyAmongSettings()));
        QVERIFY(CatalogFixture::writeFile(applications + QStringLiteral("Deep.app/Contents/Info.plist"),
                                          HostilePlists::deepBinary()));
        QVERIFY(CatalogFixture::makeApp(applications + QStringLiteral("Strings.app"),
                                        CatalogFixture::appInfo(QStringLiteral("Strings"))));
        QVERIFY(CatalogFixture::writeStrings(applications + QStringLiteral("Strings.app"),
                                             QStringLiteral("en"), HostilePlists::nulKeyAmongSettings()));

        startProgram();
        QTest::qWait(1000); // the catalog scan runs after the panel shows
        QCOMPARE(m_session->process().state(), QProcess::Running);
        QVERIFY(panelShown());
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
        QTRY_COMPARE_WITH_TIMEOUT(m_session->searchFieldText(), QStringLiteral("term"), 5000);

        const QString shotPath = m_session->saveScreenshot(QStringLiteral("panel"));
        QVERIFY(!shotPath.isEmpty());
        const QImage shot(shotPath);
        QVERIFY(!shot.isNull());
        // The panel paints itself where it was placed; the bare screen around it stays black.
        QVERIFY(shot.pixelColor(12 + 193, 288 + 500) != QColor(Qt::black));
        QCOMPARE(shot.pixelColor(800, 450), QColor(Qt::black));

        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(type(QStringLiteral("x")));
        QTRY_COMPARE_WITH_TIMEOUT(m_session->searchFieldText(), QStringLiteral("x"),
                                  5000); // not "termx": cleared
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
        m_session->home().start(second, ProgramSession::builtProgram);
        QVERIFY(second.waitForStarted(finishMilliseconds));
        QVERIFY2(second.waitForFinished(finishMilliseconds), "the second copy kept running");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(waitForPanel(true), "the first copy did not show its panel");
        QCOMPARE(m_session->process().state(), QProcess::Running);
    }

    void terminationQuitsThroughTheQuitPath()
    {
        startProgram();
        QVERIFY(type(QStringLiteral("abc")));
        QTRY_COMPARE_WITH_TIMEOUT(m_session->searchFieldText(), QStringLiteral("abc"), 5000);
        // SIGTERM, as a closing session sends it: a clean quit, not death by the signal.
        m_session->process().terminate();
        QVERIFY2(m_session->process().waitForFinished(finishMilliseconds), "the program did not quit");
        QCOMPARE(m_session->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_session->process().exitCode(), 0);
    }
};

VANTOREL_TEST_MAIN(TestEndToEnd)

#include "tst_EndToEnd.moc"
