/*
 * Works out column count, cell width and positions for an evenly spaced grid; fit() yields at
 * least one column, which rows() and cellOrigin() need as their divisor.
 */
#include "Core/TileGrid.h"

#include <algorithm>
#include <cmath>

TileGrid TileGrid::fit(double width, double minimum, double maximum, double spacing)
{
    TileGrid grid;
    grid.spacing = spacing;
    const double room = std::max(width, 0.0);
    // Since n columns have n - 1 gaps, one spacing is added to the room: width 350, minimum 100
    // and spacing 10 give 360 / 110, so 3 columns share 330, 110 each.
    grid.columns = std::max(1, int(std::floor((room + spacing) / (minimum + spacing))));
    const double shared = (room - spacing * (grid.columns - 1)) / grid.columns;
    // Too narrow for one column of the minimum: the one column keeps the minimum.
    grid.cellWidth = std::clamp(shared, minimum, maximum);
    return grid;
}

QPointF TileGrid::cellOrigin(qsizetype index, double rowHeight) const
{
    const qsizetype row = index / columns;
    const qsizetype column = index % columns;
    return {double(column) * (cellWidth + spacing), double(row) * (rowHeight + spacing)};
}

double TileGrid::height(qsizetype count, double rowHeight) const
{
    const qsizetype rowCount = rows(count);
    if (rowCount == 0)
        return 0;
    return double(rowCount) * rowHeight + double(rowCount - 1) * spacing;
}
