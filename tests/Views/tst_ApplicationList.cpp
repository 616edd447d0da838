/*
 * Drives the application column of the launcher through the real view over fake services: bundles
 * are made on disk, a fake workspace says which of them run, and mouse, key and accessibility
 * calls play the user. A test usually makes its bundles and running list first and then calls
 * open(), which builds the state, waits for the first scan and shows the view. It then checks the
 * content model, the geometry and scroll offset of the list, and what the workspace was asked to
 * open. The fixture is made anew for each test.
 */
#include "Views/ApplicationList.h"

#include "Core/BuildInfo.h"
#include "Core/KeyCodes.h"
#include "Services/Preferences.h"
#include "Views/AppListView.h"
#include "Views/BrowsingFixture.h"
#include "Views/CompactSegmentedSwitch.h"
#include "Views/CountBadge.h"
#include "Views/EmptyStateView.h"
#include "Views/JumpStrip.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMimeData>
#include <QScrollBar>

using namespace std::chrono_literals;

namespace {

// Gives the names in display order across all sections, without the headers, so one comparison
// checks both grouping and sorting.
QStringList rowNames(const AppListContent::Content& content)
{
    QStringList names;
    for (const AppListContent::Row& row : content.rows)
        names.append(row.app.name());
    return names;
}

// A separator appears as "-", so the lists expected by the tests also fix where separators may
// stand; the menus checked here have none.
QStringList titles(const QList<PopupMenuItem>& items)
{
    QStringList list;
    for (const PopupMenuItem& item : items)
        list.append(item.isSeparator ? QStringLiteral("-") : item.title);
    return list;
}

// Rows and segments have fractional rectangles, while the mouse functions take whole pixels.
// toPoint() rounds to the nearest one.
QPoint centreOf(const QRectF& rect)
{
    return rect.center().toPoint();
}

} // namespace

// The shortcuts below reach through the fixture, so their results are valid only until cleanup()
// and must not be kept between tests.
class TestApplicationList : public QObject {
    Q_OBJECT

    std::unique_ptr<BrowsingFixture> m_fixture;

    // Valid between init() and cleanup() only, since the pointer is empty outside them.
    BrowsingFixture& fixture() { return *m_fixture; }
    // Needs open() first: until then the fixture has no view. list() depends on it in the same
    // way.
    ApplicationList& column() { return *fixture().view->appList(); }
    AppListView& list() { return *column().list(); }

    // 26 applications, Alpha to Zulu, which need scrolling in a 600-point panel.
    void makeAlphabet()
    {
        // The names are in alphabetical order, one for each letter. With nothing running, the row
        // number is therefore the place in this list: Bravo is row 1, Delta row 3 and Zulu row 25.
        for (const char* name :
             {"Alpha",  "Bravo", "Charlie", "Delta",  "Echo",     "Foxtrot", "Golf",   "Hotel",  "India",
              "Juliet", "Kilo",  "Lima",    "Mike",   "November", "Oscar",   "Papa",   "Quebec", "Romeo",
              "Sierra", "Tango", "Uniform", "Victor", "Whiskey",  "Xray",    "Yankee", "Zulu"})
            QVERIFY(fixture().makeApp(QString::fromLatin1(name)));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<BrowsingFixture>();
        QVERIFY(fixture().store.isValid());
    }
    // BrowsingFixture declares its view after its store, so the view is destroyed first, while the
    // state it shows still exists.
    void cleanup() { m_fixture.reset(); }

    void emptyStatesFollowTheCatalog()
    {
        // open() would wait for the first scan to end. construct() leaves it under way, which is
        // the only time the "Finding applications…" text can be checked.
        AppState& state = fixture().store.construct(); // the first scan has only started
        LauncherView view(state);
        ApplicationList& column = *view.appList();
        QVERIFY(state.catalog().loading());
        QVERIFY(column.emptyState());
        QCOMPARE(column.emptyState()->title(), QStringLiteral("Finding applications…"));
        QCOMPARE(column.emptyState()->detail(), QStringLiteral("Add a location or refresh in Preferences."));
        QCOMPARE(column.countBadge()->count(), 0);
        // Lets the scan finish. No bundle was made, so the catalog is then loaded and empty, and
        // the same place shows another title.
        QVERIFY(AppStateFixture::settle());
        QVERIFY(!state.catalog().loading());
        QVERIFY(column.emptyState());
        QCOMPARE(column.emptyState()->title(), QStringLiteral("No applications found"));
    }

    void runningFirstThenLetters()
    {
        // The names cover a digit, two cases of the same letter and one application that will be
        // running. "alto" must follow "Alpha" and share its section.
        for (const char* name : {"7-Zip", "Alpha", "alto", "Beta"})
            QVERIFY(fixture().makeApp(QString::fromLatin1(name)));
        // Set before open(), so that the first content already has the running application. The
        // process number is made up.
        fixture().store.workspace.setRunning({fixture().running(77, QStringLiteral("Beta"))});
        fixture().open();
        QCOMPARE(column().emptyState(), nullptr);
        QCOMPARE(column().countBadge()->count(), 4); // running ones included
        // Beta appears once, under Running, and not a second time under its letter. That is why
        // four bundles give four rows.
        QCOMPARE(rowNames(column().content()), (QStringList{"Beta", "7-Zip", "Alpha", "alto"}));
        QCOMPARE(column().content().sections.first().title, QStringLiteral("Running"));
        // The bullet stands for Running and "#" for the name that begins with a digit. There is no
        // "B", because Beta, the only name with that letter, has moved to the running section.
        QCOMPARE(column().content().letters, (QStringList{"•", "#", "A"}));
        QVERIFY(list().strip()->isVisible());
        // With the strip shown, 22 is kept free on the right so that rows end before it. Without
        // the strip the padding is 8, as later tests check.
        QCOMPARE(list().rightPadding(), 22);
        QCOMPARE(list().rowRect(0).right(), qreal(list().viewport()->width() - 22));
    }

    void theSwitchRegroupsAndHidesTheStrip()
    {
        // Alpha and Gamma share a category and Beta, which sorts between them, has another.
        // Regrouping must therefore change the order of the rows; Zeta has no category at all.
        QVERIFY(fixture().makeApp(QStringLiteral("Alpha"), QStringLiteral("music")));
        QVERIFY(fixture().makeApp(QStringLiteral("Beta"), QStringLiteral("developer-tools")));
        QVERIFY(fixture().makeApp(QStringLiteral("Gamma"), QStringLiteral("music")));
        QVERIFY(fixture().makeApp(QStringLiteral("Zeta")));
        fixture().open();
        QCOMPARE(rowNames(column().content()), (QStringList{"Alpha", "Beta", "Gamma", "Zeta"}));
        list().setOffset(30);

        CompactSegmentedSwitch& toggle = *column().arrangementSwitch();
        QCOMPARE(toggle.selectedIndex(), 0);
        // The segment rectangles are in the switch's own coordinates, so their centre can be
        // clicked directly. Segment 1 turns on grouping by category.
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, centreOf(toggle.segmentRects().at(1)));
        QVERIFY(fixture().state().preferences().groupByCategory()); // written at once
        QCOMPARE(toggle.selectedIndex(), 1);
        QCOMPARE(rowNames(column().content()), (QStringList{"Alpha", "Gamma", "Beta", "Zeta"}));
        QCOMPARE(column().content().sections.at(1).title, QStringLiteral("Other"));
        QVERIFY(!list().strip()->isVisible());
        // The strip belongs to the arrangement by letter, so its room on the right is given back
        // to the rows.
        QCOMPARE(list().rightPadding(), 8);
        QCOMPARE(list().offset(), 0.0); // back to the top
        QCOMPARE(list().currentSection(), std::optional<qsizetype>(0));
    }

    void aSingleSectionHasNoStrip()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Alpha")));
        QVERIFY(fixture().makeApp(QStringLiteral("Atlas")));
        fixture().open();
        // Both names fall under "A". With one section the strip stays hidden and the rows use the
        // narrow padding.
        QCOMPARE(column().content().letters, QStringList{"A"});
        QVERIFY(!list().strip()->isVisible());
        QCOMPARE(list().rightPadding(), 8);
    }

    void aClickSelectsAndOpensWithAHistoryRecord()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Alpha")));
        QVERIFY(fixture().makeApp(QStringLiteral("Beta")));
        fixture().open();
        // Row rectangles are in viewport coordinates and already include the scroll offset, so
        // clicks go to the viewport and not to the list widget.
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, centreOf(list().rowRect(1)));
        QCOMPARE(fixture().view->selection(), std::optional<QString>(fixture().idOf(QStringLiteral("Beta"))));
        QCOMPARE(fixture().store.workspace.opened.size(), 1);
        QCOMPARE(fixture().store.workspace.opened.first().location.path(),
                 fixture().idOf(QStringLiteral("Beta")));
        // The history record may come later than the launch, so this runs the event loop until it
        // appears or the time limit passes.
        QTRY_COMPARE(fixture().state().library().history.size(), 1);
        QCOMPARE(fixture().state().library().history.first().name, QStringLiteral("Beta"));

        // Between two rows, and on a header, nothing opens.
        const QRectF beta = list().rowRect(1);
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
                          QPoint(int(beta.center().x()), int(beta.top()) - 1));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, centreOf(list().headerRect(0)));
        // Still the one launch from the first click: neither of the two later clicks added
        // another.
        QCOMPARE(fixture().store.workspace.opened.size(), 1);
    }

    void assistiveTechnologyReadsAndPressesTheRows()
    {
        makeAlphabet();
        fixture().open();
        list().setOffset(list().listLayout().rowTop(1)); // scrolled: Bravo at the top
        QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list().viewport());
        QVERIFY(rows);
        QCOMPARE(rows->role(), QAccessible::List);
        QCOMPARE(rows->text(QAccessible::Name), QStringLiteral("Applications"));
        // A half-open range of row numbers: end is one past the last visible row, so the
        // difference is the number of children.
        const auto [first, end] = list().visibleRows();
        QCOMPARE(rows->childCount(), int(end - first));
        QVERIFY(rows->childCount() > 3 && rows->childCount() < 26); // what is on screen, not all
        QAccessibleInterface* delta = nullptr;
        for (int i = 0; i < rows->childCount(); ++i) {
            QAccessibleInterface* row = rows->child(i);
            QVERIFY(row && row->isValid());
            // Index and child must agree both ways. The index counts from the first visible row,
            // not from the start of the catalog.
            QCOMPARE(rows->indexOfChild(row), i);
            QCOMPARE(row->role(), QAccessible::ListItem);
            if (row->text(QAccessible::Name) == QStringLiteral("Delta"))
                delta = row;
        }
        QVERIFY(delta);
        QCOMPARE(delta->text(QAccessible::Description), fixture().idOf(QStringLiteral("Delta")));
        // Row 3 is Delta. The painted rectangle is widened to whole pixels and moved to screen
        // coordinates, in which accessibility clients expect it and in which childAt() looks it
        // up.
        const QRect painted = list().rowRect(3).toAlignedRect();
        QCOMPARE(delta->rect(), QRect(list().viewport()->mapToGlobal(painted.topLeft()), painted.size()));
        QCOMPARE(rows->childAt(delta->rect().center().x(), delta->rect().center().y()), delta);

        // The same item after a scroll, still found by its application.
        list().setOffset(list().listLayout().rowTop(2));
        // The pointer was obtained before the scroll. The item is tied to its application and not
        // to its place on screen, so it must still name Delta and report the new position.
        QCOMPARE(delta->text(QAccessible::Name), QStringLiteral("Delta"));
        QCOMPARE(delta->rect().top(),
                 list().viewport()->mapToGlobal(list().rowRect(3).toAlignedRect().topLeft()).y());

        QAccessibleActionInterface* actions = delta->actionInterface();
        QVERIFY(actions);
        // Pressing through the accessibility interface has the same effects as a click: the
        // application opens and its row becomes selected.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(fixture().store.workspace.opened.size(), 1);
        QCOMPARE(fixture().store.workspace.opened.first().location.path(),
                 fixture().idOf(QStringLiteral("Delta")));
        QVERIFY(delta->state().selected);
    }

    void aDragCarriesThePathAndIsNoClick()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Alpha")));
        fixture().open();
        QStringList dragged;
        // Stands in for the real drag, which would run its own event loop and block the test. The
        // starter takes over the payload and has to delete it.
        list().setDragStarter([&dragged](QMimeData* payload, const QPixmap& picture) {
            dragged.append(payload->text());
            QVERIFY(!picture.isNull());
            delete payload;
        });
        const QPoint start = centreOf(list().rowRect(0));
        QTest::mousePress(list().viewport(), Qt::LeftButton, {}, start);
        // Built by hand so that the event reports the left button as held while no button caused
        // it. The move of 30 pixels is well beyond Qt's default drag distance of 10.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(30, 0)),
                         list().viewport()->mapToGlobal(QPointF(start + QPoint(30, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list().viewport(), &move);
        // Released where it was pressed, on the row itself. Without the move in between this would
        // be a click and would open Alpha.
        QTest::mouseRelease(list().viewport(), Qt::LeftButton, {}, start);
        // Comparing the whole list also shows that the drag was started exactly once.
        QCOMPARE(dragged,
                 QStringList{QStringLiteral("vantorel-path:") + fixture().idOf(QStringLiteral("Alpha"))});
        QVERIFY(fixture().store.workspace.opened.isEmpty());
    }

    void theContextMenuOfARow()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Alpha")));
        QVERIFY(fixture().makeApp(QStringLiteral("Beta")));
        fixture().store.workspace.setRunning({fixture().running(77, QStringLiteral("Beta"))});
        fixture().open();
        QCOMPARE(rowNames(column().content()), (QStringList{"Beta", "Alpha"}));
        // Row 0 is the running Beta. Its menu has the extra Quit entry, which names the
        // application; the rest is the same as for Alpha.
        QCOMPARE(titles(column().rowActions(0)),
                 (QStringList{"Open", "Quit Beta", "Pin to Group", "Reveal in File Manager", "Copy Path"}));
        const QList<PopupMenuItem> alpha = column().rowActions(1);
        QCOMPARE(titles(alpha), (QStringList{"Open", "Pin to Group", "Reveal in File Manager", "Copy Path"}));
        alpha.first().action(); // Open, as a click but leaving the selection alone
        QCOMPARE(fixture().store.workspace.opened.size(), 1);
        QCOMPARE(fixture().view->selection(), std::nullopt);
    }

    void onlyARowListedAsRunningOffersQuit()
    {
        // The launcher's own entry is never listed as running, so its row offers no Quit, although
        // the workspace lists this very process under that entry.
        const QString own = QString::fromLatin1(BuildInfo::bundleIdentifier);
        // Made without the fixture's makeApp(), which would give the bundle an "org.example."
        // identifier instead of the launcher's own.
        QVERIFY(CatalogFixture::makeApp(fixture().bundlePath(QStringLiteral("Vantorel")),
                                        CatalogFixture::appInfo(QStringLiteral("Vantorel"), own)));
        QVERIFY(fixture().makeApp(QStringLiteral("Beta")));
        RunningApplication self = fixture().running(66, QStringLiteral("Vantorel"));
        // running() fills in the process number, bundle and name but no identifier, so it is set
        // here to make the entry match the launcher fully.
        self.bundleIdentifier = own;
        fixture().store.workspace.setRunning({self, fixture().running(77, QStringLiteral("Beta"))});
        fixture().open();
        const AppListContent::Content& content = column().content();
        QCOMPARE(rowNames(content), (QStringList{"Beta", "Vantorel"}));
        // The row's own flag decides about Quit: Vantorel stays in the ordinary part of the list
        // with the flag off, although the workspace reports a process for it.
        QVERIFY(!content.rows.at(1).running);
        QCOMPARE(titles(column().rowActions(1)),
                 (QStringList{"Open", "Pin to Group", "Reveal in File Manager", "Copy Path"}));
        QCOMPARE(titles(column().rowActions(0)).at(1), QStringLiteral("Quit Beta"));
    }

    void aFavoriteShowsItsStar()
    {
        QVERIFY(fixture().makeApp(QStringLiteral("Alpha")));
        QVERIFY(fixture().makeApp(QStringLiteral("Beta")));
        // Both applications are pinned but only Alpha is in Favorites, so a star given for just
        // any pin would show on Beta and fail the test. The library has to be written before
        // open() loads it.
        fixture().store.writeLibrary(AppStateFixture::library(
            {AppStateFixture::group(QStringLiteral("Favorites"),
                                    {AppStateFixture::localPin(QStringLiteral("Alpha"),
                                                               fixture().bundlePath(QStringLiteral("Alpha")),
                                                               PinKind::application)}),
             AppStateFixture::group(QStringLiteral("Work"),
                                    {AppStateFixture::localPin(QStringLiteral("Beta"),
                                                               fixture().bundlePath(QStringLiteral("Beta")),
                                                               PinKind::application)})}));
        fixture().open();
        const AppListContent::Content& content = column().content();
        QVERIFY(content.rows.at(content.rowOf(fixture().idOf(QStringLiteral("Alpha")))).favorite);
        QVERIFY(!content.rows.at(content.rowOf(fixture().idOf(QStringLiteral("Beta")))).favorite);
    }

    void anUnchangedRunningListRebuildsNothing()
    {
        makeAlphabet();
        fixture().store.workspace.setRunning({fixture().running(77, QStringLiteral("Mike"))});
        fixture().open();
        list().setOffset(200);
        fixture().view->setSelection(fixture().idOf(QStringLiteral("India")));
        // Read after the selection is set, because selecting a row may itself scroll the list.
        const double offset = list().offset();
        const int rebuilds = column().rebuilds();

        // Publishes a running list equal to the one shown. The rebuild count must stay the same,
        // since the content would not differ.
        fixture().state().updateRunning(); // published again, the same
        QCOMPARE(column().rebuilds(), rebuilds);
        QCOMPARE(list().offset(), offset);

        fixture().store.workspace.setRunning(
            {fixture().running(77, QStringLiteral("Mike")), fixture().running(78, QStringLiteral("Zulu"))});
        fixture().state().updateRunning();
        // One change gives one rebuild. Zulu joins Mike in the running section, while the scroll
        // offset and the selected India remain.
        QCOMPARE(column().rebuilds(), rebuilds + 1);
        QCOMPARE(column().content().sections.first().rowCount, 2);
        QCOMPARE(list().offset(), offset); // the list stays where the user left it
        QCOMPARE(fixture().view->selection(),
                 std::optional<QString>(fixture().idOf(QStringLiteral("India"))));
    }

    void theSelectionScrollsJustEnough()
    {
        makeAlphabet();
        fixture().open();
        const double height = list().viewport()->height();
        // Without this the whole list would fit, no selection would scroll, and the checks below
        // would say nothing.
        QVERIFY(list().listLayout().contentHeight() > height);
        const QString zulu = fixture().idOf(QStringLiteral("Zulu"));
        fixture().view->setSelection(zulu);
        const qsizetype row = column().content().rowOf(zulu);
        // Row rectangles are relative to the viewport, so a bottom equal to its height means that
        // the list scrolled just far enough to show the last row completely.
        QCOMPARE(list().rowRect(row).bottom(), height); // its bottom at the list's bottom

        const double offset = list().offset();
        fixture().view->setSelection(std::nullopt); // no selection moves nothing
        QCOMPARE(list().offset(), offset);
        // A selection that matches no row, such as one from another part of the view, leaves the
        // offset alone.
        fixture().view->setSelection(QStringLiteral("not an application"));
        QCOMPARE(list().offset(), offset);

        const QString alpha = fixture().idOf(QStringLiteral("Alpha"));
        fixture().view->setSelection(alpha);
        QCOMPARE(list().offset(), 2.0); // up to its section's header
    }

    // While a query shows the results in its place, their selection leaves the list where it
    // was: clearing the query shows it as the user left it.
    void theResultsSelectionLeavesTheHiddenListAlone()
    {
        makeAlphabet();
        fixture().open();
        fixture().state().setQuery(QStringLiteral("zu"));
        QVERIFY(!list().isVisible());
        // With the list visible this selection would scroll to the bottom, as the test above
        // shows. Here the list is hidden behind the results and must keep its offset of 0.
        fixture().view->setSelection(fixture().idOf(QStringLiteral("Zulu")));
        fixture().state().setQuery(QString());
        QVERIFY(list().isVisible());
        QCOMPARE(list().offset(), 0.0);
    }

    void theArrowKeysWalkTheList()
    {
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            QVERIFY(fixture().makeApp(QString::fromLatin1(name)));
        fixture().store.workspace.setRunning({fixture().running(77, QStringLiteral("Gamma"))});
        LauncherView& view = fixture().open();
        // With nothing selected, Down takes the first row in display order. That is Gamma, because
        // it runs; the next Down crosses into the letter sections and reaches Alpha.
        view.navigate(KeyCodes::downArrowKey);
        QCOMPARE(view.selection(), std::optional<QString>(fixture().idOf(QStringLiteral("Gamma"))));
        view.navigate(KeyCodes::downArrowKey);
        QCOMPARE(view.selection(), std::optional<QString>(fixture().idOf(QStringLiteral("Alpha"))));
        view.setSelection(std::nullopt);
        // With nothing selected, Up starts from the other end and takes the last row, which is
        // Beta.
        view.navigate(KeyCodes::upArrowKey);
        QCOMPARE(view.selection(), std::optional<QString>(fixture().idOf(QStringLiteral("Beta"))));
        view.navigate(KeyCodes::rightArrowKey); // no shortcut to go to
        QCOMPARE(view.selection(), std::nullopt);
        // Return opens what the keys selected.
        view.navigate(KeyCodes::upArrowKey);
        view.openSelection();
        QCOMPARE(fixture().store.workspace.opened.size(), 1);
        QCOMPARE(fixture().store.workspace.opened.first().location.path(),
                 fixture().idOf(QStringLiteral("Beta")));
    }

    void theStripJumpsToAHeader()
    {
        makeAlphabet();
        fixture().open();
        JumpStrip& strip = *list().strip();
        QVERIFY(strip.isVisible());
        // The place in the strip is looked up among the tokens it shows, which need not be all the
        // tokens of the content.
        const QStringList shown = strip.visibleTokens();
        const qsizetype row = shown.indexOf(QStringLiteral("K"));
        // An index of -1 means that the strip shows no "K"; the message then lists the tokens that
        // it does show.
        QVERIFY2(row > 0, qPrintable(shown.join(QLatin1Char(' '))));
        // Tokens are 13 high and centred as a block. In a strip 400 high with 26 tokens the block
        // takes 338 and starts at 31, so "K" in row 10 is pressed at 31 + 130 + 6 = 167, about the
        // middle of its cell.
        const double top = (strip.height() - shown.size() * 13.0) / 2;
        QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(8, int(top + row * 13 + 6)));
        QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(8, int(top + row * 13 + 6)));
        // The section number comes from the full token list, since the row in the strip could
        // differ from it.
        const qsizetype section = column().content().tokens.indexOf(QStringLiteral("K"));
        QCOMPARE(list().offset(), list().listLayout().headerTop(section));
        QCOMPARE(list().headerRect(section).top(), 0.0);
        QCOMPARE(list().currentSection(), std::optional<qsizetype>(section));
    }

    void aNewFocusTokenReturnsToTheTop()
    {
        makeAlphabet();
        fixture().open();
        list().setOffset(300);
        // An empty optional compares less than any value, so this also requires that some section
        // is current.
        QVERIFY(list().currentSection() > std::optional<qsizetype>(0));
        // Once the list is scrolled, the header of the current section is pinned. At the top no
        // header is pinned, which the last check confirms.
        QVERIFY(list().pinnedHeader());
        // A fresh identifier differs from the one before, and it is this change that sends the
        // list back to the top.
        fixture().state().setFocusToken(QUuid::createUuid());
        QCOMPARE(list().offset(), 0.0);
        QCOMPARE(list().currentSection(), std::optional<qsizetype>(0));
        QCOMPARE(list().pinnedHeader(), std::nullopt);
    }

    void rowsAreNoWidgets()
    {
        makeAlphabet();
        fixture().open();
        // The list paints its rows: whatever the number of applications, its children are the
        // viewport, the strip and the scroll area's own parts.
        QVERIFY(list().findChildren<QWidget*>().size() < 8);
    }
};

// As the test class is declared in this source file, its moc output is included below, after the
// class.
VANTOREL_TEST_MAIN(TestApplicationList)

#include "tst_ApplicationList.moc"
