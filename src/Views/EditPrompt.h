#pragma once

#include "Views/CardOverlay.h"

class LauncherLabel;
class QLineEdit;
class QPushButton;

// The launcher's one-line text prompt, as a sheet over the card: a title, a field and Cancel /
// Save. Return in the field and Save ask to submit; Escape and Cancel ask to cancel. Save is
// disabled while the field holds nothing but white space.
class EditPrompt : public CardOverlay {
    Q_OBJECT
public:
    static constexpr int padding = 26;
    static constexpr int spacing = 20;
    static constexpr int fieldWidth = 340;
    static constexpr int titlePixelSize = 17;
    static constexpr int topOffset = 24;
    static constexpr int sideMargin = 8; // a card narrower than the sheet keeps this much around it

    explicit EditPrompt(QWidget* card);

    // Shows the prompt with the title (as it comes) and the field holding `value`.
    void open(const QString& title, const QString& value);
    QString text() const;

    LauncherLabel* titleLabel() const { return m_title; }
    QLineEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void submitRequested();
    void cancelRequested();

protected:
    QRect boxGeometry(const QSize& card) const override;
    double dimming(bool dark) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateSave();

    LauncherLabel* m_title;
    QLineEdit* m_field;
    QPushButton* m_cancel;
    QPushButton* m_save;
};
