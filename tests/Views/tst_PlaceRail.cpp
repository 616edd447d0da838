/*
 * Drives the launcher's quick rail against fakes for the user's places, the workspace, the alerts
 * and the power channel, and checks what those fakes recorded. init() gives each test a fixture of
 * its own. A test prepares the fakes it needs, calls open(), and then reaches the rail through the
 * fixture's view. Pointer events are sent straight to the buttons, and menu entries run through
 * their action without a menu being shown.
 */
#include "Views/PlaceRail.h"

#include "Services/PowerService.h"
#include "Views/BrowsingFixture.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherCard.h"
#include "Views/RailBubble.h"
#include "support/TestMain.h"

#include <QDir>
#include <QEnterEvent>

namespace {

// Writes a separator as "-", so one list comparison checks the entries, their order and where the
// separators fall.
QStringList titles(const QList<PopupMenuItem>& items)
{
    QStringList list;
    for (const PopupMenuItem& item : items)
        list.append(item.isSeparator ? QStringLiteral("-") : item.title);
    return list;
}

// Points into the list it is given, so the result lasts only as long as that list. With a
// temporary such as rail().powerMenu() it must be used within the same statement. A title that is
// not in the list gives null, which the callers do not test for, so titles have to match to the
// letter, ellipsis included.
const PopupMenuItem* itemTitled(const QList<PopupMenuItem>& items, const QString& title)
{
    for (const PopupMenuItem& item : items) {
        if (item.title == title)
            return &item;
    }
    return nullptr;
}

// Delivers the event at once and without moving the real pointer, so a test decides for itself in
// which order enter and leave arrive.
void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(5, 5), widget->mapTo(widget->window(), QPointF(5, 5)),
                      widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &event);
}

// A leave event carries no position, so a plain QEvent is enough.
void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestPlaceRail : public QObject {
    Q_OBJECT

    std::unique_ptr<BrowsingFixture> m_fixture;
    BrowsingFixture& fixture() { return *m_fixture; }
    // Both the view and its rail are dereferenced here, and the tests ask for them only after
    // open().
    PlaceRail& rail() { return *fixture().view->quickRail(); }
    LauncherButton& button(RailPlaces::Place place) { return *rail().button(place); }
    // The keepFront value of each call to the dismiss callback, in order. The test object outlives
    // a single test, so init() empties the list.
    QList<bool> dismissals;

private slots:
    void init()
    {
        m_fixture = std::make_unique<BrowsingFixture>();
        QVERIFY(fixture().store.isValid());
        dismissals.clear();
    }
    // Takes the fixture down right after its test, so two of them do not exist at the same time.
    void cleanup() { m_fixture.reset(); }

    void placesWithoutATargetAreDisabled()
    {
        FakeUserPlaces& places = fixture().store.places;
        // mkpath() creates the parents as well, so this one call also makes the home folder exist.
        QVERIFY(QDir().mkpath(places.home + QStringLiteral("/Documents")));
        places.documents = places.home + QStringLiteral("/Documents");
        places.downloads = places.home + QStringLiteral("/Downloads"); // named, but not there
        QVERIFY(fixture().makeApp(QStringLiteral("Editor")));
        fixture().open();
        QVERIFY(button(RailPlaces::Place::home).isEnabled());
        QVERIFY(button(RailPlaces::Place::documents).isEnabled());
        QVERIFY(!button(RailPlaces::Place::downloads).isEnabled());
        QVERIFY(button(RailPlaces::Place::applications).isEnabled()); // the first folder scanned
        // The trash is on only once trashScheme is set, as further down, and the single
        // application made here is not a settings application.
        QVERIFY(!button(RailPlaces::Place::trash).isEnabled());
        QVERIFY(!button(RailPlaces::Place::systemSettings).isEnabled());

        // Looked up again when the panel shows next.
        QVERIFY(QDir().mkpath(*places.downloads));
        places.trashScheme = true;
        // A new focus token is what the rail takes for the next showing. It comes after the folder
        // and the trash scheme are in place, so the lookup finds both.
        fixture().state().setFocusToken(QUuid::createUuid());
        QVERIFY(button(RailPlaces::Place::downloads).isEnabled());
        QVERIFY(button(RailPlaces::Place::trash).isEnabled());
    }

    void aPlaceOpensWithoutAHistoryRecord()
    {
        QVERIFY(QDir().mkpath(fixture().store.places.home));
        fixture().open();
        LauncherButton& home = button(RailPlaces::Place::home);
        QCOMPARE(home.toolTip(), QStringLiteral("Home"));
        QCOMPARE(home.accessibleName(), QStringLiteral("Home"));
        QCOMPARE(home.accessibleDescription(), QStringLiteral("Open Home"));
        // Without a focus policy, a click on the rail leaves the keyboard focus where it was.
        QVERIFY(home.focusPolicy() == Qt::NoFocus);
        QTest::mouseClick(&home, Qt::LeftButton);
        QCOMPARE(fixture().store.workspace.opened.size(), 1);
        QCOMPARE(fixture().store.workspace.opened.first().location,
                 Location::file(fixture().store.places.home));
        // A record that must not appear cannot be waited for, so the test allows a fixed 50 ms for
        // a late one before it looks.
        QTest::qWait(50); // the completion has come back
        QVERIFY(fixture().state().library().history.isEmpty());
        QVERIFY(!fixture().state().library().usage);
    }

    void theDesktopSettingsApplication()
    {
        // The application is put in place before open(), and the button then opens this very
        // bundle, found among the applications by its identifier.
        QVERIFY(CatalogFixture::makeApp(
            fixture().bundlePath(QStringLiteral("Settings")),
            CatalogFixture::appInfo(QStringLiteral("Settings"), QStringLiteral("org.gnome.Settings"))));
        fixture().open();
        LauncherButton& settings = button(RailPlaces::Place::systemSettings);
        QVERIFY(settings.isEnabled());
        QTest::mouseClick(&settings, Qt::LeftButton);
        QCOMPARE(fixture().store.workspace.opened.first().location.path(),
                 fixture().idOf(QStringLiteral("Settings")));
    }

    void theBubbleFollowsThePointer()
    {
        fixture().open();
        LauncherButton* home = &button(RailPlaces::Place::home);
        LauncherButton* documents = &button(RailPlaces::Place::documents);
        enter(home);
        QCOMPARE(rail().hoveredRail(), std::optional<QString>(QStringLiteral("Home")));
        QVERIFY(rail().bubble()->isVisible());
        QCOMPARE(rail().bubble()->title(), QStringLiteral("Home"));
        // If the bubble took mouse events, showing up near the pointer could make the button lose
        // it, which would hide the bubble again.
        QVERIFY(rail().bubble()->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The bubble's x is compared in the card's coordinates, so the button's corner is mapped
        // there first.
        const QPoint homeInCard = home->mapTo(fixture().view->card(), QPoint(0, 0));
        QCOMPARE(rail().bubble()->x(), homeInCard.x() + 42);

        // Quickly to the next button: it enters before the first one has left.
        enter(documents);
        // This late leave comes from a button that is no longer the hovered one, so it must not
        // clear "Documents". Only the leave from the current button, below, hides the bubble.
        leave(home);
        QCOMPARE(rail().hoveredRail(), std::optional<QString>(QStringLiteral("Documents")));
        QCOMPARE(rail().bubble()->title(), QStringLiteral("Documents"));
        QVERIFY(rail().bubble()->isVisible());
        leave(documents);
        QCOMPARE(rail().hoveredRail(), std::nullopt);
        QVERIFY(!rail().bubble()->isVisible());
    }

    void thePowerMenuForEachState()
    {
        fixture().store.places.name = QStringLiteral("Ada Lovelace");
        RunningApplication editor;
        editor.processIdentifier = 4242;
        editor.localizedName = QStringLiteral("Editor");
        fixture().store.workspace.setRunning({editor});
        fixture().open();
        // These eight entries are there in all three states. An entry naming an application comes
        // before them only while a recorded application is still running.
        const QStringList rest{
            "Force Quit Applications…", "-", "Sleep", "Restart…", "Shut Down…", "-", "Lock Screen: Super+L",
            "Log Out Ada Lovelace…"};
        QCOMPARE(titles(rail().powerMenu()), rest); // none recorded

        fixture().state().setLastActiveApplication(editor);
        QCOMPARE(titles(rail().powerMenu()), QStringList{"Force Quit Editor…"} + rest);
        QVERIFY(!itemTitled(rail().powerMenu(), QStringLiteral("Lock Screen: Super+L"))->enabled());

        // The test does not reset the recorded application. The named entry goes because process
        // 4242 is no longer among the running ones.
        fixture().store.workspace.terminateNow(editor.processIdentifier); // it has quit since
        QCOMPARE(titles(rail().powerMenu()), rest);
    }

    void forceQuittingTheLastApplicationKeepsThePanel()
    {
        RunningApplication editor;
        editor.processIdentifier = 4242;
        editor.localizedName = QStringLiteral("Editor");
        fixture().store.workspace.setRunning({editor});
        fixture().open();
        fixture().state().setDismiss([this](bool keepFront) { dismissals.append(keepFront); });
        fixture().state().setLastActiveApplication(editor);
        // Built while the editor, 4242, is the last active application, and kept across the change
        // to 4343 below.
        const QList<PopupMenuItem> menu = rail().powerMenu();
        RunningApplication other = editor;
        other.processIdentifier = 4343;
        fixture().state().setLastActiveApplication(other); // the menu keeps the one it was built with
        // Lined up before the action runs, because the action asks for confirmation. Button 0 is
        // the one that goes ahead with the force quit.
        fixture().store.alerts.answerWithButton(0);
        menu.first().action();
        QCOMPARE(fixture().store.alerts.shown.size(), 1);
        QCOMPARE(fixture().store.alerts.shown.first().messageText, QStringLiteral("Force quit Editor?"));
        QCOMPARE(fixture().store.workspace.forceTerminated, QList<qint64>{4242});
        QVERIFY(dismissals.isEmpty());
    }

    void theForceQuitWindowPreselectsTheLastApplication()
    {
        fixture().open();
        // Starts at -1 rather than empty, so finding it empty after the first action proves that
        // the factory ran and was given no process.
        std::optional<qint64> preselected = -1;
        fixture().state().power().setForceQuitContentFactory(
            [&preselected](const PowerService::ForceQuitContent& content, QWidget* parent) {
                preselected = content.preselect;
                return new QWidget(parent);
            });
        fixture().state().setDismiss([this](bool keepFront) { dismissals.append(keepFront); });
        itemTitled(rail().powerMenu(), QStringLiteral("Force Quit Applications…"))->action();
        QCOMPARE(dismissals, QList<bool>{true});
        QCOMPARE(preselected, std::nullopt); // none recorded

        RunningApplication editor;
        editor.processIdentifier = 4242;
        // Built before the editor is recorded, yet its window preselects 4242: this entry reads
        // the last application when it is chosen, unlike the entry that names one.
        const QList<PopupMenuItem> menu = rail().powerMenu();
        fixture().state().setLastActiveApplication(editor); // as it is when chosen
        itemTitled(menu, QStringLiteral("Force Quit Applications…"))->action();
        QCOMPARE(preselected, std::optional<qint64>(4242));
    }

    void sleepWaitsForTheLibraryThenHidesThenAsks()
    {
        fixture().open();
        AppState& state = fixture().state();
        // The library starts with one group, so a file with two shows that this write has landed.
        state.addGroup(QStringLiteral("Saved before sleeping")); // a write on its way
        bool groupOnDisk = false;
        QList<qsizetype> askedBeforeHiding;
        // Samples the library file and the number of requests sent at the very moment the panel is
        // told to hide, which is what lets the test prove the order of the steps.
        state.setDismiss([&](bool keepFront) {
            dismissals.append(keepFront);
            groupOnDisk = fixture().store.readLibrary().groups.size() == 2;
            askedBeforeHiding.append(fixture().store.powerChannel.sent.size());
        });
        itemTitled(rail().powerMenu(), QStringLiteral("Sleep"))->action();
        QCOMPARE(dismissals, QList<bool>{true});
        QVERIFY(groupOnDisk);
        QCOMPARE(fixture().store.powerChannel.sent.size(), 1);
        QCOMPARE(fixture().store.powerChannel.sent.first().eventID,
                 PowerService::eventID(PowerService::Action::sleep));

        for (const auto& [title, action] :
             {std::pair{"Restart…", PowerService::Action::restart},
              std::pair{"Shut Down…", PowerService::Action::shutDown},
              std::pair{"Log Out Ada Lovelace…", PowerService::Action::logOut}}) {
            itemTitled(rail().powerMenu(), QString::fromUtf8(title))->action();
            QCOMPARE(fixture().store.powerChannel.sent.last().eventID, PowerService::eventID(action));
        }
        QCOMPARE(dismissals.size(), 4);
        // The counts were taken at hiding time: none sent before sleep hides the panel, one before
        // restart, two before shutting down and three before logging out.
        QCOMPARE(askedBeforeHiding, (QList<qsizetype>{0, 1, 2, 3})); // each hides the panel before it asks
    }

    void thePowerButton()
    {
        fixture().open();
        LauncherButton& power = *rail().powerButton();
        QCOMPARE(power.toolTip(), QStringLiteral("Power and session actions"));
        QCOMPARE(power.accessibleName(), QStringLiteral("Power"));
        QVERIFY(power.isEnabled());
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output is included below, after
// the full declaration it needs.
VANTOREL_TEST_MAIN(TestPlaceRail)

#include "tst_PlaceRail.moc"
