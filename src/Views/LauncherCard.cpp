/*
 * Paints the rounded card, keeps its border on top of the children and drives the fade-in. Fill,
 * border and window mask take their outline from one helper, so their corners agree. m_appearance
 * is the shared state of the fade: the animation writes it through setAppearance(), and the
 * graphics effect reads it while drawing. The border keeps its place by being raised again after a
 * column is set, after a resize and after another child is shown.
 */
#include "Views/LauncherCard.h"

#include "Views/AccessibilitySettings.h"
#include "Views/LauncherPalette.h"

#include <QChildEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QPainterPath cardShape(const QRectF& rect)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, LauncherCard::radius, LauncherCard::radius);
    return shape;
}

// The card's border, above the card's children and overlays; clicks go through it.
class CardBorder : public QWidget {
public:
    explicit CardBorder(QWidget* card) : QWidget(card) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool contrast = AccessibilitySettings::current().increasedContrast;
        const double width = contrast ? 2 : 1;
        // A pen straddles its path, so moving the path in by half the width keeps the whole stroke
        // inside the widget.
        const double inset = width / 2;
        painter.setPen(QPen(LauncherPalette::primary(palette(), contrast ? 1.0 : 0.13), width));
        painter.drawPath(cardShape(QRectF(rect()).adjusted(inset, inset, -inset, -inset)));
    }
};

// Draws the card faded and scaled about its centre while it appears.
class AppearEffect : public QGraphicsEffect {
public:
    // Keeps a reference, not a copy: each draw sees the current value, which therefore has to live
    // as long as the effect draws.
    explicit AppearEffect(const double& appearance) : m_appearance(appearance) {}

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        // At an appearance of 0.5 the scale is 0.985 + 0.015 * 0.5 = 0.9925.
        const double scale = LauncherCard::appearScale + (1 - LauncherCard::appearScale) * m_appearance;
        // Pixmap sizes are in device pixels: 800 wide at a ratio of 2 covers 400 logical units.
        const QRectF bounds(offset, QSizeF(pixmap.size()) / pixmap.devicePixelRatio());
        painter->save();
        painter->setOpacity(m_appearance);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(bounds.center());
        painter->scale(scale, scale);
        painter->translate(-bounds.center());
        painter->drawPixmap(bounds.topLeft(), pixmap);
        painter->restore();
    }

private:
    const double& m_appearance;
};

} // namespace

LauncherCard::LauncherCard(QWidget* parent) : QWidget(parent), m_effect(new AppearEffect(m_appearance))
{
    m_border = new CardBorder(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_effect->setEnabled(false);
    setGraphicsEffect(m_effect);

    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(int(appearDuration.count()));
    m_animation.setEasingCurve(QEasingCurve::OutQuad);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setAppearance(value.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { setAppearance(1); });
}

void LauncherCard::setColumn(QWidget* column)
{
    m_column = column;
    layout()->addWidget(column);
    // The new column is stacked on top of the existing children, so the border has to go back
    // above it.
    m_border->raise();
}

void LauncherCard::resetAppearance()
{
    // Stopped first, or the next tick of a running animation would overwrite the zero.
    m_animation.stop();
    setAppearance(0);
}

void LauncherCard::animateAppearance()
{
    // start() does nothing on a running animation, so it is stopped to begin again from 0.
    m_animation.stop();
    m_animation.start();
}

void LauncherCard::setAppearance(double appearance)
{
    m_appearance = appearance;
    // The effect draws the card through a pixmap: only while it is needed.
    m_effect->setEnabled(appearance < 1);
    m_effect->update();
    update();
}

QRegion LauncherCard::windowShape() const
{
    const QPainterPath shape = cardShape(QRectF(rect()));
    // The shape is that of the full-size card, whatever the appearance, with its curves flattened
    // to whole pixels.
    return QRegion(shape.toFillPolygon().toPolygon()).translated(mapTo(window(), QPoint(0, 0)));
}

void LauncherCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(cardShape(QRectF(rect())), LauncherPalette::launcherFill(palette()));
}

void LauncherCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_border->setGeometry(rect());
    m_border->raise();
}

void LauncherCard::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // Overlays come and go above the column; the border stays above them all.
    if (event->added() && event->child() != m_border && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

// The border can carry this filter too, since m_border is still null while its constructor adds it
// to the card; the test on m_border leaves it out.
bool LauncherCard::eventFilter(QObject* watched, QEvent* event)
{
    // The overlay shown last is the one on top.
    if (event->type() == QEvent::Show && watched != m_border && m_border) {
        static_cast<QWidget*>(watched)->raise();
        m_border->raise();
    }
    return QWidget::eventFilter(watched, event);
}
