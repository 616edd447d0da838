#pragma once

#include "Services/GlobalShortcutService.h"

#include <QPushButton>

#include <functional>

// A push button that records the next key combination once clicked. It must hold Control,
// Option or Command; Escape gives up; anything else only beeps and shows a hint. While it
// records, the hot-key service hands it the registered hot key's press.
class ShortcutRecorderButton : public QPushButton, public ShortcutRecording {
    Q_OBJECT
public:
    using Recorded = std::function<void(quint32 code, quint32 modifiers)>;

    explicit ShortcutRecorderButton(QWidget* parent = nullptr);

    // The title shown while not recording.
    QString savedTitle() const { return m_savedTitle; }
    void setSavedTitle(const QString& title) { m_savedTitle = title; }
    void setRecorded(Recorded recorded) { m_recorded = std::move(recorded); }

    // The title as shown, without the escaping of ampersands.
    QString title() const { return m_title; }
    void setTitle(const QString& title);

    bool isRecording() const override { return m_isRecording; }
    void beginRecording();
    void finishRecording(quint32 code, quint32 modifiers) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void endRecording();

    QString m_savedTitle;
    Recorded m_recorded;
    bool m_isRecording = false;
    QString m_title;
};
