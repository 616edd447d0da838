/*
 * Checks how arrow keys move the selection between a list of applications and a grid of shortcut
 * tiles, and what becomes of a selection whose entry has gone. walk() turns short text specs into
 * the entries and tile frames that navigate() and repairedSelection() work on, so the tables can
 * describe a layout in a few words. One test takes the longer path from a library through browse()
 * and shortcutFrames() to navigate(), to show that collapsed groups drop out at each stage.
 * Selections are entry ids in an optional, where an empty one means that nothing is selected.
 */
#include "Core/KeyCodes.h"
#include "Core/LauncherNavigation.h"

#include "Core/LibraryFixtures.h"
#include "support/TestMain.h"

using namespace LauncherNavigation;

using Selection = std::optional<QString>;
// Needed for the optional to serve as a column type in the data tables.
Q_DECLARE_METATYPE(Selection)

namespace {

// Typed as quint16 like the key column, because Qt Test checks each streamed value against the
// type of its column.
constexpr quint16 up = KeyCodes::upArrowKey;
constexpr quint16 down = KeyCodes::downArrowKey;
constexpr quint16 left = KeyCodes::leftArrowKey;
constexpr quint16 right = KeyCodes::rightArrowKey;

SearchEntry application(const QString& id)
{
    return SearchEntry{id, id};
}

// The pin id is what makes an entry a shortcut rather than an application. The default is
// evaluated on each call, so shortcuts made without one get different ids.
SearchEntry shortcut(const QString& id, const QUuid& pinID = QUuid::createUuid())
{
    return SearchEntry{id, id, {}, {}, pinID};
}

// The walk without a query: applications by name, then shortcuts written "id" (no frame yet)
// or "id@column,row" (a tile in a grid of 100-point cells).
Walk walk(const QStringList& applications, const QStringList& shortcuts)
{
    Walk walk;
    for (const QString& id : applications)
        walk.browse.append(application(id));
    for (const QString& spec : shortcuts) {
        // "t5@1,3" splits into the id "t5" and the cell "1,3", which gives a frame at (100, 300)
        // of 92 by 92 points, leaving 8 points between neighbours. A spec without "@" has one
        // part, so the entry joins the walk but gets no frame.
        const QStringList parts = spec.split(QLatin1Char('@'));
        walk.browse.append(shortcut(parts.first()));
        if (parts.size() == 2) {
            const QStringList cell = parts.at(1).split(QLatin1Char(','));
            walk.pinFrames.append(
                {parts.first(), QRectF(cell.at(0).toDouble() * 100, cell.at(1).toDouble() * 100, 92, 92)});
        }
    }
    return walk;
}

const QStringList apps{QStringLiteral("app1"), QStringLiteral("app2"), QStringLiteral("app3")};
// Two groups: t1 t2 t3 / t4 in the first, t5 below them in the second, t6 laid out nowhere.
const QStringList tiles{QStringLiteral("t1@0,0"), QStringLiteral("t2@1,0"), QStringLiteral("t3@2,0"),
                        QStringLiteral("t4@0,1"), QStringLiteral("t5@1,3"), QStringLiteral("t6")};

const Selection none = std::nullopt;
Selection id(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

class TestTileNavigation : public QObject {
    Q_OBJECT
private slots:
    void arrows_data()
    {
        QTest::addColumn<QStringList>("applications");
        QTest::addColumn<QStringList>("shortcuts");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<quint16>("key");
        QTest::addColumn<Selection>("expected");

        const QStringList nothing;
        QTest::newRow("nothing to walk: down") << nothing << nothing << none << down << none;
        QTest::newRow("nothing to walk: right") << nothing << nothing << none << right << none;
        // Up and down without a selection only look among the applications, so with none there the
        // selection stays empty; right is the key that enters the shortcuts.
        QTest::newRow("only shortcuts: down waits for right") << nothing << tiles << none << down << none;
        QTest::newRow("only shortcuts: up waits for right") << nothing << tiles << none << up << none;
        QTest::newRow("only shortcuts: right takes the first")
            << nothing << tiles << none << right << id("t1");

        QTest::newRow("down from none: the first application") << apps << tiles << none << down << id("app1");
        QTest::newRow("up from none: the last application, not a shortcut")
            << apps << tiles << none << up << id("app3");
        QTest::newRow("down moves one on") << apps << tiles << id("app1") << down << id("app2");
        QTest::newRow("down on the last application stays")
            << apps << tiles << id("app3") << down << id("app3");
        QTest::newRow("up on the first application stays") << apps << tiles << id("app1") << up << id("app1");
        QTest::newRow("left in the applications: nothing")
            << apps << tiles << id("app2") << left << id("app2");
        // "gone" is in neither list, so the key acts as if nothing were selected and starts at the
        // first application.
        QTest::newRow("a stale selection counts as none")
            << apps << tiles << id("gone") << down << id("app1");

        QTest::newRow("right from an application: the first shortcut")
            << apps << tiles << id("app2") << right << id("t1");
        QTest::newRow("right with no selection: the first shortcut")
            << apps << tiles << none << right << id("t1");
        // The key leaves the applications even though there is nothing to enter, so the result is
        // none and not the old "app2".
        QTest::newRow("right without shortcuts clears the selection")
            << apps << nothing << id("app2") << right << none;

        QTest::newRow("right along the row") << apps << tiles << id("t1") << right << id("t2");
        QTest::newRow("left along the row") << apps << tiles << id("t3") << left << id("t2");
        // t4 is first in its row but not in the list. Left goes by the frames, so it leads to the
        // applications and not back to t3.
        QTest::newRow("left on the row's first tile: the first application")
            << apps << tiles << id("t4") << left << id("app1");
        QTest::newRow("left on the first tile without applications: none")
            << nothing << tiles << id("t1") << left << none;
        // The list continues with t4, but that tile is in the next row, and right does not wrap.
        QTest::newRow("right on the row's last tile: nothing")
            << apps << tiles << id("t3") << right << id("t3");
        // The nearer row counts before the column: from t2 at (100, 0) the choice is t4 at (0,
        // 100), although t5 at (100, 300) lies straight below.
        QTest::newRow("down to the nearest tile below") << apps << tiles << id("t2") << down << id("t4");
        QTest::newRow("down across groups by the frames") << apps << tiles << id("t4") << down << id("t5");
        // The same rule upwards: from t5 the row of t4 at 100 is nearer than that of t2 at 0,
        // which shares t5's column.
        QTest::newRow("up to the nearest row, then column") << apps << tiles << id("t5") << up << id("t4");
        // Nothing lies above the top row, so the list order decides and t3 goes back to t2, a
        // sideways step on the screen.
        QTest::newRow("up with no tile above: the previous shortcut")
            << apps << tiles << id("t3") << up << id("t2");
        QTest::newRow("up on the first shortcut stays") << apps << tiles << id("t1") << up << id("t1");
        // t6 has no frame and cannot be found by position; only the fallback to list order reaches
        // it.
        QTest::newRow("down with no tile below: the next shortcut")
            << apps << tiles << id("t5") << down << id("t6");

        QTest::newRow("no frame: left goes to the applications")
            << apps << tiles << id("t6") << left << id("app1");
        QTest::newRow("no frame: up by list order") << apps << tiles << id("t6") << up << id("t5");
        QTest::newRow("no frame: down on the last shortcut stays")
            << apps << tiles << id("t6") << down << id("t6");
        // Right has no fallback to list order, so without a frame the selection stays where it is.
        QTest::newRow("no frame: right nowhere") << apps << tiles << id("t6") << right << id("t6");
    }
    void arrows()
    {
        QFETCH(QStringList, applications);
        QFETCH(QStringList, shortcuts);
        QFETCH(Selection, selection);
        QFETCH(quint16, key);
        QFETCH(Selection, expected);
        // navigate() returns the new selection, and a key that does nothing returns the old one,
        // which is why many rows expect the value they start with.
        QCOMPARE(navigate(walk(applications, shortcuts), selection, key), expected);
    }

    void collapsedGroupsLeaveTheWalk()
    {
        const Pin a = Fixtures::app(QStringLiteral("a"));
        const Pin b = Fixtures::app(QStringLiteral("b"));
        const Pin c = Fixtures::app(QStringLiteral("c"));
        PinGroup folded = Fixtures::group(QStringLiteral("Folded"), {b});
        // Set before the library is built from the group, so that the library holds it collapsed.
        folded.isCollapsed = true;
        const Library library =
            Fixtures::libraryWith({Fixtures::group(QStringLiteral("Open"), {a, c}), folded});

        // The entry ids are capital letters while the pins have UUIDs of their own, so a mix-up of
        // the two kinds of id would show in the comparisons below.
        const QList<SearchEntry> entries{
            shortcut(QStringLiteral("A"), a.id), application(QStringLiteral("x")),
            shortcut(QStringLiteral("B"), b.id), shortcut(QStringLiteral("C"), c.id)};
        const QList<SearchEntry> walked = browse({application(QStringLiteral("y"))}, entries, library);
        QStringList ids;
        for (const SearchEntry& entry : walked)
            ids.append(entry.id);
        // The applications as given (entries' own applications are not the list's), then the
        // shortcuts of expanded groups in entry order.
        QCOMPARE(ids, (QStringList{QStringLiteral("y"), QStringLiteral("A"), QStringLiteral("C")}));

        // A tile of the folded group takes no part even if it still has a frame; the others go by
        // their entries' identifiers.
        const QHash<QUuid, QRectF> tiles{
            {a.id, QRectF(0, 0, 10, 10)}, {b.id, QRectF(20, 0, 10, 10)}, {c.id, QRectF(40, 0, 10, 10)}};
        // A hash has no order of its own, so the order checked here, A before C, has to come from
        // the walked entries.
        const PinNavigation::Frames kept = shortcutFrames(walked, tiles);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).id, QStringLiteral("A"));
        QCOMPARE(kept.at(1).id, QStringLiteral("C"));
        QCOMPARE(kept.at(1).rect, QRectF(40, 0, 10, 10));
        Walk folding;
        folding.browse = walked;
        folding.pinFrames = kept;
        // The folded tile lay between the two at 20. With its frame left out, right from A crosses
        // the gap and lands on C.
        QCOMPARE(navigate(folding, id("A"), right), id("C"));
    }

    void repairKeepsAValidSelectionOnly_data()
    {
        QTest::addColumn<bool>("hasQuery");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<Selection>("expected");
        QTest::newRow("still in the walk: kept") << false << id("t2") << id("t2");
        QTest::newRow("gone from the walk: cleared") << false << id("folded") << none;
        QTest::newRow("no selection stays none") << false << none << none;
        QTest::newRow("no selection stays none while searching") << true << none << none;
        // Only a selection that was lost is replaced during a search; an empty one stays empty, as
        // the row before shows.
        QTest::newRow("gone while searching: the first result") << true << id("folded") << id("r1");
        QTest::newRow("a result: kept") << true << id("r2") << id("r2");
    }
    void repairKeepsAValidSelectionOnly()
    {
        QFETCH(bool, hasQuery);
        QFETCH(Selection, selection);
        QFETCH(Selection, expected);
        Walk state = walk(apps, tiles);
        state.hasQuery = hasQuery;
        // The results are filled in for every row, even without a query. hasQuery alone decides
        // whether a lost selection moves to "r1" or is cleared.
        state.results = {application(QStringLiteral("r1")), application(QStringLiteral("r2"))};
        QCOMPARE(repairedSelection(state, selection), expected);
    }
};

VANTOREL_TEST_MAIN(TestTileNavigation)

#include "tst_TileNavigation.moc"
