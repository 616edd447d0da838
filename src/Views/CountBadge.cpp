/*
 * Measures and paints a number in a capsule, through static functions that work without a widget.
 * The widget is a thin shell over them: sizeHint() uses size() and paintEvent() uses paint(), so
 * both ways of drawing look the same.
 */
#include "Views/CountBadge.h"

#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QFont& badgeFont()
{
    static const QFont font = LauncherFonts::font(CountBadge::pixelSize, QFont::Medium);
    return font;
}

} // namespace

CountBadge::CountBadge(qint64 count, QWidget* parent) : QWidget(parent), m_count(count)
{
    setFont(badgeFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CountBadge::setCount(qint64 count)
{
    if (count == m_count)
        return;
    m_count = count;
    // The width follows the digits, so going from 99 to 100 needs a new layout as well as a
    // repaint.
    updateGeometry();
    update();
}

QString CountBadge::text() const
{
    return text(m_count);
}

QString CountBadge::text(qint64 count)
{
    return tr("%1").arg(count); // a plain number, as "%lld" writes it: no digit grouping
}

QSize CountBadge::size(qint64 count)
{
    const QFontMetrics metrics(badgeFont());
    // Text 20 wide and 13 high gives a badge of 20 + 12 = 32 by 13 + 4 = 17.
    return {metrics.horizontalAdvance(text(count)) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

QSize CountBadge::sizeHint() const
{
    return size(m_count);
}

void CountBadge::paint(QPainter& painter, const QRectF& rect, qint64 count, const QPalette& palette)
{
    // The painter may be the caller's, so its font, pen and hints are put back afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.fillPath(capsule, LauncherPalette::primary(palette, 0.06));
    painter.setFont(badgeFont());
    painter.setPen(LauncherPalette::secondary(palette));
    painter.drawText(rect, Qt::AlignCenter, text(count));
    painter.restore();
}

void CountBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_count, palette());
}
