#include "Views/LayoutFade.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace LayoutFade {

void fadeIn(QWidget* widget, std::chrono::milliseconds duration)
{
    if (!widget)
        return;
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect); // replaces (and deletes) an unfinished fade's effect
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(int(duration.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Painting through an effect costs on every frame: it goes once the fade is over.
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, effect] {
        if (widget->graphicsEffect() == effect)
            widget->setGraphicsEffect(nullptr);
    });
    animation->start();
}

bool isFading(const QWidget* widget)
{
    return widget && qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()) != nullptr;
}

} // namespace LayoutFade
