/*
 * Runs a timer only while the widget is shown; each tick advances an angle that paintEvent draws
 * as an arc over a faint ring.
 */
#include "Views/ActivitySpinner.h"

#include "Views/LauncherPalette.h"

#include <QPainter>

namespace {
constexpr int frameMilliseconds = 50;
// Twelve steps of 30 degrees, 50 ms each, make a turn in 0.6 seconds.
constexpr int degreesPerFrame = 30;
constexpr double penWidth = 1.6;
} // namespace

ActivitySpinner::ActivitySpinner(QWidget* parent) : QWidget(parent)
{
    setFixedSize(side, side);
    m_timer.setInterval(frameMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + degreesPerFrame) % 360;
        update();
    });
}

void ActivitySpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void ActivitySpinner::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void ActivitySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path; the inset keeps it inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(penWidth, penWidth, -penWidth, -penWidth);
    painter.setPen(QPen(LauncherPalette::primary(palette(), 0.12), penWidth));
    painter.drawEllipse(ring);
    painter.setPen(QPen(LauncherPalette::secondary(palette()), penWidth, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree, anticlockwise, so the minus turns the arc clockwise.
    painter.drawArc(ring, -m_angle * 16, 100 * 16);
}
