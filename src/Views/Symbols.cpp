/*
 * Turns a symbol's name into a path on a 24 × 24 grid and paints it at the size asked for.
 * drawing() holds the shapes, paint() scales and colours them, and icon() runs paint() on fresh
 * pixmaps. has() answers from a list of its own, which must keep step with drawing().
 */
#include "Views/Symbols.h"

#include "Views/SymbolDrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Symbols {

namespace {

Drawing drawing(const QString& name)
{
    // The place symbols are asked first, so a name known there never reaches the branches below.
    if (std::optional<Drawing> place = placeDrawing(name))
        return *place;
    Drawing d;
    QPainterPath& p = d.path;
    if (name == QLatin1String("magnifyingglass")) {
        p.addEllipse(QPointF(10, 10), 6.5, 6.5);
        p.addPath(line({14.8, 14.8}, {21, 21}));
        d.width = 2.4;
    } else if (name == QLatin1String("xmark")) {
        p.addPath(line({6, 6}, {18, 18}));
        p.addPath(line({18, 6}, {6, 18}));
        d.width = 2.6;
    } else if (name == QLatin1String("xmark.circle.fill")) {
        // A disc with the cross cut out of it.
        p.addEllipse(QPointF(12, 12), 10, 10);
        // subtracted() works on areas, and a bare line has none: the stroker first turns the cross
        // into an outline 2.2 wide.
        QPainterPathStroker stroker;
        stroker.setWidth(2.2);
        stroker.setCapStyle(Qt::RoundCap);
        QPainterPath cross = line({8.5, 8.5}, {15.5, 15.5});
        cross.addPath(line({15.5, 8.5}, {8.5, 15.5}));
        p = p.subtracted(stroker.createStroke(cross));
        d.ink = Ink::fill;
    } else if (name == QLatin1String("return")) {
        p.moveTo(19, 5);
        p.lineTo(19, 14);
        p.lineTo(6, 14);
        p.addPath(line({10, 10}, {6, 14}));
        p.addPath(line({6, 14}, {10, 18}));
    } else if (name == QLatin1String("slider.horizontal.3")) {
        // Each pair is the height of a track and the place of its knob: {12.0, 8.0} draws a line
        // from (3, 12) to (21, 12) and a ring around (8, 12).
        for (const auto& [y, knob] : {std::pair{6.0, 15.0}, {12.0, 8.0}, {18.0, 13.0}}) {
            p.addPath(line({3, y}, {21, y}));
            p.addEllipse(QPointF(knob, y), 2.2, 2.2);
        }
        d.width = 1.6;
    } else if (name == QLatin1String("keyboard.badge.ellipsis")) {
        p.addRoundedRect(QRectF(2, 5, 16, 11), 2, 2);
        // Lines half a unit long: the round caps set in paint() make small keys of them.
        for (double x : {5.5, 9.0, 12.5})
            p.addPath(line({x, 9}, {x + 0.5, 9}));
        p.addPath(line({6, 13}, {14, 13}));
        p.addEllipse(QPointF(19, 17), 4, 4);
        d.width = 1.5;
    } else if (name == QLatin1String("ellipsis")) {
        for (double x : {5.0, 12.0, 19.0})
            p.addEllipse(QPointF(x, 12), 1.8, 1.8);
        d.ink = Ink::fill;
    } else if (name == QLatin1String("plus")) {
        p.addPath(line({12, 4.5}, {12, 19.5}));
        p.addPath(line({4.5, 12}, {19.5, 12}));
        d.width = 2.4;
    } else if (name == QLatin1String("chevron.left") || name == QLatin1String("chevron.right") ||
               name == QLatin1String("chevron.down")) {
        // One chevron pointing right, turned for the other directions.
        p.moveTo(9, 5);
        p.lineTo(16, 12);
        p.lineTo(9, 19);
        QTransform turn;
        // The last call acts on the points first: move the centre to the origin, turn, move back.
        // For "chevron.down" the tip (16, 12) becomes (4, 0), then (0, 4), then (12, 16).
        turn.translate(12, 12);
        turn.rotate(name == QLatin1String("chevron.left")   ? 180
                    : name == QLatin1String("chevron.down") ? 90
                                                            : 0);
        turn.translate(-12, -12);
        p = turn.map(p);
        d.width = 2.8;
    } else if (name == QLatin1String("folder")) {
        p.moveTo(3, 7);
        p.lineTo(3, 18.5);
        // Each rounded corner is a curve whose control point is the square corner, here (3, 20).
        p.quadTo(3, 20, 4.5, 20);
        p.lineTo(19.5, 20);
        p.quadTo(21, 20, 21, 18.5);
        p.lineTo(21, 9.5);
        p.quadTo(21, 8, 19.5, 8);
        p.lineTo(11.5, 8);
        p.lineTo(9.5, 5);
        p.lineTo(4.5, 5);
        p.quadTo(3, 5, 3, 6.5);
        p.closeSubpath();
        d.width = 1.8;
    } else if (name == QLatin1String("star.fill")) {
        // Five points around the centre, every other one pulled in.
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 == 0 ? 10.5 : 4.3;
            // Steps of 36° starting straight up: i = 0 gives (12, 2.3), i = 1 the inner point near
            // (14.5, 9.3).
            const double angle = qDegreesToRadians(-90.0 + 36.0 * i);
            const QPointF point(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
            if (i == 0)
                p.moveTo(point);
            else
                p.lineTo(point);
        }
        p.closeSubpath();
        d.ink = Ink::fill;
    } else if (name == QLatin1String("exclamationmark.circle.fill")) {
        // A disc with the exclamation mark cut out of it.
        p.addEllipse(QPointF(12, 12), 10, 10);
        QPainterPath mark;
        // The bar ends at y = 14 and the dot begins at 17.2 − 1.5 = 15.7, so a strip of the disc
        // stays between them.
        mark.addRoundedRect(QRectF(10.8, 5.5, 2.4, 8.5), 1.2, 1.2);
        mark.addEllipse(QPointF(12, 17.2), 1.5, 1.5);
        p = p.subtracted(mark);
        d.ink = Ink::fill;
    } else if (name == QLatin1String("clock")) {
        p.addEllipse(QPointF(12, 12), 9, 9);
        p.moveTo(12, 7);
        p.lineTo(12, 12);
        p.lineTo(15.5, 14);
        d.width = 1.8;
    } else {
        p.addEllipse(QPointF(12, 12), 7, 7);
    }
    return d;
}

} // namespace

bool has(const QString& name)
{
    // Built once, on the first call. A new branch in drawing() needs its name here too, or has()
    // denies a symbol that paint() can draw.
    static const QStringList known = {QStringLiteral("magnifyingglass"),
                                      QStringLiteral("xmark"),
                                      QStringLiteral("xmark.circle.fill"),
                                      QStringLiteral("return"),
                                      QStringLiteral("slider.horizontal.3"),
                                      QStringLiteral("keyboard.badge.ellipsis"),
                                      QStringLiteral("ellipsis"),
                                      QStringLiteral("plus"),
                                      QStringLiteral("chevron.left"),
                                      QStringLiteral("chevron.right"),
                                      QStringLiteral("chevron.down"),
                                      QStringLiteral("folder"),
                                      QStringLiteral("star.fill"),
                                      QStringLiteral("exclamationmark.circle.fill"),
                                      QStringLiteral("clock")};
    return known.contains(name) || placeDrawing(name).has_value();
}

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color)
{
    const Drawing d = drawing(name);
    const double side = std::min(rect.width(), rect.height());
    const double scale = side / 24;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling keeps the offset in the caller's units. In a rectangle 40 wide
    // and 16 high at the origin, the side is 16, the offset (12, 0) and the scale 2/3.
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(scale, scale);
    if (d.ink == Ink::fill) {
        painter.fillPath(d.path, color);
    } else {
        // The pen's width is scaled with the path: 2.4 in a square of 16 comes out as 1.6.
        painter.setPen(QPen(color, d.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(d.path);
    }
    painter.restore();
}

QIcon icon(const QString& name, const QColor& color, int pixelSize)
{
    QIcon result;
    for (int scale : {1, 2}) {
        QPixmap pixmap(pixelSize * scale, pixelSize * scale);
        // Set before the painter opens, so that both passes draw in the same logical square of
        // pixelSize; a size of 16 gives pixmaps of 16 and 32 pixels a side.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's pixels are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, name, QRectF(0, 0, pixelSize, pixelSize), color);
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace Symbols
