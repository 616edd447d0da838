#include "Core/PopoverGeometry.h"

#include "support/TestMain.h"

namespace {
// The footer's Preferences button: 12 in from the left, its top 40 above the card's bottom.
QRectF button(const QSizeF& card, double left = 12)
{
    return {left, card.height() - 40, 90, 22};
}
} // namespace

class TestPopoverGeometry : public QObject {
    Q_OBJECT
private slots:
    void frames_data()
    {
        QTest::addColumn<QSizeF>("card");
        QTest::addColumn<QRectF>("button");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QRectF>("expected");
        // Compact: 24 narrower than the card; tall enough for the room above the button.
        QTest::newRow("compact") << QSizeF(360, 600) << button({360, 600}) << true
                                 << QRectF(12, 560 - 538 - 10, 336, 538);
        QTest::newRow("compact, any width")
            << QSizeF(1000, 600) << button({1000, 600}) << true << QRectF(12, 12, 976, 538);
        // Full layout: 80 % of the card, at most 520.
        QTest::newRow("full, 80 %") << QSizeF(600, 600) << button({600, 600}) << false
                                    << QRectF(12, 560 - 480 - 10, 480, 480);
        QTest::newRow("full, capped at 520")
            << QSizeF(900, 700) << button({900, 700}) << false << QRectF(12, 660 - 560 - 10, 520, 560);
        // The height is at least 200, and never more than 80 % (90 % compact) of the card.
        QTest::newRow("at least 200")
            << QSizeF(700, 300) << QRectF(12, 150, 90, 22) << false << QRectF(12, 12, 520, 200);
        QTest::newRow("at most 90 % compact")
            << QSizeF(360, 200) << QRectF(12, 190, 90, 22) << true << QRectF(12, 12, 336, 180);
        // Left edge: at the button, but 12 from both sides.
        QTest::newRow("button far right")
            << QSizeF(900, 700) << button({900, 700}, 700) << false << QRectF(900 - 520 - 12, 90, 520, 560);
        QTest::newRow("button at the very left")
            << QSizeF(900, 700) << button({900, 700}, 2) << false << QRectF(12, 90, 520, 560);
        // A card too small for both margins keeps the right one: x goes below 12.
        QTest::newRow("too narrow for both margins")
            << QSizeF(100, 600) << QRectF(50, 560, 40, 22) << false << QRectF(8, 70, 80, 480);
    }
    void frames()
    {
        QFETCH(QSizeF, card);
        QFETCH(QRectF, button);
        QFETCH(bool, compact);
        QFETCH(QRectF, expected);
        QCOMPARE(PopoverGeometry::frame(card, button, compact), expected);
    }

    void thePointerRunsFromThePopoverDownToTheButton()
    {
        const QRectF popover(12, 100, 400, 300);
        const QRectF preferences(40, 450, 100, 22);
        const auto corners = PopoverGeometry::pointer(popover, preferences);
        QCOMPARE(corners[0], QPointF(82, 399));
        QCOMPARE(corners[1], QPointF(90, 448));
        QCOMPARE(corners[2], QPointF(98, 399));
    }
};

VANTOREL_TEST_MAIN(TestPopoverGeometry)

#include "tst_PopoverGeometry.moc"
