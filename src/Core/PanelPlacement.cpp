/*
 * Computes window frames and size bounds as pure functions of their arguments. Showing and
 * resetting both end in frame(), which sizes, places and then clamps, while the layout switch and
 * live resizing work out just the parts they change. In compact layout the width comes from
 * compactWidth, so the stored width survives for the return to full layout.
 */
#include "Core/PanelPlacement.h"

#include <algorithm>

namespace PanelPlacement {

namespace {

constexpr double placementInset = 12;
constexpr double keptMargin = 8;
constexpr double fixedWidthMargin = 16;
constexpr double pointerInset = 20;

std::optional<double> compactFixedWidth(bool compact)
{
    return compact ? std::optional<double>(compactWidth) : std::nullopt;
}

} // namespace

ScreenRect frame(const QSizeF& size, const ScreenRect& visible, const QPointF& pointer,
                 const QString& placement, std::optional<double> fixedWidth)
{
    const QSizeF constrained = PanelSizeLimits(visible.size()).constrain(size);
    double w = constrained.width();
    const double h = constrained.height();
    // A fixed width skips the limits and their 10-point steps; the height stays constrained. With
    // 386 requested, a visible width of 1440 gives 386, and one of 390 gives 374.
    if (fixedWidth)
        w = std::min(visible.width - fixedWidthMargin, *fixedWidth);

    double x = 0;
    double y = 0;
    if (placement == QLatin1String("Bottom left")) {
        x = visible.minX() + placementInset;
        y = visible.minY() + placementInset;
    } else if (placement == QLatin1String("Bottom center")) {
        x = visible.midX() - w / 2;
        y = visible.minY() + placementInset;
    } else if (placement == QLatin1String("Near pointer")) {
        x = pointer.x() - pointerInset;
        // With y up, this puts the top edge 20 above the pointer: pointer y 700 and height 600
        // give y 120 and top 720.
        y = pointer.y() - h + pointerInset;
    } else {
        x = visible.midX() - w / 2;
        y = visible.midY() - h / 2;
    }

    // Nested min and max stay defined when the panel is too large and the bounds cross, which
    // std::clamp does not allow.
    x = std::max(visible.minX() + keptMargin, std::min(visible.maxX() - w - keptMargin, x));
    y = std::max(visible.minY() + keptMargin, std::min(visible.maxY() - h - keptMargin, y));
    return {x, y, w, h};
}

SizeBounds sizeBounds(const PanelSizeLimits& limits, bool compact)
{
    // Equal lower and upper widths leave just the height resizable.
    return {{compact ? compactWidth : limits.width().lower, limits.height().lower},
            {compact ? compactWidth : limits.width().upper, limits.height().upper}};
}

ScreenRect showFrame(const QSizeF& storedSize, const ScreenRect& visible, const QPointF& pointer,
                     const QString& placement, bool compact)
{
    return frame(storedSize, visible, pointer, placement, compactFixedWidth(compact));
}

ScreenRect layoutModeFrame(const ScreenRect& current, const ScreenRect& visible, double storedWidth,
                           bool compact)
{
    const PanelSizeLimits limits(visible.size());
    // The compact width is deliberately not reduced to fit the screen here.
    const double width = compact ? compactWidth : limits.constrain({storedWidth, current.height}).width();
    // Here the right margin is applied last, unlike in frame(): compact on a visible range of 0 to
    // 390 gives x -4.
    const double x =
        std::min(visible.maxX() - width - keptMargin, std::max(visible.minX() + keptMargin, current.minX()));
    return {x, current.y, width, current.height};
}

QSizeF liveResizeSize(const QSizeF& proposed, const ScreenRect& visible, bool compact)
{
    QSizeF size = PanelSizeLimits(visible.size()).constrain(proposed);
    if (compact)
        size.setWidth(compactWidth);
    return size;
}

RememberedSize rememberedAfterResize(const QSizeF& frameSize, bool compact)
{
    return {compact ? std::nullopt : std::optional<double>(frameSize.width()), frameSize.height()};
}

ResetSize resetSize(const ScreenRect& current, const ScreenRect& visible, const QString& placement,
                    bool compact)
{
    const QSizeF stored = PanelSizeLimits(visible.size()).constrain({defaultWidth, defaultHeight});
    const QSizeF size(compact ? compactWidth : stored.width(), stored.height());
    // Undoes the 20-point shifts of "Near pointer" in frame(), so left and top come out unchanged
    // before clamping.
    const QPointF anchor(current.minX() + pointerInset, current.maxY() - pointerInset);
    return {stored, frame(size, visible, anchor, placement, compactFixedWidth(compact))};
}

} // namespace PanelPlacement
