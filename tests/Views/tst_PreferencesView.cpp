/*
 * Checks the preferences screen over fakes: what it shows, what it writes to the settings store
 * and which service a control reaches. Most tests build a Screen, whose callback fills the fakes
 * before the state is made and whose constructor then forgets the writes recorded so far, so
 * writesOf() reports what the test itself caused. Tests that compare positions first let
 * settleLayout() bring the layouts to rest. The last test hosts the same screen inside a launcher
 * view, where its alert and its folder chooser must count as the launcher's.
 */
#include "Views/PreferencesView.h"

#include "Core/BuildInfo.h"
#include "Core/ExtraLocations.h"
#include "Core/ProgramInfo.h"
#include "Core/Settings.h"
#include "Core/VersionText.h"
#include "Services/AppCatalog.h"
#include "Services/GlobalShortcutService.h"
#include "Services/LauncherNotifications.h"
#include "Services/LoginItemService.h"
#include "Services/Preferences.h"
#include "Views/AdaptiveRow.h"
#include "Views/LauncherAlert.h"
#include "Views/LauncherCard.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"
#include "Views/LauncherView.h"
#include "Views/LocationsList.h"
#include "Views/MenuPicker.h"
#include "Views/PreferencesNote.h"
#include "Views/PreferencesPopover.h"
#include "Views/PreferencesSection.h"
#include "Views/ShortcutRecorder.h"
#include "Views/WrappedText.h"
#include "support/AppStateFixture.h"
#include "support/FakeKeyLayout.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// The tests do not create these folders. They serve as paths to list, store and compare.
const QString folderA = QStringLiteral("/opt/Tools A");
const QString folderB = QStringLiteral("/srv/Apps B");

// A list of texts as the settings store keeps it.
QVariantList textList(const QStringList& texts)
{
    // Each text becomes a value of its own in a list of values, the form in which the tests preset
    // the locations and compare the writes.
    QVariantList values;
    for (const QString& text : texts)
        values.append(text);
    return values;
}

// What the settings store was asked to write under one key, in order.
QVariantList writesOf(const FakeKeyValueStore& defaults, const QString& key)
{
    // Repeated writes of an equal value are all kept, so a test can tell one write from two. An
    // empty result means the key was not written since the last clearWrites().
    QVariantList values;
    for (const FakeKeyValueStore::Write& write : defaults.writes()) {
        if (write.key == key)
            values.append(write.value);
    }
    return values;
}

// The map goes from a location's grant key to its stored grant. When nothing is stored under the
// key, the conversion gives an empty map, so contains() is simply false.
QVariantMap grants(const FakeKeyValueStore& defaults)
{
    return defaults.values().value(ScopedAccess::defaultsKey).toMap();
}

// Two rectangles side by side on one line.
bool onOneLine(const QWidget* left, const QWidget* right)
{
    // The widgets may have different parents, so both are mapped to window coordinates first.
    // QRect::right() is x + width - 1: a widget at 0 that is 100 wide ends at 99, so a neighbour
    // starting at 100 counts as beside it. The two must also overlap vertically, but their tops
    // need not match.
    const QRect a(left->mapTo(left->window(), QPoint()), left->size());
    const QRect b(right->mapTo(right->window(), QPoint()), right->size());
    return a.right() < b.left() && a.top() < b.bottom() && b.top() < a.bottom();
}

// `lower` starts below where `upper` ends.
bool below(const QWidget* upper, const QWidget* lower)
{
    // Touching is enough: an upper widget at y 10 with height 20 ends at 30, and a lower one
    // starting at 30 passes. Horizontal positions play no part.
    return lower->mapTo(lower->window(), QPoint()).y() >=
           upper->mapTo(upper->window(), QPoint()).y() + upper->height();
}

// Every widget's place in its window, to tell when the layouts have come to rest.
QList<QRect> geometries()
{
    // Hidden widgets are listed too, and so are all top-level windows, not just the one under
    // test. The lists are compared entry by entry, so a widget added or removed also counts as
    // movement.
    QList<QRect> all;
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QWidget* widget : window->findChildren<QWidget*>())
            all.append(QRect(widget->mapTo(window, QPoint()), widget->size()));
    return all;
}

// Runs layout passes until two in a row move nothing: how many a change needs depends on how
// deep it nests and on what else the window system has queued meanwhile. False when they
// never come to rest.
[[nodiscard]] bool settleLayout()
{
    QList<QRect> before;
    // The bound keeps a layout that swings back and forth from hanging the test. With a pause of 5
    // ms after each pass, giving up takes at least 250 ms.
    for (int pass = 0; pass < 50; ++pass) {
        // Pending layout requests go first, then whatever else is queued. Handling those events
        // may post new requests, which the next pass picks up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QList<QRect> now = geometries();
        // Passes 0 and 1 run in any case, so the earliest return is on pass 2. This keeps a change
        // whose first layout request has not been posted yet from looking settled.
        if (pass >= 2 && now == before)
            return true;
        before = std::move(now);
        // Gives events from the window system time to arrive; without the pause, passes could
        // follow each other too fast to see them.
        QTest::qWait(5);
    }
    return false;
}

} // namespace

// The state store over fakes, and the screen over it in a window of a given width.
class Screen {
public:
    // The order matters: the fakes are filled, the state is made from them, the view is built over
    // the state, and only then are the recorded writes dropped, so that presets and start-up do
    // not show up in a test's counts.
    explicit Screen(const std::function<void(AppStateFixture&)>& prepare = {})
    {
        if (prepare)
            prepare(fixture);
        AppState& state = fixture.make();
        view = std::make_unique<PreferencesView>(state, state.preferences(), state.shortcut(), state.login());
        fixture.defaults.clearWrites();
    }
    // The view was given references to the state and its services, so it has to go before the
    // fixture destroys them.
    ~Screen()
    {
        view.reset();
        fixture.destroy();
    }

    // The default of 520 lies above the limit of 420, so a test that names no width gets the wide
    // arrangement. A failed check in here is recorded but leaves only this helper.
    void show(int width = 520)
    {
        view->resize(width, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY2(settleLayout(), "the layouts never came to rest");
    }
    void resize(int width)
    {
        // The height stays at 700, so width is the one thing that changes between arrangements.
        view->resize(width, 700);
        QVERIFY2(settleLayout(), "the layouts never came to rest");
    }
    AppState& state() { return fixture.state(); }
    Preferences& preferences() { return fixture.state().preferences(); }

    // Members are built in the order they are declared, so the key layout is in place before the
    // fixture and outlives it.
    FakeKeyLayout layout;
    AppStateFixture fixture;
    std::unique_ptr<PreferencesView> view;
};

class TestPreferencesView : public QObject {
    Q_OBJECT

private slots:
    // Keeps Qt's dialogs as ordinary widgets of this process instead of handing them to the
    // desktop. Runs once, ahead of the first test.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void fiveSectionsInOrder()
    {
        // The screen is not shown here: the sections and their titles exist as soon as the view is
        // built.
        Screen screen;
        QStringList titles;
        for (PreferencesSection* section : screen.view->sections())
            titles.append(section->title());
        QCOMPARE(titles, (QStringList{QStringLiteral("Launcher"), QStringLiteral("Global shortcut"),
                                      QStringLiteral("Additional application locations"),
                                      QStringLiteral("History"), QStringLiteral("About")}));
    }

    void theArrangementFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("a compact card's popover") << 362 << true;
        // The rows 419 and 420 pin down the limit from both sides: 419 is the last narrow width
        // and 420 the first wide one.
        QTest::newRow("419") << 419 << true;
        QTest::newRow("420") << 420 << false;
        QTest::newRow("520") << 520 << false;
    }
    void theArrangementFollowsTheWidth()
    {
        // Runs once per row. The same controls are checked in either arrangement; the expected
        // places and sizes depend on the narrow column.
        QFETCH(int, width);
        QFETCH(bool, narrow);
        Screen screen;
        screen.show(width);
        PreferencesView& view = *screen.view;
        QCOMPARE(view.isNarrow(), narrow);

        // Captions above their menus, which take the row's width; or side by side.
        for (MenuPicker* picker :
             {view.appearancePicker(), view.placementPicker(), view.pinDisplayPicker(), view.orderPicker()}) {
            QCOMPARE(picker->isNarrow(), narrow);
            if (narrow) {
                QVERIFY(below(picker->label(), picker->menu()));
                QCOMPARE(picker->menu()->width(), picker->width());
            } else {
                QVERIFY(onOneLine(picker->label(), picker->menu()));
                // In the wide arrangement the menu stays under half of the picker's width, which
                // tells it from the narrow one, where it fills the row.
                QVERIFY(picker->menu()->width() < picker->width() / 2);
            }
        }
        // Notes folded under "Details", or shown as they are.
        for (PreferencesNote* note : {view.resizeNote(), view.orderNote(), view.shortcutNote(),
                                      view.locationsNote(), view.historyNote()}) {
            // Exactly one of the two shows on a fresh screen: the "Details" button while narrow,
            // the text itself while wide.
            QCOMPARE(note->disclosure()->isVisible(), narrow);
            QCOMPARE(note->label()->isVisible(), !narrow);
            if (narrow)
                QCOMPARE(note->disclosure()->text(), QStringLiteral("Details"));
        }
        // The recorder on a line of its own across the row, 28 high; or 185 × 28 beside its text.
        ShortcutRecorder* recorder = view.recorder();
        QCOMPARE(recorder->height(), 28);
        if (narrow) {
            QVERIFY(below(view.shortcutRow()->leading(), recorder));
            QCOMPARE(recorder->width(), view.shortcutRow()->width());
        } else {
            QVERIFY(onOneLine(view.shortcutRow()->leading(), recorder));
            QCOMPARE(recorder->size(), QSize(185, 28));
        }
        // "Refresh Catalog" on a second line at the leading edge, or at the end of the first.
        if (narrow) {
            QVERIFY(below(view.addFolderButton(), view.refreshCatalogButton()));
            // Equal x positions show that the button on the second line starts at the leading edge
            // and is not merely lower down.
            QCOMPARE(view.refreshCatalogButton()->mapTo(&view, QPoint()).x(),
                     view.addFolderButton()->mapTo(&view, QPoint()).x());
        } else {
            QVERIFY(onOneLine(view.removeFolderButton(), view.refreshCatalogButton()));
        }
        // Holds at any width: only "Refresh Catalog" moves to a second line, while the add and
        // remove buttons stay together.
        QVERIFY(onOneLine(view.addFolderButton(), view.removeFolderButton()));
    }

    // A row switched while shown has its parts in the new arrangement at once, before any
    // layout pass, so nothing that measures them next sees the old one.
    void aShownRowRearrangesAtOnce()
    {
        QWidget window;
        auto* row = new AdaptiveRow(new QLabel(QStringLiteral("Appearance")), new QComboBox, 6,
                                    AdaptiveRow::NarrowTrailing::stretched, &window);
        row->setGeometry(0, 0, 300, 80);
        window.resize(300, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Brings the first layout to rest, so that no leftover pass can be what moves the parts in
        // the checks below.
        QVERIFY(settleLayout());
        QVERIFY(onOneLine(row->leading(), row->trailing()));
        // No event is processed between this call and the checks, so they pass only if the switch
        // itself moves the parts.
        row->setNarrow(true);
        QVERIFY(below(row->leading(), row->trailing()));
        // A stretched trailing part takes the row's full width when narrow, here the 300 set
        // above.
        QCOMPARE(row->trailing()->width(), 300);
        row->setNarrow(false);
        QVERIFY(onOneLine(row->leading(), row->trailing()));
    }

    // "Reset Groups…" keeps a red that reads on the buttons of the appearance chosen.
    void theResetButtonsRedFollowsTheAppearance()
    {
        Screen screen;
        screen.show();
        // Indexed by whether the appearance is dark: 0 holds the light colour and 1 the dark one.
        QColor seen[2];
        for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
            screen.preferences().setAppearance(appearance);
            const QPalette shown = screen.view->resetGroupsButton()->palette();
            QCOMPARE(LauncherPalette::isDark(shown), appearance == AppAppearance::dark);
            seen[appearance == AppAppearance::dark] = shown.color(QPalette::ButtonText);
            // Red must stay above 192 of 255 in both appearances, so the text keeps its warning
            // colour whichever is chosen.
            QVERIFY(seen[appearance == AppAppearance::dark].red() > 0xc0);
        }
        QVERIFY(seen[1].lightnessF() > seen[0].lightnessF());
        // The loop ends on dark, so the view's palette is the dark one here and has to be compared
        // with seen[1].
        QCOMPARE(seen[1], LauncherPalette::destructive(screen.view->palette()));
    }

    void switchingArrangementsKeepsTheSameControls()
    {
        Screen screen;
        screen.show(520);
        PreferencesView& view = *screen.view;
        // Pointers taken before the switch. Controls rebuilt for the new arrangement would have
        // other addresses, and would lose their focus and any open state.
        QComboBox* menu = view.placementPicker()->menu();
        ShortcutRecorder* recorder = view.recorder();
        screen.resize(419);
        QVERIFY(view.isNarrow());
        view.historyNote()->disclosure()->click();
        // isVisibleTo() asks whether the label would show whenever the view does, so the answer
        // does not hang on the window itself.
        QVERIFY(view.historyNote()->label()->isVisibleTo(&view));
        QVERIFY(view.historyNote()->label()->wordWrap());
        QVERIFY(!view.orderNote()->isExpanded());

        screen.resize(420);
        QVERIFY(!view.isNarrow());
        // Goes further into the wide arrangement and then straight to a narrow one, so the limit
        // is crossed in one big step as well as between 420 and 419.
        screen.resize(600);
        screen.resize(300);
        QVERIFY(view.isNarrow());
        QCOMPARE(view.placementPicker()->menu(), menu);
        QCOMPARE(view.recorder(), recorder);
        // Unfolded once, it stays so; the others stay folded.
        QVERIFY(view.historyNote()->isExpanded());
        QVERIFY(view.historyNote()->label()->isVisibleTo(&view));
        QVERIFY(!view.orderNote()->label()->isVisibleTo(&view));
    }

    void tabGoesThroughTheControlsTopToBottom()
    {
        // One preset folder gives the locations list a row, while nothing is selected in it.
        Screen screen([](AppStateFixture& fixture) {
            fixture.defaults.preset(SettingKeys::locations, textList({folderA}));
        });
        screen.show(520);
        PreferencesView& view = *screen.view;
        // Focus reaches a widget only in an active window, and activation may come late, hence the
        // retrying comparison below.
        view.window()->activateWindow();
        view.appearancePicker()->menu()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), view.appearancePicker()->menu());
        // The walk starts on the appearance menu, so the first Tab is expected to land on the
        // placement menu. The order is that of the wide arrangement.
        const QList<QWidget*> expected{
            view.placementPicker()->menu(), view.resetSizeButton(),    view.pinDisplayPicker()->menu(),
            view.orderPicker()->menu(),     view.resetGroupsButton(),  view.showDockToggle(),
            view.launchAtLoginToggle(),     view.recorder()->button(), view.locationsList()->list(),
            view.addFolderButton(),
            view.refreshCatalogButton(), // "Remove" is off: nothing selected
            view.historyToggle(),           view.clearHistoryButton(), view.supportPageLink()};
        for (QWidget* next : expected) {
            // Each key goes to whatever has the focus now, so every step builds on the one before,
            // and the first wrong stop ends the test.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void theLocationsListHeightAndEmptyText()
    {
        Screen empty;
        empty.show();
        LocationsList* list = empty.view->locationsList();
        QCOMPARE(list->height(), 70);
        QVERIFY(list->emptyText()->isVisible());
        QCOMPARE(list->emptyText()->text(), QStringLiteral("No additional folders"));
        QCOMPARE(list->emptyText()->tone(), LauncherLabel::Tone::secondary);
        // With nothing selected there is nothing to remove. The same holds further down for a list
        // that has a row but no selection.
        QVERIFY(!empty.view->removeFolderButton()->isEnabled());

        Screen one([](AppStateFixture& fixture) {
            fixture.defaults.preset(SettingKeys::locations, textList({folderA}));
        });
        one.show();
        list = one.view->locationsList();
        // The list has two heights here: 70 while it only shows the empty text, and 120 once it
        // holds a folder.
        QCOMPARE(list->height(), 120);
        QVERIFY(!list->emptyText()->isVisible());
        QCOMPARE(list->list()->count(), 1);
        QCOMPARE(list->list()->item(0)->text(), folderA);
        QCOMPARE(list->list()->item(0)->toolTip(), folderA);
        // Eliding in the middle keeps both ends of a long path readable; the tool tip carries the
        // whole path.
        QCOMPARE(list->list()->textElideMode(), Qt::ElideMiddle);
        QVERIFY(!one.view->removeFolderButton()->isEnabled());

        // The last one removed: the list shrinks and says so again.
        list->list()->item(0)->setSelected(true);
        one.view->removeFolderButton()->click();
        QCOMPARE(list->height(), 70);
        QVERIFY(list->emptyText()->isVisible());
    }

    // The answer column is what the chooser returns, an empty list standing for a cancelled
    // dialog. The stored column says whether the settings are expected to change.
    void addingAFolder_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QList<Location>>("answer");
        QTest::addColumn<bool>("stored");
        QTest::newRow("a new folder")
            << QStringList{folderB} << QList<Location>{Location::file(folderA)} << true;
        QTest::newRow("the first folder")
            << QStringList() << QList<Location>{Location::file(folderA)} << true;
        // The folder is already second in the list, so choosing it again must not add it twice or
        // write the list.
        QTest::newRow("listed already")
            << QStringList{folderB, folderA} << QList<Location>{Location::file(folderA)} << false;
        QTest::newRow("cancelled") << QStringList{folderB} << QList<Location>() << false;
    }
    void addingAFolder()
    {
        QFETCH(QStringList, before);
        QFETCH(QList<Location>, answer);
        QFETCH(bool, stored);
        // An empty list is left out of the store altogether, so "the first folder" starts from a
        // key that was never set.
        Screen screen([&](AppStateFixture& fixture) {
            if (!before.isEmpty())
                fixture.defaults.preset(SettingKeys::locations, textList(before));
        });
        screen.show();
        FakeFileChooser& chooser = screen.fixture.chooser;
        // One answer for the one request the click is expected to make.
        chooser.answers = {answer};
        chooser.requests.clear();
        screen.view->addFolderButton()->click();
        QCOMPARE(chooser.requests.size(), 1);
        QCOMPARE(chooser.requests.first().kind, FakeFileChooser::Kind::folder);
        // The answer may come after the click has returned, so the test waits for the chooser to
        // close before it looks at the settings.
        QTRY_VERIFY(!chooser.isOpen());

        const FakeKeyValueStore& defaults = screen.fixture.defaults;
        if (stored) {
            // A new folder goes to the end, and the whole list is written once: with folder B
            // listed before, the single write holds B and then A.
            const QStringList after = before + QStringList{folderA};
            QCOMPARE(writesOf(defaults, SettingKeys::locations), QVariantList{textList(after)});
            QCOMPARE(screen.preferences().locations(), after);
            // Adding a folder stores a grant for it next to the path, under a key made from that
            // path.
            QVERIFY(grants(defaults).contains(ExtraLocations::grantKey(folderA)));
            QCOMPARE(screen.view->locationsList()->list()->count(), after.size());
            QCOMPARE(screen.view->locationsList()->list()->item(int(after.size()) - 1)->text(), folderA);
        } else {
            // Nothing stored and nothing said.
            QVERIFY(defaults.writes().isEmpty());
            QCOMPARE(screen.preferences().locations(), before);
            QVERIFY(!screen.state().message());
        }
    }

    void theFolderChooserIsTransientWhileOpen()
    {
        Screen screen;
        screen.show();
        // Keeps the chooser open until answer() is called, so the state in between can be checked.
        screen.fixture.chooser.holdOpen = true;
        screen.fixture.chooser.answers = {{Location::file(folderA)}};
        // Checked before the click as well, so the change to true can be put down to the chooser.
        QVERIFY(!screen.view->hasTransientUI());
        screen.view->addFolderButton()->click();
        QVERIFY(screen.view->hasTransientUI());
        // A second click while it is up asks nothing more.
        screen.view->addFolderButton()->click();
        QCOMPARE(screen.fixture.chooser.requests.size(), 1);
        // Delivers the held answer during the call, which is why the checks below need no waiting.
        screen.fixture.chooser.answer();
        QVERIFY(!screen.view->hasTransientUI());
        QCOMPARE(screen.preferences().locations(), QStringList{folderA});
    }

    void removingKeepsTheSelectionAndWritesEveryTime()
    {
        Screen screen([](AppStateFixture& fixture) {
            // Folder A is listed twice on purpose: removing it must drop both entries, turning A,
            // B, A into B alone.
            fixture.defaults.preset(SettingKeys::locations, textList({folderA, folderB, folderA}));
            fixture.defaults.preset(ScopedAccess::defaultsKey,
                                    QVariantMap{{ExtraLocations::grantKey(folderA), QByteArray("a")},
                                                {ExtraLocations::grantKey(folderB), QByteArray("b")}});
        });
        screen.show();
        PreferencesView& view = *screen.view;
        QListWidget* list = view.locationsList()->list();
        // List rows are not widgets, so the click goes to the viewport at the centre of the row's
        // rectangle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(view.locationSelection(), std::optional<QString>(folderA));
        QVERIFY(view.removeFolderButton()->isEnabled());

        view.removeFolderButton()->click();
        const FakeKeyValueStore& defaults = screen.fixture.defaults;
        QCOMPARE(writesOf(defaults, SettingKeys::locations), QVariantList{textList({folderB})});
        // The grant goes together with its folder; the grant of the folder still listed is left
        // alone.
        QCOMPARE(grants(defaults).keys(), QStringList{ExtraLocations::grantKey(folderB)});
        // The selection still names the removed path.
        QCOMPARE(view.locationSelection(), std::optional<QString>(folderA));
        QVERIFY(view.removeFolderButton()->isEnabled());
        QCOMPARE(list->count(), 1);
        QVERIFY(list->selectedItems().isEmpty());

        // The selected path is no longer in the list, so this removal changes nothing, yet it
        // writes the list again: two equal writes are expected in all.
        view.removeFolderButton()->click();
        QCOMPARE(writesOf(defaults, SettingKeys::locations),
                 (QVariantList{textList({folderB}), textList({folderB})}));
        QCOMPARE(screen.preferences().locations(), QStringList{folderB});

        // Selecting the remaining row and clearing the selection in the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(view.locationSelection(), std::optional<QString>(folderB));
        // A click with Ctrl held takes the selected row out of the selection, which empties the
        // screen's own selection and turns the button off.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(view.locationSelection(), std::nullopt);
        QVERIFY(!view.removeFolderButton()->isEnabled());
    }

    void aRefusedShortcutKeepsBothSettings()
    {
        Screen screen;
        // Gives key code 40 the letter k, so the key pressed below can be turned into a code and
        // shown as "K" in the title.
        screen.layout.set(40, QStringLiteral("k"));
        GlobalShortcutService& shortcut = screen.state().shortcut();
        // Puts a working shortcut in place, the one that must still be active after the refusal.
        QVERIFY(shortcut.registerShortcut(49, 0x1800));
        screen.show();
        ShortcutRecorderButton* button = screen.view->recorder()->button();
        QVERIFY(!screen.view->shortcutErrorRow()->isVisible());

        // One failing status is queued, so only the next registration is refused and the second
        // attempt below goes through.
        screen.fixture.hotKeys.nextStatuses = {-9878};
        button->click();
        QVERIFY(button->isRecording());
        // Super and Alt arrive from Qt as Meta and Alt. Recording ends with this key whether or
        // not the shortcut is then accepted.
        QTest::keyClick(button, Qt::Key_K, Qt::MetaModifier | Qt::AltModifier);
        QVERIFY(!button->isRecording());
        // Neither half may be written on a refusal: a new key code stored with the old modifiers
        // would name a shortcut nobody chose.
        QVERIFY(writesOf(screen.fixture.defaults, SettingKeys::keyCode).isEmpty());
        QVERIFY(writesOf(screen.fixture.defaults, SettingKeys::modifiers).isEmpty());
        QCOMPARE(screen.preferences().keyCode(), 49u);
        QCOMPARE(screen.preferences().modifiers(), 0x1800u);
        QCOMPARE(button->title(), QStringLiteral("Super+Alt+Space"));
        // The settings alone do not prove this: the shortcut registered before must also be the
        // one the service still holds.
        QCOMPARE(shortcut.active(), std::optional(GlobalShortcutService::Shortcut{49, 0x1800}));
        QVERIFY(screen.view->shortcutErrorRow()->isVisible());
        QCOMPARE(
            screen.view->shortcutError()->text(),
            QStringLiteral("That shortcut is already in use or unavailable (-9878). Your previous shortcut "
                           "still works."));
        QCOMPARE(screen.view->shortcutError()->palette().color(QPalette::WindowText),
                 QColor(0xf0, 0x8c, 0x00));

        // Taken the next time: key code first, then modifiers; the refusal text goes.
        button->click();
        QTest::keyClick(button, Qt::Key_K, Qt::MetaModifier | Qt::AltModifier);
        // Collects the keys of all writes, the first attempt's included, so it also shows that the
        // refusal stored nothing under any key.
        QStringList order;
        for (const FakeKeyValueStore::Write& write : screen.fixture.defaults.writes())
            order.append(write.key);
        QCOMPARE(order, (QStringList{SettingKeys::keyCode, SettingKeys::modifiers}));
        QCOMPARE(screen.preferences().keyCode(), 40u);
        // The modifiers are the same as before, but the order above shows they are written along
        // with the key code all the same.
        QCOMPARE(screen.preferences().modifiers(), 0x1800u);
        QCOMPARE(button->title(), QStringLiteral("Super+Alt+K"));
        QVERIFY(!screen.view->shortcutErrorRow()->isVisible());
    }

    void pickersAndTogglesWriteTheirSettings()
    {
        Screen screen;
        screen.show();
        PreferencesView& view = *screen.view;
        QComboBox* placement = view.placementPicker()->menu();
        QCOMPARE(placement->currentText(), QStringLiteral("Bottom left"));
        QStringList titles;
        for (int i = 0; i < placement->count(); ++i)
            titles.append(placement->itemText(i));
        QCOMPARE(titles, (QStringList{QStringLiteral("Bottom left"), QStringLiteral("Bottom center"),
                                      QStringLiteral("Center"), QStringLiteral("Near pointer")}));
        // Indices follow the titles checked above, so 1 is "Bottom center". The store receives
        // that title as text, not the index.
        placement->setCurrentIndex(1);
        QCOMPARE(screen.preferences().placement(), PanelPosition::bottomCenter);
        QCOMPARE(writesOf(screen.fixture.defaults, SettingKeys::placement),
                 QVariantList{QStringLiteral("Bottom center")});

        view.pinDisplayPicker()->menu()->setCurrentIndex(1);
        QCOMPARE(screen.preferences().pinDisplay(), PinDisplayStyle::iconsOnly);

        QVERIFY(view.historyToggle()->isChecked());
        view.historyToggle()->click();
        QCOMPARE(writesOf(screen.fixture.defaults, SettingKeys::historyEnabled), QVariantList{false});

        QCOMPARE(view.showDockToggle()->text(), QStringLiteral("Show in Taskbar"));
        QVERIFY(view.showDockToggle()->isChecked());
        view.showDockToggle()->click();
        QCOMPARE(writesOf(screen.fixture.defaults, SettingKeys::showDock), QVariantList{false});
        // Unticking the box must do more than store a value: the running program changes its
        // activation policy too.
        QCOMPARE(screen.fixture.activation.activationPolicy(), ActivationPolicy::accessory);

        // A change made elsewhere shows at once.
        screen.preferences().setPlacement(PanelPosition::nearPointer);
        QCOMPARE(placement->currentText(), QStringLiteral("Near pointer"));
        screen.preferences().setHistoryEnabled(true);
        QVERIFY(view.historyToggle()->isChecked());
    }

    void theAppearanceColoursTheScreen()
    {
        // The preset stands before the view is built, so the screen has to come up dark without
        // any change being made.
        Screen screen([](AppStateFixture& fixture) {
            fixture.defaults.preset(SettingKeys::appearance, QStringLiteral("Dark"));
        });
        screen.show();
        QVERIFY(LauncherPalette::isDark(screen.view->palette()));
        QCOMPARE(screen.view->appearancePicker()->menu()->currentText(), QStringLiteral("Dark"));
        // The menu's indices are 0 for the system's appearance, 1 for light and 2 for dark.
        screen.view->appearancePicker()->menu()->setCurrentIndex(1); // Light
        QCOMPARE(screen.preferences().appearance(), AppAppearance::light);
        QVERIFY(!LauncherPalette::isDark(screen.view->palette()));
        screen.view->appearancePicker()->menu()->setCurrentIndex(2);
        QVERIFY(LauncherPalette::isDark(screen.view->palette()));
        // System: the palette of whatever holds the screen.
        screen.view->appearancePicker()->menu()->setCurrentIndex(0);
        // With no appearance of its own the screen falls back on the palette it inherits, which in
        // this window is the application's.
        QCOMPARE(screen.view->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
    }

    void theOrderNoteFollowsTheOrder()
    {
        Screen screen;
        screen.show();
        PreferencesView& view = *screen.view;
        QCOMPARE(view.orderPicker()->menu()->currentText(), QStringLiteral("Alphabetical"));
        QVERIFY(
            view.orderNote()->text().startsWith(QStringLiteral("Shortcuts and groups sort automatically")));
        view.orderPicker()->menu()->setCurrentIndex(1);
        // The order is kept in the library rather than in the settings store, so the check goes to
        // the state.
        QVERIFY(screen.state().library().isManualOrder());
        QVERIFY(
            view.orderNote()->text().startsWith(QStringLiteral("Use Move Earlier / Later on a shortcut")));
        // Changed from outside the screen, to show that the menu follows the state and does not
        // just remember its last choice.
        screen.state().setManualOrder(false);
        QCOMPARE(view.orderPicker()->menu()->currentText(), QStringLiteral("Alphabetical"));
    }

    void launchAtLoginAndItsMessage()
    {
        Screen screen;
        screen.show();
        PreferencesView& view = *screen.view;
        FakeLoginItemRegistrar& items = screen.fixture.loginItems;
        QVERIFY(!view.launchAtLoginToggle()->isChecked());
        QVERIFY(!view.loginMessageRow()->isVisible());

        view.launchAtLoginToggle()->click();
        QCOMPARE(items.calls, QStringList{QStringLiteral("register")});
        QVERIFY(view.launchAtLoginToggle()->isChecked());
        QVERIFY(!view.loginMessageRow()->isVisible());

        // The next click tries to unregister and fails. The box has to show what is really
        // registered, not what was clicked, so it stays ticked.
        items.unregisterFailure = QStringLiteral("The autostart folder is read-only.");
        view.launchAtLoginToggle()->click();
        QVERIFY(view.launchAtLoginToggle()->isChecked()); // still registered
        QVERIFY(view.loginMessageRow()->isVisible());
        QCOMPARE(view.loginMessage()->text(), QStringLiteral("The autostart folder is read-only."));
        QVERIFY(view.loginSettingsButton()->isVisible());
        QCOMPARE(view.loginSettingsButton()->text(), QStringLiteral("Open Autostart Folder"));

        view.loginSettingsButton()->click();
        QCOMPARE(screen.fixture.workspace.opened.size(), 1);
        QCOMPARE(screen.fixture.workspace.opened.first().location, Location::file(*items.folder));
        // Opening the folder succeeded, so no message may appear. This also gives the failing case
        // below a clean start.
        QVERIFY(!screen.state().message());

        // The folder cannot be opened: the desktop's reason shows in the launcher's alert.
        screen.fixture.workspace.openErrors.insert(Location::file(*items.folder).absoluteString(),
                                                   QStringLiteral("No file manager"));
        view.loginSettingsButton()->click();
        // The outcome of opening comes back later, so the test waits for the message instead of
        // reading it right after the click.
        QTRY_COMPARE(screen.state().message(), std::optional<QString>(QStringLiteral("No file manager")));

        // A desktop without such a place: the message alone.
        items.folder.reset();
        screen.state().login().refresh();
        items.currentStatus = LoginItemStatus::notFound;
        screen.state().login().refresh();
        QVERIFY(view.loginMessageRow()->isVisible());
        QVERIFY(!view.loginSettingsButton()->isVisible());
    }

    void theLoginStateIsReadAgainOnEveryShow()
    {
        Screen screen;
        screen.show();
        QVERIFY(!screen.view->launchAtLoginToggle()->isChecked());
        // Changes the fake behind the service's back. The box keeps its old state until the screen
        // is shown again, which is when the state is read anew.
        screen.fixture.loginItems.currentStatus = LoginItemStatus::enabled; // switched on elsewhere
        QVERIFY(!screen.view->launchAtLoginToggle()->isChecked());
        screen.view->hide();
        screen.view->show();
        QVERIFY(screen.view->launchAtLoginToggle()->isChecked());
    }

    // The first column is the index of the alert's button, the second whether pressing it resets
    // the library.
    void resetGroups_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("reset");
        QTest::newRow("Cancel") << 0 << false;
        QTest::newRow("Reset") << 1 << true;
    }
    void resetGroups()
    {
        QFETCH(int, button);
        QFETCH(bool, reset);
        // The library starts with a single group that is not a default one, so a reset and a
        // cancel leave clearly different results.
        Screen screen([](AppStateFixture& fixture) {
            fixture.writeLibrary(AppStateFixture::library({AppStateFixture::group(
                QStringLiteral("Work"),
                {AppStateFixture::websitePin(QStringLiteral("Example"),
                                             QStringLiteral("https://example.org"))})}));
        });
        screen.show();
        // The file as raw bytes, taken before the alert opens, so that after Cancel it can be
        // compared byte for byte.
        const QByteArray before = screen.fixture.fileBytes();
        PreferencesView& view = *screen.view;
        QVERIFY(!view.resetConfirmation());
        view.resetGroupsButton()->click();
        LauncherAlert* alert = view.resetAlert();
        QVERIFY(alert && alert->isVisible());
        // The alert being visible is not enough: the screen must also report the pending question,
        // since hasTransientUI() is what a host asks.
        QVERIFY(view.resetConfirmation());
        QVERIFY(view.hasTransientUI());
        QCOMPARE(alert->title(), QStringLiteral("Reset groups and shortcuts?"));
        QCOMPARE(alert->message(),
                 QStringLiteral("All groups, shortcuts, and launch history will be removed and the "
                                "default groups restored. Window size is not changed. Original "
                                "files stay on this computer."));
        QCOMPARE(alert->buttons().size(), 2);
        QCOMPARE(alert->buttons().at(0)->text(), QStringLiteral("Cancel"));
        QCOMPARE(alert->buttons().at(1)->text(), QStringLiteral("Reset"));

        alert->buttons().at(button)->click();
        QVERIFY(!alert->isVisible());
        QVERIFY(!view.resetConfirmation());
        QVERIFY(!view.hasTransientUI());
        // Changes to the library may still be on their way to disk, so they are written out before
        // the file is read.
        screen.state().flush();
        if (reset) {
            // Reduces a group to its name and number of shortcuts, "Work/1" for the one above,
            // which is enough to tell the defaults from the old content.
            const auto names = [](const QList<PinGroup>& groups) {
                QStringList result;
                for (const PinGroup& group : groups)
                    result.append(group.name + QLatin1Char('/') + QString::number(group.pins.size()));
                return result;
            };
            // A newly made Library holds the default groups. Both the state in memory and the file
            // must match it.
            QCOMPARE(names(screen.state().library().groups), names(Library().groups));
            QCOMPARE(names(screen.fixture.readLibrary().groups), names(Library().groups));
        } else {
            QCOMPARE(screen.state().library().groups.first().name, QStringLiteral("Work"));
            QCOMPARE(screen.fixture.fileBytes(), before);
        }
        // The window size is not the library's.
        QVERIFY(writesOf(screen.fixture.defaults, SettingKeys::panelWidth).isEmpty());
        QVERIFY(writesOf(screen.fixture.defaults, SettingKeys::panelHeight).isEmpty());
    }

    void escapeCancelsTheResetAlert()
    {
        Screen screen;
        screen.show();
        // A copy rather than a reference, so a reset would not change it along with the state.
        const Library before = screen.state().library();
        screen.view->resetGroupsButton()->click();
        // The key goes to the alert itself, where Escape must count as Cancel.
        QTest::keyClick(screen.view->resetAlert(), Qt::Key_Escape);
        QVERIFY(!screen.view->resetConfirmation());
        QCOMPARE(screen.state().library().groups, before.groups);
    }

    void theButtonsReachTheirServices()
    {
        Screen screen([](AppStateFixture& fixture) {
            Library library = AppStateFixture::library({Library::defaultFavorites()});
            library.history.append(
                LaunchRecord{QStringLiteral("https://example.org"), QStringLiteral("Example"), Date::now()});
            fixture.writeLibrary(library);
        });
        screen.show();
        PreferencesView& view = *screen.view;

        // The request to reset the window size travels as a notification on a shared instance, so
        // a spy set up before the click stands in for the receiver.
        QSignalSpy resetSize(&LauncherNotifications::instance(), &LauncherNotifications::resetSize);
        view.resetSizeButton()->click();
        QCOMPARE(resetSize.size(), 1);

        QCOMPARE(screen.state().library().history.size(), 1);
        view.clearHistoryButton()->click();
        QVERIFY(screen.state().library().history.isEmpty());

        // Made after the state exists, so the application can only turn up in the catalog through
        // the refresh.
        QVERIFY(screen.fixture.makeApp(QStringLiteral("Late Arrival")));
        view.refreshCatalogButton()->click();
        // The catalog is read in the background, so the test keeps looking until the new
        // application is listed.
        QTRY_VERIFY(
            std::any_of(screen.state().catalog().apps().cbegin(), screen.state().catalog().apps().cend(),
                        [](const CatalogApp& app) { return app.name() == QStringLiteral("Late Arrival"); }));
    }

    void theAboutSection()
    {
        Screen screen;
        screen.show();
        PreferencesView& view = *screen.view;
        QCOMPARE(view.versionLabel()->text(), versionText(ProgramInfo::infoDictionary()));
        // The label reads as the version followed by the build version in brackets. It is checked
        // against both the shared formatting function and the build's own values.
        QCOMPARE(view.versionLabel()->text(), QString::fromUtf8(BuildInfo::version) + QStringLiteral(" (") +
                                                  QString::fromUtf8(BuildInfo::buildVersion) +
                                                  QLatin1Char(')'));

        QVERIFY(view.supportPageLink() && view.supportMailLink());
        QCOMPARE(view.supportPageLink()->accessibleName(), QStringLiteral("Support page"));
        QCOMPARE(view.supportMailLink()->accessibleName(), QString::fromUtf8(BuildInfo::supportEmail));
        // Both open through the workspace, never the desktop directly.
        QVERIFY(!view.supportPageLink()->openExternalLinks());
        // The signal is sent by hand in place of a click, so the test covers what follows the
        // activation and not how the label finds the link.
        emit view.supportPageLink()->linkActivated(QString::fromUtf8(BuildInfo::supportPage));
        emit view.supportMailLink()->linkActivated(QStringLiteral("mailto:") +
                                                   QString::fromUtf8(BuildInfo::supportEmail));
        const QList<FakeWorkspace::OpenRequest>& opened = screen.fixture.workspace.opened;
        // Two activations must give two requests in the same order, the page first and the mail
        // address second.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).location.absoluteString(), QString::fromUtf8(BuildInfo::supportPage));
        QCOMPARE(opened.at(1).location.absoluteString(),
                 QStringLiteral("mailto:") + QString::fromUtf8(BuildInfo::supportEmail));
    }

    void textsNameThisDesktopsKeysAndPlaces()
    {
        // Not shown: the texts are set when the view is built, so no layout is needed to read
        // them.
        Screen screen;
        PreferencesView& view = *screen.view;
        QVERIFY(view.shortcutNote()->text().contains(QStringLiteral("Include Super, Alt, or Ctrl.")));
        QVERIFY(view.historyNote()->text().contains(QStringLiteral("History stays on this computer.")));
        QCOMPARE(view.historyToggle()->text(), QStringLiteral("Remember recently opened items"));
        QCOMPARE(view.resetSizeButton()->text(), QStringLiteral("Reset Window Size"));
        QCOMPARE(view.resetGroupsButton()->text(), QStringLiteral("Reset Groups…"));
        QCOMPARE(view.addFolderButton()->text(), QStringLiteral("Add Folder…"));
    }

    void insideTheLauncherThePreferencesPopoverHostsTheScreen()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        // Declared after the fixture, so it is destroyed first, while the state it was given still
        // exists.
        LauncherView launcher(state);
        launcher.resize(820, 600);
        launcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&launcher));
        state.setShowingPreferences(true);
        // The popover may not exist yet right after the state changes, so the wait covers both its
        // creation and its showing.
        QTRY_VERIFY(launcher.preferencesPopover() && launcher.preferencesPopover()->isVisible());
        auto* screen = qobject_cast<PreferencesView*>(launcher.preferencesPopover()->content());
        QVERIFY(screen);
        QVERIFY2(settleLayout(), "the layouts never came to rest");
        // The popover decides the width here, so the expected arrangement is worked out from the
        // width it gave, with the same limit of 420.
        QCOMPARE(screen->isNarrow(), screen->width() < 420);

        // Its alert goes over the whole card, and counts as the launcher's while it is up.
        QVERIFY(!launcher.hasTransientUI());
        screen->resetGroupsButton()->click();
        // A parent inside the popover would clip the alert to it; as a child of the card it can
        // cover the whole of it.
        QCOMPARE(screen->resetAlert()->parentWidget(), launcher.card());
        QVERIFY(launcher.hasTransientUI());
        // The first button is Cancel, so the alert closes and the library stays as it was.
        screen->resetAlert()->buttons().first()->click();
        QVERIFY(!launcher.hasTransientUI());

        // The chooser is a second kind of transient part, held open here so that the launcher's
        // answer can be checked while it waits.
        fixture.chooser.holdOpen = true;
        screen->addFolderButton()->click();
        QVERIFY(launcher.hasTransientUI());
        fixture.chooser.answer();
        QVERIFY(!launcher.hasTransientUI());
    }
};

// Supplies the program's entry point for this test class. The moc output below it needs the class
// declared in full.
VANTOREL_TEST_MAIN(TestPreferencesView)
#include "tst_PreferencesView.moc"
