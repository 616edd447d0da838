// The built program on a desktop as a user's session has it: an X server of the test's own
// (Xvfb) with a window manager (openbox) and a tray host (trayer), driven with xdotool. The
// tray icon docks when the tray starts late, reads on a light and a dark tray, toggles the
// panel and opens its menu; outside clicks dismiss the panel but a drag out of it does not; the
// panel follows desktop switches and comes back after the window manager took it away; a resize
// with pauses keeps the size the panel was left at; a hang-up quits through the orderly quit.
// Scenes that need no desktop also run without a window manager. Screenshots of the scenes are
// saved in the build folder.
#include "Core/BuildInfo.h"
#include "Platform/LauncherPanel.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "support/ProgramSession.h"
#include "support/TestMain.h"

#include <csignal>

using namespace std::chrono_literals;

namespace {

constexpr int finishMilliseconds = ProgramSession::finishMilliseconds;

// The panel at "Bottom left" of a 1440 × 900 screen, 12 in, 600 high; its search field in the
// header along its top.
constexpr int panelLeft = 12;
constexpr int panelTop = 900 - 12 - 600;
const QPoint searchField(panelLeft + 110, panelTop + 32);
const QPoint emptyScreen(1000, 500);

const QColor lightTray(0xf2, 0xf2, 0xf2);
const QColor darkTray(0x20, 0x20, 0x22);

} // namespace

class TestDesktopEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    qint64 pid() const { return m_session->pid(); }
    QProcess& running() { return m_session->process(); }
    DesktopSession& desktop() { return m_session->desktop(); }
    X11Probe& probe() { return m_session->probe(); }
    bool xdotool(const QString& arguments)
    {
        return m_session->xvfb().xdotool(arguments.split(QLatin1Char(' ')));
    }
    // Several keys one after the other, separated by blanks.
    bool key(const QString& keys) { return xdotool(QStringLiteral("key ") + keys); }
    // Without --sync, which waits for ever when the pointer is there already.
    bool pointAt(const QPoint& point)
    {
        const bool moved = xdotool(QStringLiteral("mousemove %1 %2").arg(point.x()).arg(point.y()));
        QTest::qWait(50);
        return moved;
    }
    bool clickAt(const QPoint& point, int button = 1)
    {
        return pointAt(point) && xdotool(QStringLiteral("click %1").arg(button));
    }
    bool panelShown() const { return m_session->panelShown(); }
    // One setting as the settings file holds it now.
    QVariant storedSetting(const QString& key) const
    {
        const PlistKeyValueStore reader(QStringLiteral("org.vantorel.test-reader"),
                                        m_session->home().configFolder());
        return reader.persistentDomain(QString::fromUtf8(BuildInfo::bundleIdentifier))
            .value_or(QVariantMap())
            .value(key);
    }
    bool waitForPanel(bool shown) const { return m_session->waitForPanel(shown); }
    std::optional<unsigned long> panelWindow() const { return m_session->panelWindow(); }

    // The window manager (and a tray) for the scenes that ask for it, or a bare X server.
    void setUpDesktop(bool windowManager, std::optional<QColor> tray = std::nullopt)
    {
        if (!windowManager && !tray)
            return;
        VANTOREL_REQUIRE_DESKTOP();
        QString problem;
        QVERIFY2(m_session->openDesktop(tray, &problem), qPrintable(problem));
    }

    void startProgram()
    {
        QString problem;
        QVERIFY2(m_session->startWithPanel(600ms, &problem), qPrintable(problem));
    }

    void saveScreenshot(const QString& scene)
    {
        QVERIFY(!m_session->saveScreenshot(QStringLiteral("desktop-") + scene).isEmpty());
    }

    QPoint dockedIconCentre()
    {
        const std::optional<QRect> icon = desktop().dockedIconGeometry(pid());
        return icon ? icon->center() : QPoint(-1, -1);
    }

    static void bothModes()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("bare X server") << false;
        QTest::newRow("with a window manager") << true;
    }

private slots:
    void init() { VANTOREL_OPEN_PROGRAM_SESSION(m_session); }
    void cleanup() { m_session.reset(); }

    // At login the tray host often starts after the launcher.
    void theTrayIconDocksWhenTheTrayStartsLate()
    {
        setUpDesktop(true);
        startProgram();
        QVERIFY(!desktop().dockedIcon(pid()));
        QString problem;
        QVERIFY2(desktop().startTray(lightTray, &problem), qPrintable(problem));
        QVERIFY2(desktop().waitForDockedIcon(pid()), "the icon did not dock in the tray that came");
        saveScreenshot(QStringLiteral("tray-late"));
        // And again in a tray that replaces it.
        desktop().stopTray();
        QVERIFY2(desktop().startTray(darkTray, &problem), qPrintable(problem));
        QVERIFY2(desktop().waitForDockedIcon(pid()), "the icon did not dock in the second tray");
    }

    // The glyph stands out from a light tray and from a dark one.
    void theTrayGlyphReadsOnLightAndDarkTrays_data()
    {
        QTest::addColumn<QColor>("tray");
        QTest::newRow("light") << lightTray;
        QTest::newRow("dark") << darkTray;
    }
    void theTrayGlyphReadsOnLightAndDarkTrays()
    {
        QFETCH(QColor, tray);
        setUpDesktop(true, tray);
        startProgram();
        QVERIFY(desktop().waitForDockedIcon(pid()));
        QTest::qWait(300); // painted
        const std::optional<QRect> icon = desktop().dockedIconGeometry(pid());
        QVERIFY(icon && icon->width() >= 16 && icon->height() >= 16);
        const QImage shot = m_session->xvfb().screenshot();
        QVERIFY(!shot.isNull());
        const QString scene = QStringLiteral("tray-%1").arg(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(shot.copy(icon->adjusted(-24, -4, 24, 4))
                    .scaled(icon->width() * 8 + 384, icon->height() * 8 + 64)
                    .save(QStringLiteral(VANTOREL_BINARY_DIR "/e2e-desktop-%1.png").arg(scene)));
        // The tray as it shows right beside the icon: light or dark as asked.
        const QColor shown = shot.pixelColor(icon->left() - 1, icon->center().y());
        QVERIFY2(tray.lightnessF() > 0.5 ? shown.lightnessF() > 0.8 : shown.lightnessF() < 0.2,
                 qPrintable(shown.name()));
        // Of the icon's pixels, a good share must be far from the tray's lightness.
        int standingOut = 0;
        for (int y = icon->top(); y <= icon->bottom(); ++y)
            for (int x = icon->left(); x <= icon->right(); ++x)
                standingOut +=
                    std::abs(shot.pixelColor(x, y).lightnessF() - shown.lightnessF()) >= 0.5 ? 1 : 0;
        const int area = icon->width() * icon->height();
        QVERIFY2(
            standingOut * 8 >= area,
            qPrintable(QStringLiteral("%1 of %2 pixels stand out from the tray").arg(standingOut).arg(area)));
    }

    void aLeftClickOnTheTrayIconToggles()
    {
        setUpDesktop(true, lightTray);
        startProgram();
        QVERIFY(desktop().waitForDockedIcon(pid()));
        QVERIFY(clickAt(dockedIconCentre()));
        QVERIFY2(waitForPanel(false), "a click on the icon did not hide the panel");
        QVERIFY(clickAt(dockedIconCentre()));
        QVERIFY2(waitForPanel(true), "a second click did not show it again");
        QTest::qWait(int(LauncherPanel::showDuration.count()) + 100); // the picture after the slide in
        saveScreenshot(QStringLiteral("near-the-tray"));
        // Near the pointer, below the tray: its top edge is close to the top of the screen.
        const std::optional<QRect> frame = probe().geometry(*panelWindow());
        QVERIFY(frame && frame->top() < 200);
    }

    // The menu of a right click: each item does what it says (chosen with the keyboard, as the
    // menu grabs it).
    void theTrayMenusItems_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Open Vantorel") << "Down Return"
                                       << "panel";
        QTest::newRow("Preferences…") << "Down Down Return"
                                      << "preferences";
        QTest::newRow("Quit Vantorel") << "Up Return"
                                       << "quit";
    }
    void theTrayMenusItems()
    {
        QFETCH(QString, keys);
        QFETCH(QString, outcome);
        setUpDesktop(true, lightTray);
        startProgram();
        QVERIFY(desktop().waitForDockedIcon(pid()));
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(waitForPanel(false));

        // The menu; a click that comes while the tray is still settling the icon's embedding is
        // lost on the tray's side, so a person would click again.
        for (int attempt = 0; attempt < 3 && probe().viewableWindows(pid()) != 1; ++attempt) {
            QVERIFY(desktop().waitForDockedIcon(pid())); // where the settling tray put it now
            QVERIFY(clickAt(dockedIconCentre(), 3));
            if (QTest::qWaitFor([this] { return probe().viewableWindows(pid()) == 1; }, 5000))
                break;
        }
        QCOMPARE(probe().viewableWindows(pid()), 1);
        QTest::qWait(200);
        saveScreenshot(QStringLiteral("tray-menu"));
        QVERIFY(key(keys));
        if (outcome == QLatin1String("quit")) {
            QVERIFY2(running().waitForFinished(finishMilliseconds), "Quit Vantorel did not quit");
            QCOMPARE(running().exitStatus(), QProcess::NormalExit);
            QCOMPARE(running().exitCode(), 0);
            return;
        }
        QVERIFY2(waitForPanel(true), "the panel did not show");
        // The title follows the show on the next turn of the program's event loop.
        const QString expected = outcome == QLatin1String("preferences")
                                     ? QStringLiteral("Vantorel — Preferences")
                                     : QStringLiteral("Vantorel");
        QTRY_COMPARE_WITH_TIMEOUT(probe().title(panelWindow().value_or(0)), expected, 5000);
    }

    void aClickOutsideHidesThePanel_data() { bothModes(); }
    void aClickOutsideHidesThePanel()
    {
        QFETCH(bool, windowManager);
        setUpDesktop(windowManager);
        startProgram();
        QVERIFY(clickAt(emptyScreen));
        QVERIFY2(waitForPanel(false), "a click outside did not hide the panel");
    }

    // Selecting text past the panel's edge lets go outside it: no outside click.
    void aDragOutOfTheSearchFieldKeepsThePanel_data() { bothModes(); }
    void aDragOutOfTheSearchFieldKeepsThePanel()
    {
        QFETCH(bool, windowManager);
        setUpDesktop(windowManager);
        startProgram();
        QVERIFY(xdotool(QStringLiteral("type --delay 25 selected")));
        QVERIFY(pointAt(searchField));
        QVERIFY(xdotool(QStringLiteral("mousedown 1")));
        QTest::qWait(100);
        QVERIFY(pointAt(QPoint(600, 400)));
        QVERIFY(pointAt(emptyScreen));
        QVERIFY(xdotool(QStringLiteral("mouseup 1")));
        QTest::qWait(800);
        saveScreenshot(QStringLiteral("drag-out"));
        QVERIFY2(panelShown(), "the drag out of the search field hid the panel");
        // A plain click out there still does.
        QVERIFY(clickAt(emptyScreen));
        QVERIFY(waitForPanel(false));
    }

    // A person resizing pauses: before moving at all, and between moves. The size the panel
    // has when the button comes up is the one kept, also while the window manager resizes it.
    void aResizeWithPausesIsRemembered_data() { bothModes(); }
    void aResizeWithPausesIsRemembered()
    {
        QFETCH(bool, windowManager);
        setUpDesktop(windowManager);
        startProgram();
        const QPoint topEdge(panelLeft + 190, panelTop + 1);
        const auto pause = [] { QTest::qWait(2 * LauncherPanel::systemResizeSettle.count()); };
        QVERIFY(pointAt(topEdge));
        QVERIFY(xdotool(QStringLiteral("mousedown 1")));
        pause();
        QVERIFY(pointAt(topEdge - QPoint(0, 50)));
        pause();
        QVERIFY(pointAt(topEdge - QPoint(0, 100)));
        pause();
        QVERIFY(xdotool(QStringLiteral("mouseup 1")));
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(QStringLiteral("panelHeight")), QVariant(700.0), 3000);
        const std::optional<unsigned long> window = panelWindow();
        QVERIFY(window);
        QCOMPARE(probe().geometry(*window).value_or(QRect()).height(), 700);

        // Shown again at the size it was left at.
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(waitForPanel(false));
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY(waitForPanel(true));
        QTRY_COMPARE_WITH_TIMEOUT(probe().geometry(*panelWindow()).value_or(QRect()).height(), 700, 3000);
    }

    // Shown on one desktop, hidden and shown again: still on every desktop.
    void thePanelFollowsADesktopSwitch()
    {
        setUpDesktop(true);
        startProgram();
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(waitForPanel(false));
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY(waitForPanel(true));
        QTest::qWait(600);
        QCOMPARE(probe().cardinal(*panelWindow(), "_NET_WM_DESKTOP"),
                 std::optional<unsigned long>(0xFFFFFFFF));

        QCOMPARE(desktop().currentDesktop(), std::optional<int>(0));
        QVERIFY(desktop().switchToDesktop(1));
        QTest::qWait(300);
        saveScreenshot(QStringLiteral("second-desktop"));
        QVERIFY2(panelShown(), "the panel stayed behind on the first desktop");
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY2(waitForPanel(false), "the hot key did not hide the panel");
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY2(waitForPanel(true), "the hot key did not show the panel on the second desktop");
        QCOMPARE(desktop().currentDesktop(), std::optional<int>(1));
    }

    // Minimized by the window manager, or unmapped by another client: hidden, and the next hot
    // key shows it.
    void aPanelTakenAwayComesBackWithTheHotKey_data() { bothModes(); }
    void aPanelTakenAwayComesBackWithTheHotKey()
    {
        QFETCH(bool, windowManager);
        setUpDesktop(windowManager);
        startProgram();
        const std::optional<unsigned long> window = panelWindow();
        QVERIFY(window);
        // The pointer where the panel was: losing the focus alone does not hide it then.
        QVERIFY(pointAt(QPoint(panelLeft + 150, panelTop + 300)));
        QVERIFY(
            xdotool((windowManager ? QStringLiteral("windowminimize %1") : QStringLiteral("windowunmap %1"))
                        .arg(*window)));
        QVERIFY(waitForPanel(false));
        QTest::qWait(400); // the program has noticed
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY2(waitForPanel(true), "the hot key did not bring the panel back");
    }

    // A terminal that goes away sends SIGHUP: the program quits as on SIGTERM, cleanly.
    void aHangUpQuitsThroughTheQuitPath_data() { bothModes(); }
    void aHangUpQuitsThroughTheQuitPath()
    {
        QFETCH(bool, windowManager);
        setUpDesktop(windowManager);
        startProgram();
        QCOMPARE(::kill(pid_t(pid()), SIGHUP), 0);
        QVERIFY2(running().waitForFinished(finishMilliseconds), "the program did not quit");
        QCOMPARE(running().exitStatus(), QProcess::NormalExit);
        QCOMPARE(running().exitCode(), 0);
    }
};

VANTOREL_TEST_MAIN(TestDesktopEndToEnd)

#include "tst_DesktopEndToEnd.moc"
