/*
 * Draws a row of text segments in a capsule and reports which one is pressed. Painting and hit
 * testing both take their rectangles from segmentRects(), so what is seen is what reacts. A press
 * emits the segment's value but leaves m_selection alone; the highlight moves when the owner calls
 * setSelection().
 */
#include "Views/CompactSegmentedSwitch.h"

#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

CompactSegmentedSwitch::CompactSegmentedSwitch(QList<Option> options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options))
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Emits nothing, so an owner can call it while answering selected() without starting a loop. A
// repaint is enough, since the size does not depend on the selection.
void CompactSegmentedSwitch::setSelection(const QVariant& value)
{
    if (m_selection == value)
        return;
    m_selection = value;
    update();
}

// The first match wins if two options share a value. At -1 paintEvent() highlights no segment.
int CompactSegmentedSwitch::selectedIndex() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).value == m_selection)
            return i;
    }
    return -1;
}

QFont CompactSegmentedSwitch::segmentFont(bool selected) const
{
    return LauncherFonts::font(titlePixelSize, selected ? QFont::DemiBold : QFont::Normal);
}

QSizeF CompactSegmentedSwitch::segmentSize(int index) const
{
    // Measured in the semibold face: a segment keeps its width when it becomes the selected one.
    const QFontMetricsF metrics(segmentFont(true));
    // Rounded up before the padding is added: a title 17.3 wide gives 18 + 2 * 7 = 32.
    return {std::ceil(metrics.horizontalAdvance(m_options.at(index).title)) + 2 * horizontalPadding,
            std::ceil(metrics.height()) + 2 * verticalPadding};
}

QList<QRectF> CompactSegmentedSwitch::segmentRects() const
{
    QList<QRectF> rects;
    // The first segment starts at the inset; with a width of 32 the next one starts at 1.5 + 32 +
    // 1 = 34.5.
    double x = inset;
    for (int i = 0; i < m_options.size(); ++i) {
        const QSizeF size = segmentSize(i);
        rects.append(QRectF(QPointF(x, (height() - size.height()) / 2), size));
        x += size.width() + segmentSpacing;
    }
    return rects;
}

QSize CompactSegmentedSwitch::sizeHint() const
{
    double width = 0;
    double height = 0;
    for (int i = 0; i < m_options.size(); ++i) {
        const QSizeF size = segmentSize(i);
        // The gap counts from the second segment on, as in segmentRects(). Widths of 32 and 50
        // give 32 + 1 + 50, plus 2 * 1.5 for the insets, which is 86.
        width += size.width() + (i > 0 ? segmentSpacing : 0);
        height = std::max(height, size.height());
    }
    return {int(std::ceil(width + 2 * inset)), int(std::ceil(height + 2 * inset))};
}

void CompactSegmentedSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const bool dark = LauncherPalette::isDark(colours);
    const QRectF whole(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(whole, whole.height() / 2, whole.height() / 2);
    painter.fillPath(capsule, LauncherPalette::primary(colours, dark ? 0.07 : 0.045));

    const QList<QRectF> rects = segmentRects();
    const int chosen = selectedIndex();
    for (int i = 0; i < rects.size(); ++i) {
        const bool selected = i == chosen;
        const QRectF& segment = rects.at(i);
        if (selected) {
            QPainterPath fill;
            fill.addRoundedRect(segment, segment.height() / 2, segment.height() / 2);
            painter.fillPath(fill, LauncherPalette::primary(colours, dark ? 0.16 : 0.10));
        }
        painter.setFont(segmentFont(selected));
        painter.setPen(selected ? LauncherPalette::primary(colours) : LauncherPalette::secondary(colours));
        painter.drawText(segment, Qt::AlignCenter | Qt::TextSingleLine, m_options.at(i).title);
    }
}

void CompactSegmentedSwitch::mousePressEvent(QMouseEvent* event)
{
    const QList<QRectF> rects = segmentRects();
    for (int i = 0; i < rects.size(); ++i) {
        // A press on the selected segment is reported as well; one in the gap or on the rim falls
        // through to QWidget, which passes it on to the parent.
        if (rects.at(i).contains(event->position())) {
            emit selected(m_options.at(i).value);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}
