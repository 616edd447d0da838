/*
 * Drives a ShortcutRecorder in a real window with simulated clicks and key presses, and checks the
 * button's title, its recording state and the code and mask pairs it reports. Each test builds its
 * own RecorderWindow, whose callback only collects reports; it never stores a shortcut back, so
 * after a successful recording the title returns to the old label. The fake key layout is shared
 * by all tests and is not reset between them. Tests that depend on focus first wait for the window
 * to become active.
 */
#include "Views/ShortcutRecorder.h"

#include "Services/GlobalShortcutService.h"
#include "support/FakeHotKeyRegistrar.h"
#include "support/FakeKeyLayout.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using Pair = std::pair<quint32, quint32>;
// Lets the optional travel through the test table's columns. The Pair alias is needed here: the
// comma in the bare std::pair type would split the macro's argument in two.
Q_DECLARE_METATYPE(std::optional<Pair>)

namespace {
const QString recordingTitle = QStringLiteral("Press shortcut…");
// Replaces the recording title after a key without one of these modifiers; Shift alone does not
// count.
const QString hint = QStringLiteral("Include Super, Alt or Ctrl");
// What the button shows for code 49 with mask 0x1800, the values RecorderWindow passes.
const QString defaultLabel = QStringLiteral("Super+Alt+Space");
} // namespace

// A window with the recorder showing the default shortcut and a field to move the focus to.
class RecorderWindow {
public:
    RecorderWindow()
        : recorder(new ShortcutRecorder(
              49, 0x1800,
              [this](quint32 code, quint32 mask) {
                  // Captures this and appends in order, so a repeated report would show up as an
                  // extra list entry.
                  reports.append({code, mask});
              },
              &window)),
          field(new QLineEdit(&window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(recorder);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
    }
    ShortcutRecorderButton* button() const { return recorder->button(); }

    // Must stay declared before the two pointers: their initializers pass its address as the
    // parent. Its destruction deletes both.
    QWidget window;
    ShortcutRecorder* recorder;
    QLineEdit* field;
    QList<Pair> reports;
};

class TestShortcutRecorder : public QObject {
    Q_OBJECT
    FakeKeyLayout m_layout;

private slots:
    void initTestCase() { m_layout.setUsLetters(); }

    void showsTheStoredShortcut()
    {
        RecorderWindow ui;
        QCOMPARE(ui.button()->title(), defaultLabel);
        QCOMPARE(ui.button()->savedTitle(), defaultLabel);
        QVERIFY(!ui.button()->isRecording());
        QCOMPARE(ui.button()->accessibleName(), QStringLiteral("Global shortcut"));
        QCOMPARE(
            ui.button()->accessibleDescription(),
            QStringLiteral("Click, then press a shortcut including Super, Alt, or Ctrl. Escape cancels."));
    }

    void clickStartsRecording()
    {
        RecorderWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        // Puts the focus elsewhere first, so that the last check proves the click moved it to the
        // button.
        ui.field->setFocus();
        QTest::mouseClick(ui.button(), Qt::LeftButton);
        QVERIFY(ui.button()->isRecording());
        QCOMPARE(ui.button()->title(), recordingTitle);
        QTRY_VERIFY(ui.button()->hasFocus());
    }

    void recordingKeys_data()
    {
        // Each value streamed into a row must have exactly its column's type, hence the int and
        // Qt::KeyboardModifiers conversions and the typed empty optional below.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("stillRecording");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<Pair>>("report");
        const auto none = std::optional<Pair>();
        QTest::newRow("escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false << defaultLabel
                                << none;
        // Escape cancels even with a modifier that would make another key a valid shortcut.
        QTest::newRow("command escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                        << false << defaultLabel << none;
        QTest::newRow("A alone") << int(Qt::Key_A) << Qt::KeyboardModifiers() << true << hint << none;
        QTest::newRow("shift A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << hint
                                 << none;
        // The mask is a sum of bits: Meta 0x1000 and Shift 0x200 give 0x1200. In the next row
        // Control 0x100 and Alt 0x800 give 0x900.
        QTest::newRow("control shift A")
            << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::MetaModifier | Qt::ShiftModifier) << false
            << defaultLabel << std::optional(Pair{0, 0x1200});
        QTest::newRow("command option F1")
            << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << false
            << defaultLabel << std::optional(Pair{122, 0x900});
        // The event carries the typed character, but the report names the key that types it: code
        // 18, with 0x800 + 0x200 = 0xA00.
        QTest::newRow("option shift 1 types !")
            << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << false
            << defaultLabel << std::optional(Pair{18, 0xA00});
        QTest::newRow("command tab stays in the button")
            << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << defaultLabel
            << std::optional(Pair{48, 0x100});
        // A lone modifier neither ends the recording nor brings up the hint.
        QTest::newRow("modifier key on its own")
            << int(Qt::Key_Meta) << Qt::KeyboardModifiers(Qt::MetaModifier) << true << recordingTitle << none;
        QTest::newRow("keypad key has no code")
            << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << true
            << recordingTitle << none;
    }
    void recordingKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, stillRecording);
        QFETCH(QString, title);
        QFETCH(std::optional<Pair>, report);
        RecorderWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        ui.button()->click();
        // The key presses go to a button that already holds the focus, so the closing focus check
        // shows that no key moved it away.
        QTRY_VERIFY(ui.button()->hasFocus());

        QTest::keyClick(ui.button(), Qt::Key(key), modifiers);
        QCOMPARE(ui.button()->isRecording(), stillRecording);
        QCOMPARE(ui.button()->title(), title);
        // Compares the whole list, so a second report fails as surely as a missing one.
        QCOMPARE(ui.reports, report ? QList<Pair>{*report} : QList<Pair>());
        QVERIFY(ui.button()->hasFocus());
    }

    void hintLastsUntilAValidKey()
    {
        RecorderWindow ui;
        ui.button()->click();
        QTest::keyClick(ui.button(), Qt::Key_A);
        QCOMPARE(ui.button()->title(), hint);
        // A lone modifier leaves the title as it is, so the hint is not replaced by the recording
        // title.
        QTest::keyClick(ui.button(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(ui.button()->title(), hint);
        QTest::keyClick(ui.button(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(ui.reports, QList<Pair>{Pair(0, 0x100)});
        QCOMPARE(ui.button()->title(), defaultLabel);
    }

    void windowShortcutsDoNotTakeTheCombination()
    {
        RecorderWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        // Declared before the action, whose handler refers to it.
        int triggered = 0;
        QAction quit(&ui.window);
        quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        ui.window.addAction(&quit);
        connect(&quit, &QAction::triggered, this, [&] { ++triggered; });
        ui.button()->setFocus();
        // Proves that the shortcut is live; otherwise the unchanged count after recording would
        // prove nothing.
        QTest::keyClick(ui.button(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(triggered, 1); // not recording: the window's shortcut works

        ui.button()->click();
        QTest::keyClick(ui.button(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(triggered, 1);
        QCOMPARE(ui.reports, QList<Pair>{Pair(12, 0x100)});
    }

    void focusLeavingEndsRecording()
    {
        RecorderWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        ui.button()->click();
        // Without the focus on the button there would be no focus loss to end the recording.
        QTRY_VERIFY(ui.button()->hasFocus());
        ui.field->setFocus(Qt::MouseFocusReason);
        QVERIFY(!ui.button()->isRecording());
        QCOMPARE(ui.button()->title(), defaultLabel);
        QVERIFY(ui.reports.isEmpty());
    }

    void clickElsewhereEndsRecording()
    {
        RecorderWindow ui;
        // Declared after the window so that it is destroyed first and leaves its parent; the
        // window would otherwise delete an object on the stack.
        QLabel label(QStringLiteral("Global shortcut"), &ui.window);
        ui.window.layout()->addWidget(&label);
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        ui.button()->click();
        // A second click on the button keeps recording rather than toggling it off.
        QTest::mouseClick(ui.button(), Qt::LeftButton);
        QVERIFY(ui.button()->isRecording());

        // The focus stays on the button here, so the click itself has to end the recording.
        QTest::mouseClick(&label, Qt::LeftButton);
        QVERIFY(ui.button()->hasFocus()); // a label takes no focus
        QVERIFY(!ui.button()->isRecording());
        QCOMPARE(ui.button()->title(), defaultLabel);
        QVERIFY(ui.reports.isEmpty());
    }

    void newShortcutShowsOnlyOnceStored()
    {
        RecorderWindow ui;
        ui.button()->click();
        // Storing during a recording changes only the saved title; Escape then reveals it. The
        // empty last argument replaces the window's callback.
        ui.recorder->setShortcut(0, 0x100, {});
        QCOMPARE(ui.button()->title(), recordingTitle);
        QTest::keyClick(ui.button(), Qt::Key_Escape);
        QCOMPARE(ui.button()->title(), QStringLiteral("Ctrl+A"));
        // The callback was replaced: a new recording reports to nobody.
        ui.button()->click();
        QTest::keyClick(ui.button(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(ui.reports.isEmpty());
    }

    void ampersandIsShownNotUnderlined()
    {
        // Stays in the shared layout for the tests that run after this one.
        m_layout.set(26, QStringLiteral("&"));
        RecorderWindow ui;
        ui.recorder->setShortcut(26, 0x100, {});
        QCOMPARE(ui.button()->title(), QStringLiteral("Ctrl+&"));
        // A single ampersand in a button's text marks a mnemonic, so the text doubles it while
        // title() returns the plain form.
        QCOMPARE(ui.button()->text(), QStringLiteral("Ctrl+&&"));
    }

    void hotKeyIsHandedToTheRecordingButton()
    {
        FakeHotKeyRegistrar registrar;
        GlobalShortcutService service(registrar);
        int toggles = 0;
        service.setAction([&] { ++toggles; });
        QVERIFY(service.registerShortcut(49, 0x1800));
        RecorderWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));

        ui.button()->setFocus();
        QTRY_VERIFY(ui.button()->hasFocus());
        // Focus alone is not enough: without a recording the press still runs the service's
        // action.
        QVERIFY(registrar.press(49, 0x1800));
        QCOMPARE(toggles, 1);
        QVERIFY(ui.reports.isEmpty());

        ui.button()->click();
        // While recording, the same press becomes a report instead of a toggle, even though it
        // equals the stored shortcut.
        QVERIFY(registrar.press(49, 0x1800));
        QCOMPARE(toggles, 1);
        QCOMPARE(ui.reports, QList<Pair>{Pair(49, 0x1800)});
        QVERIFY(!ui.button()->isRecording());
        QCOMPARE(ui.button()->title(), defaultLabel);

        // In a window that is no longer active the button records on, but the press is the
        // launcher's again.
        ui.button()->click();
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        QVERIFY(ui.button()->isRecording());
        QVERIFY(registrar.press(49, 0x1800));
        QCOMPARE(toggles, 2);
        // Still only the report from the earlier recording.
        QCOMPARE(ui.reports.size(), 1);
    }
};

VANTOREL_TEST_MAIN(TestShortcutRecorder)
#include "tst_ShortcutRecorder.moc"
