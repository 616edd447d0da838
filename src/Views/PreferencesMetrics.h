#pragma once

#include <QMargins>
#include <QSize>

// The sizes of the preferences screen, in points (device-independent pixels).
namespace PreferencesMetrics {

// Narrow arrangement: a caption above its menu, the shortcut's text above the recorder.
inline constexpr int narrowPickerSpacing = 4;
inline constexpr int narrowShortcutSpacing = 6;
// Wide, the recorder has this size; narrow, it takes the row's width at this height.
inline constexpr QSize recorderSize{185, 28};
// The two support links, one above the other.
inline constexpr int supportLinkSpacing = 4;

// Text: the form's own labels, the caption (notes, messages, the empty list), section titles.
inline constexpr int bodyPixelSize = 13;
inline constexpr int captionPixelSize = 10;
inline constexpr int sectionTitlePixelSize = 13;

// The grouped form: the screen's margins, the space between sections, a section's title above
// its box, the box's rounding and the padding of each row in it.
inline constexpr QMargins formMargins{14, 12, 14, 14};
inline constexpr int sectionSpacing = 16;
inline constexpr int sectionTitleSpacing = 6;
inline constexpr double boxRadius = 8;
inline constexpr QMargins rowPadding{10, 7, 10, 7};
inline constexpr int rowSpacing = 8;
inline constexpr double boxFillOpacity = 0.045;
inline constexpr double boxBorderOpacity = 0.10;
inline constexpr double rowSeparatorOpacity = 0.6;

} // namespace PreferencesMetrics
