#pragma once

#include <QPointF>
#include <QtGlobal>

// The adaptive grid of a group card's tiles: as many columns of at least the minimum width as
// fit the width, widened to share it, but never beyond the maximum; cells start at the leading
// edge, one spacing apart in both directions.
struct TileGrid {
    int columns = 1;
    double cellWidth = 0;
    double spacing = 0;

    static TileGrid fit(double width, double minimum, double maximum, double spacing);

    qsizetype rows(qsizetype count) const { return (count + columns - 1) / columns; }
    // The top left of the cell at this index, from the grid's top left.
    QPointF cellOrigin(qsizetype index, double rowHeight) const;
    // The height of `count` cells' rows with the spacing between them.
    double height(qsizetype count, double rowHeight) const;

    friend bool operator==(const TileGrid&, const TileGrid&) = default;
};
