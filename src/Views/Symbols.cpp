#include "Views/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace Symbols {

namespace {

enum class Ink { stroke, fill };

struct Drawing {
    QPainterPath path; // in a 24 × 24 square
    Ink ink = Ink::stroke;
    double width = 2; // stroke width in that square
};

QPainterPath line(QPointF from, QPointF to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

Drawing drawing(const QString& name)
{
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
        for (const auto& [y, knob] : {std::pair{6.0, 15.0}, {12.0, 8.0}, {18.0, 13.0}}) {
            p.addPath(line({3, y}, {21, y}));
            p.addEllipse(QPointF(knob, y), 2.2, 2.2);
        }
        d.width = 1.6;
    } else if (name == QLatin1String("keyboard.badge.ellipsis")) {
        p.addRoundedRect(QRectF(2, 5, 16, 11), 2, 2);
        for (double x : {5.5, 9.0, 12.5})
            p.addPath(line({x, 9}, {x + 0.5, 9}));
        p.addPath(line({6, 13}, {14, 13}));
        p.addEllipse(QPointF(19, 17), 4, 4);
        d.width = 1.5;
    } else if (name == QLatin1String("ellipsis")) {
        for (double x : {5.0, 12.0, 19.0})
            p.addEllipse(QPointF(x, 12), 1.8, 1.8);
        d.ink = Ink::fill;
    } else {
        p.addEllipse(QPointF(12, 12), 7, 7);
    }
    return d;
}

} // namespace

bool has(const QString& name)
{
    static const QStringList known = {QStringLiteral("magnifyingglass"),
                                      QStringLiteral("xmark"),
                                      QStringLiteral("xmark.circle.fill"),
                                      QStringLiteral("return"),
                                      QStringLiteral("slider.horizontal.3"),
                                      QStringLiteral("keyboard.badge.ellipsis"),
                                      QStringLiteral("ellipsis")};
    return known.contains(name);
}

void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color)
{
    const Drawing d = drawing(name);
    const double side = std::min(rect.width(), rect.height());
    const double scale = side / 24;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(scale, scale);
    if (d.ink == Ink::fill) {
        painter.fillPath(d.path, color);
    } else {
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
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, name, QRectF(0, 0, pixelSize, pixelSize), color);
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace Symbols
