#include "Views/FolderTabShape.h"

namespace FolderTabShape {

namespace {

// From the top left along the top, down the rounded right side and back along the bottom.
// Qt's angles count counter-clockwise with y down, so the quarter turns are negative.
QPainterPath open(const QRectF& r, double radius)
{
    QPainterPath p;
    p.moveTo(r.left(), r.top());
    p.lineTo(r.right() - radius, r.top());
    p.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    p.lineTo(r.right(), r.bottom() - radius);
    p.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    p.lineTo(r.left(), r.bottom());
    return p;
}

} // namespace

QPainterPath path(const QRectF& rect, double radius)
{
    QPainterPath p = open(rect, radius);
    p.closeSubpath();
    return p;
}

QPainterPath outline(const QRectF& rect, double radius)
{
    return open(rect, radius);
}

} // namespace FolderTabShape
