/*
 * Keeps the latest geometry reports, storing each before signalling it, so slots reading back
 * through the getters see the new state. The button is watched through an event filter and its
 * rectangle worked out on request.
 */
#include "Views/LayoutChannels.h"

#include <QEvent>
#include <QWidget>

LayoutChannels::LayoutChannels(QObject* parent) : QObject(parent) {}

void LayoutChannels::reportPreferencesButton(QWidget* button)
{
    if (!button || button == m_preferencesButton)
        return;
    if (m_preferencesButton)
        m_preferencesButton->removeEventFilter(this);
    m_preferencesButton = button;
    button->installEventFilter(this);
    // The QPointer is already null when destroyed fires, so a slot asking for the rectangle then
    // gets none.
    connect(button, &QObject::destroyed, this, &LayoutChannels::preferencesButtonChanged);
    emit preferencesButtonChanged();
}

std::optional<QRectF> LayoutChannels::preferencesButtonRect(const QWidget* target) const
{
    const QWidget* button = m_preferencesButton;
    if (!button || !target || !button->isVisibleTo(button->window()))
        return std::nullopt;
    const QPoint topLeft = button->mapTo(button->window(), QPoint(0, 0));
    // Going through the window needs the target to be in the button's window: a button at (300,
    // 500) and a target at (20, 10) give (280, 490).
    const QPoint inTarget = target->mapFrom(button->window(), topLeft);
    return QRectF(QPointF(inTarget), QSizeF(button->size()));
}

void LayoutChannels::reportPinTileFrames(const TileFrames& frames)
{
    m_pinTileFrames = frames;
    emit pinTileFramesChanged(m_pinTileFrames);
}

void LayoutChannels::reportSectionOffsets(const Offsets& offsets)
{
    // Keys absent from a report keep their offset: {a: 0, b: 40} with {b: 60} becomes {a: 0, b:
    // 60}.
    m_sectionOffsets = merged(m_sectionOffsets, offsets);
    emit sectionOffsetsChanged(m_sectionOffsets);
}

bool LayoutChannels::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_preferencesButton) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            emit preferencesButtonChanged();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
