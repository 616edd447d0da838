/*
 * Sizes and paints a button from a symbol, a text and a control style. The setters store their
 * value and ask for a new layout, a repaint or both, depending on what the value affects.
 * sizeHint() and paintEvent() measure symbol, gap and text in the same way, so a button at its
 * hint has room for all it draws. Hover is tracked in the enter and leave events, while press
 * comes from isDown().
 */
#include "Views/LauncherButton.h"

#include "Views/AccessibilitySettings.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"
#include "Views/Symbols.h"

#include <QEnterEvent>
#include <QKeySequence>
#include <QPainter>

#include <algorithm>

LauncherButton::LauncherButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
}

void LauncherButton::setSymbol(const QString& symbol, int pixelSize)
{
    m_symbol = symbol;
    m_symbolSize = pixelSize;
    updateGeometry();
    update();
}

void LauncherButton::setTitle(const QString& title, int pixelSize, QFont::Weight weight)
{
    setText(title);
    // Titles are names as well as labels: an ampersand in one is no keyboard mnemonic.
    setShortcut(QKeySequence());
    setFont(LauncherFonts::font(pixelSize, weight));
    updateGeometry();
    update();
}

void LauncherButton::setPadding(const QMargins& padding)
{
    // The padding only enlarges the hint; paintEvent() centres the label without reading it.
    m_padding = padding;
    updateGeometry();
}

void LauncherButton::setStyle(const LauncherControlStyle& style)
{
    m_style = style;
    update();
}

void LauncherButton::setSecondaryLabel(bool secondary)
{
    m_secondary = secondary;
    update();
}

QSize LauncherButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = 0;
    int height = 0;
    if (!m_symbol.isEmpty()) {
        width += m_symbolSize;
        height = m_symbolSize;
    }
    if (!text().isEmpty()) {
        // A symbol of 12, a text of 60 and side paddings of 6 give 12 + 5 + 60 + 12 = 89. With
        // just one of the two parts there is no gap.
        if (width > 0)
            width += m_spacing;
        width += metrics.horizontalAdvance(text());
        height = std::max(height, metrics.height());
    }
    return {width + m_padding.left() + m_padding.right(), height + m_padding.top() + m_padding.bottom()};
}

void LauncherButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool contrast = AccessibilitySettings::current().increasedContrast;
    // m_hovered can still be set on a disabled button, so hover is masked here and not in the
    // events.
    m_style.paint(painter, QRectF(rect()), {m_hovered && isEnabled(), isDown()}, palette(), contrast);

    QColor ink = m_secondary ? LauncherPalette::secondary(palette()) : LauncherPalette::primary(palette());
    if (!isEnabled())
        ink = LauncherPalette::withOpacity(ink, 0.4);
    const QFontMetrics metrics(font());
    const int textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const int symbolWidth = m_symbol.isEmpty() ? 0 : m_symbolSize;
    const int gap = symbolWidth > 0 && textWidth > 0 ? m_spacing : 0;
    // The label is centred in the whole button, whatever size the layout gave it.
    double x = (width() - (symbolWidth + gap + textWidth)) / 2.0;
    if (symbolWidth > 0) {
        Symbols::paint(painter, m_symbol,
                       QRectF(x, (height() - m_symbolSize) / 2.0, m_symbolSize, m_symbolSize), ink);
        x += symbolWidth + gap;
    }
    if (textWidth > 0) {
        painter.setPen(ink);
        painter.setFont(font());
        // One spare pixel beyond the rounded advance keeps the last glyph from being cut.
        painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

void LauncherButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LauncherButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
