// The launcher view over a real state store on fakes: what the user sees for a query, what a
// key, a click, a menu entry or a notification reaches in the store, and how the prompt, the
// alerts and the preferences popover come and go.
#include "Views/LauncherView.h"

#include "Core/KeyCodes.h"
#include "Core/PopoverGeometry.h"
#include "Core/UuidText.h"
#include "Platform/LauncherPanel.h"
#include "Services/AppState.h"
#include "Services/GlobalShortcutService.h"
#include "Services/LauncherNotifications.h"
#include "Services/Preferences.h"
#include "Views/AccessibilitySettings.h"
#include "Views/ApplicationList.h"
#include "Views/EditPrompt.h"
#include "Views/EmptyStateView.h"
#include "Views/FolderTab.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherAlert.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherCard.h"
#include "Views/LauncherFooter.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherNotices.h"
#include "Views/PlaceRail.h"
#include "Views/PreferencesPopover.h"
#include "Views/SearchHeader.h"
#include "Views/SearchResultsModel.h"
#include "Views/SearchResultsPane.h"

#include "support/AppStateFixture.h"
#include "support/FakeScreens.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

using namespace std::chrono_literals;

using Selection = std::optional<QString>;
using Accessory = SearchHeader::Accessory;
// Values held in a QVariant need these declarations, and the accessory is a column in the
// headerAccessory rows.
Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(SearchHeader::Accessory)

namespace {

// These are the launcher's own key codes, as navigate and postNavigate take them, and not Qt::Key
// values.
constexpr quint16 up = KeyCodes::upArrowKey;
constexpr quint16 down = KeyCodes::downArrowKey;

// Reduces the entries to their names in the given order, so a comparison checks the ranking as
// well as the matches.
QStringList names(const QList<SearchEntry>& entries)
{
    QStringList list;
    for (const SearchEntry& entry : entries)
        list.append(entry.name);
    return list;
}

} // namespace

class TestLauncherView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppStateFixture> m_fixture;
    // The view works on the fixture's state, so it is declared after the fixture and is destroyed
    // before it.
    std::unique_ptr<LauncherView> m_view;

    AppState& state() { return m_fixture->state(); }
    LauncherView& view() { return *m_view; }
    QLineEdit* field() { return m_view->searchHeader()->field(); }
    // Lists the paths in the order they were asked for, repeats included, so one comparison also
    // catches an opening too many.
    QStringList openedPaths() const
    {
        QStringList paths;
        for (const FakeWorkspace::OpenRequest& request : std::as_const(m_fixture->workspace.opened))
            paths.append(request.location.path());
        return paths;
    }
    // The path of an application's bundle. It is also the id under which the view selects that
    // application, which is why many checks compare selection() with it.
    QString app(const QString& name) const
    {
        return m_fixture->applications() + QLatin1Char('/') + name + QStringLiteral(".app");
    }

    // The store with these applications, and the view over it, shown.
    void start(const QStringList& apps = {QStringLiteral("Terminal"), QStringLiteral("TextEdit"),
                                          QStringLiteral("Calendar")})
    {
        // The bundles have to exist before make() builds the store that is to find them. A slot
        // that needs its own library writes it before calling start for the same reason.
        for (const QString& name : apps)
            QVERIFY(m_fixture->makeApp(name, QStringLiteral("org.example.") + name));
        m_fixture->make();
        showView();
    }
    void showView()
    {
        // Kept apart from start so that a slot can change the state between making the store and
        // making the view.
        m_view = std::make_unique<LauncherView>(state());
        m_view->resize(820, 600);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Lets the events already queued run once, so that a slot starts with a view that has
        // settled.
        QTest::qWait(0);
    }
    // A Favorites group of shortcuts to existing files, resolved.
    QList<Pin> favoriteFiles(int count)
    {
        // The files are numbered from 0 on each call, so two groups made this way share the paths
        // of their first shortcuts, though they have pins of their own.
        QList<Pin> pins;
        for (int i = 0; i < count; ++i) {
            const QString path = m_fixture->path(QStringLiteral("files/file%1.txt").arg(i));
            m_fixture->makeFile(path);
            pins.append(AppStateFixture::localPin(QStringLiteral("File %1").arg(i), path));
        }
        return pins;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<AppStateFixture>();
        QVERIFY(m_fixture->isValid());
        // The accessibility settings are global to the process, so they are reset here and in
        // cleanup; otherwise the reduced motion of one slot would reach the next.
        AccessibilitySettings::set({});
    }
    void cleanup()
    {
        // The view refers to the state inside the fixture, so it has to go first.
        m_view.reset();
        m_fixture.reset();
        AccessibilitySettings::set({});
    }

    // The search header and the results

    void headerAccessory_data()
    {
        // Any text, even spaces alone, calls for the clear button, whatever the error. With no
        // text the chip shows, unless there is an error, and then nothing does.
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("error");
        QTest::addColumn<Accessory>("accessory");
        QTest::newRow("empty: the chip") << QString() << false << Accessory::shortcutChip;
        QTest::newRow("typed: clear") << QStringLiteral("te") << false << Accessory::clearButton;
        QTest::newRow("only spaces: clear") << QStringLiteral("  ") << false << Accessory::clearButton;
        QTest::newRow("typed, with an error: clear") << QStringLiteral("t") << true << Accessory::clearButton;
        QTest::newRow("empty, with an error: nothing") << QString() << true << Accessory::nothing;
    }
    void headerAccessory()
    {
        QFETCH(QString, query);
        QFETCH(bool, error);
        QFETCH(Accessory, accessory);
        // The choice is a static function of the query and the error, so the table needs neither a
        // store nor a view.
        QCOMPARE(SearchHeader::accessory(query, error ? std::optional<QString>(QStringLiteral("Taken"))
                                                      : std::nullopt),
                 accessory);
    }

    void theHeaderFollowsTheQueryAndTheShortcutError()
    {
        start();
        SearchHeader* header = view().searchHeader();
        QCOMPARE(field()->placeholderText(), QStringLiteral("Search apps & shortcuts"));
        QVERIFY(header->shortcutChip()->isVisible());
        QCOMPARE(header->shortcutChip()->text(), QStringLiteral("Super+Alt+Space"));
        QVERIFY(!view().shortcutNotice()->isVisible());

        // Makes the fake refuse the next registration with this status, so that the service
        // reports an error.
        m_fixture->hotKeys.nextStatuses = {-9878};
        QVERIFY(!state().shortcut().registerShortcut(0, 0x1100));
        // The query is empty and there is an error, so both accessories are gone and the notice
        // below carries the text.
        QVERIFY(!header->shortcutChip()->isVisible());
        QVERIFY(!header->clearButton()->isVisible());
        QVERIFY(view().shortcutNotice()->isVisible());
        QCOMPARE(view().shortcutNotice()->text(), *state().shortcut().error());

        QTest::keyClicks(field(), QStringLiteral("  "));
        // The query keeps its spaces as typed; it is not empty, so the clear button and the
        // results pane appear.
        QCOMPARE(state().query(), QStringLiteral("  "));
        QVERIFY(header->clearButton()->isVisible());
        QVERIFY(view().searchResults()->isVisible());
        QTest::mouseClick(header->clearButton(), Qt::LeftButton);
        // One click has to empty both sides, the query in the store and the text in the field.
        QCOMPARE(state().query(), QString());
        QCOMPARE(field()->text(), QString());

        // Once the error is gone the chip shows the stored shortcut again.
        QVERIFY(state().shortcut().registerShortcut(49, 0x1800));
        QVERIFY(header->shortcutChip()->isVisible());
        // The chip reads as it did at the start, so the refused pair of 0 and 0x1100 has left
        // nothing behind in it.
        QCOMPARE(header->shortcutChip()->text(), QStringLiteral("Super+Alt+Space"));
        QVERIFY(!view().shortcutNotice()->isVisible());
    }

    void aQueryShowsTheRankedResultsInsteadOfTheLists()
    {
        start();
        QVERIFY(view().appList()->isVisible());
        QVERIFY(!view().searchResults()->isVisible());

        // The query is set on the state and not typed, which shows that the view follows the store
        // whichever side the change comes from.
        state().setQuery(QStringLiteral("te"));
        QVERIFY(view().searchResults()->isVisible());
        QVERIFY(!view().appList()->isVisible());
        QVERIFY(!view().pinnedList()->isVisible());
        // Of the three default applications Calendar does not match "te", so two remain.
        QCOMPARE(names(view().searchResults()->model()->entries()),
                 (QStringList{QStringLiteral("Terminal"), QStringLiteral("TextEdit")}));
        QCOMPARE(view().searchResults()->countLabel()->text(), QStringLiteral("2 found"));
        // The top result is highlighted before any key.
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("Terminal"))));
        QCOMPARE(view().searchResults()->model()->selectedRow(), 0);
        QVERIFY(!view().searchResults()->emptyState()->isVisible());

        state().setQuery(QString());
        QVERIFY(view().appList()->isVisible());
        // The highlighted top result belonged to the query; once that is empty no row of the lists
        // inherits the selection.
        QCOMPARE(view().selection(), std::nullopt);
    }

    void noMatchShowsTheEmptyStateAndReturnOpensNothing()
    {
        start();
        QTest::keyClicks(field(), QStringLiteral("zzz"));
        QCOMPARE(view().searchResults()->countLabel()->text(), QStringLiteral("0 found"));
        QVERIFY(view().searchResults()->emptyState()->isVisible());
        QCOMPARE(view().searchResults()->emptyState()->title(), QStringLiteral("No results"));
        QCOMPARE(view().searchResults()->emptyState()->detail(),
                 QStringLiteral("Try another app or shortcut name."));
        QTest::keyClick(field(), Qt::Key_Return);
        // A wrong opening might come through a queued event, so a moment passes before the list is
        // found empty.
        QTest::qWait(10);
        QVERIFY(m_fixture->workspace.opened.isEmpty());
    }

    void returnOpensTheTopResultAndRecordsIt()
    {
        start();
        QTest::keyClicks(field(), QStringLiteral("term"));
        QTest::keyClick(field(), Qt::Key_Return);
        // The request reaches the workspace during the key press, but the history entry comes
        // later, which is why only that one is polled.
        QCOMPARE(openedPaths(), QStringList{app(QStringLiteral("Terminal"))});
        QTRY_COMPARE(state().library().history.size(), 1);
        QCOMPARE(state().library().history.first().name, QStringLiteral("Terminal"));
    }

    void downThenReturnOpensTheSecond()
    {
        start();
        QTest::keyClicks(field(), QStringLiteral("te"));
        // Terminal is already highlighted as the top result, so a single Down reaches the second
        // row. The arrow comes as a notification and not as a key event on the field.
        LauncherNotifications::instance().postNavigate(down);
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("TextEdit"))));
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(openedPaths(), QStringList{app(QStringLiteral("TextEdit"))});
    }

    void aClickOnARowSelectsAndOpensIt()
    {
        start();
        state().setQuery(QStringLiteral("te"));
        SearchResultsPane* pane = view().searchResults();
        // A list view takes its mouse events on the viewport, and the row rectangles are used in
        // the viewport's coordinates.
        QTest::mouseClick(pane->list()->viewport(), Qt::LeftButton, {}, pane->rowRect(1).center());
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("TextEdit"))));
        QCOMPARE(openedPaths(), QStringList{app(QStringLiteral("TextEdit"))});
        // The gap between two rows is no row.
        QTest::mouseClick(pane->list()->viewport(), Qt::LeftButton, {},
                          QPoint(pane->rowRect(0).center().x(), pane->rowRect(0).bottom() + 2));
        // QRect::bottom is the last pixel inside the row, so two further down lies in the gap. The
        // count is still the one opening from the second row.
        QCOMPARE(m_fixture->workspace.opened.size(), 1);
    }

    void eachKeystrokeReplacesTheRowsOnce()
    {
        start();
        SearchResultsModel* model = view().searchResults()->model();
        // A keystroke may cost one reset of the model; a second one for the same key would mean
        // that the rows were ranked twice.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        // Taken before the first key, while no result is shown, so a widget created for a row
        // would raise the later count.
        const int widgets = int(QApplication::allWidgets().size());
        QTest::keyClick(field(), Qt::Key_T);
        QCOMPARE(resets.size(), 1);
        QTest::keyClick(field(), Qt::Key_E);
        QCOMPARE(resets.size(), 2);
        QCOMPARE(model->rowCount(), 2);
        // Rows are painted, not built: no widget came with them.
        QCOMPARE(int(QApplication::allWidgets().size()), widgets);
        // A change of what is ranked ranks again; the selection stays where it was.
        view().navigate(down);
        // The library is equal to the one already set, yet setting it ranks again, making the
        // third reset. The selection outlives the reset, so TextEdit stays selected instead of the
        // top result.
        state().setLibrary(state().library());
        QCOMPARE(resets.size(), 3);
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("TextEdit"))));
    }

    void theRowsTakeThePanelsColours()
    {
        start();
        state().setQuery(QStringLiteral("te"));
        // The dark appearance as the panel controller sets it.
        view().setPalette(QPalette(QColor(58, 58, 60), QColor(40, 40, 42)));
        const QPalette rows = view().searchResults()->list()->palette();
        // The two-colour constructor above is given the button and window colours and derives the
        // text from them, so the expected text colour is read back from the view.
        QCOMPARE(rows.color(QPalette::WindowText), view().palette().color(QPalette::WindowText));
        QCOMPARE(rows.color(QPalette::Window), QColor(40, 40, 42));
        QCOMPARE(rows.color(QPalette::Base).alpha(), 0); // on the card's background
    }

    void theResultsRankWithHistoryOnlyWhileItIsOn()
    {
        start({QStringLiteral("Alpha One"), QStringLiteral("Alpha Two")});
        // This is a copy, so the recorded launch reaches the store only through setLibrary.
        Library library = state().library();
        library.recordLaunch(Location::file(app(QStringLiteral("Alpha Two"))), QStringLiteral("Alpha Two"));
        state().setLibrary(library);
        state().setQuery(QStringLiteral("alpha"));
        // Both names match "alpha" equally well. The recorded launch lifts Alpha Two; without it
        // Alpha One comes first.
        QCOMPARE(names(view().results()),
                 (QStringList{QStringLiteral("Alpha Two"), QStringLiteral("Alpha One")}));
        // The query is not touched: switching the history off must be enough to rank the results
        // again.
        state().preferences().setHistoryEnabled(false);
        QCOMPARE(names(view().results()),
                 (QStringList{QStringLiteral("Alpha One"), QStringLiteral("Alpha Two")}));
    }

    void theSelectedRowScrollsIntoView()
    {
        QStringList apps;
        // The number is padded to two digits, "App 00" to "App 39", so that sorting by name is
        // also sorting by number and row 39 is "App 39".
        for (int i = 0; i < 40; ++i)
            apps.append(QStringLiteral("App %1").arg(i, 2, 10, QLatin1Char('0')));
        start(apps);
        state().setQuery(QStringLiteral("app"));
        QListView* list = view().searchResults()->list();
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        // With nothing selected Up goes to the last row, the one farthest from the current scroll
        // position.
        view().setSelection(std::nullopt);
        view().navigate(up);
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("App 39"))));
        const QRect last = list->visualRect(view().searchResults()->model()->index(39));
        QVERIFY(list->viewport()->rect().contains(last));
        // Clearing the selection does not scroll.
        const int scrolled = list->verticalScrollBar()->value();
        // Without this the next comparison could be between 0 and 0 and would prove nothing.
        QVERIFY(scrolled > 0);
        view().setSelection(std::nullopt);
        QCOMPARE(list->verticalScrollBar()->value(), scrolled);
    }

    void tilesOfAHiddenGroupsPanelAreWalkedInListOrder()
    {
        m_fixture->writeLibrary(AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("Favorites"), favoriteFiles(6))}));
        start();
        QVERIFY(!state().compactLayout());
        // The tiles have frames while the groups panel is laid out. Those frames must not steer
        // the arrows once the panel is hidden.
        QCOMPARE(view().pinFrames().size(), 6); // laid out in the groups panel
        const QList<Pin> pins = state().library().groups.first().pins;
        // A pin is selected by the text of its UUID, whereas an application is selected by its
        // path.
        const auto id = [&pins](int i) { return Selection(UuidText::text(pins.at(i).id)); };

        // The compact layout shows no tiles: the arrows no longer go by where they were.
        view().collapseGroups();
        QVERIFY(state().compactLayout());
        view().navigate(KeyCodes::rightArrowKey);
        // From no selection, Right enters the pins at the first one.
        QCOMPARE(view().selection(), id(0));
        view().navigate(KeyCodes::rightArrowKey);
        // In list order the pins are one column, so a second Right has nowhere to go; by the old
        // frames it would have moved to the neighbouring tile.
        QCOMPARE(view().selection(), id(0));
        view().navigate(down);
        QCOMPARE(view().selection(), id(1));
        view().navigate(KeyCodes::leftArrowKey);
        // Left goes over to the applications and takes the first by name, Calendar, although the
        // second pin was selected.
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("Calendar"))));

        // Back in the full layout the tiles are walked by their frames again.
        view().expandGroups();
        QVERIFY(!state().compactLayout());
        view().setSelection(id(0));
        view().navigate(KeyCodes::rightArrowKey);
        // The same Right that stayed on the first pin in the compact layout now moves to the tile
        // beside it.
        QCOMPARE(view().selection(), id(1));
    }

    // The notifications and their guards

    void navigateIsIgnoredWhilePromptPreferencesOrDeletionAreUp_data()
    {
        // Whatever takes the keyboard for itself blocks the arrows. The message alert is the
        // exception: the selection still moves behind it.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("handled");
        QTest::newRow("nothing up") << QStringLiteral("none") << true;
        QTest::newRow("the prompt") << QStringLiteral("prompt") << false;
        QTest::newRow("a deletion to confirm") << QStringLiteral("delete") << false;
        QTest::newRow("preferences") << QStringLiteral("preferences") << false;
        QTest::newRow("only the message alert") << QStringLiteral("message") << true;
    }
    void navigateIsIgnoredWhilePromptPreferencesOrDeletionAreUp()
    {
        QFETCH(QString, situation);
        QFETCH(bool, handled);
        start();
        // Selects Terminal as the top result, which gives each row of the table the same starting
        // point.
        state().setQuery(QStringLiteral("te"));
        if (situation == QLatin1String("prompt"))
            view().edit(QStringLiteral("Name"), QString(), [](const QString&) {});
        else if (situation == QLatin1String("delete"))
            view().setDeleteGroup(state().library().groups.first());
        else if (situation == QLatin1String("preferences"))
            state().setShowingPreferences(true);
        else if (situation == QLatin1String("message"))
            state().setMessage(QStringLiteral("Something happened"));
        LauncherNotifications::instance().postNavigate(down);
        // A handled Down ends on TextEdit, an ignored one leaves Terminal selected.
        QCOMPARE(view().selection(), std::optional<QString>(app(handled ? QStringLiteral("TextEdit")
                                                                        : QStringLiteral("Terminal"))));
    }

    void openFavoriteOpensTheShortcutAtItsIndex_data()
    {
        // The rows hold paths relative to the fixture's folder. Qt Test calls this before init,
        // when there is no fixture to complete them, so the slot itself does that.
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("Ctrl+1") << 0 << QStringList{QStringLiteral("files/file0.txt")};
        QTest::newRow("Ctrl+3") << 2 << QStringList{QStringLiteral("files/file2.txt")};
        // An index past the last of the three shortcuts opens nothing and does not fall back to
        // another one.
        QTest::newRow("Ctrl+5 with three") << 4 << QStringList();
    }
    void openFavoriteOpensTheShortcutAtItsIndex()
    {
        QFETCH(int, index);
        QFETCH(QStringList, opened);
        // Favorites comes second on purpose. Work has a single shortcut, so the row with index 2
        // can only succeed if the index is counted in Favorites and not in the first group.
        m_fixture->writeLibrary(
            AppStateFixture::library({AppStateFixture::group(QStringLiteral("Work"), favoriteFiles(1)),
                                      AppStateFixture::group(QStringLiteral("Favorites"), favoriteFiles(3))},
                                     true));
        start({});
        LauncherNotifications::instance().postOpenFavorite(index);
        QStringList expected;
        for (const QString& file : opened)
            expected.append(m_fixture->path(file));
        QCOMPARE(openedPaths(), expected);
        // An opened favorite is recorded as a launch a little later. When nothing was opened there
        // is no record to wait for.
        if (!expected.isEmpty())
            QTRY_COMPARE(state().library().history.size(), 1);
    }

    void openFavoriteAndRevealAreIgnoredInPreferences()
    {
        start();
        // The query selects Terminal, so the ignored reveal below does have something it could
        // have shown.
        state().setQuery(QStringLiteral("term"));
        state().setShowingPreferences(true);
        LauncherNotifications::instance().postReveal();
        LauncherNotifications::instance().postOpenFavorite(0);
        QVERIFY(m_fixture->workspace.revealed.isEmpty());
        QVERIFY(m_fixture->workspace.opened.isEmpty());
        state().setShowingPreferences(false);
        // The same request now works with the same selection, so it was the preferences that held
        // it back before.
        LauncherNotifications::instance().postReveal();
        // One request with one location in it: the outer list counts the calls, the inner one
        // holds the locations of a call.
        QCOMPARE(m_fixture->workspace.revealed,
                 QList<QList<Location>>{{Location::file(app(QStringLiteral("Terminal")))}});
    }

    void revealDoesNothingForAWebsite()
    {
        m_fixture->writeLibrary(AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("Favorites"),
                                    {AppStateFixture::websitePin(QStringLiteral("Example"),
                                                                 QStringLiteral("https://example.com"))})}));
        start({});
        state().setQuery(QStringLiteral("example"));
        // Makes sure that the website was found; otherwise an empty list of reveals would only
        // mean that nothing was selected.
        QCOMPARE(view().results().size(), 1);
        LauncherNotifications::instance().postReveal();
        QVERIFY(m_fixture->workspace.revealed.isEmpty());
    }

    // The prompt

    void thePromptTrimsAndCannotSaveBlanks()
    {
        start();
        // A list instead of a flag, so that a callback running twice would show. The lambda holds
        // it by reference, so it has to outlive the prompt.
        QStringList submitted;
        view().edit(QStringLiteral("New Group"), QStringLiteral("Work"),
                    [&submitted](const QString& text) { submitted.append(text); });
        EditPrompt* prompt = view().prompt();
        QVERIFY(prompt->isVisible());
        QVERIFY(view().hasTransientUI());
        QCOMPARE(prompt->titleLabel()->text(), QStringLiteral("New Group"));
        QCOMPARE(prompt->field()->placeholderText(), QStringLiteral("Value"));
        QCOMPARE(prompt->field()->text(), QStringLiteral("Work"));
        QCOMPARE(prompt->field()->width(), EditPrompt::fieldWidth);
        // The prompt has the focus as soon as edit returns, so typing can start without a click.
        QCOMPARE(QApplication::focusWidget(), prompt->field());

        // White space alone counts as blank. Return must then be refused just like the disabled
        // button, with the prompt left open and the callback not run.
        prompt->field()->setText(QStringLiteral(" \n  "));
        QVERIFY(!prompt->saveButton()->isEnabled());
        QTest::keyClick(prompt->field(), Qt::Key_Return);
        QVERIFY(prompt->isVisible());
        QVERIFY(submitted.isEmpty());

        prompt->field()->setText(QStringLiteral("  Projects "));
        QVERIFY(prompt->saveButton()->isEnabled());
        QTest::mouseClick(prompt->saveButton(), Qt::LeftButton);
        // The outer spaces of "  Projects " are gone by the time the callback gets the text, so a
        // callback need not trim it.
        QCOMPARE(submitted, QStringList{QStringLiteral("Projects")});
        QVERIFY(!prompt->isVisible());
        QVERIFY(!view().editing());
        QVERIFY(!view().hasTransientUI());
        // Once the prompt has closed, the focus is back in the search field without a further
        // click.
        QCOMPARE(QApplication::focusWidget(), field());
    }

    void escapeCancelsThePrompt()
    {
        start();
        bool submitted = false;
        view().edit(QStringLiteral("Rename"), QStringLiteral("x"),
                    [&submitted](const QString&) { submitted = true; });
        // Escape closes the prompt by the same end state as a save, no prompt and no edit in
        // progress, but without the callback.
        QTest::keyClick(view().prompt()->field(), Qt::Key_Escape);
        QVERIFY(!view().prompt()->isVisible());
        QVERIFY(!view().editing());
        QVERIFY(!submitted);
    }

    void tabStaysInThePromptAndTheAlert()
    {
        start();
        state().setQuery(QStringLiteral("te"));
        view().edit(QStringLiteral("Rename"), QStringLiteral("x"), [](const QString&) {});
        QTRY_COMPARE(QApplication::focusWidget(), view().prompt()->field());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The prompt has a save button as well, but Tab neither moves to it nor leaves for the
        // widgets behind the prompt.
        QCOMPARE(QApplication::focusWidget(), view().prompt()->field());
        // The keys go to whichever widget has the focus and not to the prompt's field by name, so
        // focus lost to the search would show up in the query.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("yz"));
        QCOMPARE(state().query(), QStringLiteral("te")); // typing went to the prompt, not the search
        // A click on the dimming around the box keeps the typing in the field.
        QTest::mouseClick(view().prompt(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), view().prompt()->field());
        // The prompt is ended before the message is set, so that the two do not compete for the
        // focus.
        view().cancelEdit();

        state().setMessage(QStringLiteral("Could not save layout: disk full"));
        QTRY_VERIFY(view().messageAlert()->isVisible());
        QWidget* focused = QApplication::focusWidget();
        // The alert itself holds the focus and not its button, so keys such as Return and Ctrl+C
        // are sent to the alert in the other slots.
        QVERIFY(focused == view().messageAlert());
        QTest::keyClick(focused, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    void aLongPathInTheAlertIsShownWhole()
    {
        start();
        // The path has no spaces to break at, which makes it the hard case for a box of limited
        // width.
        const QString message =
            QStringLiteral("The layout file could not be read. A copy was kept at /tmp/a/Vantorel/"
                           "library-v1.corrupt-12345678-1234-8097-9266-551D69F1ABCD.json");
        state().setMessage(message);
        QTRY_VERIFY(view().messageAlert()->isVisible());
        // Whatever the alert does to wrap the path has to stay in the display, because this text
        // is also what gets copied.
        QCOMPARE(view().messageAlert()->message(), message); // the text itself stays as given
        QCOMPARE(view().messageAlert()->copyText(), QStringLiteral("Vantorel\n\n") + message);
        // Every label fits inside its box: nothing is cut at the edges.
        for (const QLabel* label : view().messageAlert()->findChildren<QLabel*>()) {
            // A hidden label need not have been laid out, so its size says nothing.
            if (!label->isVisible())
                continue;
            QVERIFY2(label->sizeHint().width() <= label->parentWidget()->width(), qPrintable(label->text()));
            // A label can fit in width and still lose its last lines. heightForWidth gives the
            // height that the wrapped text needs at the width it was given.
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
        }
    }

    void renameFromTheResultMenu()
    {
        const Pin notes =
            AppStateFixture::websitePin(QStringLiteral("Notes"), QStringLiteral("https://notes.example"));
        m_fixture->writeLibrary(
            AppStateFixture::library({AppStateFixture::group(QStringLiteral("Favorites"), {notes})}));
        start({});
        state().setQuery(QStringLiteral("notes"));
        const QList<PopupMenuItem> menu = view().searchEntryActions(view().results().first());
        // The entry is looked up by its title, so the order of the menu may change without
        // breaking the slot.
        const auto rename = std::find_if(menu.begin(), menu.end(), [](const PopupMenuItem& item) {
            return item.title == QStringLiteral("Rename Shortcut…");
        });
        // Comes before the iterator is used, since end() must not be dereferenced.
        QVERIFY(rename != menu.end());
        rename->action();
        QCOMPARE(view().prompt()->titleLabel()->text(), QStringLiteral("Rename Shortcut"));
        // The prompt starts with the current name, so the user edits it instead of typing it
        // again.
        QCOMPARE(view().prompt()->field()->text(), QStringLiteral("Notes"));
        view().prompt()->field()->setText(QStringLiteral(" Journal "));
        QTest::keyClick(view().prompt()->field(), Qt::Key_Return);
        // " Journal " was trimmed on its way through the prompt, and the new name is in the
        // library once Return has been handled.
        QCOMPARE(state().library().groups.first().pins.first().name, QStringLiteral("Journal"));
    }

    void copyPathFromTheResultMenu()
    {
        start();
        state().setQuery(QStringLiteral("term"));
        for (const PopupMenuItem& item : view().searchEntryActions(view().results().first())) {
            if (item.title == QStringLiteral("Copy Path"))
                item.action();
        }
        // The clipboard gets the full path of the bundle, not the name shown in the row.
        QCOMPARE(QApplication::clipboard()->text(), app(QStringLiteral("Terminal")));
    }

    void aRightClickOpensTheMenuAtTheRow()
    {
        start();
        state().setQuery(QStringLiteral("te"));
        SearchResultsPane* pane = view().searchResults();
        // The event carries the position in the viewport, which finds the row, and the same point
        // on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pane->rowRect(0).center(),
                                pane->list()->viewport()->mapToGlobal(pane->rowRect(0).center()));
        QApplication::sendEvent(pane->list()->viewport(), &event);
        // The menu is found as a child of the view, so it has to be created with the view as its
        // parent or further ancestor.
        QMenu* menu = view().findChild<QMenu*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QStringList titles;
        for (QAction* action : menu->actions())
            titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(titles.first(), QStringLiteral("Open"));
        QVERIFY(titles.contains(QStringLiteral("Reveal in File Manager")));
        menu->close();
        // Opening the menu changed neither the selection nor anything in the store.
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("Terminal"))));
        QVERIFY(m_fixture->workspace.opened.isEmpty());
    }

    // The alerts

    void aMessageSetBeforeTheViewShowsWithIt()
    {
        // The store is made without start, because the message has to be there before the view
        // exists.
        m_fixture->make();
        state().setMessage(QStringLiteral("The library could not be read."));
        showView();
        LauncherAlert* alert = view().messageAlert();
        QVERIFY(alert->isVisible());
        QCOMPARE(alert->title(), QStringLiteral("Vantorel"));
        QCOMPARE(alert->message(), QStringLiteral("The library could not be read."));
        // An open alert counts as transient, and it stops counting when the button closes it.
        QVERIFY(view().hasTransientUI());
        QCOMPARE(alert->buttons().size(), 1);
        QCOMPARE(alert->buttons().first()->text(), QStringLiteral("OK"));

        QTest::keyClick(alert, Qt::Key_C, Qt::ControlModifier);
        // The copied text holds the title as well, so only the message is looked for in it.
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("The library could not be read.")));

        QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
        // Closing the alert also clears the message in the store; otherwise the store would still
        // hold one that the user has dismissed.
        QCOMPARE(state().message(), std::nullopt);
        QVERIFY(!alert->isVisible());
        QVERIFY(!view().hasTransientUI());
    }

    void aMessageClearedWhileThePanelIsHiddenStaysAway()
    {
        m_fixture->make();
        // The view exists but is not shown while the message comes and goes, so an alert prepared
        // in that time must not appear with the window.
        m_view = std::make_unique<LauncherView>(state());
        state().setMessage(QStringLiteral("Could not open “Editor”"));
        state().setMessage(std::nullopt);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QVERIFY(!view().messageAlert()->isVisible());
    }

    void aNewMessageReplacesTheShownOneAndReturnCloses()
    {
        start();
        state().setMessage(QStringLiteral("First"));
        state().setMessage(QStringLiteral("Second"));
        // The second message takes the place of the first at once, without a queue, so the single
        // Return below leaves no message.
        QCOMPARE(view().messageAlert()->message(), QStringLiteral("Second"));
        QTest::keyClick(view().messageAlert(), Qt::Key_Return);
        QCOMPARE(state().message(), std::nullopt);
    }

    void deletingAGroupAsksFirst_data()
    {
        // The number is an index into the alert's buttons: 0 cancels and leaves both groups, 1
        // deletes and leaves one.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("groupsLeft");
        QTest::newRow("cancel") << 0 << 2;
        QTest::newRow("delete") << 1 << 1;
    }
    void deletingAGroupAsksFirst()
    {
        QFETCH(int, button);
        QFETCH(int, groupsLeft);
        m_fixture->writeLibrary(AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("Favorites")),
             AppStateFixture::group(QStringLiteral("Work"),
                                    {AppStateFixture::websitePin(QStringLiteral("Site"),
                                                                 QStringLiteral("https://a.example"))})}));
        start({});
        // This only asks. The group stays in the library until the second button of the alert is
        // clicked.
        view().setDeleteGroup(state().library().groups.at(1));
        LauncherAlert* alert = view().deleteAlert();
        QVERIFY(alert->isVisible());
        QVERIFY(view().hasTransientUI());
        QCOMPARE(alert->title(), QStringLiteral("Delete “Work”?"));
        QCOMPARE(alert->message(),
                 QStringLiteral(
                     "The group and its shortcuts will be removed. Original files and applications stay on "
                     "this computer."));
        QCOMPARE(alert->buttons().at(1)->text(), QStringLiteral("Delete Group and Shortcuts"));
        QTest::mouseClick(alert->buttons().at(button), Qt::LeftButton);
        QVERIFY(!alert->isVisible());
        // Either answer ends the question, so a cancelled deletion is not left pending.
        QVERIFY(!view().deleteGroup());
        QCOMPARE(state().library().groups.size(), groupsLeft);
        // Saving can lag behind the change, so pending writes are forced out before the file is
        // read back.
        state().flush();
        QCOMPARE(m_fixture->readLibrary().groups.size(), groupsLeft);
    }

    void thePanelCountsPromptsAndAlertsAsTransient()
    {
        m_fixture->make();
        // Declared before the panel that is built on it, so it is destroyed after the panel.
        FakeScreens screens;
        LauncherPanel panel(screens);
        // This view goes into the panel and not into m_view, which stays empty here, so view() and
        // field() must not be called in this slot.
        auto* launcher = new LauncherView(state());
        panel.setContent(launcher);
        panel.show();
        QVERIFY(!panel.hasTransientUI());
        launcher->edit(QStringLiteral("Name"), QString(), [](const QString&) {});
        QVERIFY(panel.hasTransientUI());
        launcher->cancelEdit();
        QVERIFY(!panel.hasTransientUI());
        state().setMessage(QStringLiteral("x"));
        QVERIFY(panel.hasTransientUI());
        state().setMessage(std::nullopt);
        // The preferences are a mode of the panel, not a sheet on it.
        state().setShowingPreferences(true);
        // If the preferences counted as transient, the panel would treat this mode like an open
        // prompt.
        QVERIFY(!panel.hasTransientUI());
        state().setShowingPreferences(false);

        // A message that arrives while the panel is hidden must not keep it from showing.
        panel.hide();
        state().setMessage(QStringLiteral("Could not save layout: x"));
        // The message waits in the store, but an alert that cannot be seen does not count; it does
        // as soon as the panel shows again.
        QVERIFY(!panel.hasTransientUI());
        panel.show();
        QVERIFY(panel.hasTransientUI());
    }

    // Focus token, appearance and the popover

    void aFocusTokenRefocusesAndResets_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::newRow("with motion") << false;
        QTest::newRow("reduce motion") << true;
    }
    void aFocusTokenRefocusesAndResets()
    {
        QFETCH(bool, reduceMotion);
        start();
        // Set after start, so the view has to look at the setting when the token arrives and not
        // only when it is built. This slot changes the first of the two values alone.
        AccessibilitySettings::set({reduceMotion, false});
        state().setQuery(QStringLiteral("te"));
        view().navigate(down);
        // Takes the focus away first; otherwise the check for its return would pass without the
        // token having done anything.
        field()->clearFocus();
        // A new UUID differs from the token before it, so the state sees a change.
        state().setFocusToken(QUuid::createUuid());
        // With motion the card starts again from 0 and runs up to 1, which is polled below. With
        // reduced motion it is at 1 at once.
        QCOMPARE(view().card()->appearance(), reduceMotion ? 1.0 : 0.0);
        // The query stays "te" but the selection goes back from TextEdit to the top result.
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("Terminal"))));
        QTRY_COMPARE(QApplication::focusWidget(), field());
        QTRY_COMPARE(view().card()->appearance(), 1.0);
    }

    void aFocusTokenInPreferencesChangesNothing()
    {
        start();
        state().setQuery(QStringLiteral("te"));
        view().navigate(down);
        state().setShowingPreferences(true);
        // Opening the preferences has already taken the focus from the field, so a token that was
        // obeyed would be noticed.
        QVERIFY(!field()->hasFocus());
        state().setFocusToken(QUuid::createUuid());
        // A restarted appearance would read 0 here, since this slot leaves motion on, and a reset
        // selection would be Terminal.
        QCOMPARE(view().card()->appearance(), 1.0);
        QCOMPARE(view().selection(), std::optional<QString>(app(QStringLiteral("TextEdit"))));
        // Leaving preferences does not by itself bring the focus back.
        state().setShowingPreferences(false);
        // The focus is set with a delay elsewhere, so a moment passes before its absence is
        // checked.
        QTest::qWait(10);
        QVERIFY(!field()->hasFocus());
    }

    void thePreferencesPopoverSitsAboveThePreferencesButton_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::newRow("compact") << true;
        QTest::newRow("full") << false;
    }
    void thePreferencesPopoverSitsAboveThePreferencesButton()
    {
        QFETCH(bool, compact);
        if (!compact)
            m_fixture->writeLibrary(AppStateFixture::library(
                {AppStateFixture::group(QStringLiteral("Favorites"),
                                        {AppStateFixture::websitePin(
                                            QStringLiteral("Site"), QStringLiteral("https://a.example"))})}));
        start({});
        // One shortcut in the library is enough for the full layout, and without one it is
        // compact. This confirms the layout before the position is measured in it.
        QCOMPARE(state().compactLayout(), compact);
        int returned = 0;
        state().setReturnToLauncher([&returned] { ++returned; });
        // There is no popover until the preferences are first shown, so the pointer must be
        // checked before use.
        QVERIFY(!view().preferencesPopover());

        state().setShowingPreferences(true);
        PreferencesPopover* popover = view().preferencesPopover();
        QVERIFY(popover && popover->isVisible());
        // The column behind the popover is disabled for as long as the preferences are up, so its
        // controls take no input.
        QVERIFY(!view().card()->column()->isEnabled());
        LauncherButton* button = view().footer()->preferencesButton();
        // The button's rectangle is mapped to the card, because the popover's frame is worked out
        // within the card's size.
        const QRectF anchor(QPointF(button->mapTo(view().card(), QPoint(0, 0))), QSizeF(button->size()));
        // A widget's geometry is in whole pixels, so the computed frame is rounded before the two
        // are compared.
        QCOMPARE(QRectF(popover->box()->geometry()),
                 QRectF(PopoverGeometry::frame(QSizeF(view().card()->size()), anchor, compact).toRect()));
        QCOMPARE(popover->closeButton()->accessibleName(), QStringLiteral("Close Preferences"));
        QCOMPARE(popover->closeButton()->toolTip(), QStringLiteral("Close Preferences (Escape)"));

        QTest::mouseClick(popover->closeButton(), Qt::LeftButton);
        // The click only calls the callback. Nothing here turns the preferences off in response,
        // so the popover stays up for the next two clicks.
        QCOMPARE(returned, 1);
        QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(2, popover->height() - 2)); // the dimming
        QCOMPARE(returned, 2);
        QTest::mouseClick(popover->box(), Qt::LeftButton, {}, QPoint(40, 60)); // inside: stays
        QCOMPARE(returned, 2);

        // The flag in the store is what really closes the popover and enables the column again.
        state().setShowingPreferences(false);
        QVERIFY(!popover->isVisible());
        QVERIFY(view().card()->column()->isEnabled());
    }

    void theFooterButtonShowsPreferences()
    {
        start();
        int shown = 0;
        state().setShowPreferences([&shown] { ++shown; });
        QTest::mouseClick(view().footer()->preferencesButton(), Qt::LeftButton);
        // The button asks through the callback and does not set the preferences flag itself, so
        // the counter is what shows the click.
        QCOMPARE(shown, 1);
        // A click never takes the focus from the search field.
        QCOMPARE(view().footer()->preferencesButton()->focusPolicy(), Qt::NoFocus);
    }

    void theLayoutFollowsTheCompactFlag_data()
    {
        QTest::addColumn<bool>("withShortcut");
        QTest::newRow("no shortcut: compact") << false;
        QTest::newRow("a shortcut: full") << true;
    }
    void theLayoutFollowsTheCompactFlag()
    {
        QFETCH(bool, withShortcut);
        if (withShortcut)
            m_fixture->writeLibrary(AppStateFixture::library(
                {AppStateFixture::group(QStringLiteral("Favorites"),
                                        {AppStateFixture::websitePin(
                                            QStringLiteral("Site"), QStringLiteral("https://a.example"))})}));
        start({});
        QCOMPARE(state().compactLayout(), !withShortcut);
        // The tab and the list of pins replace each other: the tab shows in the compact layout,
        // the list in the full one.
        QCOMPARE(view().pinnedTab()->isVisible(), !withShortcut);
        QCOMPARE(view().pinnedList()->isVisible(), withShortcut);
        // The application list and the rail keep their widths in both layouts, so these two checks
        // do not depend on the row.
        QCOMPARE(view().appList()->width(), ApplicationList::columnWidth);
        QCOMPARE(view().quickRail()->width(), 52);
    }
};

VANTOREL_TEST_MAIN(TestLauncherView)

#include "tst_LauncherView.moc"
