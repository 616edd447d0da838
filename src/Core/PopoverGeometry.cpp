/*
 * Sizes the popover from the card, places it above the button and computes the triangle joining
 * them.
 */
#include "Core/PopoverGeometry.h"

#include <algorithm>

namespace PopoverGeometry {

QRectF frame(const QSizeF& card, const QRectF& button, bool compact)
{
    const double w =
        compact ? card.width() - compactInset : std::min(widthShare * card.width(), maximumWidth);
    // The card's share is applied last and beats the minimum: button top 560 on a 600-high card
    // gives min(538, 480), so 480.
    const double h = std::min(std::max(button.top() - buttonGap, minimumHeight),
                              card.height() * (compact ? compactHeightShare : heightShare));
    // The right-hand limit is applied last: a card too narrow for both margins keeps the right one.
    const double x = std::min(std::max(button.left(), edgeMargin), card.width() - w - edgeMargin);
    const double y = std::max(button.top() - h - pointerGap, edgeMargin);
    return {x, y, w, h};
}

std::array<QPointF, 3> pointer(const QRectF& popover, const QRectF& button)
{
    // Starts one unit inside the popover so that the shapes overlap.
    const double base = popover.bottom() - 1;
    const double middle = button.center().x();
    return {QPointF(middle - pointerHalfWidth, base), QPointF(middle, button.top() - 2),
            QPointF(middle + pointerHalfWidth, base)};
}

} // namespace PopoverGeometry
