#include "Views/ShortcutRecorderButton.h"

#include "Core/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutRecorderButton::ShortcutRecorderButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &ShortcutRecorderButton::beginRecording);
}

void ShortcutRecorderButton::setTitle(const QString& title)
{
    m_title = title;
    QString shown = title;
    setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void ShortcutRecorderButton::beginRecording()
{
    if (!m_isRecording)
        qApp->installEventFilter(this);
    m_isRecording = true;
    setTitle(tr("Press shortcut…"));
    if (window())
        setFocus(Qt::OtherFocusReason);
}

void ShortcutRecorderButton::endRecording()
{
    if (m_isRecording)
        qApp->removeEventFilter(this);
    m_isRecording = false;
    setTitle(m_savedTitle);
}

void ShortcutRecorderButton::finishRecording(quint32 code, quint32 modifiers)
{
    endRecording();
    if (m_recorded)
        m_recorded(code, modifiers);
}

bool ShortcutRecorderButton::event(QEvent* event)
{
    if (m_isRecording) {
        // Shortcuts of the window (Ctrl+Q and the like) and focus keys (Tab) would take the
        // combination before the button sees it.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QPushButton::event(event);
}

bool ShortcutRecorderButton::eventFilter(QObject* watched, QEvent* event)
{
    // A click elsewhere ends recording, also on a control that does not take the focus.
    if (m_isRecording && event->type() == QEvent::MouseButtonPress && watched != this &&
        watched->isWidgetType())
        endRecording();
    return QPushButton::eventFilter(watched, event);
}

void ShortcutRecorderButton::keyPressEvent(QKeyEvent* event)
{
    if (!m_isRecording) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    const int key = event->key();
    // Modifiers on their own are the start of a combination, not one.
    if (isModifierKey(key))
        return;
    if (key == Qt::Key_Escape) {
        endRecording();
        return;
    }
    const quint32 modifiers = KeyCodes::carbonModifiers(event->modifiers());
    if ((modifiers & KeyCodes::requiredMask) == 0) {
        setTitle(tr("Include Super, Alt or Ctrl"));
        QApplication::beep();
        return;
    }
    // A key this keyboard model has no code for (keypad, media keys) cannot be stored.
    const std::optional<quint16> code =
        event->modifiers() & Qt::KeypadModifier ? std::nullopt : KeyCodes::codeForQtKey(key);
    if (!code) {
        QApplication::beep();
        return;
    }
    finishRecording(*code, modifiers);
}

void ShortcutRecorderButton::focusOutEvent(QFocusEvent* event)
{
    // The window losing activation leaves the button focused within it, so recording goes on.
    if (m_isRecording && event->reason() != Qt::ActiveWindowFocusReason)
        endRecording();
    QPushButton::focusOutEvent(event);
}
