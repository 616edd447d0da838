#include "Core/GroupsLayout.h"
#include "Core/TileGrid.h"

#include "support/TestMain.h"

namespace {

GroupsLayout::Metrics metrics(double width)
{
    GroupsLayout::Metrics m;
    m.width = width;
    m.headerHeight = 26;
    m.emptyHeight = 48;
    m.tileHeight = 92;
    return m;
}

} // namespace

class TestGroupsLayout : public QObject {
    Q_OBJECT
private slots:
    void adaptiveGrid_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cellWidth");
        // Icons and labels: 84 to 120 points.
        QTest::newRow("labels: exactly one minimum") << 84.0 << 84.0 << 120.0 << 1 << 84.0;
        QTest::newRow("labels: one column capped at the maximum") << 175.0 << 84.0 << 120.0 << 1 << 120.0;
        QTest::newRow("labels: room for a second column") << 176.0 << 84.0 << 120.0 << 2 << 84.0;
        QTest::newRow("labels: three shared") << 300.0 << 84.0 << 120.0 << 3 << 284.0 / 3;
        QTest::newRow("labels: five shared") << 500.0 << 84.0 << 120.0 << 5 << 93.6;
        QTest::newRow("labels: too narrow keeps the minimum") << 40.0 << 84.0 << 120.0 << 1 << 84.0;
        // Icons only: 56 to 64 points.
        QTest::newRow("icons: four capped at the maximum") << 300.0 << 56.0 << 64.0 << 4 << 64.0;
        QTest::newRow("icons: two at the minimum") << 120.0 << 56.0 << 64.0 << 2 << 56.0;
        QTest::newRow("icons: one point short of two") << 119.0 << 56.0 << 64.0 << 1 << 64.0;
        QTest::newRow("icons: no width at all") << 0.0 << 56.0 << 64.0 << 1 << 56.0;
        QTest::newRow("icons: a wide card shares out") << 1000.0 << 56.0 << 64.0 << 15 << 59.2;
    }
    void adaptiveGrid()
    {
        QFETCH(double, width);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, columns);
        QFETCH(double, cellWidth);
        const TileGrid grid = TileGrid::fit(width, minimum, maximum, 8);
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.cellWidth, cellWidth);
        // The columns never need more than the width, unless one column is all there is.
        if (columns > 1)
            QVERIFY(columns * cellWidth + (columns - 1) * 8 <= width + 1e-9);
    }

    void cardsStackWithTheirBodies()
    {
        // A card of five tiles, an empty one and a collapsed one, 400 points wide: cards of 368,
        // bodies of 356, three columns of (356 - 16) / 3.
        const GroupsLayout layout({{5, false}, {0, false}, {3, true}}, metrics(400));
        QCOMPARE(layout.grid().columns, 3);
        QCOMPARE(layout.cards().size(), 3);

        const GroupsLayout::Card& tiles = layout.cards().at(0);
        QCOMPARE(tiles.frame.topLeft(), QPointF(16, 0));
        QCOMPARE(tiles.frame.width(), 368.0);
        QCOMPARE(tiles.header, QRectF(22, 6, 356, 26));
        QCOMPARE(tiles.dividerTop, 6 + 26 + 9.0);
        QCOMPARE(tiles.body.top(), 6 + 26 + 9 + 1 + 9.0);
        QCOMPARE(tiles.body.height(), 2 * 92 + 8.0); // two rows
        QCOMPARE(tiles.frame.bottom(), tiles.body.bottom() + 6);
        QVERIFY(tiles.showsTiles());

        const GroupsLayout::Card& empty = layout.cards().at(1);
        QCOMPARE(empty.frame.top(), tiles.frame.bottom() + 8);
        QVERIFY(empty.showsEmptyButton());
        QCOMPARE(empty.body.height(), 48.0);

        const GroupsLayout::Card& folded = layout.cards().at(2);
        QVERIFY(!folded.showsTiles() && !folded.showsEmptyButton());
        QVERIFY(folded.body.isEmpty());
        QCOMPARE(folded.frame.height(), 6 + 26 + 9 + 1 + 6.0); // header and divider only
        QCOMPARE(layout.height(), folded.frame.bottom() + 16);
    }

    void tilesFillRowsFromTheLeadingEdge()
    {
        const GroupsLayout layout({{5, false}}, metrics(400));
        const double cell = 340.0 / 3;
        const QRectF body = layout.cards().at(0).body;
        QCOMPARE(layout.tileFrame(0, 0), QRectF(body.topLeft(), QSizeF(cell, 92)));
        QCOMPARE(layout.tileFrame(0, 2).left(), body.left() + 2 * (cell + 8));
        QCOMPARE(layout.tileFrame(0, 3).topLeft(), body.topLeft() + QPointF(0, 100));
    }

    void onlyWhatMeetsABandIsVisited()
    {
        // The model's limits: 100 groups of 1000 shortcuts.
        const QList<GroupsLayout::Group> groups(100, GroupsLayout::Group{1000, false});
        const GroupsLayout layout(groups, metrics(400));
        const GroupsLayout::Card& second = layout.cards().at(1);
        const double top = second.body.top() + 250; // inside the third row of the second card
        const auto [firstCard, endCard] = layout.cardsIn(top, top + 600);
        QCOMPARE(firstCard, 1);
        QCOMPARE(endCard, 2);
        const auto [first, end] = layout.tilesIn(1, top, top + 600);
        // Rows 2 to 8 meet it (each 100 points apart): seven rows of three.
        QCOMPARE(first, 6);
        QCOMPARE(end, 27);

        // A band across the gap between two cards reaches both cards and only the last and
        // first rows of their grids.
        const double gap = layout.cards().at(1).frame.bottom() + 4;
        QCOMPARE(layout.cardsIn(gap - 10, gap + 10), (std::pair<qsizetype, qsizetype>(1, 3)));
        QCOMPARE(layout.tilesIn(1, gap - 10, gap + 10), (std::pair<qsizetype, qsizetype>(0, 0)));
        const double lastRowTop = layout.tileFrame(1, 999).top();
        QCOMPARE(layout.tilesIn(1, lastRowTop, gap), (std::pair<qsizetype, qsizetype>(999, 1000)));
    }

    void pointsFindTheirCardAndTile()
    {
        const GroupsLayout layout({{5, false}, {0, false}}, metrics(400));
        const QRectF tile = layout.tileFrame(0, 4);
        QCOMPARE(layout.cardAt(tile.center()), std::optional<qsizetype>(0));
        QCOMPARE(layout.tileAt(0, tile.center()), std::optional<qsizetype>(4));
        // Between two tiles of a row, and beside the last one of a short row: no tile.
        QCOMPARE(layout.tileAt(0, QPointF(tile.right() + 4, tile.center().y())), std::nullopt);
        QCOMPARE(layout.tileAt(0, layout.tileFrame(0, 0).center() + QPointF(0, 1000)), std::nullopt);
        QCOMPARE(layout.cardAt(layout.cards().at(1).body.center()), std::optional<qsizetype>(1));
        // The padding beside the cards and the gap between them belong to no card.
        QCOMPARE(layout.cardAt(QPointF(8, 10)), std::nullopt);
        QCOMPARE(layout.cardAt(QPointF(100, layout.cards().at(0).frame.bottom() + 4)), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestGroupsLayout)

#include "tst_GroupsLayout.moc"
