#pragma once

#include <QLabel>

// A text of the launcher in its font size, in the primary or the secondary colour of whatever
// palette its parent has at the moment (the appearance can change while it is shown).
class LauncherLabel : public QLabel {
    Q_OBJECT
public:
    enum class Tone { primary, secondary };

    LauncherLabel(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal,
                  Tone tone = Tone::primary, QWidget* parent = nullptr);

    Tone tone() const { return m_tone; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTone();

    Tone m_tone;
    bool m_applying = false;
};
