// The panel controller over a real state store, the real panel and fakes of the screens, the
// event monitors and the clock: opening, hiding and toggling, placement and sizing, and what
// becomes of the keys and clicks while the panel is shown.
#include "Services/LauncherPanelController.h"

#include "Platform/LauncherPanel.h"
#include "Platform/Linux/LinuxEventMonitors.h"
#include "Services/AppState.h"
#include "Services/LauncherNotifications.h"
#include "Services/LoginItemService.h"
#include "Services/Preferences.h"
#include "Views/LauncherView.h"
#include "Views/SearchHeader.h"
#include "Views/ShortcutRecorderButton.h"

#include "support/AppStateFixture.h"
#include "support/FakeEventMonitors.h"
#include "support/FakeScreens.h"
#include "support/ManualScheduler.h"
#include "support/ScreenRectTesting.h"
#include "support/TestMain.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Each screen has its whole frame and then the part left for windows, with y growing upwards. The
// laptop loses 25 points at the bottom, the external screen 25 at the top (1055 of 1080). A panel
// 12 points from the laptop's lower left corner is therefore at (12, 25 + 12), or (12, 37).
const ScreenInfo laptop{QStringLiteral("laptop"), {0, 0, 1440, 900}, {0, 25, 1440, 875}};
const ScreenInfo external{QStringLiteral("external"), {1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}};

const RunningApplication editor{4242,
                                Location::file(QStringLiteral("/Applications/Editor.app")),
                                QStringLiteral("org.example.Editor"),
                                QStringLiteral("Editor"),
                                ActivationPolicy::regular,
                                false};
// A second application to put in front, so that a test can tell whether a show recorded the
// previous application anew.
const RunningApplication browser{4343,
                                 Location::file(QStringLiteral("/Applications/Browser.app")),
                                 QStringLiteral("org.example.Browser"),
                                 QStringLiteral("Browser"),
                                 ActivationPolicy::regular,
                                 false};

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    // A filter sees an event before its target does, so a key counts even if the target then
    // ignores it, while one swallowed on the way to the target does not.
    EventCounter(QObject* target, QEvent::Type type) : m_type(type) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        // Lets the event go on to the target, so counting does not change what is tested.
        return false;
    }

private:
    QEvent::Type m_type;
};

// The panel's content in these tests: the launcher view with a shortcut recorder
// below it, as the preferences screen will have one.
struct Content {
    // Plain pointers, filled again whenever build() makes a controller. The layout makes view and
    // recorder children of root, so they are gone once root is.
    QWidget* root = nullptr;
    LauncherView* view = nullptr;
    ShortcutRecorderButton* recorder = nullptr;
};

} // namespace

// Runs the controller on a clock that moves only when a test advances the scheduler, and ends
// animations by hand, so the states in between can be examined. init() prepares the fakes, and
// start() then makes the store and the controller, in that order.
class TestLauncherPanelController : public QObject {
    Q_OBJECT

    std::unique_ptr<AppStateFixture> m_fixture;
    std::unique_ptr<FakeScreens> m_screens;
    std::unique_ptr<FakeEventMonitors> m_fakeMonitors;
    std::unique_ptr<LinuxEventMonitors> m_linuxMonitors;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<LauncherPanelController> m_controller;
    Content m_content;
    // The answer to the controller's question whether this application is active, given here so
    // that it does not depend on the desktop running the tests.
    bool m_applicationActive = false;

    AppState& state() { return m_fixture->state(); }
    LauncherPanel& panel() { return m_controller->panel(); }
    QLineEdit* field() { return m_content.view->searchHeader()->field(); }
    Preferences& preferences() { return state().preferences(); }

    // A library with one shortcut: the full layout.
    void storePin()
    {
        m_fixture->writeLibrary(AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("Favorites"),
                                    {AppStateFixture::websitePin(QStringLiteral("Example"),
                                                                 QStringLiteral("https://example.com"))})}));
    }

    void build(EventMonitors& monitors)
    {
        // Assigning alone would create the new controller while the old one still lives, with both
        // of them attached to the same store. The old one has to go first.
        m_controller.reset();
        m_controller = std::make_unique<LauncherPanelController>(
            state(), *m_screens, monitors, *m_scheduler, [this](AppState& store) {
                m_content.root = new QWidget;
                auto* layout = new QVBoxLayout(m_content.root);
                m_content.view = new LauncherView(store);
                m_content.recorder = new ShortcutRecorderButton;
                layout->addWidget(m_content.view);
                layout->addWidget(m_content.recorder);
                return m_content.root;
            });
        m_controller->setApplicationActiveCheck([this] { return m_applicationActive; });
    }
    void start(bool fullLayout = false)
    {
        // The library has to be on disk before make() creates the store, so that the store starts
        // in the full layout.
        if (fullLayout)
            storePin();
        m_fixture->make();
        build(*m_fakeMonitors);
    }
    // Replaces the controller, and with it the panel and its content, by one over the real
    // monitors. It needs the store from start() and has to come before the panel is shown or its
    // widgets are used.
    void useRealMonitors()
    {
        m_linuxMonitors = std::make_unique<LinuxEventMonitors>();
        build(*m_linuxMonitors);
    }

    void finishAnimation()
    {
        // Jumping to the end applies the last value and stops the animation before
        // setCurrentTime() returns, so no real time passes. With no animation running this does
        // nothing.
        QVariantAnimation& animation = panel().animation();
        if (animation.state() == QAbstractAnimation::Running)
            animation.setCurrentTime(animation.duration());
    }
    // Shown, placed, slid in and focused.
    void showSettled(const std::optional<QString>& screen = std::nullopt,
                     const std::optional<QString>& placement = std::nullopt)
    {
        m_controller->show(screen, placement);
        finishAnimation();
        // Advancing by nothing runs the tasks put off to the next turn, among them the request
        // that focuses the search field.
        m_scheduler->advance(0ms);
    }
    void hideSettled(bool restore = true)
    {
        m_controller->hide(restore);
        finishAnimation();
    }

    // Sends the key to the window, not to a widget, so that it takes the way of a real key: it can
    // be routed first and otherwise goes to the focused widget. The result tells whether the press
    // was accepted; the release does not count.
    bool sendKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers = {}, quint32 nativeModifiers = 0)
    {
        // Printable keys carry their text in lower case, so Key_A gives "a". Keys from Escape
        // upwards and keys pressed with Ctrl carry none.
        const QString text =
            key >= Qt::Key_Space && key < Qt::Key_Escape && !(modifiers & Qt::ControlModifier)
                ? QString(QChar(key)).toLower()
                : QString();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, 0, 0, nativeModifiers, text);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, 0, 0, nativeModifiers, text);
        QCoreApplication::sendEvent(window, &release);
        return press.isAccepted();
    }
    void pressInPanel(int key, Qt::KeyboardModifiers modifiers = {}, quint32 nativeModifiers = 0)
    {
        sendKey(panel().windowHandle(), key, modifiers, nativeModifiers);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<AppStateFixture>();
        QVERIFY(m_fixture->isValid());
        m_screens = std::make_unique<FakeScreens>();
        m_screens->setScreens({laptop, external});
        // A point on the laptop screen, which makes that screen the one used when a show names
        // none.
        m_screens->pointer = QPointF(100, 500);
        m_fakeMonitors = std::make_unique<FakeEventMonitors>();
        m_scheduler = std::make_unique<ManualScheduler>();
        m_fixture->workspace.setFrontmost(editor);
        m_fixture->workspace.setRunning({editor, browser});
        m_applicationActive = false;
    }
    void cleanup()
    {
        // The controller goes first because it was given references to the monitors, the
        // scheduler, the screens and the store, and it still removes its monitors while being
        // destroyed.
        m_controller.reset();
        m_linuxMonitors.reset();
        m_fakeMonitors.reset();
        m_scheduler.reset();
        m_screens.reset();
        m_fixture.reset();
    }

    // Opening and closing

    void showPlacesResetsAndFocuses()
    {
        start(true);
        // The store and the title are put into states that a show has to undo, so that the reset
        // can be seen.
        state().setQuery(QStringLiteral("stale"));
        state().setShowingPreferences(true);
        state().setPinnedOpen(true);
        panel().setWindowTitle(QStringLiteral("something else"));
        const QUuid token = state().focusToken();
        const int catchUps = m_fixture->workspace.catchUps;

        m_controller->show();
        QVERIFY(m_controller->isShown());
        // The workspace reports what started and ended while the panel was hidden.
        QCOMPARE(m_fixture->workspace.catchUps, catchUps + 1);
        QCOMPARE(state().query(), QString());
        QVERIFY(!state().showingPreferences());
        QVERIFY(!state().pinnedOpen());
        QCOMPARE(panel().windowTitle(), QStringLiteral("Vantorel"));
        QCOMPARE(state().lastActiveApplication(), std::optional<RunningApplication>(editor));
        QCOMPARE(m_fakeMonitors->localMonitorCount(), 1);
        QCOMPARE(m_fakeMonitors->globalMonitorCount(), 1);

        // It slides down 28 points into the "Bottom left" place of the stored 820 × 600.
        QCOMPARE(panel().frame(), (ScreenRect{12, 37 + 28, 820, 600}));
        finishAnimation();
        QCOMPARE(panel().frame(), (ScreenRect{12, 37, 820, 600}));
        QCOMPARE(panel().windowOpacity(), 1.0);

        QCOMPARE(state().focusToken(), token); // on the next turn of the event loop
        m_scheduler->advance(0ms);
        QVERIFY(state().focusToken() != token);
        // Asks the panel for its focus widget, since hasFocus() would also require the panel to be
        // the active window.
        QCOMPARE(panel().focusWidget(), field());
    }

    void showOnAShownPanelChangesNothing()
    {
        start(true);
        showSettled();
        state().setQuery(QStringLiteral("kept"));
        state().setPinnedOpen(true);
        // The front application and the pointer both change, so a show that wrongly ran again
        // would record browser and move the panel.
        m_fixture->workspace.setFrontmost(browser);
        m_screens->pointer = QPointF(1000, 800);
        m_scheduler->advance(1s);
        const QUuid token = state().focusToken();
        const int catchUps = m_fixture->workspace.catchUps;

        // The screen and the placement given here must be ignored: the frame stays at the lower
        // left and no override is stored.
        m_controller->show(laptop.name, QStringLiteral("Center"));
        QCOMPARE(m_fixture->workspace.catchUps, catchUps);
        QVERIFY(!panel().isAnimating());
        QCOMPARE(panel().frame(), (ScreenRect{12, 37, 820, 600}));
        QCOMPARE(state().query(), QStringLiteral("kept"));
        QVERIFY(state().pinnedOpen());
        QCOMPARE(state().lastActiveApplication(), std::optional<RunningApplication>(editor));
        // Compares how many monitors were ever added, as removing one and adding another would
        // leave the current count unchanged.
        QCOMPARE(m_fakeMonitors->localMonitorsAdded, 1);
        QCOMPARE(m_controller->placementOverride(), std::nullopt);
        m_scheduler->advance(0ms);
        QCOMPARE(state().focusToken(), token);
        // The previous application stays the one from before the real show.
        hideSettled();
        QCOMPARE(m_fixture->workspace.activated, QList<qint64>{editor.processIdentifier});
    }

    void previousApplication_data()
    {
        QTest::addColumn<std::optional<RunningApplication>>("frontmost");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("lastActive");

        // An accessory application gets the focus back when the panel hides, but is not remembered
        // as the last active one.
        RunningApplication accessory = editor;
        accessory.activationPolicy = ActivationPolicy::accessory;
        RunningApplication ourselves = editor;
        // The same number is given to the workspace as its own process below, which makes this
        // entry stand for the application itself. It is neither remembered nor activated.
        ourselves.processIdentifier = 1000;

        QTest::newRow("regular") << std::optional(editor) << true << true;
        QTest::newRow("accessory") << std::optional(accessory) << true << false;
        QTest::newRow("this application") << std::optional(ourselves) << false << false;
        QTest::newRow("nothing in front") << std::optional<RunningApplication>() << false << false;
    }
    void previousApplication()
    {
        QFETCH(std::optional<RunningApplication>, frontmost);
        QFETCH(bool, restored);
        QFETCH(bool, lastActive);
        start();
        m_fixture->workspace.setCurrentProcessIdentifier(1000);
        m_fixture->workspace.setFrontmost(frontmost);

        showSettled();
        QCOMPARE(state().lastActiveApplication(), lastActive ? frontmost : std::nullopt);
        hideSettled(true);
        QCOMPARE(m_fixture->workspace.activated,
                 restored ? QList<qint64>{frontmost->processIdentifier} : QList<qint64>{});
        QVERIFY(!panel().isVisible());
    }

    void previousThatEndedIsNotRestored()
    {
        start();
        showSettled();
        // The application ends while the panel is open, so the hide must check it again and not
        // rely on what the show recorded.
        m_fixture->workspace.terminateNow(editor.processIdentifier);
        hideSettled(true);
        QVERIFY(m_fixture->workspace.activated.isEmpty());
    }

    void toggleIgnoresASecondTriggerRightAfterAShow()
    {
        start();
        m_controller->toggle();
        QVERIFY(m_controller->isShown());
        finishAnimation();

        // The limit is inclusive: exactly 250 ms after the show a toggle is still ignored, and the
        // 1 ms added below is enough for the next one to hide the panel.
        m_scheduler->advance(250ms);
        m_controller->toggle();
        QVERIFY(m_controller->isShown());
        QVERIFY(!m_controller->isHiding());

        m_scheduler->advance(1ms);
        m_controller->toggle();
        QVERIFY(m_controller->isHiding());
        // The previous application comes to the front as soon as the hide begins, before the
        // animation has ended.
        QCOMPARE(m_fixture->workspace.activated, QList<qint64>{editor.processIdentifier});
        finishAnimation();
        QVERIFY(!panel().isVisible());
        QVERIFY(!m_controller->isHiding());

        // Hidden, a toggle shows it again at once: only shows start the debounce.
        m_controller->toggle();
        QVERIFY(m_controller->isShown());
    }

    void showDuringTheHideAnimationKeepsThePanel()
    {
        start();
        showSettled();
        m_scheduler->advance(1s);
        m_controller->hide(true);
        QVERIFY(m_controller->isHiding());
        // The monitors go when the hide begins, so keys and clicks are no longer watched while the
        // panel slides away.
        QCOMPARE(m_fakeMonitors->localMonitorCount(), 0);
        // Stops partway through the hide, with the panel off its place and not yet hidden.
        panel().animation().setCurrentTime(70);

        m_fixture->workspace.setFrontmost(browser);
        // A show during the hide is a real one: it adds the monitors again and records browser as
        // the previous application. What was to happen at the end of the interrupted hide must not
        // happen any more.
        m_controller->show();
        QVERIFY(m_controller->isShown());
        QCOMPARE(m_fakeMonitors->localMonitorCount(), 1);
        finishAnimation();
        m_scheduler->advance(1s);
        QVERIFY(panel().isVisible());
        QCOMPARE(panel().frame(), (ScreenRect{12, 37, 386, 600}));
        QCOMPARE(panel().windowOpacity(), 1.0);

        // A second hide while hiding does nothing; the new previous application comes back.
        m_controller->hide(true);
        m_controller->hide(true);
        finishAnimation();
        QVERIFY(!panel().isVisible());
        // The first hide brought editor back and the second one browser. The repeated call in
        // between added nothing.
        QCOMPARE(m_fixture->workspace.activated,
                 (QList<qint64>{editor.processIdentifier, browser.processIdentifier}));
    }

    // The window manager took the panel off the screen (another desktop, minimized): it is
    // hidden now, and the next hot key shows it where the user is.
    void aPanelTheWindowSystemTookAwayIsHidden()
    {
        start(true);
        showSettled();
        m_scheduler->advance(1s);
        state().setQuery(QStringLiteral("typed"));
        // Emitted by the test in place of the window system, which cannot be made to withdraw a
        // window on request.
        emit panel().withdrawnByWindowSystem();
        QVERIFY(!m_controller->isShown());
        QVERIFY(!panel().isVisible());
        QCOMPARE(m_fakeMonitors->localMonitorCount(), 0);
        QCOMPARE(m_fakeMonitors->globalMonitorCount(), 0);
        QVERIFY(m_fixture->workspace.activated.isEmpty()); // nothing to give the focus back to

        m_controller->toggle();
        QVERIFY(m_controller->isShown());
        QCOMPARE(state().query(), QString()); // a real show
        QCOMPARE(m_fakeMonitors->localMonitorCount(), 1);
    }

    void failedLaunchBringsThePanelBack()
    {
        start();
        const Location site = *Location::parse(QStringLiteral("https://unreachable.example"));
        // Makes the fake workspace fail to open this address, keyed by the same absolute string as
        // the location.
        m_fixture->workspace.openErrors.insert(site.absoluteString(), QStringLiteral("No browser"));
        // Opened on another screen and with a placement of its own, so that the show after the
        // failure can be seen to drop both.
        showSettled(external.name, QStringLiteral("Near pointer"));

        state().launch(site, QStringLiteral("Unreachable"), std::nullopt, false);
        QVERIFY(m_controller->isHiding());
        finishAnimation();
        QVERIFY(!panel().isVisible());
        QVERIFY(m_fixture->workspace.activated.isEmpty()); // the opened item keeps the front

        // The failure arrives through the real event loop, while the show that follows from it
        // waits for the test's scheduler. The two steps can therefore be checked apart.
        QTRY_VERIFY(state().message().has_value());
        QVERIFY(!panel().isVisible()); // on the next turn
        m_scheduler->advance(0ms);
        QVERIFY(m_controller->isShown());
        QCOMPARE(m_controller->placementOverride(), std::nullopt);
        finishAnimation();
        QCOMPARE(panel().frame(), (ScreenRect{12, 37, 386, 600})); // the setting, on the pointer's screen
    }

    void closeRequestHides()
    {
        start();
        showSettled();
        // close() returns false because the panel refuses the close and starts an ordinary hide
        // instead. The window stays usable, as the show further down proves.
        QVERIFY(!panel().close());
        QVERIFY(m_controller->isHiding());
        QCOMPARE(m_fixture->workspace.activated, QList<qint64>{editor.processIdentifier});
        finishAnimation();
        QVERIFY(!panel().isVisible());
        showSettled();
        QVERIFY(m_controller->isShown());
    }

    void theStoreHooks()
    {
        start();
        showSettled();
        // The argument tells whether an item was launched: with true the previous application is
        // left alone, with false it is brought back.
        state().dismiss(true); // after a launch: the launched item keeps the front
        QVERIFY(m_controller->isHiding());
        QVERIFY(m_fixture->workspace.activated.isEmpty());
        finishAnimation();

        showSettled();
        state().dismiss(false);
        QCOMPARE(m_fixture->workspace.activated, QList<qint64>{editor.processIdentifier});
        finishAnimation();

        state().showPreferences();
        QVERIFY(m_controller->isShown());
        QVERIFY(state().showingPreferences());
        QCOMPARE(panel().windowTitle(), QStringLiteral("Vantorel — Preferences"));
        m_scheduler->advance(0ms);
        QVERIFY(!field()->hasFocus()); // the show's focus request finds preferences shown

        const QUuid token = state().focusToken();
        state().returnToLauncher();
        QVERIFY(!state().showingPreferences());
        QCOMPARE(panel().windowTitle(), QStringLiteral("Vantorel"));
        m_scheduler->advance(0ms);
        QVERIFY(state().focusToken() != token);
        QCOMPARE(panel().focusWidget(), field());
    }

    void showPreferencesRefreshesTheLoginItem()
    {
        start();
        // Changed in the service only, so the store still has the old answer until
        // showPreferences() makes it look again.
        m_fixture->loginItems.currentStatus = LoginItemStatus::enabled;
        QVERIFY(!state().login().enabled());
        m_controller->showPreferences();
        QVERIFY(state().login().enabled());
        QVERIFY(state().showingPreferences());
        // A real show follows: preferences are left and the query cleared again.
        finishAnimation();
        hideSettled();
        showSettled();
        QVERIFY(!state().showingPreferences());
    }

    void transientWindowsKeepThePanelStill()
    {
        start();
        QFileDialog chooser;
        // Qt's own dialog is a real widget window on any platform, while a native one would depend
        // on the desktop.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.show();
        QVERIFY(m_controller->hasTransientUI());

        m_controller->toggle();
        QVERIFY(!panel().isVisible());
        m_controller->showPreferences();
        QVERIFY(!panel().isVisible());
        QVERIFY(!state().showingPreferences());

        // With the file dialog up, reopening must bring that dialog forward and leave the panel
        // hidden.
        m_controller->reopen();
        QVERIFY(!panel().isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &chooser);

        chooser.hide();
        QVERIFY(!m_controller->hasTransientUI());
        m_controller->reopen();
        QVERIFY(m_controller->isShown());
    }

    void reopenBringsAShownPanelForward()
    {
        start();
        showSettled();
        state().setQuery(QStringLiteral("kept"));
        // Gets past the time in which a trigger after a show is ignored. The kept query then shows
        // that reopen() did not perform a second full show.
        m_scheduler->advance(1s);
        m_controller->reopen();
        QVERIFY(m_controller->isShown());
        QVERIFY(!panel().isAnimating());
        QCOMPARE(state().query(), QStringLiteral("kept"));
    }

    void teardownRemovesTheMonitors()
    {
        start();
        showSettled();
        QCOMPARE(m_fakeMonitors->localMonitorCount(), 1);
        // Destroyed while still shown, so no hide has removed the monitors beforehand.
        m_controller.reset();
        QCOMPARE(m_fakeMonitors->localMonitorCount(), 0);
        QCOMPARE(m_fakeMonitors->globalMonitorCount(), 0);
        state().dismiss(false); // the hooks know the controller has gone
        state().showPreferences();
        LauncherNotifications::instance().postOpenLauncher();
        // Runs whatever is still queued. A task or notification that still reached the controller
        // would now use a destroyed object.
        m_scheduler->advance(1s);
    }

    // Placement and sizing

    void placement_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<std::optional<QString>>("screen");
        QTest::addColumn<std::optional<QString>>("override");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QSizeF>("stored");
        QTest::addColumn<ScreenRect>("expected");

        const std::optional<QString> none;
        // The margin is 12 points from the usable area: x is 0 + 12 and y is 25 + 12.
        QTest::newRow("bottom left") << "Bottom left" << none << none << QPointF(100, 500) << QSizeF(820, 600)
                                     << ScreenRect{12, 37, 820, 600};
        // 162.5 up from the bottom: the window system takes whole pixels.
        QTest::newRow("center, stored size rounded") << "Center" << none << none << QPointF(100, 500)
                                                     << QSizeF(825, 604.9) << ScreenRect{305, 162, 830, 600};
        // The left edge is 20 points left of the pointer, 100 - 20 = 80. The top would be 20 above
        // it, which gives y = 500 + 20 - 600 = -80; that is below the usable area, so y becomes 25
        // + 8 = 33.
        QTest::newRow("status item near the pointer")
            << "Center" << none << std::optional<QString>("Near pointer") << QPointF(100, 500)
            << QSizeF(820, 600) << ScreenRect{80, 33, 820, 600};
        // The external screen starts at 1440 and is 1920 wide, so its middle is at 2400 and half
        // the panel's width, 410, goes to the left: x = 1990.
        QTest::newRow("screen under the pointer")
            << "Bottom center" << none << none << QPointF(2000, 500) << QSizeF(820, 600)
            << ScreenRect{1440 + 960 - 410, 12, 820, 600};
        // The size is limited by the screen it goes to: 1440 is three quarters of the width of
        // 1920, and nine tenths of the usable height of 1055 is 949.5, taken down to 940.
        QTest::newRow("given screen")
            << "Bottom left" << std::optional<QString>(external.name) << none << QPointF(100, 500)
            << QSizeF(2000, 2000) << ScreenRect{1452, 12, 1440, 940};
        // A name that matches no screen falls back to the one under the pointer.
        QTest::newRow("given screen that is gone")
            << "Bottom left" << std::optional<QString>("projector") << none << QPointF(100, 500)
            << QSizeF(820, 600) << ScreenRect{12, 37, 820, 600};
    }
    void placement()
    {
        QFETCH(QString, setting);
        QFETCH(std::optional<QString>, screen);
        QFETCH(std::optional<QString>, override);
        QFETCH(QPointF, pointer);
        QFETCH(QSizeF, stored);
        QFETCH(ScreenRect, expected);
        start(true);
        preferences().setPlacement(*PanelPositions::fromRawValue(setting));
        preferences().setPanelWidth(stored.width());
        preferences().setPanelHeight(stored.height());
        m_screens->pointer = pointer;

        showSettled(screen, override);
        // In the centered row 825 × 604.9 becomes 830 × 600 in steps of ten. Then x = (1440 - 830)
        // / 2 = 305 and y = 25 + (875 - 600) / 2 = 162.5, which ends as 162.
        QCOMPARE(panel().frame(), expected);
        // Stored sizes are clamped at use, never rewritten.
        QCOMPARE(preferences().panelWidth(), stored.width());
    }

    void compactLayoutFixesTheWidth()
    {
        start();
        QVERIFY(state().compactLayout());
        // The stored width has no effect in the compact layout, but it is kept and used once the
        // layout becomes full.
        preferences().setPanelWidth(1000);
        showSettled();
        QCOMPARE(panel().frame(), (ScreenRect{12, 37, 386, 600}));
        // The smallest and largest widths are equal, which leaves only the height free to be
        // changed.
        QCOMPARE(panel().minimumSize(), QSize(386, 420));
        QCOMPARE(panel().maximumSize(), QSize(386, 780));

        // The first shortcut ends the compact layout: the panel widens from its left edge.
        state().addWebsite(QStringLiteral("https://example.com"), state().library().groups.first().id);
        QVERIFY(!state().compactLayout());
        QCOMPARE(panel().frame().width, 386.0); // once the change has been published
        m_scheduler->advance(0ms);
        QVERIFY(panel().isAnimating());
        finishAnimation();
        QCOMPARE(panel().frame(), (ScreenRect{12, 37, 1000, 600}));
        QCOMPARE(panel().minimumSize(), QSize(640, 420));
        // For the laptop screen three quarters of 1440 give 1080, and nine tenths of 875 are
        // 787.5, taken down to 780.
        QCOMPARE(panel().maximumSize(), QSize(1080, 780));
    }

    void layoutChangeKeepsTheLeftEdgeUnlessTheRightMarginForcesIt()
    {
        start();
        preferences().setPlacement(PanelPosition::center);
        showSettled();
        // The compact panel is centered at (1440 - 386) / 2 = 527.
        QCOMPARE(panel().frame(), (ScreenRect{527, 162, 386, 600})); // 162.5 in whole pixels
        preferences().setPanelWidth(1080);
        state().expandGroups(); // opened groups panel: full layout
        m_scheduler->advance(0ms);
        finishAnimation();
        // Keeping the left edge at 527 would put the right one at 1607, beyond the screen. The
        // panel therefore moves left until 8 points remain: 1440 - 1080 - 8 = 352.
        QCOMPARE(panel().frame(), (ScreenRect{1440 - 1080 - 8, 162, 1080, 600}));
    }

    // The layout changing while the panel still slides in (a message at start does that): the
    // new frame keeps the place the panel was going to, not the one it had reached.
    void aLayoutChangeDuringTheSlideInKeepsThePlacement()
    {
        start();
        preferences().setPanelWidth(1000);
        // The animation is deliberately left running, so the layout changes while the frame is
        // still above its place.
        m_controller->show(std::nullopt, std::nullopt);
        QVERIFY(panel().isAnimating());
        QVERIFY(panel().frame().y > 37); // on its way down
        state().expandGroups();
        m_scheduler->advance(0ms);
        finishAnimation();
        QCOMPARE(panel().frame(), (ScreenRect{12, 37, 1000, 600}));
    }

    void hiddenPanelOnlyTakesNewBounds()
    {
        start();
        state().expandGroups();
        m_scheduler->advance(0ms);
        QVERIFY(!panel().isVisible());
        // A hidden panel already takes the limits of the full layout, so the next show starts with
        // the right ones.
        QCOMPARE(panel().minimumSize(), QSize(640, 420));
        QCOMPARE(panel().maximumSize(), QSize(1080, 780));
        // Back to compact, and without any screen the bounds come from 1440 × 900.
        m_screens->setScreens({});
        state().collapseGroups();
        m_scheduler->advance(0ms);
        QCOMPARE(panel().minimumSize(), QSize(386, 420));
        // Nine tenths of the assumed height of 900 are 810, where the laptop's usable 875 gave
        // 780.
        QCOMPARE(panel().maximumSize(), QSize(386, 810));
    }

    void resizingMovesInStepsAndIsRemembered_data()
    {
        QTest::addColumn<bool>("fullLayout");
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<double>("storedWidth");
        QTest::addColumn<double>("storedHeight");
        // The width goes 820 + 33 = 853, rounded to 850, and the height 600 - 37 = 563, rounded to
        // 560.
        QTest::newRow("full layout") << true << QSize(850, 560) << 850.0 << 560.0;
        // The compact panel stays 386 wide, and that width must not replace the stored 820.
        QTest::newRow("compact layout: only the height") << false << QSize(386, 560) << 820.0 << 560.0;
    }
    void resizingMovesInStepsAndIsRemembered()
    {
        QFETCH(bool, fullLayout);
        QFETCH(QSize, resized);
        QFETCH(double, storedWidth);
        QFETCH(double, storedHeight);
        start(fullLayout);
        showSettled();
        QWindow* window = panel().windowHandle();
        // The values of the drag are taken from the size before it. From here on the name hides
        // the start() method called above.
        const QRect start = panel().geometry();

        // Drag the bottom-right corner 33 points right and 37 points up (the panel's Qt bottom).
        const QPoint corner(start.width() - 2, start.height() - 2);
        // Two points inside the lower right corner, where a press starts a resize instead of going
        // to the content.
        QTest::mousePress(window, Qt::LeftButton, {}, corner);
        QTest::mouseMove(window, corner + QPoint(33, -37));
        QCOMPARE(panel().size(), resized);
        QCOMPARE(preferences().panelHeight(), 600.0); // not before the end of the resize
        QTest::mouseRelease(window, Qt::LeftButton, {}, corner + QPoint(33, -37));

        QCOMPARE(preferences().panelWidth(), storedWidth);
        QCOMPARE(preferences().panelHeight(), storedHeight);
        // Checks the stored defaults too, so that the new height is known to survive the
        // preferences object.
        QCOMPARE(m_fixture->defaults.object(SettingKeys::panelHeight).toDouble(), storedHeight);
    }

    void resetSize_data()
    {
        QTest::addColumn<bool>("fullLayout");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<ScreenRect>("expected");
        QTest::newRow("full, bottom left") << true << "Bottom left" << ScreenRect{12, 37, 820, 600};
        QTest::newRow("compact keeps its width") << false << "Bottom left" << ScreenRect{12, 37, 386, 600};
        // The panel is put at (100, 100) with a height of 700, so its top is at 800. With the
        // default height of 600 the same top needs y = 200.
        QTest::newRow("near pointer keeps the top-left corner")
            << true << "Near pointer" << ScreenRect{100, 900 - 100 - 600, 820, 600};
    }
    void resetSize()
    {
        QFETCH(bool, fullLayout);
        QFETCH(QString, placement);
        QFETCH(ScreenRect, expected);
        start(fullLayout);
        preferences().setPanelWidth(1000);
        preferences().setPanelHeight(700);
        preferences().setPlacement(*PanelPositions::fromRawValue(placement));
        showSettled();
        // Moved away from where the placement put it. A fixed placement has to pull the panel back
        // to (12, 37), while "Near pointer" has no such place and keeps the corner.
        panel().setFrame({100, 900 - 100 - 700, fullLayout ? 1000.0 : 386.0, 700});

        LauncherNotifications::instance().postResetSize();
        QCOMPARE(preferences().panelWidth(), 820.0); // also in compact layout
        QCOMPARE(preferences().panelHeight(), 600.0);
        finishAnimation();
        QCOMPARE(panel().frame(), expected);
    }

    void resetSizeOnASmallScreen()
    {
        start(true);
        m_screens->setScreens({{QStringLiteral("small"), {0, 0, 1024, 768}, {0, 25, 1024, 743}}});
        LauncherNotifications::instance().postResetSize(); // hidden: the size is stored all the same
        // Three quarters of 1024 are 768, taken down to 760, which is less than the default of
        // 820. The default height of 600 still fits and is stored unchanged.
        QCOMPARE(preferences().panelWidth(), 760.0);
        QCOMPARE(preferences().panelHeight(), 600.0);

        m_screens->setScreens({});
        preferences().setPanelWidth(900);
        LauncherNotifications::instance().postResetSize(); // no screen at all: nothing
        // Without a screen there is nothing to limit the size by, so the 900 set just before must
        // remain.
        QCOMPARE(preferences().panelWidth(), 900.0);
    }

    void screenChangeReplacesAShownPanel()
    {
        start(true);
        showSettled(std::nullopt, QStringLiteral("Near pointer"));
        QCOMPARE(panel().frame(), (ScreenRect{80, 33, 820, 600}));

        m_screens->pointer = QPointF(2000, 700);
        // The same screens are set again; doing so is enough to announce a change, and the pointer
        // is on the other screen by now.
        m_screens->setScreens({laptop, external});
        QCOMPARE(panel().frame(), (ScreenRect{80, 33, 820, 600})); // on the next turn
        m_scheduler->advance(0ms);
        // The placement given to the show still holds, and no limit applies this time: x = 2000 -
        // 20 and y = 700 + 20 - 600 = 120.
        QCOMPARE(panel().frame(), (ScreenRect{1980, 120, 820, 600}));

        // The hide ends 28 points above the place it left, so the hidden panel rests at y = 148.
        hideSettled();
        m_screens->pointer = QPointF(100, 500);
        m_screens->setScreens({laptop, external});
        m_scheduler->advance(0ms);
        QCOMPARE(panel().frame(),
                 (ScreenRect{1980, 120 + 28, 820, 600})); // a hidden panel stays where it was
    }

    void theAppearanceSettingColoursThePanel()
    {
        start();
        const QColor desktop = QApplication::palette().color(QPalette::Window);
        m_scheduler->advance(0ms);
        QCOMPARE(panel().palette().color(QPalette::Window), desktop);

        preferences().setAppearance(AppAppearance::dark);
        QCOMPARE(panel().palette().color(QPalette::Window), desktop); // once the change is published
        m_scheduler->advance(0ms);
        // Lightness runs from 0 to 255. Only a wide range is required, so the exact shades may
        // change without breaking the test.
        QVERIFY(panel().palette().color(QPalette::Window).lightness() < 80);
        QVERIFY(panel().palette().color(QPalette::WindowText).lightness() > 170);

        preferences().setAppearance(AppAppearance::light);
        m_scheduler->advance(0ms);
        QVERIFY(panel().palette().color(QPalette::Window).lightness() > 200);
        QVERIFY(panel().palette().color(QPalette::WindowText).lightness() < 80);

        preferences().setAppearance(AppAppearance::system);
        m_scheduler->advance(0ms);
        // Going back to the system setting must restore the desktop's own color and not leave the
        // last one chosen.
        QCOMPARE(panel().palette().color(QPalette::Window), desktop);
    }

    // Keys

    void keysReachTheLauncherOrTheField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("nativeModifiers");
        // In this column and in the favorite one, -1 means that no such notification is expected.
        QTest::addColumn<int>("navigate");
        QTest::addColumn<bool>("reveal");
        QTest::addColumn<int>("favorite");

        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers command = Qt::ControlModifier;
        QTest::newRow("down") << int(Qt::Key_Down) << none << 0u << 125 << false << -1;
        QTest::newRow("shift-up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u << 126
                                  << false << -1;
        QTest::newRow("command-option-left")
            << int(Qt::Key_Left) << (command | Qt::AltModifier) << 0u << 123 << false << -1;
        QTest::newRow("command-option-right")
            << int(Qt::Key_Right) << (command | Qt::AltModifier) << 0u << 124 << false << -1;
        QTest::newRow("left moves the cursor") << int(Qt::Key_Left) << none << 0u << -1 << false << -1;
        QTest::newRow("command-right") << int(Qt::Key_Right) << command << 0u << -1 << false << -1;
        QTest::newRow("command-return") << int(Qt::Key_Return) << command << 0u << -1 << true << -1;
        QTest::newRow("return") << int(Qt::Key_Return) << none << 0u << -1 << false << -1;
        // The keys 1 to 9 open the favorites 0 to 8. The key 0 has none and is left to the field,
        // as the last row shows.
        QTest::newRow("command-1") << int(Qt::Key_1) << command << 0u << -1 << false << 0;
        QTest::newRow("command-9") << int(Qt::Key_9) << command << 0u << -1 << false << 8;
        QTest::newRow("command-shift-1")
            << int(Qt::Key_1) << (command | Qt::ShiftModifier) << 0u << -1 << false << -1;
        QTest::newRow("command-option-1")
            << int(Qt::Key_1) << (command | Qt::AltModifier) << 0u << -1 << false << -1;
        // Qt has no modifier flag for caps lock, so this state can be passed only through the
        // native modifiers. It stops the shortcut just as an additional Shift or Alt does.
        QTest::newRow("command-1 with caps lock") << int(Qt::Key_1) << command << 0x2u << -1 << false << -1;
        QTest::newRow("keypad command-1")
            << int(Qt::Key_1) << (command | Qt::KeypadModifier) << 0u << -1 << false << -1;
        QTest::newRow("command-0") << int(Qt::Key_0) << command << 0u << -1 << false << -1;
    }
    void keysReachTheLauncherOrTheField()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, nativeModifiers);
        QFETCH(int, navigate);
        QFETCH(bool, reveal);
        QFETCH(int, favorite);
        start();
        useRealMonitors();
        showSettled();
        LauncherNotifications& hub = LauncherNotifications::instance();
        QSignalSpy navigated(&hub, &LauncherNotifications::navigate);
        QSignalSpy revealed(&hub, &LauncherNotifications::reveal);
        QSignalSpy favorites(&hub, &LauncherNotifications::openFavorite);
        EventCounter reachedField(field(), QEvent::KeyPress);

        pressInPanel(key, modifiers, nativeModifiers);
        const bool routed = navigate >= 0 || reveal || favorite >= 0;
        // A key is either routed or delivered, never both: a routed one must not reach the field,
        // and any other has to reach it exactly once.
        QCOMPARE(reachedField.count, routed ? 0 : 1);
        QCOMPARE(navigated.size(), navigate >= 0 ? 1 : 0);
        if (navigate >= 0)
            QCOMPARE(navigated.at(0).at(0).value<quint16>(), quint16(navigate));
        QCOMPARE(revealed.size(), reveal ? 1 : 0);
        QCOMPARE(favorites.size(), favorite >= 0 ? 1 : 0);
        if (favorite >= 0)
            QCOMPARE(favorites.at(0).at(0).toInt(), favorite);
        QVERIFY(m_controller->isShown());
    }

    void escapeClearsThenHides()
    {
        start();
        useRealMonitors();
        showSettled();
        // Typed straight into the field, to show that the query follows the text before Escape
        // clears both.
        QTest::keyClicks(field(), QStringLiteral("term"));
        QCOMPARE(state().query(), QStringLiteral("term"));

        pressInPanel(Qt::Key_Escape);
        QCOMPARE(state().query(), QString());
        QCOMPARE(field()->text(), QString());
        QVERIFY(m_controller->isShown());

        // The query is empty now, so the same key hides the panel and brings the previous
        // application back.
        pressInPanel(Qt::Key_Escape);
        QVERIFY(m_controller->isHiding());
        QCOMPARE(m_fixture->workspace.activated, QList<qint64>{editor.processIdentifier});
    }

    void escapeLeavesPreferences()
    {
        start();
        useRealMonitors();
        showSettled();
        m_controller->showPreferences();
        // With text in the query, Escape would normally clear it. It has to survive here, because
        // leaving preferences comes first.
        state().setQuery(QStringLiteral("kept"));
        LauncherNotifications& hub = LauncherNotifications::instance();
        QSignalSpy navigated(&hub, &LauncherNotifications::navigate);
        pressInPanel(Qt::Key_Down); // any other key passes while preferences are shown
        QCOMPARE(navigated.size(), 0);

        const QUuid token = state().focusToken();
        pressInPanel(Qt::Key_Escape);
        QVERIFY(!state().showingPreferences());
        QCOMPARE(panel().windowTitle(), QStringLiteral("Vantorel"));
        QCOMPARE(state().query(), QStringLiteral("kept"));
        QVERIFY(m_controller->isShown());
        m_scheduler->advance(0ms);
        QVERIFY(state().focusToken() != token);
        QCOMPARE(panel().focusWidget(), field());
    }

    void theRecorderGetsEveryKey()
    {
        start();
        useRealMonitors();
        showSettled();
        // The recorder needs the focus as well, since a key that is not routed goes to the focused
        // widget.
        m_content.recorder->setFocus();
        m_content.recorder->beginRecording();
        QVERIFY(m_content.recorder->isRecording());
        QSignalSpy navigated(&LauncherNotifications::instance(), &LauncherNotifications::navigate);
        // Tells a key that was really delivered from one that was merely not routed.
        EventCounter reachedRecorder(m_content.recorder, QEvent::KeyPress);

        pressInPanel(Qt::Key_Down);
        QCOMPARE(navigated.size(), 0);
        QCOMPARE(reachedRecorder.count, 1);
        pressInPanel(Qt::Key_Escape); // gives up recording instead of hiding the panel
        QCOMPARE(reachedRecorder.count, 2);
        QVERIFY(!m_content.recorder->isRecording());
        QVERIFY(m_controller->isShown());

        pressInPanel(Qt::Key_Down); // no longer recording: routed again
        QCOMPARE(navigated.size(), 1);
    }

    void anInputMethodKeepsItsKeys()
    {
        start();
        useRealMonitors();
        showSettled();
        state().setQuery(QStringLiteral("ka"));
        // Text that is not yet committed means a composition is open. While it is, Escape belongs
        // to the input method and must not clear the query.
        QInputMethodEvent composing(QStringLiteral("な"), {});
        QCoreApplication::sendEvent(field(), &composing);
        EventCounter reachedField(field(), QEvent::KeyPress);

        pressInPanel(Qt::Key_Escape);
        QCOMPARE(reachedField.count, 1);
        QCOMPARE(state().query(), QStringLiteral("ka"));
        QVERIFY(m_controller->isShown());

        // An event without uncommitted text ends the composition, and the empty commit string adds
        // nothing to the field.
        QInputMethodEvent committed;
        committed.setCommitString(QString());
        QCoreApplication::sendEvent(field(), &committed);
        pressInPanel(Qt::Key_Escape);
        // Still 1: the second Escape was routed and cleared the query without reaching the field.
        QCOMPARE(reachedField.count, 1);
        QCOMPARE(state().query(), QString());
    }

    void keysInAnotherWindowAreNotRouted()
    {
        start();
        useRealMonitors();
        showSettled();
        QWidget other;
        auto* otherField = new QLineEdit(&other);
        other.show();
        otherField->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QSignalSpy navigated(&LauncherNotifications::instance(), &LauncherNotifications::navigate);
        EventCounter reachedOther(otherField, QEvent::KeyPress);

        // Both keys would be acted on in the panel. In another window of this application they
        // must reach that window's field and leave the panel alone.
        sendKey(other.windowHandle(), Qt::Key_Down);
        sendKey(other.windowHandle(), Qt::Key_Escape);
        QCOMPARE(reachedOther.count, 2);
        QCOMPARE(navigated.size(), 0);
        QVERIFY(m_controller->isShown());
    }

    void nothingIsRoutedWhileAModalWindowOrAMenuIsUp()
    {
        start();
        useRealMonitors();
        showSettled();
        QSignalSpy navigated(&LauncherNotifications::instance(), &LauncherNotifications::navigate);

        QDialog modal;
        modal.setModal(true);
        modal.show();
        QVERIFY(m_controller->hasTransientUI());
        pressInPanel(Qt::Key_Escape);
        pressInPanel(Qt::Key_Down);
        QVERIFY(m_controller->isShown());
        QCOMPARE(navigated.size(), 0);
        modal.hide();

        QMenu menu;
        menu.addAction(QStringLiteral("Item"));
        // popup() returns at once, where exec() would hold the test until the menu closes.
        menu.popup(QPoint(100, 100));
        QVERIFY(m_controller->isMenuTracking());
        pressInPanel(Qt::Key_Down);
        QCOMPARE(navigated.size(), 0);
        menu.hide();
        QVERIFY(!m_controller->isMenuTracking());
        // The same key is routed again once the menu is gone, which shows that the menu alone had
        // stopped it.
        pressInPanel(Qt::Key_Down);
        QCOMPARE(navigated.size(), 1);
    }

    void monitorsLiveOnlyWhileShown()
    {
        start();
        useRealMonitors();
        QSignalSpy navigated(&LauncherNotifications::instance(), &LauncherNotifications::navigate);
        // Tried before the first show and again after a hide, as the monitors must be missing in
        // both states.
        pressInPanel(Qt::Key_Down);
        QCOMPARE(navigated.size(), 0);
        showSettled();
        hideSettled();
        pressInPanel(Qt::Key_Down);
        QCOMPARE(navigated.size(), 0);
    }

    // Dismissal

    void outsideClicksHideWithoutRestoring_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("hides");
        QTest::newRow("outside") << QPointF(1000, 800) << false << true;
        // The panel covers x from 12 up to but not including 12 + 386 = 398, so a click at 398 is
        // already outside.
        QTest::newRow("right edge is outside") << QPointF(12 + 386, 100) << false << true;
        QTest::newRow("over the panel") << QPointF(100, 100) << false << false;
        QTest::newRow("while a modal window is up") << QPointF(1000, 800) << true << false;
    }
    void outsideClicksHideWithoutRestoring()
    {
        QFETCH(QPointF, pointer);
        QFETCH(bool, modal);
        QFETCH(bool, hides);
        start();
        showSettled();
        QDialog dialog;
        if (modal) {
            dialog.setModal(true);
            dialog.show();
        }
        m_screens->pointer = pointer;
        // The click lands outside this application, so it carries no position in the panel. The
        // pointer set just before decides what it means.
        m_fakeMonitors->releaseMouseElsewhere();
        QVERIFY(m_controller->isShown()); // the check runs as a task of its own
        m_scheduler->advance(0ms);
        QCOMPARE(m_controller->isHiding(), hides);
        // The user clicked on something else, so bringing the previous application back would take
        // the focus from it.
        QVERIFY(m_fixture->workspace.activated.isEmpty());
    }

    void resigningActive_data()
    {
        QTest::addColumn<int>("sinceShow");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<bool>("activeAgain");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("hides");

        const QPointF outside(1000, 800);
        const Qt::MouseButtons none;
        QTest::newRow("another application took the focus")
            << 1000 << outside << none << false << false << true;
        // The check comes 150 ms after the loss of focus: 350 + 150 = 500 ms after the show, which
        // is still too early to hide. One millisecond more, in the next row, hides the panel.
        QTest::newRow("checked 0.5 s after the show") << 350 << outside << none << false << false << false;
        QTest::newRow("checked just after 0.5 s") << 351 << outside << none << false << false << true;
        QTest::newRow("pointer over the panel")
            << 1000 << QPointF(100, 100) << none << false << false << false;
        QTest::newRow("button held") << 1000 << outside << Qt::MouseButtons(Qt::LeftButton) << false << false
                                     << false;
        QTest::newRow("active again") << 1000 << outside << none << true << false << false;
        QTest::newRow("a menu is open") << 1000 << outside << none << false << true << false;
    }
    void resigningActive()
    {
        QFETCH(int, sinceShow);
        QFETCH(QPointF, pointer);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(bool, activeAgain);
        QFETCH(bool, menu);
        QFETCH(bool, hides);
        start();
        showSettled();
        m_scheduler->advance(std::chrono::milliseconds(sinceShow));
        m_screens->pointer = pointer;
        m_screens->buttons = buttons;
        if (menu)
            m_controller->menuTrackingBegan();

        m_controller->applicationResignedActive();
        // Set only after the loss was reported, because what counts is whether the application is
        // active when the check runs.
        m_applicationActive = activeAgain;
        // Nothing may happen up to 149 ms. The single millisecond added below brings the check.
        m_scheduler->advance(149ms);
        QVERIFY(m_controller->isShown());
        m_scheduler->advance(1ms);
        QCOMPARE(m_controller->isHiding(), hides);
        QVERIFY(m_fixture->workspace.activated.isEmpty());
    }

    void pointerRefreshAwaitsTheButtons_data()
    {
        // Counted in checks 50 ms apart. Released after the third, the buttons are found free by
        // the fourth, which is why that row expects 4.
        QTest::addColumn<int>("releasedAfterChecks"); // -1: never released
        QTest::addColumn<int>("checks");
        QTest::newRow("no button held") << 0 << 1;
        QTest::newRow("released after three checks") << 3 << 4;
        // The wait is bounded: after 40 checks with the button held the 41st refreshes all the
        // same, about two seconds in.
        QTest::newRow("held throughout") << -1 << 41;
    }
    void pointerRefreshAwaitsTheButtons()
    {
        QFETCH(int, releasedAfterChecks);
        QFETCH(int, checks);
        start();
        showSettled();
        EventCounter moves(panel().windowHandle(), QEvent::MouseMove);
        m_screens->buttons = releasedAfterChecks == 0 ? Qt::NoButton : Qt::LeftButton;
        m_screens->pointer = QPointF(100, 100);

        m_controller->menuTrackingBegan();
        m_controller->menuTrackingEnded();
        int done = 0;
        // The limit of 60 lies above the 41 expected, so a refresh that never comes fails the
        // comparison instead of looping forever.
        while (moves.count == 0 && done < 60) {
            m_scheduler->advance(50ms);
            ++done;
            if (done == releasedAfterChecks)
                m_screens->buttons = Qt::NoButton;
            // Delivers posted events at once, without running the real event loop.
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(done, checks);
        QCOMPARE(moves.count, 1);
        // A second move has to follow exactly 120 ms after the first, so 119 ms must not be
        // enough.
        m_scheduler->advance(119ms);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(moves.count, 1);
        m_scheduler->advance(1ms);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(moves.count, 2);
        QVERIFY(panel().hasMouseTracking());
    }

    // While a menu is open its grab keeps the pointer's crossings away; when it closes, a
    // widget the pointer left meanwhile is told so, and the one under the pointer keeps its hover.
    void closingAMenuEndsTheHoverThePointerLeft()
    {
        start();
        showSettled();
        QWidget* left = m_content.view;
        QWidget* under = m_content.recorder;
        for (QWidget* widget : {m_content.root, left, under})
            widget->setAttribute(Qt::WA_UnderMouse); // as the pointer's last crossings left them
        // Qt sends HoverLeave only to widgets with this attribute, so without it the second
        // counter could stay at 0.
        left->setAttribute(Qt::WA_Hover);            // styled by hover, as buttons are
        EventCounter leaves(left, QEvent::Leave);
        EventCounter hoverLeaves(left, QEvent::HoverLeave);
        EventCounter stays(under, QEvent::Leave);
        const QPoint overRecorder = under->mapToGlobal(under->rect().center());
        // Qt's global coordinates grow downwards and the screens' upwards, so the point has to be
        // converted before the fake can report it.
        m_screens->pointer = m_screens->pointFromQt(overRecorder);
        m_screens->buttons = Qt::NoButton;

        m_controller->menuTrackingBegan();
        m_controller->menuTrackingEnded();
        m_scheduler->advance(50ms);
        QCoreApplication::sendPostedEvents();

        QCOMPARE(leaves.count, 1);
        QCOMPARE(hoverLeaves.count, 1);
        QVERIFY(!left->underMouse());
        QCOMPARE(stays.count, 0);
        QVERIFY(under->underMouse());
        QVERIFY(m_content.root->underMouse()); // it holds the pointer still
    }

    void pointerRefreshStopsWhenThePanelIsHidden()
    {
        start();
        showSettled();
        EventCounter moves(panel().windowHandle(), QEvent::MouseMove);
        m_controller->menuTrackingEnded();
        // Hidden before the first check, due after 50 ms, has run. The second that follows covers
        // many checks, and none may send a move to the hidden panel.
        hideSettled();
        m_scheduler->advance(1s);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(moves.count, 0);
    }
};

VANTOREL_TEST_MAIN(TestLauncherPanelController)

#include "tst_LauncherPanelController.moc"
