/*
 * Wraps one recorder button in a layout without margins and hands it the stored shortcut's title
 * and callback, from the constructor as on each later change.
 */
#include "Views/ShortcutRecorder.h"

#include <QHBoxLayout>

ShortcutRecorder::ShortcutRecorder(quint32 keyCode, quint32 modifiers,
                                   ShortcutRecorderButton::Recorded recorded, QWidget* parent)
    : QWidget(parent), m_button(new ShortcutRecorderButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setAccessibleName(tr("Global shortcut"));
    m_button->setAccessibleDescription(
        tr("Click, then press a shortcut including Super, Alt, or Ctrl. Escape cancels."));
    setShortcut(keyCode, modifiers, std::move(recorded));
}

void ShortcutRecorder::setShortcut(quint32 keyCode, quint32 modifiers,
                                   ShortcutRecorderButton::Recorded recorded)
{
    m_button->setSavedTitle(GlobalShortcutService::label(keyCode, modifiers));
    m_button->setRecorded(std::move(recorded));
    // During a recording the button keeps its prompt; endRecording() then puts up the saved title
    // set above, so the new shortcut still appears.
    if (!m_button->isRecording())
        m_button->setTitle(m_button->savedTitle());
}
