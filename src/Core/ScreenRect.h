#pragma once

#include <QDebug>
#include <QPointF>
#include <QSizeF>

// A rectangle in screen points with the origin at the bottom left and y growing upwards, the
// space in which the panel is placed. QRectF is deliberately not used: its top() is the
// smallest y, which reads upside down here.
struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr double minX() const { return x; }
    constexpr double maxX() const { return x + width; }
    constexpr double midX() const { return x + width / 2; }
    constexpr double minY() const { return y; }
    constexpr double maxY() const { return y + height; }
    constexpr double midY() const { return y + height / 2; }
    QSizeF size() const { return {width, height}; }
    QPointF origin() const { return {x, y}; }

    // Left and bottom edges inside, right and top edges outside, so that two screens side by
    // side never both contain a point.
    constexpr bool contains(const QPointF& point) const
    {
        return point.x() >= minX() && point.x() < maxX() && point.y() >= minY() && point.y() < maxY();
    }
    constexpr ScreenRect movedBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }

    friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

inline QDebug operator<<(QDebug debug, const ScreenRect& rect)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "ScreenRect(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height
                    << ")";
    return debug;
}
