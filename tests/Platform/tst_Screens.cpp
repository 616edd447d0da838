/*
 * Checks the conversion between Qt's coordinates, where y grows downwards, and the program's own,
 * where y grows upwards from the bottom of the main screen, and the choice of the screen to use.
 * Most tests set up FakeScreens with two invented screens and compare with worked numbers. The
 * last one compares QtScreens with what Qt itself reports about its primary screen.
 */
#include "Platform/Linux/QtScreens.h"

#include "support/FakeScreens.h"
#include "support/ScreenRectTesting.h"
#include "support/TestMain.h"

#include <QCursor>
#include <QScreen>
#include <QWidget>

namespace {

// A 1440 × 900 main screen with a 25-point bar at its top, and a second screen to its right.
FakeScreens* twoScreens(FakeScreens& screens)
{
    // Each entry is a name, the full frame and the visible frame, with y counted upwards. The main
    // screen's visible height of 875 leaves the top 25 of its 900 points to the bar. The side
    // screen reaches from y 100 to 1180.
    screens.setScreens({{"main", {0, 0, 1440, 900}, {0, 0, 1440, 875}},
                        {"side", {1440, 100, 1920, 1080}, {1440, 100, 1920, 1080}}});
    return &screens;
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void conversions()
    {
        FakeScreens screens;
        twoScreens(screens);
        // The bar at the top of the main screen, in Qt's coordinates at y 0.
        QCOMPARE(screens.fromQt(QRectF(0, 0, 1440, 25)), (ScreenRect{0, 875, 1440, 25}));
        // A rectangle is flipped by its far edge, with 900 as the main screen's height: 900 - 37 -
        // 600 = 263. A point has no height, so below 400 becomes 900 - 400 = 500.
        QCOMPARE(screens.toQt(ScreenRect{12, 37, 820, 600}), QRectF(12, 263, 820, 600));
        // A screen above and left of the main one.
        QCOMPARE(screens.fromQt(QRectF(-1920, -200, 1920, 1080)), (ScreenRect{-1920, 20, 1920, 1080}));
        QCOMPARE(screens.pointFromQt(QPointF(100, 400)), QPointF(100, 500));
        QCOMPARE(screens.pointToQt(QPointF(100, 500)), QPointF(100, 400));
        // The half point must survive both ways: 162.5 becomes 137.5 in Qt's coordinates and then
        // 162.5 again, so nothing may round to whole pixels.
        const ScreenRect panel{310, 162.5, 820, 600};
        QCOMPARE(screens.fromQt(screens.toQt(panel)), panel);
    }

    void targetScreen_data()
    {
        QTest::addColumn<std::optional<QString>>("given");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the given screen") << std::optional<QString>("side") << QPointF(10, 10) << "side";
        QTest::newRow("a given screen that is gone: under the pointer")
            << std::optional<QString>("gone") << QPointF(2000, 500) << "side";
        QTest::newRow("under the pointer") << std::optional<QString>() << QPointF(2000, 500) << "side";
        QTest::newRow("pointer on the main screen") << std::optional<QString>() << QPointF(10, 10) << "main";
        // x 1440 is where main ends and side begins. The left edge counts as inside and the right
        // one as outside, so a point on the border has one owner.
        QTest::newRow("right edge of main belongs to side")
            << std::optional<QString>() << QPointF(1440, 500) << "side";
        // The pointer stands for the pixel below it: a screen's top row is on it, the row
        // below its bottom edge is not.
        QTest::newRow("top row of side") << std::optional<QString>() << QPointF(2000, 1180) << "side";
        // The x of 2000 is beyond main as well, so no screen contains the pointer and main is the
        // fallback.
        QTest::newRow("just below side: main") << std::optional<QString>() << QPointF(2000, 100) << "main";
        QTest::newRow("pointer on no screen: main")
            << std::optional<QString>() << QPointF(-50, -50) << "main";
    }
    void targetScreen()
    {
        QFETCH(std::optional<QString>, given);
        QFETCH(QPointF, pointer);
        QFETCH(QString, expected);
        FakeScreens screens;
        twoScreens(screens);
        screens.pointer = pointer;
        const auto target = screens.targetScreen(given);
        QVERIFY(target);
        QCOMPARE(target->name, expected);
    }

    // Even the fallback to the main screen finds nothing here, so callers have to handle an empty
    // result.
    void withoutScreensThereIsNoTarget()
    {
        FakeScreens screens;
        QCOMPARE(screens.targetScreen(std::nullopt), std::nullopt);
        QCOMPARE(screens.targetScreen(QStringLiteral("main")), std::nullopt);
        QCOMPARE(screens.mainScreen(), std::nullopt);
    }

    // The offscreen platform's one screen, seen through Qt.
    void qtScreens()
    {
        QtScreens screens;
        QScreen* primary = QGuiApplication::primaryScreen();
        QVERIFY(primary);
        const QRect geometry = primary->geometry();
        const auto main = screens.mainScreen();
        QVERIFY(main);
        QCOMPARE(main->name, primary->name());
        // The expected y is 0 because the main screen's bottom edge is the origin.
        QCOMPARE(main->frame,
                 (ScreenRect{double(geometry.x()), 0, double(geometry.width()), double(geometry.height())}));
        QCOMPARE(main->visibleFrame, screens.fromQt(primary->availableGeometry()));

        QCursor::setPos(100, 50);
        QCOMPARE(screens.pointerLocation(), QPointF(100, geometry.height() - 50));
        QCOMPARE(screens.pressedMouseButtons(), Qt::NoButton);

        QWidget window;
        window.setGeometry(20, 30, 200, 100);
        window.show();
        // windowHandle gives null until the widget has a native window, so the window is shown and
        // exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto on = screens.screenOf(window.windowHandle());
        QVERIFY(on);
        QCOMPARE(on->name, primary->name());
        QCOMPARE(screens.screenOf(nullptr), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestScreens)
#include "tst_Screens.moc"
