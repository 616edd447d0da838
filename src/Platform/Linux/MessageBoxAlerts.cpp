#include "Platform/Linux/MessageBoxAlerts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QMessageBox::Icon iconFor(Alert::Style style)
{
    switch (style) {
    case Alert::Style::informational:
        return QMessageBox::Information;
    case Alert::Style::critical:
        return QMessageBox::Critical;
    case Alert::Style::warning:
        break;
    }
    return QMessageBox::Warning;
}

// Escape and the window's close button end an alert whose buttons leave Escape to none of
// them, with no button chosen, as the desktop's other dialogs let them; a box of its own
// ignores both then, leaving the user no way out but a button.
class EndsUnanswered : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        if (!escape && event->type() != QEvent::Close)
            return false;
        static_cast<QMessageBox*>(watched)->reject();
        return true;
    }
};

} // namespace

int MessageBoxAlerts::run(const Alert& alert)
{
    QMessageBox box(iconFor(alert.style), QString(), alert.messageText, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setInformativeText(alert.informativeText);

    // Buttons keep the order given; the key equivalents decide which of them Return and
    // Escape press, and a button without one is never pressed by a key.
    QList<QPushButton*> buttons;
    bool escapeTaken = false;
    for (const AlertButton& button : alert.buttons) {
        QPushButton* pushButton = box.addButton(button.title, QMessageBox::ActionRole);
        pushButton->setAutoDefault(false);
        if (button.keyEquivalent == QLatin1String("\r")) {
            pushButton->setAutoDefault(true);
            box.setDefaultButton(pushButton);
        } else if (button.keyEquivalent == QLatin1String("\x1b")) {
            box.setEscapeButton(pushButton);
            escapeTaken = true;
        }
        buttons.append(pushButton);
    }
    if (buttons.isEmpty())
        box.setStandardButtons(QMessageBox::Ok);
    EndsUnanswered unanswered;
    if (!buttons.isEmpty() && !escapeTaken)
        box.installEventFilter(&unanswered);

    if (alert.activatesApplication) {
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    box.exec();
    if (buttons.isEmpty())
        return box.clickedButton() ? 0 : -1;
    return int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}
