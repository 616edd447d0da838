/*
 * Runs real modal message boxes and checks which button index the alert returns for clicks, keys
 * and closing. Since running an alert blocks until the box ends, each test passes a step that is
 * queued beforehand and acts on the box from inside its event loop. The result is the button's
 * position in the alert's list, or -1 when the box ends with no button chosen.
 */
#include "Platform/Linux/MessageBoxAlerts.h"

#include "support/TestMain.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Button 0 has no key and button 1 answers to Return, so a test can tell from the index whether a
// key press reached the intended button.
Alert confirmation()
{
    Alert alert;
    alert.messageText = QStringLiteral("Force quit TextEdit?");
    alert.informativeText = QStringLiteral("Unsaved changes in TextEdit may be lost.");
    alert.buttons = {{QStringLiteral("Force Quit"), QString()},
                     {QStringLiteral("Cancel"), QStringLiteral("\r")}};
    return alert;
}

} // namespace

// Runs the alert and, once it is up, hands the box to the given step.
class TestMessageBoxAlerts : public QObject {
    Q_OBJECT

    int runWhileUp(const Alert& alert, std::function<void(QMessageBox*)> step)
    {
        // Must be queued before run(), which does not return while the box is up; the zero timer
        // fires once the box's own event loop is running.
        QTimer::singleShot(0, this, [step] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            step(box);
        });
        MessageBoxAlerts alerts;
        return alerts.run(alert);
    }

private slots:
    void showsTextsAndButtonsInOrder()
    {
        QStringList titles;
        QString text;
        QString informative;
        // The texts are copied out while the box is up and compared after run() has returned. The
        // click on the first button at the end of the step is what lets it return.
        const int chosen = runWhileUp(confirmation(), [&](QMessageBox* box) {
            text = box->text();
            informative = box->informativeText();
            for (QAbstractButton* button : box->buttons())
                titles.append(button->text());
            QCOMPARE(box->icon(), QMessageBox::Warning);
            box->buttons().first()->click();
        });
        QCOMPARE(text, QStringLiteral("Force quit TextEdit?"));
        QCOMPARE(informative, QStringLiteral("Unsaved changes in TextEdit may be lost."));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(titles, (QStringList{"Force Quit", "Cancel"}));
        QCOMPARE(chosen, 0);
    }

    void returnPressesTheButtonWithThatKey()
    {
        const int chosen =
            runWhileUp(confirmation(), [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        QCOMPARE(chosen, 1);
    }

    void buttonWithoutKeyIsNotPressedByReturnEvenWhenFocused()
    {
        const int chosen = runWhileUp(confirmation(), [](QMessageBox* box) {
            auto* forceQuit = qobject_cast<QPushButton*>(box->buttons().first());
            // In a Qt dialog a focused auto-default button takes over as the default one, and
            // Return would then press Force Quit and give 0. The expected 1 shows that focus does
            // not override the assigned key.
            forceQuit->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(chosen, 1);
    }

    // Buttons that leave Escape to none of them: Escape and the close button still end the
    // alert, with no button chosen (which every caller takes as no).
    void escapeAndCloseEndItUnanswered_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("Escape") << false;
        QTest::newRow("the close button") << true;
    }
    void escapeAndCloseEndItUnanswered()
    {
        QFETCH(bool, close);
        const int chosen = runWhileUp(confirmation(), [close](QMessageBox* box) {
            // Left open, the alert would wait for ever: after a while its first button ends it.
            QTimer::singleShot(2000, box, [box] { box->buttons().first()->click(); });
            if (close)
                box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(chosen, -1);
    }

    // A button that takes Escape is what Escape presses.
    void escapePressesTheButtonWithThatKey()
    {
        Alert alert = confirmation();
        // This replaces Return as Cancel's key, so the same Escape press that gives -1 for the
        // unchanged alert now gives 1.
        alert.buttons.last().keyEquivalent = QStringLiteral("\x1b");
        const int chosen = runWhileUp(alert, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QCOMPARE(chosen, 1);
    }

    void platformDefaultButton()
    {
        // No buttons are listed, yet the box must show one that Return can press, and it counts as
        // index 0.
        Alert alert;
        alert.messageText = QStringLiteral("Could not force quit TextEdit");
        const int chosen = runWhileUp(alert, [](QMessageBox* box) {
            QCOMPARE(box->buttons().size(), 1);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(chosen, 0);
    }
};

VANTOREL_TEST_MAIN(TestMessageBoxAlerts)
#include "tst_MessageBoxAlerts.moc"
