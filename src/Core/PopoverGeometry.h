#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

// Where the inline preferences popover sits on the launcher card: above the footer's
// Preferences button, pointing down at it. Card coordinates, y growing downwards.
namespace PopoverGeometry {

inline constexpr double compactInset = 24;
inline constexpr double maximumWidth = 520;
inline constexpr double widthShare = 0.8;
inline constexpr double minimumHeight = 200;
inline constexpr double heightShare = 0.8;
inline constexpr double compactHeightShare = 0.9;
inline constexpr double buttonGap = 22;  // the popover's height leaves this above the button
inline constexpr double pointerGap = 10; // between the popover's bottom and the button
inline constexpr double edgeMargin = 12;
inline constexpr double pointerHalfWidth = 8;

// `card` is the card's size, `button` the Preferences button's rectangle on the card.
QRectF frame(const QSizeF& card, const QRectF& button, bool compact);
// The pointer triangle from the popover's bottom edge to just above the button.
std::array<QPointF, 3> pointer(const QRectF& popover, const QRectF& button);

} // namespace PopoverGeometry
