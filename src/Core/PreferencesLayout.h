#pragma once

#include <QtGlobal>

// The arrangement rules of the preferences screen, measured on the width the screen is given.
namespace PreferencesLayout {

// Below this width the screen stacks captions above their controls and folds its notes.
inline constexpr double narrowBelow = 420;

// The extra application folders list: room for a few rows, or just the empty text.
inline constexpr int locationsListHeight = 120;
inline constexpr int emptyLocationsListHeight = 70;

bool isNarrow(double width);
int locationsHeight(qsizetype locationCount);

} // namespace PreferencesLayout
