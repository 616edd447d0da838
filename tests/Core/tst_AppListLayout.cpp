/*
 * Checks where the layout puts headers and rows, and how it answers questions about a scroll
 * offset. The tests share the six-row list from content() and metrics(), so the positions added up
 * in positionsAddUp are the basis of the numbers in the others. Positions grow downwards from 0,
 * and an offset is the list position seen at the viewport's top. Each _data slot feeds the slot of
 * the same name; changing a metric or an application shifts most expected values.
 */
#include "Core/AppListLayout.h"

#include "Core/CatalogApps.h"
#include "support/TestMain.h"

namespace {

// Headers 20 high, rows 36 (tall ones 44), 2 apart, 12 below the last: easy sums.
AppListLayout::Metrics metrics()
{
    return {20, 36, 44, 2, 12};
}

// Sections "A: Alpha, Ant", "B: Beta", "C: Notes (twice, so tall), Cello".
AppListContent::Content content()
{
    // The two Notes differ only in their folder.
    const QList<CatalogApp> apps = CatalogApps::apps(
        {"Alpha", "Ant", "Beta", "/Applications/Cello", "/Applications/Notes", "/Other/Notes"});
    // No application is passed as running and grouping by category is off, so the sections are
    // initial letters.
    return AppListContent::build(apps, {}, false, {});
}

} // namespace

class TestAppListLayout : public QObject {
    Q_OBJECT
private slots:
    void positionsAddUp()
    {
        const AppListContent::Content c = content();
        // Four tokens mean four headers: Cello stands alone under C, and both Notes fall under N.
        // Row indexes run on across the sections, so Beta is row 2, not row 0 of B.
        QCOMPARE(c.tokens, (QStringList{"A", "B", "C", "N"}));
        const AppListLayout layout(c, metrics());
        // The empty top marker at 0, then each element 2 below the one before.
        QCOMPARE(layout.headerTop(0), 2.0);
        QCOMPARE(layout.rowTop(0), 24.0);     // Alpha
        QCOMPARE(layout.rowTop(1), 62.0);     // Ant
        QCOMPARE(layout.headerTop(1), 100.0); // B
        QCOMPARE(layout.rowTop(2), 122.0);    // Beta
        QCOMPARE(layout.headerTop(2), 160.0); // C
        QCOMPARE(layout.rowTop(3), 182.0);    // Cello
        QCOMPARE(layout.headerTop(3), 220.0); // N
        QCOMPARE(layout.rowTop(4), 242.0);    // Notes, tall
        QCOMPARE(layout.rowHeight(4), 44.0);
        QCOMPARE(layout.rowTop(5), 288.0); // the other Notes
        QCOMPARE(layout.contentHeight(), 288.0 + 44 + 12);
        // With no content no header or gap is counted; only the 12 below the list remains.
        QCOMPARE(AppListLayout(AppListContent::Content(), metrics()).contentHeight(), 12.0);
    }

    void elementAt_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("kind"); // -1 none, 0 header, 1 row
        QTest::addColumn<int>("index");
        QTest::newRow("the top marker's gap") << 1.0 << -1 << 0;
        QTest::newRow("first header") << 2.0 << 0 << 0;
        // A header covers 2 up to, but not including, 22; the gap then reaches to 24.
        QTest::newRow("header's last pixel") << 21.9 << 0 << 0;
        QTest::newRow("gap below a header") << 23.0 << -1 << 0;
        QTest::newRow("first row") << 24.0 << 1 << 0;
        QTest::newRow("gap between rows") << 61.0 << -1 << 0;
        QTest::newRow("second row") << 97.9 << 1 << 1;
        QTest::newRow("next header") << 110.0 << 0 << 1;
        // Notes runs from 242 to 242 + 44 = 286. At the ordinary 36 it would end at 278 and miss
        // this point.
        QTest::newRow("inside a tall row") << 285.0 << 1 << 4;
        QTest::newRow("beyond the end") << 400.0 << -1 << 0;
    }
    void elementAt()
    {
        QFETCH(double, y);
        QFETCH(int, kind);
        QFETCH(int, index);
        const AppListLayout layout(content(), metrics());
        const std::optional<AppListLayout::Element> element = layout.elementAt(y);
        // For a miss the index column has no meaning, so the test ends before reading it.
        if (kind < 0) {
            QCOMPARE(element, std::nullopt);
            return;
        }
        QVERIFY(element);
        QCOMPARE(int(element->kind), kind == 0 ? int(AppListLayout::Element::Kind::header)
                                               : int(AppListLayout::Element::Kind::row));
        QCOMPARE(element->index, qsizetype(index));
    }

    void rowsBetweenTakesPartlyVisibleRows()
    {
        const AppListLayout layout(content(), metrics());
        QCOMPARE(layout.rowsBetween(0, 30), std::pair(qsizetype(0), qsizetype(1)));
        QCOMPARE(layout.rowsBetween(59, 123), std::pair(qsizetype(0), qsizetype(3))); // Alpha's last pixel
        QCOMPARE(layout.rowsBetween(60, 123), std::pair(qsizetype(1), qsizetype(3))); // Alpha ends at 60
        // The pair is half-open, so two equal indexes mean no row. The lower edge is exclusive as
        // well: Ant begins at 62 and is not taken.
        QCOMPARE(layout.rowsBetween(61, 62), std::pair(qsizetype(1), qsizetype(1)));  // only a gap
        QCOMPARE(layout.rowsBetween(285, 1000), std::pair(qsizetype(4), qsizetype(6)));
        QCOMPARE(layout.rowsBetween(300, 1000), std::pair(qsizetype(5), qsizetype(6)));
    }

    void pinnedHeader_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("section"); // -1: none pinned
        QTest::addColumn<double>("top");
        QTest::newRow("at the top every header is in its place") << 0.0 << -1 << 0.0;
        // A header is pinned only once the offset has passed its own top.
        QTest::newRow("exactly at a header: in its place") << 2.0 << -1 << 0.0;
        QTest::newRow("scrolled into A") << 30.0 << 0 << 0.0;
        // B at 100 is seen at 10, which leaves 10 of the 20 that A's header needs: 10 - 20 = -10.
        QTest::newRow("B's header pushes A's up") << 90.0 << 0 << -10.0;
        QTest::newRow("B's header reaches the top") << 100.0 << 0 << -20.0;
        QTest::newRow("past it, B is pinned") << 101.0 << 1 << 0.0;
        QTest::newRow("the last section stays pinned") << 300.0 << 3 << 0.0;
    }
    void pinnedHeader()
    {
        QFETCH(double, offset);
        QFETCH(int, section);
        QFETCH(double, top);
        const std::optional<AppListLayout::Pinned> pinned =
            AppListLayout(content(), metrics()).pinnedHeader(offset);
        if (section < 0) {
            QCOMPARE(pinned, std::nullopt);
            return;
        }
        QCOMPARE(pinned, std::optional(AppListLayout::Pinned{section, top}));
    }

    void headerTopsAreSeenFromTheOffset()
    {
        // A seen top is the list position minus the offset: 2 - 100 = -98 for A, 220 - 100 = 120
        // for N. Headers scrolled out of view stay in the result.
        const QHash<qsizetype, double> tops = AppListLayout(content(), metrics()).headerTops(100);
        QCOMPARE(tops.size(), 4);
        QCOMPARE(tops.value(0), -98.0);
        QCOMPARE(tops.value(1), 0.0);
        QCOMPARE(tops.value(3), 120.0);
    }

    void offsetShowing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("expected");
        // A viewport of 100; the list reaches 344, so it scrolls at most 244.
        QTest::newRow("visible: nothing moves") << 1 << 30.0 << 30.0;
        // Cello ends at 182 + 36 = 218, and 218 - 100 = 118.
        QTest::newRow("below: its bottom to the bottom") << 3 << 0.0 << 118.0;
        // Beta starts at 122; the pinned header's 20 and the gap of 2 stay free above it, which
        // gives 100.
        QTest::newRow("above: just below a pinned header") << 2 << 150.0 << 100.0;
        // At 110 Beta's top is seen at 12, behind a header that covers 20.
        QTest::newRow("half under the pinned header counts as above") << 2 << 110.0 << 100.0;
        QTest::newRow("the first row: up to its header") << 0 << 40.0 << 2.0;
        // The last row ends at 332, so 332 - 100 = 232 is enough and the 12 below it stay out of
        // view.
        QTest::newRow("never past the end") << 5 << 0.0 << 232.0;
    }
    void offsetShowing()
    {
        QFETCH(int, row);
        QFETCH(double, offset);
        QFETCH(double, expected);
        QCOMPARE(AppListLayout(content(), metrics()).offsetShowing(row, offset, 100), expected);
    }

    void offsetForHeaderStopsAtTheEnd()
    {
        const AppListLayout layout(content(), metrics());
        QCOMPARE(layout.offsetForHeader(1, 100), 100.0);
        QCOMPARE(layout.offsetForHeader(3, 200), 144.0); // 344 - 200: as far as it scrolls
        // The header lies at 2, but 344 fits into 1000, so the furthest offset is 0 and not a
        // negative number.
        QCOMPARE(layout.offsetForHeader(0, 1000), 0.0);
        QCOMPARE(layout.maximumOffset(1000), 0.0);
    }
};

VANTOREL_TEST_MAIN(TestAppListLayout)

#include "tst_AppListLayout.moc"
