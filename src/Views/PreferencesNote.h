#pragma once

#include <QWidget>

class WrappedText;
class QToolButton;

// A help text of the preferences form, in the caption font and the secondary colour. Wide: the
// text itself. Narrow: folded under a "Details" disclosure, collapsed at first, that unfolds
// the text wrapped onto as many lines as it needs. Unfolding is kept across arrangements.
class PreferencesNote : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesNote(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    bool isNarrow() const { return m_narrow; }
    void setNarrow(bool narrow);
    bool isExpanded() const;

    QToolButton* disclosure() const { return m_disclosure; }
    WrappedText* label() const { return m_label; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyState();
    void applyTone();

    QToolButton* m_disclosure;
    WrappedText* m_label;
    bool m_narrow = false;
};
