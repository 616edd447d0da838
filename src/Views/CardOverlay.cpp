/*
 * Covers a parent widget with a dimmed layer and places one box on it, where the subclass's
 * boxGeometry() says. relayout() is the single place that sets both geometries, and it runs before
 * showing, on the show event and when the parent resizes while the overlay is visible. The overlay
 * paints the dimming and the shadow itself; the box is a child widget, so it is painted on top of
 * them.
 */
#include "Views/CardOverlay.h"

#include "Views/AccessibilitySettings.h"
#include "Views/LauncherPalette.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double shadowOpacity = 0.23;
constexpr int shadowBlur = 18;
constexpr int shadowOffset = 6;

// The box's own look: the card colour inside a rounded border.
class OverlayBox : public QWidget {
public:
    explicit OverlayBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = CardOverlay::boxRadius;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(shape, LauncherPalette::launcherFill(palette()));
        const bool contrast = AccessibilitySettings::current().increasedContrast;
        QPainterPath outline;
        // Half a pixel inwards, the one-pixel line lies wholly inside the box; the radius shrinks
        // with it, from 12 to 11.5, to stay parallel to the edge.
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        painter.setPen(QPen(LauncherPalette::primary(palette(), contrast ? 0.70 : 0.14), 1));
        painter.drawPath(outline);
    }
};

} // namespace

CardOverlay::CardOverlay(QWidget* card) : QWidget(card), m_box(new OverlayBox(this))
{
    // An explicit hide keeps the overlay down when its card is shown. It passes false to
    // setVisible(), which skips relayout(); that matters because boxGeometry() is pure virtual and
    // the subclass is not constructed yet.
    hide();
    setFocusPolicy(Qt::StrongFocus);
    card->installEventFilter(this);
}

// Tab pressed in a child arrives here too, as QWidget passes the request up through the parents.
// If the search comes full circle to the starting control, that one simply keeps the focus.
bool CardOverlay::focusNextPrevChild(bool next)
{
    // The next control in the focus chain that lies inside the overlay; the chain wraps round, so
    // Tab cycles through the overlay's own controls and never reaches the card behind it.
    QWidget* const start = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    QWidget* candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate != this && isAncestorOf(candidate) && candidate->isVisibleTo(this) &&
            candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate && candidate != start);
    return true; // nothing else inside: the focus stays where it is
}

double CardOverlay::dimming(bool dark) const
{
    return dark ? 0.42 : 0.26;
}

// Called last in paintEvent(), so a subclass draws over the shadow as well as the dimming.
void CardOverlay::paintAboveDimming(QPainter&) {}

void CardOverlay::relayout()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    // size() is read after setGeometry(), so the box is placed for the new card size.
    m_box->setGeometry(boxGeometry(size()));
    update();
}

void CardOverlay::setVisible(bool visible)
{
    if (visible && isHidden())
        relayout();
    QWidget::setVisible(visible);
}

void CardOverlay::showEvent(QShowEvent* event)
{
    // Resizes are ignored while the overlay is not visible, so one that came while the card itself
    // was hidden is caught up with here.
    relayout();
    QWidget::showEvent(event);
}

bool CardOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        relayout();
    return QWidget::eventFilter(watched, event);
}

void CardOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Within the card's rounded corners.
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), cardRadius, cardRadius);
    painter.fillPath(card, QColor(0, 0, 0, int(dimming(LauncherPalette::isDark(palette())) * 255)));

    // A blurred shadow, drawn as rings that fade outwards.
    const QRectF box = QRectF(m_box->geometry()).translated(0, shadowOffset);
    for (int ring = shadowBlur; ring > 0; ring -= 2) {
        QPainterPath halo;
        halo.addRoundedRect(box.adjusted(-ring / 2.0, -ring / 2.0, ring / 2.0, ring / 2.0),
                            boxRadius + ring / 2.0, boxRadius + ring / 2.0);
        // Each ring is a full shape, so the layers add up towards the box. Ring 16 reaches 8
        // pixels out with a factor of 1 - 16/20 = 0.2 and an alpha of 1; ring 2 reaches 1 pixel
        // out with 0.9 and an alpha of 5.
        const double strength = shadowOpacity * 2.0 / shadowBlur * (1.0 - double(ring) / (shadowBlur + 2));
        painter.fillPath(halo, QColor(0, 0, 0, int(strength * 255)));
    }
    paintAboveDimming(painter);
}

void CardOverlay::mousePressEvent(QMouseEvent* event)
{
    // An ignored mouse event would go on to the parent, the card; accepting it ends it here,
    // including clicks on bare parts of the box.
    event->accept();
}

void CardOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CardOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
}
