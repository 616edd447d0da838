// The Linux implementations against a real X server of the test's own (Xvfb), driven with
// xdotool: what the offscreen platform cannot show.
#include "Core/PanelPlacement.h"
#include "Platform/LauncherPanel.h"
#include "Platform/Linux/LinuxEventMonitors.h"
#include "Platform/Linux/QtScreens.h"

#include "support/ScreenRectTesting.h"
#include "support/TestMain.h"
#include "support/XvfbSession.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>

// X headers last: their macros collide with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

XvfbSession* session = nullptr;
QString sessionProblem;

// A window of ours with a text field and a plain colour, somewhere on the screen.
class FieldWindow : public QWidget {
public:
    explicit FieldWindow(const QRect& geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);
        setGeometry(geometry);
    }
    QLineEdit* field = nullptr;
    int releases = 0; // button releases this window received itself

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        ++releases;
        QWidget::mouseReleaseEvent(event);
    }
};

std::optional<unsigned long> cardinalProperty(QWindow* window, const char* name)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11->display();
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, Window(window->winId()), property, 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<unsigned long> value;
    if (items == 1 && format == 32) // Xlib hands 32-bit items over as longs
        value = *reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFUL;
    XFree(data);
    return value;
}

} // namespace

class TestX11Platform : public QObject {
    Q_OBJECT
private:
    bool xdotool(const QString& arguments) { return session->xdotool(arguments.split(QLatin1Char(' '))); }

    // xdotool returns once the server has the input; Qt has it once a round trip came back.
    void settle() { QTest::qWait(50); }

private slots:
    void init()
    {
        VANTOREL_REQUIRE_XVFB();
        if (!session->isRunning())
            QFAIL(qPrintable(QStringLiteral("Xvfb did not start: %1").arg(sessionProblem)));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void screensAndPointer()
    {
        QtScreens screens;
        const auto main = screens.mainScreen();
        QVERIFY(main);
        QCOMPARE(main->frame, (ScreenRect{0, 0, 1440, 900}));
        QCOMPARE(main->visibleFrame, (ScreenRect{0, 0, 1440, 900})); // no panels without a desktop

        QVERIFY(xdotool(QStringLiteral("mousemove 100 400")));
        QTRY_COMPARE(screens.pointerLocation(), QPointF(100, 500));

        QCOMPARE(screens.pressedMouseButtons(), Qt::NoButton);
        QVERIFY(xdotool(QStringLiteral("mousedown 1")));
        QTRY_COMPARE(screens.pressedMouseButtons(), Qt::LeftButton);
        QVERIFY(xdotool(QStringLiteral("mouseup 1")));
        QTRY_COMPARE(screens.pressedMouseButtons(), Qt::NoButton);
    }

    void globalMonitorHearsReleasesOverOtherApplications()
    {
        FieldWindow ours(QRect(0, 0, 300, 200));
        ours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ours));

        LinuxEventMonitors monitors;
        QVERIFY(monitors.canMonitorGlobally());
        int releases = 0;
        auto monitor = monitors.addGlobalMouseUpMonitor([&] { ++releases; });

        QVERIFY(xdotool(QStringLiteral("mousemove 800 600 click 1")));
        QTRY_COMPARE(releases, 1);
        QVERIFY(xdotool(QStringLiteral("click 3")));
        QTRY_COMPARE(releases, 2);
        // Releases over our own window do not count. The window receives that release itself
        // after the raw one, so once it has, the raw one has been looked at too (with the
        // pointer still there).
        QVERIFY(xdotool(QStringLiteral("mousemove 50 50 click 1")));
        QTRY_COMPARE(ours.releases, 1);
        settle();
        QCOMPARE(releases, 2);
        // Nor does the middle button; the left click after it shows it has been looked at.
        QVERIFY(xdotool(QStringLiteral("mousemove 800 600 click 2")));
        QVERIFY(xdotool(QStringLiteral("click 1")));
        QTRY_COMPARE(releases, 3);
        settle();
        QCOMPARE(releases, 3);

        monitor.reset();
        QVERIFY(xdotool(QStringLiteral("click 1")));
        settle();
        QCOMPARE(releases, 3);
    }

    // Selecting text past the window's edge, or resizing and letting go just outside: the
    // release lands outside, but the press went to our window, so it is no outside click.
    void globalMonitorIgnoresTheEndOfADragOutOfOurWindow_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << 1;
        QTest::newRow("right") << 3;
    }
    void globalMonitorIgnoresTheEndOfADragOutOfOurWindow()
    {
        QFETCH(int, button);
        FieldWindow ours(QRect(0, 0, 300, 200));
        ours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ours));
        LinuxEventMonitors monitors;
        int releases = 0;
        auto monitor = monitors.addGlobalMouseUpMonitor([&] { ++releases; });

        QVERIFY(xdotool(QStringLiteral("mousemove 50 50 mousedown %1").arg(button)));
        settle();
        QVERIFY(xdotool(QStringLiteral("mousemove 400 300 mousemove 800 600")));
        settle();
        QVERIFY(xdotool(QStringLiteral("mouseup %1").arg(button)));
        QTRY_COMPARE(ours.releases, 1); // the window had the pointer grabbed: it gets the release
        settle();
        QCOMPARE(releases, 0);

        // The next click out there is one again.
        QVERIFY(xdotool(QStringLiteral("click %1").arg(button)));
        QTRY_COMPARE(releases, 1);
    }

    void localMonitorSeesRealKeys()
    {
        FieldWindow window(QRect(100, 100, 300, 60));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.field->setFocus();
        QTRY_VERIFY(window.field->hasFocus());

        LinuxEventMonitors monitors;
        QList<PanelKeyRouting::KeyStroke> strokes;
        auto monitor = monitors.addLocalMonitor([&](const EventMonitors::LocalEvent& event) {
            if (event.kind != EventMonitors::LocalEvent::Kind::keyDown ||
                event.window != window.windowHandle())
                return false;
            strokes.append(event.key);
            return PanelKeyRouting::route(event.key, {}).consume;
        });

        QVERIFY(xdotool(QStringLiteral("type ab")));
        QTRY_COMPARE(window.field->text(), QStringLiteral("ab"));
        QVERIFY(xdotool(QStringLiteral("key Down")));   // swallowed: the cursor stays at the end
        QVERIFY(xdotool(QStringLiteral("key ctrl+1"))); // swallowed: no text, no shortcut
        QVERIFY(xdotool(QStringLiteral("key Left")));   // passed: moves the cursor
        QTRY_COMPARE(window.field->cursorPosition(), 1);
        QCOMPARE(window.field->text(), QStringLiteral("ab"));

        QVERIFY(xdotool(QStringLiteral("key Caps_Lock ctrl+1 Caps_Lock")));
        QVERIFY(xdotool(QStringLiteral("key ctrl+KP_1 shift+Down")));
        QTRY_VERIFY(strokes.size() >= 9);
        settle();

        const auto find = [&](int key,
                              Qt::KeyboardModifiers modifiers) -> std::optional<PanelKeyRouting::KeyStroke> {
            for (const auto& stroke : strokes) {
                if (stroke.key == key && stroke.modifiers == modifiers)
                    return stroke;
            }
            return std::nullopt;
        };
        const auto plainCommandOne = find(Qt::Key_1, Qt::ControlModifier);
        QVERIFY(plainCommandOne);
        QVERIFY(!plainCommandOne->capsLock);
        // Caps Lock on: the same Ctrl+1, now with Caps Lock, which the routing passes on.
        int commandOnes = 0;
        bool sawCapsLock = false;
        for (const auto& stroke : strokes) {
            if (stroke.key == Qt::Key_1 && stroke.modifiers == Qt::ControlModifier) {
                ++commandOnes;
                sawCapsLock = sawCapsLock || stroke.capsLock;
            }
        }
        QCOMPARE(commandOnes, 2);
        QVERIFY(sawCapsLock);
        QVERIFY(find(Qt::Key_Down, Qt::ShiftModifier));
        // The keypad's 1 (or End, with Num Lock off) carries the keypad flag.
        const bool keypadSeen = std::any_of(strokes.begin(), strokes.end(), [](const auto& stroke) {
            return stroke.modifiers.testFlag(Qt::KeypadModifier) &&
                   stroke.modifiers.testFlag(Qt::ControlModifier);
        });
        QVERIFY(keypadSeen);
    }

    void panelSitsWhereItsFrameSays()
    {
        QtScreens screens;
        LauncherPanel panel(screens);
        auto* content = new QWidget;
        content->setAutoFillBackground(true);
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, QColor(20, 120, 220));
        content->setPalette(palette);
        panel.setContent(content);
        const ScreenRect frame =
            PanelPlacement::frame(QSizeF(820, 600), screens.mainScreen()->visibleFrame, QPointF(),
                                  QStringLiteral("Bottom left"), std::nullopt);
        QCOMPARE(frame, (ScreenRect{12, 12, 820, 600}));
        panel.animateIn(frame);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(!panel.isAnimating());
        QCOMPARE(panel.geometry(), QRect(12, 900 - 12 - 600, 820, 600));
        QCOMPARE(cardinalProperty(panel.windowHandle(), "_NET_WM_DESKTOP"),
                 std::optional<unsigned long>(0xFFFFFFFF));

        QImage shot;
        QTRY_VERIFY(
            (shot = session->screenshot(), shot.pixelColor(12 + 400, 288 + 300) == QColor(20, 120, 220)));
        QCOMPARE(shot.size(), QSize(1440, 900));
        QCOMPARE(shot.pixelColor(12 + 2, 288 + 2), QColor(20, 120, 220));
        QVERIFY(shot.pixelColor(12 + 410, 288 - 10) != QColor(20, 120, 220)); // just above the panel
        QVERIFY(shot.pixelColor(6, 288 + 300) != QColor(20, 120, 220));       // just left of it
    }

    // Window managers drop _NET_WM_DESKTOP when a window is withdrawn, so it is asked for at
    // every show, not only the first.
    void panelIsOnEveryDesktopAtEveryShow()
    {
        QtScreens screens;
        LauncherPanel panel(screens);
        panel.setContent(new QWidget);
        panel.animateIn(ScreenRect{12, 12, 820, 600});
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(cardinalProperty(panel.windowHandle(), "_NET_WM_DESKTOP"),
                 std::optional<unsigned long>(0xFFFFFFFF));

        panel.hideNow();
        QTRY_VERIFY(!panel.windowHandle()->isExposed());
        Display* manager = XOpenDisplay(session->display().toLocal8Bit().constData());
        QVERIFY(manager);
        XDeleteProperty(manager, Window(panel.winId()), XInternAtom(manager, "_NET_WM_DESKTOP", False));
        XSync(manager, False);
        XCloseDisplay(manager);
        QCOMPARE(cardinalProperty(panel.windowHandle(), "_NET_WM_DESKTOP"), std::nullopt);

        panel.animateIn(ScreenRect{12, 12, 820, 600});
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(cardinalProperty(panel.windowHandle(), "_NET_WM_DESKTOP"),
                 std::optional<unsigned long>(0xFFFFFFFF));
    }

    // Taken off the screen by someone else (a window manager switching desktops or minimizing
    // it), the panel says so; hidden by us, it does not.
    void panelTellsWhenItIsTakenOffTheScreen()
    {
        QtScreens screens;
        LauncherPanel panel(screens);
        panel.setContent(new QWidget);
        QSignalSpy withdrawn(&panel, &LauncherPanel::withdrawnByWindowSystem);
        panel.animateIn(ScreenRect{12, 12, 820, 600});
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.hideNow();
        QTRY_VERIFY(!panel.windowHandle()->isExposed());
        QTest::qWait(400);
        QCOMPARE(withdrawn.size(), 0);

        panel.animateIn(ScreenRect{12, 12, 820, 600});
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        Display* manager = XOpenDisplay(session->display().toLocal8Bit().constData());
        QVERIFY(manager);
        XUnmapWindow(manager, Window(panel.winId()));
        XSync(manager, False);
        XCloseDisplay(manager);
        QTRY_COMPARE(withdrawn.size(), 1);
        QVERIFY(panel.isVisible()); // Qt would still think it shown; the controller hides it
    }

    void panelTakesTheKeyboard()
    {
        QtScreens screens;
        LauncherPanel panel(screens);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* search = new QLineEdit;
        layout->addWidget(search);
        panel.setContent(content);
        panel.animateIn(ScreenRect{300, 200, 820, 600});
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QVERIFY(panel.focusFirstTextField());
        QVERIFY(xdotool(QStringLiteral("type vant")));
        QTRY_COMPARE(search->text(), QStringLiteral("vant"));
    }

    // Without a window manager the panel resizes itself, with the pointer held down.
    void panelResizesFromItsEdge()
    {
        QtScreens screens;
        LauncherPanel panel(screens);
        panel.setContent(new QWidget);
        const ScreenRect visible = screens.mainScreen()->visibleFrame;
        const auto bounds = PanelPlacement::sizeBounds(PanelSizeLimits(visible.size()), false);
        panel.setSizeBounds(bounds.minimum, bounds.maximum);
        panel.setLiveResizeConstraint([visible](const QSizeF& proposed) {
            return PanelPlacement::liveResizeSize(proposed, visible, false);
        });
        panel.setFrame(ScreenRect{12, 12, 820, 600});
        panel.showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy ended(&panel, &LauncherPanel::liveResizeEnded);

        // The right edge is at x 832; drag it 33 points right.
        QVERIFY(xdotool(QStringLiteral("mousemove 829 500")));
        settle();
        QVERIFY(xdotool(QStringLiteral("mousedown 1")));
        settle();
        QVERIFY(xdotool(QStringLiteral("mousemove 862 500")));
        settle();
        QVERIFY(xdotool(QStringLiteral("mouseup 1")));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.at(0).at(0).toSizeF(), QSizeF(850, 600));
        QCOMPARE(panel.geometry(), QRect(12, 288, 850, 600));
    }
};

int main(int argc, char** argv)
{
    TestEnvironment environment;
    // The server outlives the application, which talks to it until its very end.
    XvfbSession xvfb;
    session = &xvfb;
    if (XvfbSession::isInstalled() && xvfb.start(&sessionProblem)) {
        qputenv("DISPLAY", xvfb.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XAUTHORITY");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    TestX11Platform test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_X11Platform.moc"
