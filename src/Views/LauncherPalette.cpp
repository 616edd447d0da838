/*
 * Derives the launcher's colours from a palette, mostly by scaling alpha. secondary() and
 * separator() go through primary(), and primary() through withOpacity(), so strengths multiply
 * with any transparency the window text already has.
 */
#include "Views/LauncherPalette.h"

#include <QApplication>

namespace LauncherPalette {

namespace {
constexpr double secondaryStrength = 0.55;
constexpr double separatorStrength = 0.16;
} // namespace

QColor accent()
{
    static const QColor colour = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return colour;
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor primary(const QPalette& palette, double opacity)
{
    return withOpacity(palette.color(QPalette::WindowText), opacity);
}

QColor secondary(const QPalette& palette)
{
    return primary(palette, secondaryStrength);
}

QColor launcherFill(const QPalette& palette)
{
    return palette.color(QPalette::Window);
}

QColor separator(const QPalette& palette, double opacity)
{
    // An opacity of 0.6 gives 0.16 * 0.6 = 0.096 of the window text.
    return primary(palette, separatorStrength * opacity);
}

QColor destructive(const QPalette& palette)
{
    // The light red would be too dim on dark buttons.
    return isDark(palette) ? QColor(0xff, 0x69, 0x61) : QColor(0xd7, 0x2c, 0x2c);
}

bool isDark(const QPalette& palette)
{
    // Dark means a window background with a lightness below half; exactly 0.5 counts as light.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

} // namespace LauncherPalette
