#pragma once

#include "Views/CardOverlay.h"

#include <QColor>
#include <QList>

class LauncherLabel;
class QPushButton;

// An alert over the launcher card: a title, a message and its buttons. Escape presses the
// cancel button (or the only one); Return presses the default button when there is one;
// Ctrl+C copies the title and the message, as the desktop's message boxes do.
class LauncherAlert : public CardOverlay {
    Q_OBJECT
public:
    enum class Role { normal, cancel, destructive };
    struct Button {
        QString title;
        Role role = Role::normal;
        bool isDefault = false;
    };

    static constexpr int width = 300;
    static constexpr int padding = 20;
    static constexpr int spacing = 12;
    static constexpr int titlePixelSize = 14;
    static constexpr int messagePixelSize = 12;
    static constexpr int sideMargin = 8;

    explicit LauncherAlert(QWidget* card);

    // Shows the alert; the buttons replace the previous ones.
    void open(const QString& title, const QString& message, const QList<Button>& buttons);

    QString title() const;
    QString message() const;
    QList<QPushButton*> buttons() const { return m_buttons; }
    // The copied text: the title, a blank line, the message.
    QString copyText() const;

signals:
    // The button at this index was pressed, or Escape / Return chose it.
    void buttonPressed(int index);

protected:
    QRect boxGeometry(const QSize& card) const override;
    double dimming(bool dark) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LauncherLabel* m_title;
    LauncherLabel* m_message;
    QString m_messageText; // as given; the label's copy may hold break opportunities
    QWidget* m_buttonRow;
    QList<QPushButton*> m_buttons;
    QList<Button> m_specs;
};
