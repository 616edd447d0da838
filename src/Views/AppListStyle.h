#pragma once

#include <QMargins>

// The sizes of the application list, in points (device-independent pixels), as designed.
namespace AppListStyle {

// The column's header.
inline constexpr int titlePixelSize = 14;
inline constexpr int headerSpacing = 6;
inline constexpr QMargins headerPadding{16, 16, 16, 8};

// The scrolled list.
inline constexpr int leftPadding = 8;
inline constexpr int rightPadding = 8;
inline constexpr int rightPaddingBesideStrip = 22; // with a jump strip of two entries or more
inline constexpr int stackSpacing = 2;
inline constexpr int bottomPadding = 12;

// Section headers.
inline constexpr int sectionPixelSize = 11;
inline constexpr QMargins sectionPadding{10, 5, 0, 3};
inline constexpr int sectionBackgroundOverhang = 8; // each side, so a pinned header hides the rows

// Rows.
inline constexpr int iconSize = 26;
inline constexpr int rowSpacing = 10;
inline constexpr QMargins rowPadding{8, 5, 8, 5};
inline constexpr int namePixelSize = 13;
inline constexpr int folderPixelSize = 11;
inline constexpr int textSpacing = 2;
inline constexpr int starPixelSize = 9;
inline constexpr double starOpacity = 0.6;
inline constexpr int runningDot = 6;

// The drag's picture.
inline constexpr int dragSpacing = 8;
inline constexpr QMargins dragPadding{10, 6, 10, 6};
inline constexpr double dragRadius = 8;

// The jump strip over the list's right edge.
inline constexpr QMargins stripPadding{0, 6, 3, 6};

// The thin scroll indicator along the right edge.
inline constexpr double indicatorWidth = 3;
inline constexpr double indicatorInset = 1;

inline int rightPaddingFor(qsizetype letterCount)
{
    return letterCount >= 2 ? rightPaddingBesideStrip : rightPadding;
}

} // namespace AppListStyle
