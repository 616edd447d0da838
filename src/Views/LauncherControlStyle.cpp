/*
 * Turns the state of a control into colours and paints them. look() decides on fill and border
 * without touching a painter, and paint() draws what it returns, skipping a part that is fully
 * transparent or has no width.
 */
#include "Views/LauncherControlStyle.h"

#include "Views/LauncherPalette.h"

#include <QPainter>
#include <QPainterPath>

using LauncherPalette::primary;
using LauncherPalette::withOpacity;

LauncherControlStyle::Look LauncherControlStyle::look(Interaction interaction, const QPalette& palette,
                                                      bool increasedContrast) const
{
    const bool dark = LauncherPalette::isDark(palette);
    const QColor accent = LauncherPalette::accent();
    const bool active = interaction.hovered || interaction.pressed;
    Look look{Qt::transparent, Qt::transparent, 0};
    // Selection wins over the rest: hover and press do not change a selected control.
    if (selected) {
        look.fill = withOpacity(accent, dark ? 0.34 : 0.20);
        look.border = withOpacity(accent, increasedContrast ? 1.0 : 0.70);
        look.borderWidth = increasedContrast ? 2 : 1.5;
        return look;
    }
    // A pressed control is usually hovered too, so press is tested first to give it the stronger
    // fill.
    if (interaction.pressed)
        look.fill = primary(palette, 0.10);
    else if (interaction.hovered)
        look.fill = primary(palette, 0.065);
    else if (restingFill)
        look.fill = primary(palette, 0.028);

    if (active) {
        look.border = primary(palette, increasedContrast ? 0.40 : 0.09);
        look.borderWidth = 1;
    } else if (restingFill && increasedContrast) {
        look.border = primary(palette, 0.40);
        look.borderWidth = 1;
    }
    return look;
}

void LauncherControlStyle::paint(QPainter& painter, const QRectF& rect, Interaction interaction,
                                 const QPalette& palette, bool increasedContrast) const
{
    const Look drawn = look(interaction, palette, increasedContrast);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (drawn.fill.alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(rect, radius, radius);
        painter.fillPath(shape, drawn.fill);
    }
    if (drawn.borderWidth > 0 && drawn.border.alpha() > 0) {
        // Inside the edge: the stroke's middle runs half its width in.
        const double inset = drawn.borderWidth / 2;
        QPainterPath outline;
        // A border 1.5 wide gives an inset of 0.75 and a radius of 8 - 0.75 = 7.25, which keeps
        // the stroke concentric with the fill's corners.
        outline.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
        painter.setPen(QPen(drawn.border, drawn.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
    // The caller's pen, brush and render hints come back, so it can go on drawing.
    painter.restore();
}
