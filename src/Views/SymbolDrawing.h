#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

// One symbol of the launcher's set as a path in a 24 × 24 square, stroked or filled in the
// colour of the moment (Symbols paints it).
namespace Symbols {

enum class Ink { stroke, fill };

struct Drawing {
    QPainterPath path;
    Ink ink = Ink::stroke;
    double width = 2; // stroke width in that square
};

inline QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

// The places rail, the power menu and the application list's symbols: "house", "doc",
// "arrow.down.circle", "square.grid.2x2", "trash", "gearshape", "power", "xmark.octagon",
// "xmark.app", "moon", "arrow.clockwise", "rectangle.portrait.and.arrow.right",
// "app.dashed"; none for another name.
std::optional<Drawing> placeDrawing(const QString& name);

} // namespace Symbols
