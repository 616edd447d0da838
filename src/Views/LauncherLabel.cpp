/*
 * Colours a label from its parent's palette, and does so again when the palette or the parent
 * changes.
 */
#include "Views/LauncherLabel.h"

#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"

#include <QEvent>

LauncherLabel::LauncherLabel(const QString& text, int pixelSize, QFont::Weight weight, Tone tone,
                             QWidget* parent)
    : QLabel(text, parent), m_tone(tone)
{
    setFont(LauncherFonts::font(pixelSize, weight));
    setTextFormat(Qt::PlainText);
    applyTone();
}

void LauncherLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyTone();
}

void LauncherLabel::applyTone()
{
    if (m_applying || m_tone == Tone::primary)
        return;
    // setPalette() sends a PaletteChange back into changeEvent(); the flag stops the loop.
    m_applying = true;
    // The label's own palette is already dimmed after the first run; starting from it would give
    // 0.55 * 0.55, about 0.30, on the second.
    QPalette colours = parentWidget() ? parentWidget()->palette() : palette();
    colours.setColor(QPalette::WindowText, LauncherPalette::secondary(colours));
    setPalette(colours);
    m_applying = false;
}
