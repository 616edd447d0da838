#pragma once

#include <QColor>
#include <QPalette>

// The launcher's colours, all taken from the palette of the widget that paints: primary is the
// window text, secondary the same at reduced strength, the accent the selection colour of the
// desktop as the launcher first saw it.
namespace LauncherPalette {

// Read on first use and kept for the life of the process.
QColor accent();

QColor primary(const QPalette& palette, double opacity = 1);
QColor secondary(const QPalette& palette);
// The card's fill (the window background).
QColor launcherFill(const QPalette& palette);
// Dividers: the separator colour at the given strength.
QColor separator(const QPalette& palette, double opacity);
bool isDark(const QPalette& palette);
// The text of a button that destroys something: a red that reads on the palette's buttons.
QColor destructive(const QPalette& palette);

// The colour at the given opacity (its own alpha multiplied).
QColor withOpacity(QColor color, double opacity);

} // namespace LauncherPalette
