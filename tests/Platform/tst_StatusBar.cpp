/*
 * Checks the tray item: what a click means, how its glyph is drawn, its texts and menu, and its
 * behaviour without a tray. Click rules and glyph drawing are called directly on StatusBar and
 * need no tray item. The remaining tests create a TrayStatusBar, feed it menu triggers or
 * activations, and count the signals it emits. The glyph tests measure in an 18-point square and
 * scale the points to the pixel size under test.
 */
#include "Platform/Linux/TrayStatusBar.h"

#include "support/TestMain.h"

#include <QMenu>
#include <QPainter>
#include <QSignalSpy>

// Needed for these enums to be used as table columns, which are stored as QVariant.
Q_DECLARE_METATYPE(StatusBar::Button)
Q_DECLARE_METATYPE(StatusBar::ClickAction)

class TestStatusBar : public QObject {
    Q_OBJECT
private slots:
    void clickAction_data()
    {
        QTest::addColumn<StatusBar::Button>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<StatusBar::ClickAction>("expected");
        using B = StatusBar::Button;
        using A = StatusBar::ClickAction;
        QTest::newRow("left click toggles") << B::left << Qt::KeyboardModifiers() << A::toggle;
        QTest::newRow("right click opens the menu") << B::right << Qt::KeyboardModifiers() << A::openMenu;
        // As the row names tell, Qt::MetaModifier stands for Control here and Qt::ControlModifier
        // for Command. Exchanging the two would make the wrong key open the menu.
        QTest::newRow("control-click opens the menu")
            << B::left << Qt::KeyboardModifiers(Qt::MetaModifier) << A::openMenu;
        QTest::newRow("command-click toggles")
            << B::left << Qt::KeyboardModifiers(Qt::ControlModifier) << A::toggle;
        QTest::newRow("option-shift-click toggles")
            << B::left << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << A::toggle;
    }
    void clickAction()
    {
        QFETCH(StatusBar::Button, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(StatusBar::ClickAction, expected);
        QCOMPARE(StatusBar::clickAction(button, modifiers), expected);
    }

    // Points in the glyph's 18-point square, y counted from the top; each tells the rows,
    // squares and bars apart from the gaps between them.
    void glyph_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("filled");
        // 18 draws the glyph at scale 1 and 36 at scale 2, so the same points are checked at both
        // sizes.
        for (const int pixels : {18, 36}) {
            // Puts the size in front of the row's name, as in "36: top square", so the two passes
            // give distinct names.
            const auto row = [pixels](const char* name, QPointF point, bool filled) {
                QTest::addRow("%d: %s", pixels, name) << pixels << point << filled;
            };
            row("top square", {4, 4}, true);
            row("gap between square and bar", {6.5, 4}, false);
            row("top bar near its end", {14.5, 3.5}, true);
            row("top bar ends at 16", {16.5, 4}, false);
            row("middle square", {4, 8.5}, true);
            row("middle bar is shorter", {14.5, 8.5}, false);
            row("middle bar near its end", {12.5, 8.5}, true);
            row("bottom square", {4, 13}, true);
            row("bottom bar near its end", {14.5, 12.5}, true);
            row("between top and middle rows", {4, 6.25}, false);
            row("between middle and bottom rows", {10, 10.75}, false);
            row("above the top row", {10, 1.5}, false);
            row("below the bottom row", {10, 16.5}, false);
            row("left of the squares", {1.5, 8.5}, false);
        }
    }
    void glyph()
    {
        QFETCH(int, pixels);
        QFETCH(QPointF, point);
        QFETCH(bool, filled);
        const QImage image = StatusBar::glyphImage(pixels, Qt::black);
        QCOMPARE(image.size(), QSize(pixels, pixels));
        const double scale = pixels / 18.0;
        // The cast cuts off the fraction to find the pixel containing the point: (6.5, 4) is pixel
        // (6, 4) at size 18 and (13, 8) at size 36.
        const QColor color = image.pixelColor(int(point.x() * scale), int(point.y() * scale));
        if (filled) {
            // The sampled pixels must be fully opaque or fully clear; a half-transparent edge at
            // one of the points would fail either branch.
            QCOMPARE(color.alpha(), 255);
            // The mask drops the alpha byte, already checked above, and leaves red, green and
            // blue.
            QCOMPARE(color.rgb() & 0xffffff, QRgb(0));
        } else {
            QCOMPARE(color.alpha(), 0);
        }
    }

    void glyphTakesTheColourAsked()
    {
        const QImage image = StatusBar::glyphImage(18, QColor(200, 10, 20));
        // Point (4, 4) lies in the top square at scale 1, as the glyph table shows.
        QCOMPARE(image.pixelColor(4, 4), QColor(200, 10, 20));
    }

    // Most trays show an icon as it is drawn, on a panel of any colour: the glyph must stand
    // out from a light one and from a dark one, in every size a tray may pick.
    void trayGlyphReadsOnAnyTray_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("tray");
        // Five sizes on four trays make twenty rows, named like "22 px on black".
        for (const int pixels : {16, 18, 22, 24, 32})
            for (const auto& [name, colour] : {std::pair{"white", QColor(Qt::white)},
                                               {"light grey", QColor(0xdd, 0xdd, 0xdd)},
                                               {"dark grey", QColor(0x30, 0x30, 0x30)},
                                               {"black", QColor(Qt::black)}})
                QTest::addRow("%d px on %s", pixels, name) << pixels << colour;
    }
    void trayGlyphReadsOnAnyTray()
    {
        QFETCH(int, pixels);
        QFETCH(QColor, tray);
        const QPixmap glyph = StatusBar::glyphIcon().pixmap(QSize(pixels, pixels));
        // Icons may return a smaller pixmap than asked for, which would shift the sampled points,
        // so the size is checked first.
        QCOMPARE(glyph.size(), QSize(pixels, pixels));
        // An opaque image filled with the tray's colour shows the glyph as a user would see it,
        // with its transparent parts taking that colour.
        QImage shown(pixels, pixels, QImage::Format_RGB32);
        shown.fill(tray);
        // The painter is a temporary and ends with this statement, so the image is complete before
        // its pixels are read.
        QPainter(&shown).drawPixmap(0, 0, glyph);

        // The three squares, from their middles outwards, must each differ from the tray by at
        // least half the range of lightness.
        const double scale = pixels / 18.0;
        // These are the middles of the three squares in glyph points, the same as in the glyph
        // table.
        for (const double y : {4.0, 8.5, 13.0}) {
            // Holds the largest difference found around one square. A single pixel that stands out
            // is enough, so a glyph with a light and a dark part passes on any tray that contrasts
            // with one of them.
            double strongest = 0;
            for (double dx = -2; dx <= 2; dx += 0.5)
                for (double dy = -2; dy <= 2; dy += 0.5) {
                    // Samples reach two points to each side in half-point steps. At 22 pixels the
                    // scale is about 1.22, so x runs from int(2 × 1.22) = 2 to int(6 × 1.22) = 7.
                    const QColor pixel = shown.pixelColor(int((4 + dx) * scale), int((y + dy) * scale));
                    strongest = std::max(strongest, double(std::abs(pixel.lightnessF() - tray.lightnessF())));
                }
            QVERIFY2(
                strongest >= 0.5,
                qPrintable(QStringLiteral("the square at y %1 differs by only %2").arg(y).arg(strongest)));
        }
        // And the glyph keeps its shape: the square and the bar beside it stay apart.
        const QColor square = shown.pixelColor(int(4 * scale), int(4 * scale));
        const QColor bar = shown.pixelColor(int(12 * scale), int(4 * scale));
        // x 6.5 is the gap between square and bar. At 16 pixels the three samples fall on columns
        // 3, 10 and 5, all in row 3. A gap painted like its neighbours would make the differences
        // below vanish.
        const QColor between = shown.pixelColor(int(6.5 * scale), int(4 * scale));
        QVERIFY(std::abs(square.lightnessF() - between.lightnessF()) >= 0.5);
        QVERIFY(std::abs(bar.lightnessF() - between.lightnessF()) >= 0.5);
    }

    void texts()
    {
        QCOMPARE(StatusBar::toolTip(), QStringLiteral("Vantorel — click to open, right-click for actions"));
        QCOMPARE(StatusBar::accessibleName(), QStringLiteral("Vantorel"));
    }

    void menuItemsAskForTheirAction()
    {
        TrayStatusBar status;
        const QList<QAction*> actions = status.menu().actions();
        // The separator counts as an action, which is why Quit is at index 3 and index 2 is never
        // triggered.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QStringLiteral("Open Vantorel"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Preferences…"));
        QVERIFY(actions[2]->isSeparator());
        QCOMPARE(actions[3]->text(), QStringLiteral("Quit Vantorel"));
        for (QAction* action : actions)
            QVERIFY(action->shortcut().isEmpty());

        // A spy counts only signals sent after it was created, so the three come before the
        // triggers. An item that also asked for another's action would push a count to 2.
        QSignalSpy open(&status, &StatusBar::openRequested);
        QSignalSpy preferences(&status, &StatusBar::preferencesRequested);
        QSignalSpy quit(&status, &StatusBar::quitRequested);
        actions[0]->trigger();
        actions[1]->trigger();
        actions[3]->trigger();
        QCOMPARE(open.size(), 1);
        QCOMPARE(preferences.size(), 1);
        QCOMPARE(quit.size(), 1);
    }

    // The offscreen platform has no tray host, like a session whose tray starts after the
    // launcher: the item is put up all the same, to dock once a tray comes.
    void withoutTrayTheItemWaitsForOne()
    {
        TrayStatusBar status;
        QVERIFY(!status.isAvailable());
        status.install();
        // Being installed is independent of a tray being available: the item counts as installed
        // although isAvailable is false, and it has no screen to name yet.
        QVERIFY(status.isInstalled());
        QCOMPARE(status.screenName(), std::nullopt);
        status.install(); // once is enough
        QVERIFY(status.isInstalled());
    }

    // Calls handleActivation directly with the reason and the modifiers, so neither a tray host
    // nor a held key is needed. The count in toggles adds up through the whole test.
    void activations()
    {
        TrayStatusBar status;
        QSignalSpy toggles(&status, &StatusBar::toggleRequested);
        status.handleActivation(QSystemTrayIcon::Trigger, {});
        QCOMPARE(toggles.size(), 1);
        // A double click toggles just as a single one does, bringing the count to 2.
        status.handleActivation(QSystemTrayIcon::DoubleClick, {});
        QCOMPARE(toggles.size(), 2);
        status.handleActivation(QSystemTrayIcon::Context, {}); // the host shows the menu itself
        status.handleActivation(QSystemTrayIcon::MiddleClick, {});
        QCOMPARE(toggles.size(), 2);
        QVERIFY(!status.menu().isVisible());

        // The same Trigger as at the start, now with the Control key of the click rules: it opens
        // the menu and the count stays at 2.
        status.handleActivation(QSystemTrayIcon::Trigger, Qt::MetaModifier);
        QCOMPARE(toggles.size(), 2);
        QVERIFY(status.menu().isVisible());
        // The menu is a popup, so it is closed before the status item goes away.
        status.menu().close();
    }
};

VANTOREL_TEST_MAIN(TestStatusBar)
#include "tst_StatusBar.moc"
