// The start-up sequence, the status item, the hot key, the extra folders and quitting, over a
// real state store and panel controller with fakes of every platform facility.
#include "AppDelegate.h"

#include "Core/LibraryDisk.h"
#include "Platform/LauncherPanel.h"
#include "Platform/Linux/LinuxEventMonitors.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Services/LauncherPanelController.h"
#include "Services/LegacyImport.h"
#include "Services/Preferences.h"
#include "Views/LauncherView.h"
#include "Views/SearchHeader.h"

#include "support/AppStateFixture.h"
#include "support/FakeEventMonitors.h"
#include "support/FakeInstanceChannel.h"
#include "support/FakeLaunchContext.h"
#include "support/FakeScreens.h"
#include "support/FakeStatusBar.h"
#include "support/ManualScheduler.h"
#include "support/ScreenRectTesting.h"
#include "support/TestMain.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>

using namespace std::chrono_literals;

namespace {
// The screens lie side by side: laptop covers x from 0 to 1440, external from 1440 to 3360. The
// second rectangle of each is 25 less in height than the first, taken off at opposite edges.
const ScreenInfo laptop{QStringLiteral("laptop"), {0, 0, 1440, 900}, {0, 25, 1440, 875}};
const ScreenInfo external{QStringLiteral("external"), {1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}};
} // namespace

// Each test gets a fresh fixture and scheduler, sets up the fakes, and then calls launch(), which
// builds and starts the delegate. Scheduled time moves when a test advances m_scheduler, so delays
// are checked to the millisecond. The delegate works with the other members, which have to outlive
// it.
class TestAppDelegate : public QObject {
    Q_OBJECT

    std::unique_ptr<AppStateFixture> m_fixture;
    // These fakes last for the whole run, unlike what the three pointers hold; init() puts back
    // the fields the tests change.
    FakeInstanceChannel m_channel;
    FakeStatusBar m_statusBar;
    FakeLaunchContext m_launchContext;
    FakeScreens m_screens;
    FakeEventMonitors m_monitors;
    std::unique_ptr<ManualScheduler> m_scheduler;
    std::unique_ptr<AppDelegate> m_delegate;

    // Builds a delegate without starting it. The fixture supplies the rest of the environment;
    // null for the monitors selects the fake.
    AppDelegate& make(EventMonitors* monitors = nullptr)
    {
        AppEnvironment environment = m_fixture->environment();
        environment.instanceChannel = &m_channel;
        environment.statusBar = &m_statusBar;
        environment.launchContext = &m_launchContext;
        environment.screens = &m_screens;
        environment.monitors = monitors ? monitors : &m_monitors;
        environment.scheduler = m_scheduler.get();
        m_delegate = std::make_unique<AppDelegate>(environment);
        return *m_delegate;
    }
    bool launch(EventMonitors* monitors = nullptr)
    {
        const bool running = make(monitors).applicationDidFinishLaunching();
        AppStateFixture::settle();
        return running;
    }
    LauncherPanelController& launcher() { return *m_delegate->launcher(); }
    LauncherPanel& panel() { return launcher().panel(); }
    // Jumping to the full duration completes the animation at once, with no real waiting; an idle
    // one is left alone.
    void finishAnimation()
    {
        QVariantAnimation& animation = panel().animation();
        if (animation.state() == QAbstractAnimation::Running)
            animation.setCurrentTime(animation.duration());
    }
    void hidePanel()
    {
        // A second is longer than the 251 ms after which a toggle is obeyed again, and shorter
        // than the 1.2 seconds until the login default.
        m_scheduler->advance(1s);
        launcher().hide(false);
        finishAnimation();
        QVERIFY(!panel().isVisible());
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<AppStateFixture>();
        QVERIFY(m_fixture->isValid());
        m_scheduler = std::make_unique<ManualScheduler>();
        m_channel.outcome = InstanceChannel::Claim::first;
        m_channel.claims = 0;
        m_statusBar.available = true;
        m_statusBar.screen = external.name;
        m_statusBar.installCalls = 0;
        m_launchContext.loginItemLaunch = false;
        m_screens.setScreens({laptop, external});
        // On the external screen, whose x starts at 1440; the frames expected below follow from
        // this point.
        m_screens.pointer = QPointF(2000, 700);
    }
    void cleanup()
    {
        // The delegate goes first, since its environment was given the scheduler's plain pointer
        // and the fixture's services.
        m_delegate.reset();
        m_scheduler.reset();
        m_fixture.reset();
    }

    // When the claim finds another copy, launching returns false and leaves no state, launcher,
    // status item or hot key behind.
    void aSecondCopyBuildsNothing()
    {
        m_channel.outcome = InstanceChannel::Claim::another;
        QVERIFY(!launch());
        QCOMPARE(m_channel.claims, 1);
        QVERIFY(!m_delegate->state());
        QVERIFY(!m_delegate->launcher());
        QCOMPARE(m_statusBar.installCalls, 0);
        QVERIFY(m_fixture->hotKeys.requests.isEmpty());
        QVERIFY(!m_fixture->defaults.object(LegacyImport::doneKey).isValid()); // not even the import ran
        // A request to show must have no effect here, and 2 seconds go past the 1.2 at which a
        // running copy registers its login item.
        m_channel.requestShow();
        m_scheduler->advance(2s);
        QVERIFY(m_fixture->loginItems.calls.isEmpty());
    }

    void startupBuildsEverythingAndShowsThePanel()
    {
        QVERIFY(launch());
        QVERIFY(m_fixture->defaults.object(LegacyImport::doneKey).toBool());
        QVERIFY(m_delegate->state());
        QVERIFY(launcher().isShown());
        QCOMPARE(launcher().placementOverride(), std::nullopt);
        QCOMPARE(m_fixture->activation.requests, QList<ActivationPolicy>{ActivationPolicy::regular});
        QCOMPARE(m_statusBar.installCalls, 1);
        QCOMPARE(m_statusBar.dropTarget(), m_delegate->dropTarget());
        QCOMPARE(m_fixture->hotKeys.requests.size(), 1);
        QCOMPARE(m_fixture->hotKeys.requests.first().code, 49u);
        QCOMPARE(m_fixture->hotKeys.requests.first().modifiers, 0x1800u);
        QVERIFY(qobject_cast<LauncherView*>(panel().content()));

        // The first-run login default comes 1.2 seconds later.
        m_scheduler->advance(1199ms);
        // 1199 + 1 = 1200 ms: nothing a millisecond early, then one registration on time.
        QVERIFY(m_fixture->loginItems.calls.isEmpty());
        m_scheduler->advance(1ms);
        QCOMPARE(m_fixture->loginItems.calls, QStringList{QStringLiteral("register")});
    }

    // Just the first show is held back: the status item, the hot key and the first-run
    // registration work as in an ordinary start.
    void aLoginLaunchKeepsThePanelHidden()
    {
        m_launchContext.loginItemLaunch = true;
        QVERIFY(launch());
        QVERIFY(!panel().isVisible());
        QCOMPARE(m_statusBar.installCalls, 1);
        QVERIFY(m_fixture->hotKeys.press(49, 0x1800));
        QVERIFY(launcher().isShown());
        m_scheduler->advance(1200ms);
        QCOMPARE(m_fixture->loginItems.calls, QStringList{QStringLiteral("register")});
    }

    void withoutADockIconTheApplicationIsAnAccessory()
    {
        m_fixture->defaults.set(SettingKeys::showDock, false);
        QVERIFY(launch());
        QCOMPARE(m_fixture->activation.requests, QList<ActivationPolicy>{ActivationPolicy::accessory});
    }

    void aCombinationTheDesktopChoseIsStored()
    {
        QVERIFY(launch());
        QCOMPARE(m_fixture->hotKeys.held.size(), 1);
        const HotKeyRegistrar::HotKeyRef held = m_fixture->hotKeys.held.firstKey();
        emit m_fixture->hotKeys.hotKeyRebound(held, 40, 0x900); // Ctrl+Alt+K
        QCOMPARE(m_delegate->state()->preferences().keyCode(), 40u);
        QCOMPARE(m_delegate->state()->preferences().modifiers(), 0x900u);
        QCOMPARE(m_fixture->defaults.object(SettingKeys::keyCode).toLongLong(), 40);
        // A rebinding of a registration we no longer hold changes nothing.
        emit m_fixture->hotKeys.hotKeyRebound(held + 100, 0, 0x100);
        // The foreign signal carried key code 0, a real key, so accepting it would turn 40 into 0.
        QCOMPARE(m_delegate->state()->preferences().keyCode(), 40u);
    }

    void theStoredHotKeyToggles()
    {
        // Key code 0 is a valid key and must not be taken for a missing setting.
        m_fixture->defaults.set(SettingKeys::keyCode, 0); // A
        m_fixture->defaults.set(SettingKeys::modifiers, 0x100 | 0x800);
        QVERIFY(launch());
        QCOMPARE(m_fixture->hotKeys.requests.first().code, 0u);
        // The press reaches a registration, hence true, yet no scheduler time has passed since the
        // panel was shown, so it stays.
        QVERIFY(m_fixture->hotKeys.press(0, 0x900)); // right after the show: ignored
        QVERIFY(launcher().isShown());
        m_scheduler->advance(251ms);
        QVERIFY(m_fixture->hotKeys.press(0, 0x900));
        QVERIFY(launcher().isHiding());
        finishAnimation();
        // No time is advanced after the hide: the pause applies after a show, and a hidden panel
        // opens at once.
        QVERIFY(m_fixture->hotKeys.press(0, 0x900));
        QVERIFY(launcher().isShown());
        QCOMPARE(launcher().placementOverride(), std::nullopt);
    }

    void anotherCopyAsksForThePanel()
    {
        QVERIFY(launch());
        // Shown near the pointer first, so that a leftover placement would be noticed below.
        launcher().show(external.name, AppDelegate::nearPointer);
        hidePanel();
        m_channel.requestShow();
        QVERIFY(launcher().isShown());
        QCOMPARE(launcher().placementOverride(), std::nullopt); // the configured placement
        finishAnimation();
        // The external screen starts at x = 1440, and 1440 + 12 = 1452; y = 12 is the same margin
        // from the bottom, with y growing upwards.
        QCOMPARE(panel().frame(), (ScreenRect{1452, 12, 386, 600})); // "Bottom left" where the pointer is
    }

    void theStatusItem()
    {
        QVERIFY(launch());
        hidePanel();
        emit m_statusBar.toggleRequested();
        QVERIFY(launcher().isShown());
        QCOMPARE(launcher().placementOverride(), std::optional<QString>(QStringLiteral("Near pointer")));
        finishAnimation();
        // Left edge 2000 − 20 = 1980; top edge 120 + 600 = 720, which is 700 + 20. The panel's
        // upper left corner lies 20 out from the pointer both ways.
        QCOMPARE(panel().frame(), (ScreenRect{1980, 120, 386, 600}));
        m_scheduler->advance(251ms);
        emit m_statusBar.toggleRequested();
        QVERIFY(launcher().isHiding());
        finishAnimation();

        emit m_statusBar.openRequested();
        QVERIFY(launcher().isShown());
        QCOMPARE(launcher().placementOverride(), std::optional<QString>(QStringLiteral("Near pointer")));

        emit m_statusBar.preferencesRequested();
        QVERIFY(m_delegate->state()->showingPreferences());
    }

    // At login the tray host often starts after the launcher: the item is put up anyway and
    // docks when a tray comes.
    void withoutATrayYetTheStatusItemIsPutUp()
    {
        m_statusBar.available = false;
        QVERIFY(launch());
        QCOMPARE(m_statusBar.installCalls, 1);
        QCOMPARE(m_statusBar.dropTarget(), m_delegate->dropTarget());
        // Two null pointers would pass the comparison above as well, so the target is checked by
        // itself.
        QVERIFY(m_delegate->dropTarget());
        m_scheduler->advance(251ms);
        // The start showed the panel although there is no tray, so this toggle hides it.
        emit m_statusBar.toggleRequested();
        QVERIFY(launcher().isHiding());
    }

    void draggingOntoTheStatusItem()
    {
        QVERIFY(launch());
        StatusDropView& target = *m_delegate->dropTarget();
        // Over a visible panel nothing happens.
        target.dragEntered();
        // The full delay passes; had the drag opened the panel, the placement would now be "Near
        // pointer".
        m_scheduler->advance(350ms);
        QCOMPARE(launcher().placementOverride(), std::nullopt);

        hidePanel();
        target.dragEntered();
        // 349 + 1 = 350 ms: a drag has to rest on the item that long before the panel opens.
        m_scheduler->advance(349ms);
        QVERIFY(!panel().isVisible());
        m_scheduler->advance(1ms);
        QVERIFY(launcher().isShown());
        QCOMPARE(launcher().placementOverride(), std::optional<QString>(QStringLiteral("Near pointer")));

        hidePanel();
        QVERIFY(!target.drop()); // the drop is refused, and opens the panel at once
        QVERIFY(launcher().isShown());
    }

    void extraFoldersReconfigureTheCatalogOncePerChange()
    {
        QVERIFY(m_fixture->makeApp(QStringLiteral("Editor")));
        const QString extra = m_fixture->path(QStringLiteral("Extra"));
        QVERIFY(QDir().mkpath(extra));
        // In the settings before launch(), so the first set of roots already includes it: three
        // standard folders and this one make 4.
        m_fixture->defaults.set(SettingKeys::locations, QVariantList{extra});
        QVERIFY(launch());
        AppCatalog& catalog = m_delegate->state()->catalog();
        QCOMPARE(catalog.roots().size(), 4);
        const int streams = m_fixture->streams.made;

        const QString other = m_fixture->path(QStringLiteral("Other"));
        QVERIFY(QDir().mkpath(other));
        m_delegate->state()->preferences().setLocations({extra, other});
        // One change makes one stream, with two extra folders here and with none below.
        QCOMPARE(m_fixture->streams.made, streams + 1);
        QCOMPARE(catalog.roots().size(), 5);
        QCOMPARE(catalog.roots().last(), Location::file(other));
        m_delegate->state()->preferences().setLocations({});
        QCOMPARE(m_fixture->streams.made, streams + 2);
        QCOMPARE(catalog.roots().size(), 3);
    }

    void quittingWaitsForPendingWrites()
    {
        QVERIFY(launch());
        // Large enough that writing it takes a while.
        QList<PinGroup> groups;
        // 30 groups of 1000 pins, each with 150 characters of padding, come to 4.5 million
        // characters of padding alone.
        const QString padding(150, QLatin1Char('x'));
        for (int g = 0; g < 30; ++g) {
            QList<Pin> pins;
            for (int p = 0; p < 1000; ++p) {
                pins.append(AppStateFixture::websitePin(
                    QStringLiteral("Site %1 %2").arg(g).arg(p),
                    QStringLiteral("https://site%1-%2.example/%3").arg(g).arg(p).arg(padding)));
            }
            groups.append(AppStateFixture::group(QStringLiteral("Group %1").arg(g), pins));
        }
        AppState& state = *m_delegate->state();
        state.setLibrary(AppStateFixture::library(groups));
        state.save();

        // Called directly, and the file is read right after with no settle() between: the call
        // must return only once the save is on disk.
        m_delegate->applicationWillTerminate();
        QCOMPARE(m_fixture->readLibrary().groups.size(), 30);
        QCOMPARE(m_fixture->readLibrary().groups, state.library().groups);
    }

    void thePreferencesCommand()
    {
        QVERIFY(launch());
        QAction* command = m_delegate->preferencesAction();
        QVERIFY(command);
        QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
        QCOMPARE(command->text(), QStringLiteral("Preferences…"));
        // Qt gives a window's shortcuts their keys only while that window is active.
        QVERIFY(QTest::qWaitForWindowActive(&panel()));
        // Sent to the window rather than to a widget, so the key passes through the shortcut
        // lookup like a real one.
        QTest::keyClick(panel().windowHandle(), Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(m_delegate->state()->showingPreferences());
    }

    void theEditingCommandsReachTheSearchField()
    {
        LinuxEventMonitors monitors;
        QVERIFY(launch(&monitors));
        QVERIFY(QTest::qWaitForWindowActive(&panel()));
        m_scheduler->advance(0ms);
        auto* view = qobject_cast<LauncherView*>(panel().content());
        QVERIFY(view);
        QCOMPARE(QApplication::focusWidget(), view->searchHeader()->field());

        QWindow* window = panel().windowHandle();
        for (const char letter : {'h', 'e', 'l', 'l', 'o'})
            QTest::keyClick(window, letter);
        QCOMPARE(m_delegate->state()->query(), QStringLiteral("hello"));
        // Ctrl+X after selecting everything has to do both halves: empty the query and fill the
        // clipboard.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m_delegate->state()->query(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        // Two pastes are two steps of undo: Ctrl+Z below takes back one and leaves "hello", and
        // Ctrl+Shift+Z restores it.
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_delegate->state()->query(), QStringLiteral("hellohello"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_delegate->state()->query(), QStringLiteral("hello"));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_delegate->state()->query(), QStringLiteral("hellohello"));
        // The clipboard still holds "hello" from the cut, so "hellohello" there proves that this
        // copy ran.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hellohello"));
    }
};

VANTOREL_TEST_MAIN(TestAppDelegate)

#include "tst_AppDelegate.moc"
