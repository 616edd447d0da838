#pragma once

#include "Core/PanelSizeLimits.h"
#include "Core/ScreenRect.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

// Where the launcher panel goes and how large it is, as plain arithmetic on screen points
// (origin bottom left, y up). The panel controller feeds in the screen's visible frame, the
// pointer, the stored size and the placement, and sets what comes out on the window.
//
// A placement is the raw text of the placement setting: "Bottom left", "Bottom center",
// "Center" or "Near pointer" (the status item asks for "Near pointer"). Any other text centres.
namespace PanelPlacement {

// Widths of the compact layout: the groups folder tab beside the application list, and the
// panel's fixed width while the layout is compact.
inline constexpr double tabWidth = 26;
inline constexpr double appListWidth = 307;
inline constexpr double compactWidth = 386;

// The size a fresh installation opens with, and the one "reset size" returns to.
inline constexpr double defaultWidth = 820;
inline constexpr double defaultHeight = 600;

// The frame for a requested size: constrained by the limits of the visible frame (or given
// the fixed width, capped by the visible width less 16), put at the placement's origin and
// kept 8 points inside the visible frame; where it cannot fit, the left and bottom margins win.
ScreenRect frame(const QSizeF& size, const ScreenRect& visible, const QPointF& pointer,
                 const QString& placement, std::optional<double> fixedWidth);

// The window's minimum and maximum size for live resizing. The compact layout fixes the width.
struct SizeBounds {
    QSizeF minimum;
    QSizeF maximum;
    friend bool operator==(const SizeBounds&, const SizeBounds&) = default;
};
SizeBounds sizeBounds(const PanelSizeLimits& limits, bool compact);

// The frame of a show, from the stored full-layout size.
ScreenRect showFrame(const QSizeF& storedSize, const ScreenRect& visible, const QPointF& pointer,
                     const QString& placement, bool compact);

// The frame after the layout switched between compact and full while the panel is shown: the
// new width (compact, or the stored width constrained), the left edge kept unless the right
// margin pushes it left; vertical position and height unchanged.
ScreenRect layoutModeFrame(const ScreenRect& current, const ScreenRect& visible, double storedWidth,
                           bool compact);

// A size proposed during a live resize, in 10-point steps within the limits; compact keeps
// the compact width.
QSizeF liveResizeSize(const QSizeF& proposed, const ScreenRect& visible, bool compact);

// What the end of a live resize remembers: the width only in full layout (the stored width is
// the full-layout width), the height always.
struct RememberedSize {
    std::optional<double> width;
    double height = 0;
    friend bool operator==(const RememberedSize&, const RememberedSize&) = default;
};
RememberedSize rememberedAfterResize(const QSizeF& frameSize, bool compact);

// Reset size: the default size constrained for the screen is stored (the width also in
// compact layout), and the panel is re-placed with that size from its own top-left corner
// (20 points in, as the pointer would be), so "Near pointer" keeps the corner where it is.
struct ResetSize {
    QSizeF stored;
    ScreenRect frame;
    friend bool operator==(const ResetSize&, const ResetSize&) = default;
};
ResetSize resetSize(const ScreenRect& current, const ScreenRect& visible, const QString& placement,
                    bool compact);

} // namespace PanelPlacement
