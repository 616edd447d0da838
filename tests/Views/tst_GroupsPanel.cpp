// The groups panel over a real state store on fakes: what its header, cards, tiles, menus,
// recent items and the compact layout's folder tab show, and which call a click reaches.
#include "Views/GroupsPanel.h"

#include "Core/KeyCodes.h"
#include "Core/UuidText.h"
#include "Services/AppState.h"
#include "Services/Preferences.h"
#include "Views/AccessibilitySettings.h"
#include "Views/EditPrompt.h"
#include "Views/FolderTab.h"
#include "Views/GroupActions.h"
#include "Views/GroupsCanvas.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherView.h"
#include "Views/LayoutFade.h"
#include "Views/RecentItemsStrip.h"

#include "support/AppStateFixture.h"
#include "support/MenuShape.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

using Selection = std::optional<QString>;
using Kind = GroupsCanvas::Element::Kind;

namespace {

constexpr quint16 right = KeyCodes::rightArrowKey;
constexpr quint16 down = KeyCodes::downArrowKey;

// The selection, reveal() and the drag payload name a shortcut by a string while the library holds
// a QUuid, so expectations are built through this one conversion.
QString text(const QUuid& id)
{
    return UuidText::text(id);
}

} // namespace

// Qt Test runs init() and cleanup() around each test, and around each row of a data-driven one, so
// no test sees the state of another. Most tests call start() with a library, act through the view
// or the canvas, and then read back the state, the file or the fakes.
class TestGroupsPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<AppStateFixture> m_fixture;
    // Declared after the fixture so that it is destroyed first: the view works on the fixture's
    // state by reference.
    std::unique_ptr<LauncherView> m_view;

    // There is a state only after the fixture's make() has run, and panel() and canvas() also need
    // m_view, so all three are for use after start().
    AppState& state() { return m_fixture->state(); }
    GroupsPanel* panel() { return m_view->pinnedList(); }
    GroupsCanvas* canvas() { return panel()->canvas(); }

    // Shortcuts to files that exist, and one to a file that does not.
    Pin file(const QString& name)
    {
        // The file is really created, which makes the shortcut available. The name doubles as the
        // shortcut's name, so it also decides the tile's place in the sorted card.
        const QString path = m_fixture->path(QStringLiteral("files/") + name);
        m_fixture->makeFile(path);
        return AppStateFixture::localPin(name, path);
    }
    Pin missing(const QString& name)
    {
        // Nothing is created under "gone", so the target stays missing and the tile is painted as
        // unavailable.
        return AppStateFixture::localPin(name, m_fixture->path(QStringLiteral("gone/") + name));
    }

    // Settings that the state should find when it is built, such as the history switch in
    // theRecentItems(), have to go into the fixture before this call.
    void start(const Library& library, QSize size = QSize(900, 640))
    {
        // The library is written before make() so that the state loads it when it is built; the
        // view comes last because it takes the state.
        m_fixture->writeLibrary(library);
        m_fixture->make();
        m_view = std::make_unique<LauncherView>(state());
        m_view->resize(size);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Lets events still queued after the exposure run, so that the geometry the tests read is
        // settled.
        QTest::qWait(0);
    }
    // The group of the library with this name, none when there is none.
    std::optional<PinGroup> group(const QString& name)
    {
        // The result is a copy. It keeps the ids and paths from before a change, which several
        // tests rely on, but it does not follow later changes: look the group up again to see
        // those.
        for (const PinGroup& g : state().library().groups) {
            if (g.name == name)
                return g;
        }
        return std::nullopt;
    }
    // Cards are addressed by their index in the canvas's sorted order, which is not the order a
    // test passed the groups in. The index shifts when a group is renamed, added or removed, so it
    // is looked up at each use and not kept across such a change.
    qsizetype cardOf(const QString& name)
    {
        const QList<PinGroup>& groups = canvas()->groups();
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (groups.at(i).name == name)
                return i;
        }
        return -1;
    }
    // The rectangle is in viewport coordinates, with scrolling already taken into account, so its
    // centre can go straight to elementAt(), toolTipAt() and the mouse functions.
    QPoint centreOf(const GroupsCanvas::Element& element) { return canvas()->elementRect(element).center(); }
    void click(const GroupsCanvas::Element& element, Qt::MouseButton button = Qt::LeftButton)
    {
        // Cards and tiles are painted parts, not widgets, and a scroll area takes its mouse events
        // on the viewport, so the click is aimed at a point there.
        QTest::mouseClick(canvas()->viewport(), button, {}, centreOf(element));
    }
    // Three groups: Favorites (two files), Work (a file, a missing one, a website) and Empty.
    Library threeGroups()
    {
        // Work is passed before Empty on purpose, since the sorted order is Favorites, Empty,
        // Work. Other tests count on the places inside Work: 0 is the file, 1 the missing one and
        // 2, the last, the website. Building the library creates files, so the fixture must exist
        // already.
        return AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("Favorites"),
                                    {file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))}),
             AppStateFixture::group(QStringLiteral("Work"),
                                    {file(QStringLiteral("c.txt")), missing(QStringLiteral("d.txt")),
                                     AppStateFixture::websitePin(QStringLiteral("Site"),
                                                                 QStringLiteral("https://example.com"))}),
             AppStateFixture::group(QStringLiteral("Empty"))});
    }

private slots:
    void init()
    {
        // These settings are shared by the whole process and not held by the fixture, so they are
        // put back to their defaults here and again in cleanup().
        AccessibilitySettings::set({});
        m_fixture = std::make_unique<AppStateFixture>();
        QVERIFY(m_fixture->isValid());
    }
    void cleanup()
    {
        // The view goes before the state it refers to, the same order as the members' own
        // destruction.
        m_view.reset();
        m_fixture.reset();
        AccessibilitySettings::set({});
    }

    void headerButtons()
    {
        start(threeGroups());
        QCOMPARE(panel()->newGroupButton()->text(), QStringLiteral("New group"));
        QCOMPARE(panel()->newGroupButton()->toolTip(), QStringLiteral("Create group"));
        QCOMPARE(panel()->hideButton()->toolTip(), QStringLiteral("Hide groups panel"));
        QVERIFY(panel()->newGroupButton()->isEnabled());
        // Without a focus policy, a click on the button leaves the keyboard focus where it was.
        QCOMPARE(panel()->newGroupButton()->focusPolicy(), Qt::NoFocus);

        QTest::mouseClick(panel()->newGroupButton(), Qt::LeftButton);
        QVERIFY(m_view->editing());
        QCOMPARE(m_view->editing()->title, QStringLiteral("New Group"));
        QCOMPARE(m_view->prompt()->field()->text(), QString());
        // The spaces are part of the test: group() compares names exactly, so "Travel" is found
        // below only if submitting trims the text.
        m_view->prompt()->field()->setText(QStringLiteral("  Travel "));
        m_view->submit();
        QVERIFY(group(QStringLiteral("Travel")));
        // The library changes at once but the file may be written later, so the bytes are polled.
        // Other checks of the file in this class wait in the same way.
        QTRY_VERIFY(m_fixture->fileBytes().contains("Travel"));
    }

    void newGroupStopsAtTheGroupLimit()
    {
        QList<PinGroup> groups;
        // One group short of the limit, so that the button starts enabled and a single addGroup()
        // reaches the limit exactly.
        for (int i = 0; i < Library::maximumGroups - 1; ++i)
            groups.append(AppStateFixture::group(QStringLiteral("G%1").arg(i)));
        start(AppStateFixture::library(groups));
        QVERIFY(panel()->newGroupButton()->isEnabled());
        state().addGroup(QStringLiteral("One more"));
        QCOMPARE(state().library().groups.size(), Library::maximumGroups);
        // The button has to follow a change made through the state, not only one made with its own
        // prompt.
        QVERIFY(!panel()->newGroupButton()->isEnabled());
    }

    void cardsInLibraryOrderWithTheirParts()
    {
        start(threeGroups());
        // Alphabetical, Favorites first.
        QStringList names;
        for (const PinGroup& g : canvas()->groups())
            names.append(g.name);
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Favorites"), QStringLiteral("Empty"), QStringLiteral("Work")}));
        // This reference points into the canvas's layout, so it is used up before anything changes
        // the library.
        const GroupsLayout::Card& empty = canvas()->layout().cards().at(cardOf(QStringLiteral("Empty")));
        QVERIFY(empty.showsEmptyButton());
        // The layout's rectangles are in content coordinates while elementAt() takes a viewport
        // point, hence the scroll position is subtracted. With centreOf() this step is not needed.
        QCOMPARE(
            canvas()->elementAt(empty.body.center().toPoint() - QPoint(0, canvas()->scrollPosition())).kind,
            Kind::emptyButton);

        // Index 2 here, although Work was the second group passed in.
        const qsizetype work = cardOf(QStringLiteral("Work"));
        const GroupsCanvas::Element toggle{Kind::toggle, work};
        QCOMPARE(canvas()->toolTipAt(centreOf(toggle)), QStringLiteral("Collapse group"));
        QCOMPARE(canvas()->elementAt(centreOf({Kind::menu, work})).kind, Kind::menu);
        // The tile of the missing file says how to repair it.
        QCOMPARE(canvas()->toolTipAt(centreOf({Kind::tile, work, 1})),
                 QStringLiteral("d.txt: missing target. Use Locate / Repair: ") +
                     m_fixture->path(QStringLiteral("gone/d.txt")));
        QCOMPARE(canvas()->toolTipAt(centreOf({Kind::tile, work, 0})),
                 QStringLiteral("c.txt\n") + m_fixture->path(QStringLiteral("files/c.txt")));
        // What a drag carries is a prefix and the shortcut's id, not its path, so two shortcuts to
        // the same file stay distinct.
        QCOMPARE(canvas()->dragPayloadAt(centreOf({Kind::tile, work, 0})),
                 std::optional<QString>(QStringLiteral("vantorel-pin:") +
                                        text(group(QStringLiteral("Work"))->pins.at(0).id)));
        // A point over a tile still resolves to the group around it; here it is the website tile,
        // the third one.
        QCOMPARE(canvas()->groupAt(centreOf({Kind::tile, work, 2})),
                 std::optional<QUuid>(group(QStringLiteral("Work"))->id));
    }

    void assistiveTechnologyReadsThePaintedParts()
    {
        start(threeGroups());
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(canvas()->viewport());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QStringList names;
        QAccessibleInterface* workToggle = nullptr;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* child = list->child(i);
            QVERIFY(child && child->isValid());
            // The index must survive the round trip through the child, or a screen reader stepping
            // through the list would lose its place.
            QCOMPARE(list->indexOfChild(child), i);
            names.append(child->text(QAccessible::Name));
            if (child->text(QAccessible::Name) == QStringLiteral("Collapse Work")) {
                // Kept for use after the loop and after the fold: the same interface object has to
                // go on describing the toggle when its name and value change.
                workToggle = child;
                QCOMPARE(child->text(QAccessible::Value), QStringLiteral("3 shortcuts, expanded"));
            }
        }
        // A name states the kind of the shortcut and, for the missing file, that it is
        // unavailable, since the painted look tells a screen reader nothing.
        for (const char* expected : {"Collapse Favorites", "Actions for Favorites", "a.txt, File",
                                     "Collapse Empty", "Add a shortcut to Empty", "Collapse Work",
                                     "Actions for Work", "d.txt, File, unavailable", "Site, Website"})
            QVERIFY2(names.contains(QString::fromUtf8(expected)),
                     qPrintable(names.join(QStringLiteral(" | "))));
        QVERIFY(workToggle);
        // Its rectangle is where it is painted, and pressing it folds the card.
        const QRect painted = canvas()->elementRect({Kind::toggle, cardOf(QStringLiteral("Work"))});
        // Accessible rectangles are in screen coordinates, so the painted viewport rectangle is
        // mapped to global before the comparison. childAt() takes a screen point for the same
        // reason.
        QCOMPARE(workToggle->rect(),
                 QRect(canvas()->viewport()->mapToGlobal(painted.topLeft()), painted.size()));
        QCOMPARE(list->childAt(workToggle->rect().center().x(), workToggle->rect().center().y()), workToggle);
        // The press goes through the accessibility interface without a mouse event, and must
        // change the library just as a click does.
        workToggle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(group(QStringLiteral("Work"))->isCollapsed);
        QCOMPARE(workToggle->text(QAccessible::Name), QStringLiteral("Expand Work"));
        QCOMPARE(workToggle->text(QAccessible::Value), QStringLiteral("3 shortcuts, collapsed"));
    }

    void theFavoritesHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pins");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("hint");
        QTest::newRow("expanded Favorites with shortcuts")
            << QStringLiteral("Favorites") << 1 << false << true;
        // The name is compared without regard to case or accents, so "FAVORITÉS" still counts as
        // Favorites.
        QTest::newRow("renamed, still Favorites") << QStringLiteral("FAVORITÉS") << 1 << false << true;
        QTest::newRow("collapsed") << QStringLiteral("Favorites") << 1 << true << false;
        QTest::newRow("emptied") << QStringLiteral("Favorites") << 0 << false << false;
        // Expanded and not empty, so it is the name alone that rules the hint out in this row.
        QTest::newRow("any other group") << QStringLiteral("Work") << 3 << false << false;
    }
    void theFavoritesHint()
    {
        QFETCH(QString, name);
        QFETCH(int, pins);
        QFETCH(bool, collapsed);
        QFETCH(bool, hint);
        // The list constructor repeats one shortcut, so all entries share an id. That does no harm
        // here because the group goes straight to a static function and never into a library or a
        // view.
        PinGroup g = AppStateFixture::group(
            name, QList<Pin>(pins, AppStateFixture::localPin(QStringLiteral("x"), QStringLiteral("/x"))));
        g.isCollapsed = collapsed;
        QCOMPARE(GroupsCanvas::showsFavoritesHint(g), hint);
    }

    void theToggleFoldsTheCardAndRepairsTheSelection()
    {
        start(threeGroups());
        // Both copies are taken before the folding; the ids in them stay valid afterwards, so they
        // can still name the expected selection.
        const PinGroup work = *group(QStringLiteral("Work"));
        const PinGroup favorites = *group(QStringLiteral("Favorites"));

        // A selection in another group stays.
        m_view->setSelection(text(favorites.pins.at(0).id));
        click({Kind::toggle, cardOf(QStringLiteral("Work"))});
        QVERIFY(group(QStringLiteral("Work"))->isCollapsed);
        QCOMPARE(m_view->selection(), Selection(text(favorites.pins.at(0).id)));
        QCOMPARE(canvas()->toolTipAt(centreOf({Kind::toggle, cardOf(QStringLiteral("Work"))})),
                 QStringLiteral("Expand group"));
        QVERIFY(!canvas()->layout().cards().at(cardOf(QStringLiteral("Work"))).showsTiles());
        // Compares the whole encoded library with the file, so the fold has to be saved and
        // nothing else may differ.
        QTRY_VERIFY(AppStateFixture::encoded(state().library()) == m_fixture->fileBytes());

        // A selection in the group folded away goes.
        click({Kind::toggle, cardOf(QStringLiteral("Favorites"))});
        QCOMPARE(m_view->selection(), Selection());
        // The folded groups' shortcuts are out of the walk: Right finds nothing.
        m_view->navigate(right);
        QCOMPARE(m_view->selection(), Selection());
        // Only Work is opened again. Favorites comes first in order but stays folded, so the walk
        // has to skip it and land on Work's first shortcut.
        m_view->toggleGroup(work.id);
        m_view->navigate(right);
        QCOMPARE(m_view->selection(), Selection(text(work.pins.at(0).id)));
    }

    void theArrowKeysWalkTheTilesByTheirFrames()
    {
        // Ten tiles in one card, then a card of one.
        QList<Pin> ten;
        // Single-digit numbers keep the sorted order equal to the order of creation.
        for (int i = 0; i < 10; ++i)
            ten.append(file(QStringLiteral("f%1.txt").arg(i)));
        start(AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("A"), ten),
             AppStateFixture::group(QStringLiteral("B"), {file(QStringLiteral("g.txt"))})}));
        const int columns = canvas()->layout().grid().columns;
        // The steps below need this range. At least two columns put tile 1 in the first row, and
        // fewer than nine keep the tile below it inside the card: with 8 columns it is 1 + 8 = 9,
        // the last of the ten.
        QVERIFY2(columns >= 2 && columns < 9, qPrintable(QString::number(columns)));
        const QList<Pin> a = group(QStringLiteral("A"))->pins;
        const Pin b = group(QStringLiteral("B"))->pins.first();

        m_view->navigate(right); // from the application list (empty here) to the first tile
        QCOMPARE(m_view->selection(), Selection(text(a.at(0).id)));
        m_view->navigate(right);
        QCOMPARE(m_view->selection(), Selection(text(a.at(1).id)));
        m_view->navigate(down); // the same column, one row down
        QCOMPARE(m_view->selection(), Selection(text(a.at(1 + columns).id)));
        m_view->navigate(KeyCodes::upArrowKey);
        QCOMPARE(m_view->selection(), Selection(text(a.at(1).id)));
        // From the card's last tile down into the next card.
        m_view->setSelection(text(a.last().id));
        // There is no row below the last tile in its own card, so the step has to cross into the
        // next card, whose only tile is the one possible answer.
        m_view->navigate(down);
        QCOMPARE(m_view->selection(), Selection(text(b.id)));
        // Every tile of an expanded group has a frame.
        QCOMPARE(m_view->pinFrames().size(), 11);
    }

    void framesFollowTilesThatMoveWithinTheirCard()
    {
        start(AppStateFixture::library({AppStateFixture::group(
            QStringLiteral("A"),
            {file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt")), file(QStringLiteral("c.txt"))})}));
        // A copy from before the rename: before.at(0) still leads to the renamed shortcut by its
        // id, wherever that has moved.
        const QList<Pin> before = group(QStringLiteral("A"))->pins;
        // Renamed "z", the first shortcut sorts last: same card sizes, other places.
        state().updatePin(before.at(0).id, [](Pin& pin) { pin.name = QStringLiteral("z"); });
        const QList<Pin> after = group(QStringLiteral("A"))->pins;
        QCOMPARE(after.last().id, before.at(0).id);
        QCOMPARE(m_view->pinFrames().size(), 3);
        // The view finds frames by id and the layout by place. Comparing the two for every tile
        // shows up a frame left at its old place, which a check of the count or the card's size
        // would miss. The order is now b.txt, c.txt, z.
        for (qsizetype i = 0; i < after.size(); ++i)
            QCOMPARE(m_view->pinFrames().value(after.at(i).id), canvas()->layout().tileFrame(0, i));
        // A shortcut removed takes its frame along.
        state().removePin(after.at(1).id);
        QCOMPARE(m_view->pinFrames().size(), 2);
        QVERIFY(!m_view->pinFrames().contains(after.at(1).id));
    }

    void aClickOnATileSelectsThenOpens()
    {
        start(threeGroups());
        const PinGroup work = *group(QStringLiteral("Work"));
        // One click both selects the tile and opens its target; no double click is involved.
        click({Kind::tile, cardOf(QStringLiteral("Work")), 0});
        QCOMPARE(m_view->selection(), Selection(text(work.pins.at(0).id)));
        QCOMPARE(m_fixture->workspace.opened.size(), 1);
        QCOMPARE(m_fixture->workspace.opened.first().location.path(),
                 m_fixture->path(QStringLiteral("files/c.txt")));

        // A missing target opens nothing and says so.
        click({Kind::tile, cardOf(QStringLiteral("Work")), 1});
        // Still the one entry from the first click, so the missing target never reached the
        // workspace.
        QCOMPARE(m_fixture->workspace.opened.size(), 1);
        QVERIFY(state().message());
        QVERIFY(state().message()->contains(QStringLiteral("“d.txt” is unavailable")));
    }

    void theEmptyGroupButtonBrowses()
    {
        start(threeGroups());
        // The fake chooser's answer has to be in place before the click asks for it. The file is
        // already in Favorites, so the test also shows that another group may take it too.
        m_fixture->chooser.answers = {{Location::file(m_fixture->path(QStringLiteral("files/a.txt")))}};
        click({Kind::emptyButton, cardOf(QStringLiteral("Empty"))});
        QCOMPARE(m_fixture->chooser.requests.size(), 1);
        // Adding may finish after the click has returned, so the count is polled.
        QTRY_COMPARE(group(QStringLiteral("Empty"))->pins.size(), 1);
        // The card now shows a tile where the button was.
        QVERIFY(canvas()->layout().cards().at(cardOf(QStringLiteral("Empty"))).showsTiles());
    }

    void theActionsButtonPopsTheGroupMenu()
    {
        start(threeGroups());
        // The menu opens on the press, so no release is sent.
        QTest::mousePress(canvas()->viewport(), Qt::LeftButton, {},
                          centreOf({Kind::menu, cardOf(QStringLiteral("Work"))}));
        QMenu* menu = nullptr;
        // The popup may appear after the press has returned, so it is looked up again until there
        // is one. The extra parentheses keep the assignment a single macro argument, and its value
        // is the test for null.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QStringList titles;
        for (QAction* action : menu->actions())
            titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        // The first entry depends on the group's state: it offers to collapse because Work is
        // expanded.
        QCOMPARE(titles, (QStringList{QStringLiteral("Collapse Group"), QStringLiteral("-"),
                                      QStringLiteral("Add Files or Applications…"),
                                      QStringLiteral("Add Website…"), QStringLiteral("-"),
                                      QStringLiteral("Rename Group…"), QStringLiteral("Delete Group…")}));
        // An open popup would go on taking the mouse and keyboard input meant for later tests.
        menu->close();
    }

    void renamingAndDeletingAGroup()
    {
        start(threeGroups());
        const PinGroup favorites = *group(QStringLiteral("Favorites"));
        const QList<PopupMenuItem> items = GroupActions::groupMenu(*m_view, favorites);
        // The entry's action is called directly, so the behaviour is tested without putting a menu
        // on the screen.
        menuEntry(items, QStringLiteral("Rename Group…"))->action();
        QCOMPARE(m_view->editing()->title, QStringLiteral("Rename Group"));
        QCOMPARE(m_view->prompt()->field()->text(), QStringLiteral("Favorites")); // the stored name
        m_view->prompt()->field()->setText(QStringLiteral("Zeta"));
        m_view->submit();
        // Renamed, saved and still the first group: "Zeta" is no Favorites group any more, so
        // the saved order puts it last.
        QCOMPARE(state().library().groups.last().name, QStringLiteral("Zeta"));
        QTRY_VERIFY(m_fixture->fileBytes().contains("Zeta"));

        // Renaming a group deleted meanwhile does nothing.
        const QByteArray before = AppStateFixture::encoded(state().library());
        // A fresh id belongs to no group, just like that of a group deleted while its prompt was
        // open. The encoded libraries are compared so that any side effect would show, not just a
        // changed name.
        GroupActions::setGroupName(*m_view, QUuid::createUuid(), QStringLiteral("Ghost"));
        QCOMPARE(AppStateFixture::encoded(state().library()), before);

        const PinGroup work = *group(QStringLiteral("Work"));
        menuEntry(GroupActions::groupMenu(*m_view, work), QStringLiteral("Delete Group…"))->action();
        // Deleting takes two steps: the menu entry only marks the group, and it stays in the
        // library until confirmDeleteGroup().
        QVERIFY(m_view->deleteGroup());
        QCOMPARE(m_view->deleteGroup()->id, work.id);
        m_view->confirmDeleteGroup();
        QVERIFY(!group(QStringLiteral("Work")));
        // Empty and Zeta are left, and the canvas has already dropped the card.
        QCOMPARE(canvas()->groups().size(), 2);
    }

    void theTileMenuActs()
    {
        start(threeGroups());
        const PinGroup work = *group(QStringLiteral("Work"));
        const Pin first = work.pins.at(0);
        QList<PopupMenuItem> items = GroupActions::tileMenu(*m_view, first, work);
        // The submenu, in brackets, offers the other groups only: Work, where the shortcut already
        // is, is missing from it.
        QCOMPARE(menuShape(items),
                 (QStringList{QStringLiteral("Open"), QStringLiteral("Rename Shortcut…"),
                              QStringLiteral("Move to Group [Favorites, Empty]"),
                              QStringLiteral("Reveal in File Manager"), QStringLiteral("Locate / Repair…"),
                              QStringLiteral("-"), QStringLiteral("Remove Pin")}));
        menuEntry(items, QStringLiteral("Open"))->action();
        QCOMPARE(m_fixture->workspace.opened.size(), 1);
        QCOMPARE(m_view->selection(), Selection()); // "Open" leaves the selection alone
        menuEntry(items, QStringLiteral("Reveal in File Manager"))->action();
        QCOMPARE(m_fixture->workspace.revealed.size(), 1);
        // The entry named "Empty" sits in the Move to Group submenu, and its action moves the
        // shortcut out of Work.
        menuEntry(items, QStringLiteral("Empty"))->action();
        QCOMPARE(group(QStringLiteral("Empty"))->pins.size(), 1);

        // Read again because the move has changed Work, which now holds only the missing file and
        // the website.
        const Pin site = group(QStringLiteral("Work"))->pins.last();
        items = GroupActions::tileMenu(*m_view, site, *group(QStringLiteral("Work")));
        menuEntry(items, QStringLiteral("Rename Shortcut…"))->action();
        QCOMPARE(m_view->editing()->title, QStringLiteral("Rename Shortcut"));
        m_view->prompt()->field()->setText(QStringLiteral("Example site"));
        m_view->submit();
        // Still the last one after sorting by the new name, since "Example site" comes after
        // "d.txt" when case is ignored.
        QCOMPARE(group(QStringLiteral("Work"))->pins.last().name, QStringLiteral("Example site"));
        // The menu was built before the rename, so its entry has to find the shortcut by id. The
        // check below goes by id for the same reason.
        menuEntry(items, QStringLiteral("Remove Pin"))->action();
        const QList<Pin> remaining = group(QStringLiteral("Work"))->pins;
        for (const Pin& pin : remaining)
            QVERIFY(pin.id != site.id);
        QTRY_VERIFY(!m_fixture->fileBytes().contains("Example site"));
    }

    void fewWidgetsAndOnlyTheVisibleTilesAtTheLimits()
    {
        // 100 groups of 1000 shortcuts, none of them resolvable: the model's limits.
        QList<PinGroup> groups;
        for (int g = 0; g < Library::maximumGroups; ++g) {
            QList<Pin> pins;
            pins.reserve(Library::maximumPinsPerGroup);
            for (int p = 0; p < Library::maximumPinsPerGroup; ++p)
                pins.append(AppStateFixture::localPin(QStringLiteral("P%1").arg(p),
                                                      QStringLiteral("/nowhere/%1/%2").arg(g).arg(p)));
            // Padding to three digits, "Group 000" to "Group 099", keeps the sorted order equal to
            // the number, so the last group built is also the last card, index 99.
            groups.append(
                AppStateFixture::group(QStringLiteral("Group %1").arg(g, 3, 10, QLatin1Char('0')), pins));
        }
        // Set in memory: the file of such a library is near its size limit.
        start(Library());
        state().setLibrary(AppStateFixture::library(groups));
        // The bound is far below the number of tiles, so it can hold only while tiles are painted
        // and do not get a widget each.
        QVERIFY2(panel()->findChildren<QWidget*>().size() < 500,
                 qPrintable(QString::number(panel()->findChildren<QWidget*>().size())));
        // 100 groups times 1000 shortcuts: every tile has a frame, on the screen or not, because
        // the arrow keys walk by these frames.
        QCOMPARE(m_view->pinFrames().size(), 100000);
        // What one screen shows is a few dozen tiles.
        const int height = canvas()->viewport()->height();
        qsizetype visible = 0;
        // The canvas is not scrolled yet, so 0 to the viewport's height is just what the screen
        // shows. Both calls return half-open ranges, so the end is excluded and the difference is
        // the count.
        const auto [first, end] = canvas()->layout().cardsIn(0, height);
        for (qsizetype c = first; c < end; ++c) {
            const auto [from, to] = canvas()->layout().tilesIn(c, 0, height);
            visible += to - from;
        }
        QVERIFY2(visible > 0 && visible < 100, qPrintable(QString::number(visible)));
        // The last tile is reachable by scrolling.
        canvas()->reveal(text(groups.last().pins.last().id));
        // A reveal brings the tile into view but need not reach the very end, so up to 100 pixels
        // may remain below.
        QVERIFY(canvas()->scrollPosition() > canvas()->verticalScrollBar()->maximum() - 100);
        // Card 99 and tile 999 are the last ones counted from zero. "P999" sorts last whether the
        // numbers in the names are compared as text or as numbers, so this is the tile just
        // revealed.
        QVERIFY(canvas()->elementRect({Kind::tile, 99, 999}).bottom() <= height);
        QVERIFY(canvas()->elementRect({Kind::tile, 99, 999}).top() >= 0);
    }

    void theSelectionScrollsIntoViewAndAFocusTokenToTheTop()
    {
        QList<Pin> many;
        // Enough rows to overflow the viewport, or there would be nothing to scroll.
        for (int i = 0; i < 60; ++i)
            many.append(file(QStringLiteral("m%1.txt").arg(i)));
        start(AppStateFixture::library({AppStateFixture::group(QStringLiteral("Many"), many)}));
        // Taken from the sorted group, not from the list above: the numbers are not padded, so the
        // order of creation is not relied on. Whichever shortcut is last has tile index 59.
        const QUuid last = group(QStringLiteral("Many"))->pins.last().id;
        QCOMPARE(canvas()->scrollPosition(), 0);
        m_view->setSelection(text(last));
        QVERIFY(canvas()->scrollPosition() > 0);
        const QRect tile = canvas()->elementRect({Kind::tile, 0, 59});
        QVERIFY(tile.top() >= 0 && tile.bottom() <= canvas()->viewport()->height());
        // An identifier of no tile moves nothing.
        const int scrolled = canvas()->scrollPosition();
        m_view->setSelection(QStringLiteral("/Applications/Terminal.app"));
        QCOMPARE(canvas()->scrollPosition(), scrolled);
        // A new id makes sure that the token differs from the one before, so the canvas sees a
        // change.
        state().setFocusToken(QUuid::createUuid());
        QCOMPARE(canvas()->scrollPosition(), 0);
    }

    void theIconsOnlyDisplayNarrowsTheGrid()
    {
        start(threeGroups());
        const TileGrid labelled = canvas()->layout().grid();
        QVERIFY(labelled.cellWidth >= 84 && labelled.cellWidth <= 120);
        state().preferences().setPinDisplay(PinDisplayStyle::iconsOnly);
        const TileGrid icons = canvas()->layout().grid();
        QVERIFY(icons.cellWidth >= 56 && icons.cellWidth <= 64);
        // The window keeps its size, so the narrower cells have to turn into more columns.
        QVERIFY(icons.columns > labelled.columns);
        // The sum is 56; the last term is written as a double so that both sides of the comparison
        // have the same type.
        QCOMPARE(canvas()->layout().metrics().tileHeight, 8 + 40 + 8.0);
    }

    void theRecentItems_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("buttons");
        // In the last column, -1 means that the strip is not shown at all, and the test stops
        // after checking that.
        QTest::newRow("history off") << false << 5 << -1;
        QTest::newRow("no history") << true << 0 << -1;
        QTest::newRow("one record, one button") << true << 1 << 1;
        QTest::newRow("five records, the newest three") << true << 5 << 3;
    }
    void theRecentItems()
    {
        QFETCH(bool, history);
        QFETCH(int, records);
        QFETCH(int, buttons);
        // Set before start(), so the view already finds the setting when it is built.
        m_fixture->defaults.set(SettingKeys::historyEnabled, history);
        Library library = threeGroups();
        // Recorded from the highest number down, so "Recent 0" is the latest launch. With five
        // records the order is 4, 3, 2, 1, 0, and the three buttons are for 0, 1 and 2.
        for (int i = records - 1; i >= 0; --i)
            library.recordLaunch(Location::file(m_fixture->path(QStringLiteral("files/r%1").arg(i))),
                                 QStringLiteral("Recent %1").arg(i));
        start(library);
        RecentItemsStrip* strip = panel()->recentItems();
        QCOMPARE(strip->isVisibleTo(m_view.get()), buttons > 0);
        if (buttons < 0)
            return;
        QCOMPARE(strip->buttons().size(), buttons);
        QCOMPARE(strip->buttons().first()->record().name, QStringLiteral("Recent 0"));
        QCOMPARE(strip->buttons().first()->accessibleName(), QStringLiteral("Recently opened: Recent 0"));
        QCOMPARE(strip->buttons().first()->toolTip(), QStringLiteral("Recent 0"));
        // They share the row equally.
        const int width = strip->buttons().first()->width();
        // A row that does not divide evenly leaves buttons that differ by one pixel.
        for (RecentItemButton* button : strip->buttons())
            QVERIFY(qAbs(button->width() - width) <= 1);
        // The last button belongs to the oldest item shown: with three buttons it is r2, which is
        // buttons - 1.
        QTest::mouseClick(strip->buttons().last(), Qt::LeftButton);
        QCOMPARE(m_fixture->workspace.opened.size(), 1);
        QCOMPARE(m_fixture->workspace.opened.first().location.path(),
                 m_fixture->path(QStringLiteral("files/r%1").arg(buttons - 1)));
    }

    void anAmpersandInARecentNameIsNoKeyboardShortcut()
    {
        // A name is shown as it comes: "R&D" must not make Alt+D a shortcut that opens the item.
        m_fixture->defaults.set(SettingKeys::historyEnabled, true);
        Library library = threeGroups();
        library.recordLaunch(Location::file(m_fixture->path(QStringLiteral("files/rd"))),
                             QStringLiteral("R&D"));
        start(library);
        RecentItemButton* button = panel()->recentItems()->buttons().first();
        // A Qt button takes a shortcut from a single ampersand in its text, and the usual way
        // round that, doubling it, would show up in text(). Checking both the text and the
        // shortcut rules out either.
        QCOMPARE(button->text(), QStringLiteral("R&D"));
        QCOMPARE(button->shortcut(), QKeySequence());
    }

    void hidingAndBringingBackTheGroups()
    {
        start(threeGroups());
        QVERIFY(!state().compactLayout());
        QVERIFY(!m_view->pinnedTab()->isVisible());
        QTest::mouseClick(panel()->hideButton(), Qt::LeftButton);
        QVERIFY(state().compactLayout());
        // The choice goes into the preferences as well as into the current layout.
        QVERIFY(state().preferences().groupsCollapsed());
        QVERIFY(!panel()->isVisible());
        FolderTabButton* tab = m_view->pinnedTab()->button();
        QVERIFY(tab->isVisible());
        // Asked right after the click, before the event loop has had time to finish the animation.
        QVERIFY(LayoutFade::isFading(tab)); // the switch is animated
        QCOMPARE(tab->toolTip(), QStringLiteral("Show groups"));
        QCOMPARE(tab->size(), QSize(28, 96));
        QCOMPARE(tab->geometry().left(), m_view->pinnedTab()->geometry().left() - 2);

        // Hidden while a query is typed, inert while preferences show.
        state().setQuery(QStringLiteral("x"));
        QVERIFY(!tab->isVisible());
        state().setQuery(QString());
        QVERIFY(tab->isVisible());
        state().setShowingPreferences(true);
        QVERIFY(!tab->isEnabled() && tab->isDimmed());
        // The point is the centre of the 28 by 96 tab. A disabled widget takes no click, so the
        // layout has to stay compact, while the same click below works once the preferences are
        // closed.
        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(14, 48));
        QVERIFY(state().compactLayout());
        state().setShowingPreferences(false);

        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(14, 48));
        QVERIFY(!state().compactLayout());
        QVERIFY(!state().preferences().groupsCollapsed());
        QVERIFY(panel()->isVisible());
        QVERIFY(LayoutFade::isFading(panel()));
        QTRY_VERIFY(!LayoutFade::isFading(panel())); // and the fade ends
    }

    void aFreshLibraryShowsTheTabFromTheFirstShow()
    {
        // The panel window is shaped to the card and the tab; a shape computed before the first
        // show once left the tab out, so a new user had no way to open the groups.
        m_fixture->make();
        // The window owns the view as its child and both go at the end of this test, before
        // cleanup() destroys the state. m_view stays null here, so panel() and canvas() cannot be
        // used.
        QWidget panelWindow;
        auto* view = new LauncherView(state(), &panelWindow);
        // Sizes are set before the first show, which is the order in which a shape can be computed
        // too early.
        panelWindow.resize(386, 600);
        view->resize(panelWindow.size());
        QVERIFY(state().compactLayout());
        panelWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panelWindow));
        FolderTabButton* tab = view->pinnedTab()->button();
        QVERIFY(tab->isVisible());
        // A window's mask is in the window's own coordinates, so the tab's frame is mapped to them
        // first.
        const QRect tabFrame(tab->mapTo(&panelWindow, QPoint(0, 0)), tab->size());
        // A window without a mask returns an empty region, which contains no point, so this fails
        // as well when no shape was set.
        QVERIFY2(panelWindow.mask().contains(tabFrame.center()),
                 qPrintable(QStringLiteral("tab at %1,%2 outside the shape")
                                .arg(tabFrame.center().x())
                                .arg(tabFrame.center().y())));
    }

    void reduceMotionSwitchesAtOnce()
    {
        // Set before the view exists, and put back by cleanup() so that the other tests keep their
        // fades.
        AccessibilitySettings::set({true, false});
        start(threeGroups());
        m_view->collapseGroups();
        QVERIFY(state().compactLayout());
        // There is no waiting here on purpose: the layout has already changed and a fade must
        // never have begun, whereas a poll would also accept one that had ended.
        QVERIFY(!LayoutFade::isFading(m_view->pinnedTab()->button()));
        m_view->expandGroups();
        QVERIFY(!state().compactLayout());
        QVERIFY(!LayoutFade::isFading(panel()));
    }
};

// The test class is declared in a source file, so the .moc file named after it has to be included
// below for the Q_OBJECT macro to work.
VANTOREL_TEST_MAIN(TestGroupsPanel)

#include "tst_GroupsPanel.moc"
