/*
 * Paints a small floating title label by hand, with its own shadow, fill and outline. The
 * constructor leaves it hidden; showBeside stores the title, sizes the widget from it and then
 * shows it. sizeHint and paintEvent both read m_title and the widget's font, so the title has to
 * be stored before the size is asked for.
 */
#include "Views/RailBubble.h"

#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double shadowOpacity = 0.15;
constexpr double shadowBlur = 10; // Qt's blur radius for a shadow of radius 5
constexpr double shadowDrop = 2;
} // namespace

RailBubble::RailBubble(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(LauncherFonts::font(pixelSize, QFont::Medium));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, int(255 * shadowOpacity)));
    shadow->setBlurRadius(shadowBlur);
    shadow->setOffset(0, shadowDrop);
    setGraphicsEffect(shadow);
    hide();
}

QSize RailBubble::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_title) + padding.left() + padding.right(),
            metrics.height() + padding.top() + padding.bottom()};
}

void RailBubble::showBeside(const QString& title, const QRect& button)
{
    m_title = title;
    const QSize size = sizeHint(); // its natural size: never cut short
    setGeometry(button.left() + offset, button.center().y() - size.height() / 2, size.width(), size.height());
    raise();
    show();
    // show() does nothing on a bubble already visible, and a new title of the same size causes no
    // resize, so the repaint is asked for here.
    update();
}

void RailBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1-pixel outline centred on the path stays inside the
    // widget.
    const QRectF whole = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(whole, radius, radius);
    painter.fillPath(shape, LauncherPalette::launcherFill(palette()));
    painter.strokePath(shape, QPen(LauncherPalette::primary(palette(), outlineOpacity), 1));
    painter.setPen(LauncherPalette::primary(palette()));
    painter.drawText(rect(), Qt::AlignCenter, m_title);
}
