/*
 * Checks that event monitors see key and mouse presses ahead of the widgets, and how they report
 * input method composing and global mouse releases. Key and mouse events are sent to the QWindow,
 * pass the monitor callbacks, and go on to the focused text field unless a callback returns true.
 * A local callback stays registered while the test holds the handle returned for it. Each test
 * gets a new window from init(), active and with its field focused, because key presses sent to a
 * window end up in its focus widget.
 */
#include "Platform/Linux/LinuxEventMonitors.h"

#include "support/TestMain.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

using Kind = EventMonitors::LocalEvent::Kind;

// A window with a focused text field, as the panel will be.
class FieldWindow : public QWidget {
public:
    FieldWindow()
    {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        other = new QLineEdit(this);
        layout->addWidget(field);
        layout->addWidget(other);
        resize(300, 120);
    }
    // Both fields are children of the window and are deleted with it, so these pointers are good
    // only while it lives.
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

class TestEventMonitors : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_window = std::make_unique<FieldWindow>();
        m_window->show();
        m_window->activateWindow();
        // Activation is up to the platform and may take a while, so both it and the focus are
        // waited for. Without them the typed keys could miss the field.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->field->setFocus();
        QTRY_VERIFY(m_window->field->hasFocus());
    }
    void cleanup() { m_window.reset(); }

    void seesKeysBeforeTheFocusedFieldAndMaySwallowThem()
    {
        LinuxEventMonitors monitors;
        QList<EventMonitors::LocalEvent> seen;
        auto monitor = monitors.addLocalMonitor([&](const EventMonitors::LocalEvent& event) {
            seen.append(event);
            // Only the left arrow is swallowed; letters are recorded and passed on.
            return event.kind == Kind::keyDown && event.key.key == Qt::Key_Left;
        });
        QWindow* window = m_window->windowHandle();
        QTest::keyClick(window, Qt::Key_A);
        QTest::keyClick(window, Qt::Key_B);
        QCOMPARE(m_window->field->text(), QStringLiteral("ab"));
        // A click is a press and a release, and a press passes through the application twice,
        // first for the window and then for the field. Two clicks must still give two entries.
        QCOMPARE(seen.size(), 2); // once per press, not again on the way to the field
        QCOMPARE(seen[0].key.key, int(Qt::Key_A));
        QCOMPARE(seen[0].window, window);

        QTest::keyClick(window, Qt::Key_Left);
        // After "ab" the cursor stands at 2. Had the field received the key, it would be at 1.
        QCOMPARE(m_window->field->cursorPosition(), 2); // swallowed before the field saw it

        // Dropping the handle ends the monitoring: the next left arrow moves the cursor from 2 to
        // 1, and the count stays at 3, made up of A, B and the swallowed arrow.
        monitor.reset();
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(m_window->field->cursorPosition(), 1);
        QCOMPARE(seen.size(), 3);
    }

    void newestMonitorIsAskedFirst()
    {
        LinuxEventMonitors monitors;
        int olderSaw = 0;
        int newerSaw = 0;
        auto older = monitors.addLocalMonitor([&](const EventMonitors::LocalEvent&) {
            ++olderSaw;
            return false;
        });
        auto newer = monitors.addLocalMonitor([&](const EventMonitors::LocalEvent&) {
            ++newerSaw;
            // Returning true ends the matter here: neither the older monitor nor the field gets
            // the key.
            return true;
        });
        QTest::keyClick(m_window->windowHandle(), Qt::Key_X);
        QCOMPARE(newerSaw, 1);
        QCOMPARE(olderSaw, 0);
        QVERIFY(m_window->field->text().isEmpty());
    }

    void mousePresses()
    {
        LinuxEventMonitors monitors;
        QList<Kind> kinds;
        auto monitor = monitors.addLocalMonitor([&](const EventMonitors::LocalEvent& event) {
            kinds.append(event.kind);
            return false;
        });
        QWindow* window = m_window->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(5, 5));
        // The middle button has no entry in the expected list, so three clicks yield two kinds,
        // and the releases yield none.
        QTest::mouseClick(window, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(kinds, (QList<Kind>{Kind::leftMouseDown, Kind::rightMouseDown}));
    }

    void keysOfAnotherWindowNameThatWindow()
    {
        // Declared before the monitor and shown on top of the window from init(), so two windows
        // exist and the event has to name the right one.
        FieldWindow second;
        second.show();
        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        LinuxEventMonitors monitors;
        QWindow* seenWindow = nullptr;
        auto monitor = monitors.addLocalMonitor([&](const EventMonitors::LocalEvent& event) {
            seenWindow = event.window;
            return false;
        });
        QTest::keyClick(second.windowHandle(), Qt::Key_Down);
        QCOMPARE(seenWindow, second.windowHandle());
        QVERIFY(seenWindow != m_window->windowHandle());
    }

    void keyStrokes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("nativeModifiers");
        QTest::addColumn<bool>("capsLock");
        QTest::newRow("plain") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x4u
                               << false;
        // Differs from the plain row only in the native bits: 0x6 is 0x4 with 0x2 added, and that
        // extra bit is what must be reported as caps lock.
        QTest::newRow("caps lock") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x6u
                                   << true;
        // Here 0x14 is 0x4 with 0x10 added. The 0x2 bit is clear, so a test for just any
        // additional bit would fail this row.
        QTest::newRow("num lock is not caps lock")
            << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << 0x14u
            << false;
    }
    void keyStrokes()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, nativeModifiers);
        QFETCH(bool, capsLock);
        LinuxEventMonitors monitors;
        PanelKeyRouting::KeyStroke seen;
        auto monitor = monitors.addLocalMonitor([&](const EventMonitors::LocalEvent& event) {
            seen = event.key;
            return true;
        });
        // Built by hand because QTest::keyClick has no parameter for native modifiers. sendEvent
        // delivers it before returning, so the event can live on the stack and the result can be
        // checked right away.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, 10, 0, nativeModifiers);
        QCoreApplication::sendEvent(m_window->windowHandle(), &press);
        QCOMPARE(seen.key, key);
        QCOMPARE(seen.modifiers, modifiers);
        QCOMPARE(seen.capsLock, capsLock);
    }

    void composingFollowsTheInputMethod()
    {
        LinuxEventMonitors monitors;
        QLineEdit* field = m_window->field;
        QVERIFY(!monitors.isComposing(field));

        // Text that is still being composed is shown in the field but is not yet part of its
        // text(). Only the field that received it counts as composing; the other field and a null
        // widget do not.
        QInputMethodEvent preedit(QStringLiteral("ka"), {});
        QCoreApplication::sendEvent(field, &preedit);
        QVERIFY(monitors.isComposing(field));
        QVERIFY(!monitors.isComposing(m_window->other));
        QVERIFY(!monitors.isComposing(nullptr));

        // A default event carries no preedit text, so sending it with a commit string both ends
        // the composing and inserts the character.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("か"));
        QCoreApplication::sendEvent(field, &commit);
        QVERIFY(!monitors.isComposing(field));
        QCOMPARE(field->text(), QStringLiteral("か"));
    }

    // The offscreen platform has no X server: the global monitor exists and stays silent.
    void globalMonitorWithoutXServer()
    {
        LinuxEventMonitors monitors;
        QVERIFY(!monitors.canMonitorGlobally());
        int releases = 0;
        auto monitor = monitors.addGlobalMouseUpMonitor([&] { ++releases; });
        // A handle is returned even when global monitoring is not possible, so it cannot be used
        // to tell whether releases will be reported; canMonitorGlobally() says that.
        QVERIFY(monitor);
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        // Runs the event loop for a moment, so that a callback delivered late would still be
        // counted.
        QTest::qWait(20);
        QCOMPARE(releases, 0);
    }

private:
    std::unique_ptr<FieldWindow> m_window;
};

VANTOREL_TEST_MAIN(TestEventMonitors)
#include "tst_EventMonitors.moc"
