/*
 * Checks how a panel is sized and placed on a screen by comparing computed sizes and rectangles
 * with fixed expected ones. The tests start with the limits derived from the visible area, go on
 * to fitting a requested size into them, and then cover placement, compact mode, layout switching,
 * live resizing and resetting. Rectangles are x, y, width and height with y growing upwards, so y
 * is the bottom edge and the top edge is y plus height. The tests share no mutable state, and most
 * read their cases from a table.
 */
#include "Core/PanelPlacement.h"
#include "Core/PanelSizeLimits.h"

#include "support/ScreenRectTesting.h"
#include "support/TestMain.h"

#include <limits>

namespace {
// The usual laptop screen minus a 25-point menu bar: the frame most cases are placed on.
constexpr ScreenRect laptop{0, 25, 1440, 875};
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the suffix, which then runs once per row, so the two must be renamed
// together.
class TestPanelGeometry : public QObject {
    Q_OBJECT
private slots:
    // The expected maxima fit three quarters of the visible width and nine tenths of its height,
    // rounded down to a multiple of 10. For 1024x743 that is 768 and 668.7, giving 760 and 660.
    // The minima stay at 640 and 420 until a maximum drops below them.
    void limits_data()
    {
        QTest::addColumn<QSizeF>("visible");
        QTest::addColumn<double>("minWidth");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("minHeight");
        QTest::addColumn<double>("maxHeight");
        // Qt Test matches streamed values to columns by exact type, so the .0 is needed: a plain
        // 640 would be an int in a double column.
        QTest::newRow("1440x875") << QSizeF(1440, 875) << 640.0 << 1080.0 << 420.0 << 780.0;
        QTest::newRow("1920x1055") << QSizeF(1920, 1055) << 640.0 << 1440.0 << 420.0 << 940.0;
        QTest::newRow("1024x743") << QSizeF(1024, 743) << 640.0 << 760.0 << 420.0 << 660.0;
        // Three quarters of 800 is 600, below the usual minimum of 640. The minimum comes down to
        // 600, so the range shrinks to one value instead of turning upside down.
        QTest::newRow("800x600 smallest width falls to largest")
            << QSizeF(800, 600) << 600.0 << 600.0 << 420.0 << 540.0;
        // 12 and 14.4 both round down to 10. In the smaller rows below, rounding down would give
        // 0, so 10 also acts as a floor.
        QTest::newRow("16x16") << QSizeF(16, 16) << 10.0 << 10.0 << 10.0 << 10.0;
        QTest::newRow("smaller than 16") << QSizeF(9, 3) << 10.0 << 10.0 << 10.0 << 10.0;
        QTest::newRow("empty") << QSizeF(0, 0) << 10.0 << 10.0 << 10.0 << 10.0;
        // Comparisons with NaN are false, so a clamp made of plain comparisons can let it through.
        // This row demands ordinary numbers even then.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("not a number") << QSizeF(nan, nan) << 10.0 << 10.0 << 10.0 << 10.0;
    }
    void limits()
    {
        QFETCH(QSizeF, visible);
        QFETCH(double, minWidth);
        QFETCH(double, maxWidth);
        QFETCH(double, minHeight);
        QFETCH(double, maxHeight);
        const PanelSizeLimits limits(visible);
        QCOMPARE(limits.width().lower, minWidth);
        QCOMPARE(limits.width().upper, maxWidth);
        QCOMPARE(limits.height().lower, minHeight);
        QCOMPARE(limits.height().upper, maxHeight);
        QVERIFY(limits.width().lower <= limits.width().upper);
        QVERIFY(limits.height().lower <= limits.height().upper);
    }

    void equalLimits()
    {
        // Equality depends on the resulting limits, not on the screen they came from: 1442x876
        // gives 1081.5 and 788.4, which round down to the same 1080 and 780. A height of 900 gives
        // 810, so the second pair differs.
        QCOMPARE(PanelSizeLimits(QSizeF(1440, 875)), PanelSizeLimits(QSizeF(1442, 876)));
        QVERIFY(!(PanelSizeLimits(QSizeF(1440, 875)) == PanelSizeLimits(QSizeF(1440, 900))));
    }

    void constrain_data()
    {
        QTest::addColumn<QSizeF>("visible");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("default stays") << QSizeF(1440, 875) << QSizeF(820, 600) << QSizeF(820, 600);
        QTest::newRow("stored 825 x 604.9") << QSizeF(1440, 875) << QSizeF(825, 604.9) << QSizeF(830, 600);
        // 605 must become 610. Rounding halves to the even neighbour would take 60.5 to 60 and
        // give 600 instead.
        QTest::newRow("half rounds up") << QSizeF(1440, 875) << QSizeF(815, 605) << QSizeF(820, 610);
        QTest::newRow("below half rounds down")
            << QSizeF(1440, 875) << QSizeF(824.99, 604.99) << QSizeF(820, 600);
        QTest::newRow("too small is raised") << QSizeF(1440, 875) << QSizeF(100, 50) << QSizeF(640, 420);
        QTest::newRow("too large is lowered") << QSizeF(1440, 875) << QSizeF(5000, 5000) << QSizeF(1080, 780);
        // Width and height are limited independently: 820 exceeds this screen's maximum of 760,
        // while 600 lies between 420 and 660 and stays.
        QTest::newRow("1024x743 narrows 820") << QSizeF(1024, 743) << QSizeF(820, 600) << QSizeF(760, 600);
        QTest::newRow("800x600") << QSizeF(800, 600) << QSizeF(820, 600) << QSizeF(600, 540);
        QTest::newRow("16x16") << QSizeF(16, 16) << QSizeF(820, 600) << QSizeF(10, 10);
    }
    void constrain()
    {
        QFETCH(QSizeF, visible);
        QFETCH(QSizeF, size);
        QFETCH(QSizeF, expected);
        QCOMPARE(PanelSizeLimits(visible).constrain(size), expected);
    }

    void frame_data()
    {
        QTest::addColumn<ScreenRect>("visible");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("pointer");
        // Qt Test stores a streamed string literal as a QString, so this column must be QString
        // for the literals in the rows to match.
        QTest::addColumn<QString>("placement");
        QTest::addColumn<ScreenRect>("expected");
        const QSizeF standard(820, 600);
        // This placement leaves 12 points to the left and bottom edges of the visible area, so y
        // is 25 + 12 = 37.
        QTest::newRow("bottom left") << laptop << standard << QPointF(100, 500) << "Bottom left"
                                     << ScreenRect{12, 37, 820, 600};
        QTest::newRow("bottom center")
            << laptop << standard << QPointF(100, 500) << "Bottom center" << ScreenRect{310, 37, 820, 600};
        // The vertical centre is 25 + (875 - 600) / 2 = 162.5. Positions are not rounded to whole
        // points, unlike sizes, which go in steps of 10.
        QTest::newRow("center") << laptop << standard << QPointF(100, 500) << "Center"
                                << ScreenRect{310, 162.5, 820, 600};
        // The panel's top-left corner goes 20 points left of and 20 above the pointer: x is 80 and
        // the top is 520. The bottom would then be -80, so it is raised to 8 points above the
        // visible bottom, 25 + 8 = 33.
        QTest::newRow("near pointer raised to bottom margin")
            << laptop << standard << QPointF(100, 500) << "Near pointer" << ScreenRect{80, 33, 820, 600};
        QTest::newRow("near pointer fits")
            << laptop << standard << QPointF(300, 800) << "Near pointer" << ScreenRect{280, 220, 820, 600};
        // The pointer alone would give x 1410 and y 315. The 8-point margins allow at most 1440 -
        // 8 - 820 = 612 and 900 - 8 - 600 = 292.
        QTest::newRow("near pointer held from top right")
            << laptop << standard << QPointF(1430, 895) << "Near pointer" << ScreenRect{612, 292, 820, 600};
        // Negative coordinates are valid here. Bounds must come from the visible area's own edges,
        // since clamping to zero would move the panel to another screen.
        QTest::newRow("near pointer on a screen left of the main one")
            << ScreenRect{-1920, 0, 1920, 1055} << standard << QPointF(-1000, 800) << "Near pointer"
            << ScreenRect{-1020, 220, 820, 600};
        QTest::newRow("unknown text centres")
            << laptop << standard << QPointF(100, 500) << "Top right" << ScreenRect{310, 162.5, 820, 600};
        QTest::newRow("comparison is case-sensitive")
            << laptop << standard << QPointF(100, 500) << "bottom left" << ScreenRect{310, 162.5, 820, 600};
        QTest::newRow("empty text centres")
            << laptop << standard << QPointF(100, 500) << "" << ScreenRect{310, 162.5, 820, 600};
        QTest::newRow("size constrained first") << ScreenRect{0, 0, 800, 600} << standard << QPointF()
                                                << "Bottom left" << ScreenRect{12, 12, 600, 540};
        // For a 10-point panel the right and top margins allow at most 16 - 8 - 10 = -2, which is
        // below the left and bottom minimum of 8. The minimum must win; std::clamp is undefined
        // for such inverted bounds.
        QTest::newRow("tiny screen: left and bottom margins win")
            << ScreenRect{0, 0, 16, 16} << standard << QPointF(15, 15) << "Near pointer"
            << ScreenRect{8, 8, 10, 10};
    }
    void frame()
    {
        QFETCH(ScreenRect, visible);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, pointer);
        QFETCH(QString, placement);
        QFETCH(ScreenRect, expected);
        QCOMPARE(PanelPlacement::frame(size, visible, pointer, placement, std::nullopt), expected);
    }

    void fixedWidth_data()
    {
        QTest::addColumn<ScreenRect>("visible");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<ScreenRect>("expected");
        // The fixed width of 386 replaces the stored 1000, while the stored height of 700 is kept
        // because it lies within the limits.
        QTest::newRow("compact whatever the stored width")
            << laptop << "Bottom left" << ScreenRect{12, 37, 386, 700};
        QTest::newRow("compact centred") << laptop << "Center" << ScreenRect{527, 112.5, 386, 700};
        // Below the smallest width: the fixed width only yields to the screen itself.
        QTest::newRow("narrow screen caps it")
            << ScreenRect{0, 0, 300, 900} << "Bottom left" << ScreenRect{8, 12, 284, 700};
    }
    void fixedWidth()
    {
        QFETCH(ScreenRect, visible);
        QFETCH(QString, placement);
        QFETCH(ScreenRect, expected);
        const QSizeF stored(1000, 700);
        QCOMPARE(PanelPlacement::frame(stored, visible, QPointF(), placement, PanelPlacement::compactWidth),
                 expected);
        // Asking for the compact layout must give the same rectangle as passing compactWidth to
        // frame directly.
        QCOMPARE(PanelPlacement::showFrame(stored, visible, QPointF(), placement, true), expected);
    }

    void showFrameInFullLayoutUsesStoredSize()
    {
        // The parentheses around the braced rectangle keep the preprocessor from splitting it at
        // its commas into extra macro arguments.
        QCOMPARE(PanelPlacement::showFrame(QSizeF(825, 604.9), laptop, QPointF(), "Bottom left", false),
                 (ScreenRect{12, 37, 830, 600}));
    }

    void sizeBounds_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QSizeF>("minimum");
        QTest::addColumn<QSizeF>("maximum");
        QTest::newRow("full") << false << QSizeF(640, 420) << QSizeF(1080, 780);
        // Equal minimum and maximum widths stop horizontal resizing, while the height keeps its
        // full range.
        QTest::newRow("compact fixes the width") << true << QSizeF(386, 420) << QSizeF(386, 780);
    }
    void sizeBounds()
    {
        QFETCH(bool, compact);
        QFETCH(QSizeF, minimum);
        QFETCH(QSizeF, maximum);
        const auto bounds = PanelPlacement::sizeBounds(PanelSizeLimits(laptop.size()), compact);
        QCOMPARE(bounds.minimum, minimum);
        QCOMPARE(bounds.maximum, maximum);
    }

    // Switching layout changes the width and keeps the bottom edge and height. The left edge moves
    // only when a side margin requires it.
    void layoutModeFrame_data()
    {
        QTest::addColumn<ScreenRect>("current");
        QTest::addColumn<double>("storedWidth");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<ScreenRect>("expected");
        QTest::newRow("to full keeps the left edge")
            << ScreenRect{12, 37, 386, 600} << 820.0 << false << ScreenRect{12, 37, 820, 600};
        QTest::newRow("to full constrains the stored width")
            << ScreenRect{12, 37, 386, 600} << 825.0 << false << ScreenRect{12, 37, 830, 600};
        // A width of 820 starting at x 1000 would end at 1820, so x drops to 1440 - 8 - 820 = 612.
        QTest::newRow("to full pushed left by the right margin")
            << ScreenRect{1000, 100, 386, 600} << 820.0 << false << ScreenRect{612, 100, 820, 600};
        QTest::newRow("left edge inside the left margin")
            << ScreenRect{2, 100, 386, 500} << 820.0 << false << ScreenRect{8, 100, 820, 500};
        QTest::newRow("to compact") << ScreenRect{300, 100, 820, 600} << 820.0 << true
                                    << ScreenRect{300, 100, 386, 600};
    }
    void layoutModeFrame()
    {
        QFETCH(ScreenRect, current);
        QFETCH(double, storedWidth);
        QFETCH(bool, compact);
        QFETCH(ScreenRect, expected);
        QCOMPARE(PanelPlacement::layoutModeFrame(current, laptop, storedWidth, compact), expected);
    }

    void liveResize_data()
    {
        QTest::addColumn<QSizeF>("proposed");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QSizeF>("expected");
        // Both dimensions snap to the nearest step while dragging: 833 goes down to 830, and 615,
        // a half, goes up to 620.
        QTest::newRow("full moves in 10-point steps") << QSizeF(833, 615) << false << QSizeF(830, 620);
        QTest::newRow("full within limits") << QSizeF(2000, 100) << false << QSizeF(1080, 420);
        QTest::newRow("compact changes only the height") << QSizeF(500, 611) << true << QSizeF(386, 610);
    }
    void liveResize()
    {
        QFETCH(QSizeF, proposed);
        QFETCH(bool, compact);
        QFETCH(QSizeF, expected);
        QCOMPARE(PanelPlacement::liveResizeSize(proposed, laptop, compact), expected);
    }

    void rememberedAfterResize()
    {
        using PanelPlacement::RememberedSize;
        QCOMPARE(PanelPlacement::rememberedAfterResize(QSizeF(830, 610), false),
                 (RememberedSize{830.0, 610}));
        // In compact mode no width is reported, so the fixed 386 cannot be mistaken for a width
        // chosen in the full layout.
        QCOMPARE(PanelPlacement::rememberedAfterResize(QSizeF(386, 610), true),
                 (RememberedSize{std::nullopt, 610}));
    }

    // A reset yields two results: the size to store and the frame to show. They differ in compact
    // mode, where 820 is stored but 386 is shown.
    void resetSize_data()
    {
        QTest::addColumn<ScreenRect>("visible");
        QTest::addColumn<QString>("placement");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QSizeF>("stored");
        QTest::addColumn<ScreenRect>("expected");
        const ScreenRect small{0, 25, 1024, 743};
        // The top edge at 700 is held, not the bottom one: the new height of 600 puts y at 700 -
        // 600 = 100.
        QTest::newRow("near pointer keeps the top-left corner")
            << laptop << "Near pointer" << false << QSizeF(820, 600) << ScreenRect{100, 100, 820, 600};
        QTest::newRow("compact stores the full default width")
            << laptop << "Near pointer" << true << QSizeF(820, 600) << ScreenRect{100, 100, 386, 600};
        QTest::newRow("center ignores the current frame")
            << laptop << "Center" << false << QSizeF(820, 600) << ScreenRect{310, 162.5, 820, 600};
        // The default width of 820 is cut to this screen's maximum of 760 in the stored size as
        // well as in the frame.
        QTest::newRow("small screen stores what fits")
            << small << "Bottom left" << false << QSizeF(760, 600) << ScreenRect{12, 37, 760, 600};
    }
    void resetSize()
    {
        QFETCH(ScreenRect, visible);
        QFETCH(QString, placement);
        QFETCH(bool, compact);
        QFETCH(QSizeF, stored);
        QFETCH(ScreenRect, expected);
        const ScreenRect current{100, 200, 900, 500}; // top edge at 700
        const auto reset = PanelPlacement::resetSize(current, visible, placement, compact);
        QCOMPARE(reset.stored, stored);
        QCOMPARE(reset.frame, expected);
    }
};

VANTOREL_TEST_MAIN(TestPanelGeometry)
#include "tst_PanelGeometry.moc"
