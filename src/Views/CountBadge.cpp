#include "Views/CountBadge.h"

#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"

#include <QPainter>
#include <QPainterPath>

CountBadge::CountBadge(qint64 count, QWidget* parent) : QWidget(parent), m_count(count)
{
    setFont(LauncherFonts::font(pixelSize, QFont::Medium));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CountBadge::setCount(qint64 count)
{
    if (count == m_count)
        return;
    m_count = count;
    updateGeometry();
    update();
}

QString CountBadge::text() const
{
    return tr("%1").arg(m_count); // a plain number, as "%lld" writes it: no digit grouping
}

QSize CountBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

void CountBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(whole, whole.height() / 2, whole.height() / 2);
    painter.fillPath(capsule, LauncherPalette::primary(palette(), 0.06));
    painter.setPen(LauncherPalette::secondary(palette()));
    painter.drawText(whole, Qt::AlignCenter, text());
}
