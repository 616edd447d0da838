/*
 * Answers height requests from a cache keyed by width, which is emptied when the text differs from
 * the one last measured or when a change event may alter the layout.
 */
#include "Views/WrappedText.h"

#include <QEvent>

WrappedText::WrappedText(const QString& text, int pixelSize, Tone tone, QWidget* parent)
    : LauncherLabel(text, pixelSize, QFont::Normal, tone, parent)
{
    setWordWrap(true);
}

int WrappedText::heightForWidth(int width) const
{
    if (text() != m_measuredText) {
        m_heights.clear();
        m_measuredText = text();
    }
    const auto known = m_heights.constFind(width);
    if (known != m_heights.cend())
        return *known;
    const int height = LauncherLabel::heightForWidth(width);
    m_heights.insert(width, height);
    return height;
}

void WrappedText::changeEvent(QEvent* event)
{
    // The base class takes in the change first, so a height measured during that call is dropped
    // as well.
    LauncherLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange ||
        event->type() == QEvent::StyleChange)
        m_heights.clear();
}
