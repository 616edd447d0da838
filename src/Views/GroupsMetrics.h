#pragma once

#include <QMargins>

// The sizes of the groups panel, its group cards, shortcut tiles, recent-items strip and the
// compact layout's folder tab, in points (device-independent pixels), as the design gives them.
namespace GroupsMetrics {

// The panel's header row.
inline constexpr int titlePixelSize = 14; // "Groups", semibold
inline constexpr QMargins headerPadding{18, 13, 18, 8};
inline constexpr int headerSpacing = 8;
inline constexpr int newGroupPixelSize = 12; // medium
inline constexpr QMargins newGroupPadding{7, 4, 7, 4};
inline constexpr int hidePixelSize = 11; // semibold
inline constexpr int hideSide = 22;
// The panel's fill over the card: black in the dark appearance, white in the light one.
inline constexpr double darkFillOpacity = 0.06;
inline constexpr double lightFillOpacity = 0.23;

// The scrolling list of cards.
inline constexpr int listSidePadding = 16;
inline constexpr int listBottomPadding = 16;
inline constexpr int cardSpacing = 8;

// A group card.
inline constexpr int cardPadding = 6;
inline constexpr int cardStackSpacing = 9;
inline constexpr double cardRadius = 10;
inline constexpr double dropFillOpacity = 0.1;
inline constexpr double dropBorderWidth = 2;
inline constexpr double dividerOpacity = 0.6;
// Its header.
inline constexpr int headerElementSpacing = 4;
inline constexpr int toggleSpacing = 7;
inline constexpr int toggleVerticalPadding = 4;
inline constexpr int chevronPixelSize = 10; // semibold, framed 10 wide
inline constexpr int namePixelSize = 13;    // semibold
inline constexpr int hintPixelSize = 11;
inline constexpr int menuPixelSize = 13; // medium
inline constexpr int menuWidth = 22;
inline constexpr int menuHeight = 18;
// The empty-group button.
inline constexpr int emptySpacing = 10;
inline constexpr int emptyPadding = 9;
inline constexpr int emptyPlusPixelSize = 14; // medium
inline constexpr int emptyPlusSide = 30;
inline constexpr double emptyPlusRadius = 8;
inline constexpr double emptyPlusOpacity = 0.08;
inline constexpr int emptyTextSpacing = 3;
inline constexpr int emptyTitlePixelSize = 13; // 12.5 in the design, the nearest whole pixel size
inline constexpr int emptyDetailPixelSize = 11;

// A shortcut tile.
inline constexpr int tileIconSize = 40;
inline constexpr int tileSpacing = 6;
inline constexpr int tileNamePixelSize = 12; // medium, at most two centred lines
inline constexpr int tileNameHeight = 30;
inline constexpr int tileHorizontalPadding = 5;
inline constexpr int tileVerticalPadding = 8;
inline constexpr double tileColumnMinimum = 84; // icons and labels
inline constexpr double tileColumnMaximum = 120;
inline constexpr double iconColumnMinimum = 56; // icons only
inline constexpr double iconColumnMaximum = 64;
inline constexpr double gridSpacing = 8;
inline constexpr int starPixelSize = 9;
inline constexpr double starOpacity = 0.7;
inline constexpr int starShiftRight = 6;
inline constexpr int starShiftUp = 4;
inline constexpr int badgePixelSize = 12;
inline constexpr int badgeShift = 3; // right and down
// A dragged tile's picture: the tile on a rounded card-coloured backing that lets a little of
// what lies beneath show through, as a dragged application row's.
inline constexpr double dragRadius = 8;
inline constexpr double dragFillOpacity = 0.92;

// The recent-items strip.
inline constexpr int recentSpacing = 8;
inline constexpr int recentHeadingSpacing = 5;
inline constexpr int recentHeadingPixelSize = 11;
inline constexpr int recentButtonSpacing = 5;
inline constexpr int recentIconSize = 18;
inline constexpr int recentNamePixelSize = 12;
inline constexpr int recentLabelSpacing = 6;
inline constexpr QMargins recentButtonPadding{7, 6, 7, 6};
inline constexpr QMargins recentPadding{18, 12, 18, 12};
inline constexpr double recentFillOpacity = 0.018;
inline constexpr double recentDividerOpacity = 0.5;
inline constexpr int recentCount = 3;

// The folder tab of the compact layout.
inline constexpr int tabWidth = 26; // the panel controller's tab width
inline constexpr int tabButtonWidth = tabWidth + 2;
inline constexpr int tabButtonHeight = 96;
inline constexpr int tabShiftLeft = 2;
inline constexpr int tabTopInset = 44;
inline constexpr double tabRadius = 9;
inline constexpr int tabSymbolPixelSize = 11; // medium
inline constexpr int tabTextPixelSize = 12;   // semibold
inline constexpr int tabStackSpacing = 8;
inline constexpr int tabTextFrameWidth = 14;
inline constexpr int tabTextFrameHeight = 46;
inline constexpr double tabOutlineOpacity = 0.13;
inline constexpr double tabOutlineContrastOpacity = 0.7;
inline constexpr double tabDimmingDark = 0.42;
inline constexpr double tabDimmingLight = 0.26;

// Expanding and collapsing the groups.
inline constexpr int layoutAnimationMilliseconds = 200;

} // namespace GroupsMetrics
