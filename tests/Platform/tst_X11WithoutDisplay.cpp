// Where there is no X11 connection (Wayland, the offscreen platform of the test run) the X11
// implementations refuse rather than fail.
#include "Platform/Linux/X11HotKeyRegistrar.h"
#include "Platform/Linux/X11KeyLayout.h"

#include "support/TestMain.h"

class TestX11WithoutDisplay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen")); }

    void registrationFailsWithAStatus()
    {
        X11HotKeyRegistrar registrar;
        const auto registration = registrar.registerHotKey(49, 0x1800, {0x514F524C, 1}, 0);
        QCOMPARE(registration.status, HotKeyRegistrar::statusNoGlobalKeys);
        QVERIFY(!registration.hotKey);
        registrar.unregisterHotKey(1); // not held: nothing to do
    }

    void layoutTranslatesNothing()
    {
        const X11KeyLayout layout;
        QCOMPARE(layout.characters(0), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestX11WithoutDisplay)
#include "tst_X11WithoutDisplay.moc"
