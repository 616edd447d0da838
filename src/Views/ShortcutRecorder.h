#pragma once

#include "Views/ShortcutRecorderButton.h"

#include <QWidget>

// The global-shortcut control of the preferences screen: one recorder button showing the
// stored shortcut. The screen calls setShortcut() whenever the stored shortcut changes; the title
// shows a new shortcut only then, so a refused one never shows.
class ShortcutRecorder : public QWidget {
    Q_OBJECT
public:
    ShortcutRecorder(quint32 keyCode, quint32 modifiers, ShortcutRecorderButton::Recorded recorded,
                     QWidget* parent = nullptr);

    void setShortcut(quint32 keyCode, quint32 modifiers, ShortcutRecorderButton::Recorded recorded);

    ShortcutRecorderButton* button() const { return m_button; }

private:
    ShortcutRecorderButton* m_button;
};
