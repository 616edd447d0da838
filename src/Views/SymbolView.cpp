/*
 * Paints one named symbol over the whole of a fixed square widget that lets mouse events through.
 */
#include "Views/SymbolView.h"

#include "Views/LauncherPalette.h"
#include "Views/Symbols.h"

#include <QPainter>

SymbolView::SymbolView(const QString& symbol, int pixelSize, QWidget* parent)
    : QWidget(parent), m_symbol(symbol)
{
    setFixedSize(pixelSize, pixelSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setColor(const std::optional<QColor>& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without a colour of its own, it takes the palette's secondary colour afresh at each paint.
    Symbols::paint(painter, m_symbol, QRectF(rect()),
                   m_color.value_or(LauncherPalette::secondary(palette())));
}
