/*
 * Measures and paints a row of key caps, each followed by its label. The size hint and the
 * painting use the same fonts, cap widths and spacings, so the painted row fits the size reported
 * to the layout; a change to one has to be made in the other.
 */
#include "Views/KeyboardHints.h"

#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QFont& capFont()
{
    static const QFont font = LauncherFonts::font(KeyboardHints::pixelSize, QFont::Medium);
    return font;
}

const QFont& labelFont()
{
    static const QFont font = LauncherFonts::font(KeyboardHints::pixelSize);
    return font;
}

int capWidth(const FooterHints::Hint& hint)
{
    // A key text 7 wide makes a cap of 7 + 2 * 5 = 17.
    return QFontMetrics(capFont()).horizontalAdvance(hint.key) + 2 * KeyboardHints::capPadding;
}

int hintWidth(const FooterHints::Hint& hint)
{
    return capWidth(hint) + KeyboardHints::capSpacing +
           QFontMetrics(labelFont()).horizontalAdvance(hint.label);
}

} // namespace

KeyboardHints::KeyboardHints(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KeyboardHints::setHints(const QList<FooterHints::Hint>& hints)
{
    if (hints == m_hints)
        return;
    m_hints = hints;
    // The size policy is fixed, so the layout must ask for the size hint again or a longer row
    // would be cut off.
    updateGeometry();
    update();
}

QSize KeyboardHints::sizeHint() const
{
    int width = 0;
    // The gap goes only between hints: widths of 52 and 40 give 52 + 12 + 40 = 104. The test for
    // the first hint works because a hint's paddings alone take 15.
    for (const FooterHints::Hint& hint : m_hints)
        width += (width > 0 ? spacing : 0) + hintWidth(hint);
    return {width, std::max(capHeight, QFontMetrics(labelFont()).height())};
}

void KeyboardHints::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = LauncherPalette::secondary(palette());
    const double middle = height() / 2.0;
    double x = 0;
    for (const FooterHints::Hint& hint : m_hints) {
        const QRectF cap(x, middle - capHeight / 2.0, capWidth(hint), capHeight);
        QPainterPath shape;
        shape.addRoundedRect(cap, capRadius, capRadius);
        painter.fillPath(shape, LauncherPalette::primary(palette(), capFill));
        QPainterPath outline;
        // A line one pixel wide straddles its path, so the path is moved in by half a pixel to
        // keep the line inside the cap; the radius shrinks with it, from 4 to 3.5, to follow the
        // same corner.
        outline.addRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), capRadius - 0.5, capRadius - 0.5);
        painter.strokePath(outline, QPen(LauncherPalette::primary(palette(), capOutline), 1));
        painter.setPen(ink);
        painter.setFont(capFont());
        painter.drawText(cap, Qt::AlignCenter, hint.key);
        x = cap.right() + capSpacing;
        const int labelWidth = QFontMetrics(labelFont()).horizontalAdvance(hint.label);
        painter.setFont(labelFont());
        // The extra pixel leaves room for rounding in the text's width and does not shift the next
        // hint, as x advances by labelWidth alone.
        painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         hint.label);
        x += labelWidth + spacing;
    }
}
