#pragma once

#include <QPainterPath>
#include <QRectF>

// The folder tab's outline: square on the left, where it joins the card, its two right corners
// rounded. `outline` is the same path left open on the left side, for stroking the top, the
// rounded right side and the bottom without a line against the card.
namespace FolderTabShape {

inline constexpr double defaultRadius = 9;

QPainterPath path(const QRectF& rect, double radius = defaultRadius);
QPainterPath outline(const QRectF& rect, double radius = defaultRadius);

} // namespace FolderTabShape
