/*
 * Builds symbols as vector paths around the centre (12, 12), with y growing downwards. A name
 * selects a branch, which joins small pieces from the helpers into one path and may change the
 * line width or the ink. The result is plain data; no painting happens here.
 */
#include "Views/SymbolDrawing.h"

#include <QtMath>

namespace Symbols {

namespace {

// Angles are QPainterPath's: 0 is to the right and positive sweeps run counter-clockwise, so 90 is
// at the top, the opposite of around(). Without the arcMoveTo a line would lead from the origin to
// the arc.
QPainterPath arc(QPointF centre, double radius, double startDegrees, double sweepDegrees)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, sweepDegrees);
    return path;
}

// With `closed` false the last point is not joined back to the first, as roofs, arrow heads and
// open boxes need.
QPainterPath polygon(std::initializer_list<QPointF> points, bool closed = true)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// A closed outline through `corners` points around the centre, the first at `startDegrees`
// (0 is to the right, 90 down), each at the distance `radius` gives for its index.
template<typename Radius> QPainterPath around(QPointF centre, int corners, double startDegrees, Radius radius)
{
    QPainterPath path;
    for (int i = 0; i < corners; ++i) {
        const double angle = qDegreesToRadians(startDegrees + 360.0 * i / corners);
        const QPointF point(centre.x() + radius(i) * std::cos(angle),
                            centre.y() + radius(i) * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Starting half of the 45 degree step off the axis gives flat sides at the top, bottom, left and
// right. The radius reaches the corners: at 9.5 the sides lie about 8.8 from the centre.
QPainterPath octagon(QPointF centre, double radius)
{
    return around(centre, 8, 22.5, [radius](int) { return radius; });
}

QPainterPath cross(QPointF centre, double half)
{
    QPainterPath path = line({centre.x() - half, centre.y() - half}, {centre.x() + half, centre.y() + half});
    path.addPath(line({centre.x() + half, centre.y() - half}, {centre.x() - half, centre.y() + half}));
    return path;
}

} // namespace

std::optional<Drawing> placeDrawing(const QString& name)
{
    Drawing d;
    // A reference into the result: adding to p or assigning to it fills the drawing that is
    // returned.
    QPainterPath& p = d.path;
    d.width = 1.7;
    if (name == QLatin1String("house")) {
        p.addPath(polygon({{3, 11.5}, {12, 3.5}, {21, 11.5}}, false));
        // At x 5.5 the roof line is at 11.5 - 2.5 * 8 / 9, about 9.3, so walls starting at 9.5
        // meet it within the line's width.
        p.addPath(polygon({{5.5, 9.5}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 9.5}}, false));
        p.addPath(polygon({{10, 20.5}, {10, 14.5}, {14, 14.5}, {14, 20.5}}, false));
    } else if (name == QLatin1String("doc")) {
        p.addPath(polygon({{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}}));
        p.addPath(polygon({{14, 3}, {14, 8}, {19, 8}}, false));
    } else if (name == QLatin1String("arrow.down.circle")) {
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.addPath(line({12, 7}, {12, 16.5}));
        p.addPath(polygon({{8, 12.5}, {12, 16.5}, {16, 12.5}}, false));
    } else if (name == QLatin1String("square.grid.2x2")) {
        // Squares of 7 at 4 and 13 cover 4 to 11 and 13 to 20, which leaves a gap of 2 between
        // them.
        for (const double x : {4.0, 13.0}) {
            for (const double y : {4.0, 13.0})
                p.addRoundedRect(QRectF(x, y, 7, 7), 1.5, 1.5);
        }
    } else if (name == QLatin1String("trash")) {
        p.addPath(line({4, 6}, {20, 6}));
        p.addPath(polygon({{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}}, false));
        p.addPath(polygon({{6, 6}, {7, 21}, {17, 21}, {18, 6}}, false));
        p.addPath(line({10, 10}, {10, 17}));
        p.addPath(line({14, 10}, {14, 17}));
    } else if (name == QLatin1String("gearshape")) {
        // Eight teeth, one every 45 degrees, start on the rim of the 6.5 circle and reach out to
        // 9.5.
        for (int i = 0; i < 8; ++i) {
            const double angle = qDegreesToRadians(45.0 * i);
            p.addPath(line({12 + 6.5 * std::cos(angle), 12 + 6.5 * std::sin(angle)},
                           {12 + 9.5 * std::cos(angle), 12 + 9.5 * std::sin(angle)}));
        }
        p.addEllipse(QPointF(12, 12), 6.5, 6.5);
        p.addEllipse(QPointF(12, 12), 2.8, 2.8);
        d.width = 2;
    } else if (name == QLatin1String("power")) {
        // From 125 the arc sweeps 290 degrees to 415, which is 55: the 70 degrees left open are
        // centred on the top, where the upright line passes.
        p.addPath(arc({12, 13}, 8, 125, 290));
        p.addPath(line({12, 3}, {12, 12}));
        d.width = 2;
    } else if (name == QLatin1String("xmark.octagon")) {
        p.addPath(octagon({12, 12}, 9.5));
        p.addPath(cross({12, 12}, 3.5));
    } else if (name == QLatin1String("xmark.app")) {
        p.addRoundedRect(QRectF(3.5, 3.5, 17, 17), 4, 4);
        p.addPath(cross({12, 12}, 3.5));
    } else if (name == QLatin1String("moon")) {
        // A crescent: the disc less a disc moved up and to the right.
        QPainterPath disc;
        disc.addEllipse(QPointF(12, 12), 8.5, 8.5);
        QPainterPath bite;
        bite.addEllipse(QPointF(16.5, 8), 7, 7);
        p = disc.subtracted(bite);
    } else if (name == QLatin1String("arrow.clockwise")) {
        p.addPath(arc({12, 12.5}, 7.5, 60, -300));
        p.addPath(polygon({{15, 3.5}, {16, 6}, {13.5, 7.5}}, false));
    } else if (name == QLatin1String("rectangle.portrait.and.arrow.right")) {
        // The right side is drawn only from 3.5 to 7 and from 17 to 20.5; the arrow at height 12
        // leaves through the opening.
        p.addPath(polygon({{13, 7}, {13, 3.5}, {4, 3.5}, {4, 20.5}, {13, 20.5}, {13, 17}}, false));
        p.addPath(line({9, 12}, {21, 12}));
        p.addPath(polygon({{17.5, 8.5}, {21, 12}, {17.5, 15.5}}, false));
    } else if (name == QLatin1String("app.dashed")) {
        // A rounded square drawn in dashes.
        QPainterPath square;
        square.addRoundedRect(QRectF(3, 3, 18, 18), 5, 5);
        QPainterPathStroker dashes;
        dashes.setWidth(1.6);
        // Dash lengths count in stroke widths: 2.2 * 1.6 is a dash of about 3.5, 1.8 * 1.6 a gap
        // of about 2.9.
        dashes.setDashPattern({2.2, 1.8});
        p = dashes.createStroke(square);
        // The stroker returns the dashes' outlines as shapes, so they are filled; drawn as lines,
        // each dash would be a hollow ring.
        d.ink = Ink::fill;
    } else {
        // An unknown name gives no drawing at all, which a caller can tell from an empty one.
        return std::nullopt;
    }
    return d;
}

} // namespace Symbols
