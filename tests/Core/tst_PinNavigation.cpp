/*
 * Checks how an arrow key picks the next tile from a set of frames. Each test gives
 * PinNavigation::next a starting identifier, a list of identifiers with rectangles and a key code,
 * then compares the optional identifier it returns. Tiles outside the key's direction drop out
 * first; among the rest the smallest weighted distance wins, and a tie goes to the identifier that
 * sorts first. Nothing is shared between tests but constants.
 */
#include "Core/KeyCodes.h"
#include "Core/PinNavigation.h"

#include "support/TestMain.h"

using PinNavigation::Frames;
using Target = std::optional<QString>;
// Lets the test table store optional texts. The macro specialises a Qt template, so it has to
// stand at global scope, ahead of the first addColumn<Target>.
Q_DECLARE_METATYPE(Target)

namespace {

constexpr quint16 up = KeyCodes::upArrowKey;
constexpr quint16 down = KeyCodes::downArrowKey;
constexpr quint16 left = KeyCodes::leftArrowKey;
constexpr quint16 right = KeyCodes::rightArrowKey;

// A tile centred at the point; the size plays no part.
QRectF tile(double x, double y)
{
    return {x - 20, y - 20, 40, 40};
}

// "from" at (100, 50) and one further tile "to" where the row says.
Frames pair(double x, double y)
{
    return {{QStringLiteral("from"), tile(100, 50)}, {QStringLiteral("to"), tile(x, y)}};
}

// Typed as Target because a table cell must have exactly the type of its column.
const Target none = std::nullopt;
const Target to = QStringLiteral("to");

} // namespace

class TestPinNavigation : public QObject {
    Q_OBJECT
private slots:
    // Which tile counts as lying in the key's direction.
    void directions_data()
    {
        // Distances are measured between centres, with y growing downwards. Left and right need
        // rows less than 2 apart and more than 1 point across; up and down need more than 1 point
        // of height and ignore the width.
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<quint16>("key");
        QTest::addColumn<Target>("expected");
        QTest::newRow("right along the row") << 150.0 << 50.0 << right << to;
        QTest::newRow("right: 1.9 points lower is the same row") << 150.0 << 51.9 << right << to;
        QTest::newRow("right: 2 points lower is another row") << 150.0 << 52.0 << right << none;
        QTest::newRow("right: 1 point across is the same column") << 101.0 << 50.0 << right << none;
        QTest::newRow("right: 1.5 points across is further right") << 101.5 << 50.0 << right << to;
        QTest::newRow("right never goes left") << 50.0 << 50.0 << right << none;
        QTest::newRow("left along the row") << 50.0 << 50.0 << left << to;
        QTest::newRow("left: 2 points higher is another row") << 50.0 << 48.0 << left << none;
        QTest::newRow("down to a lower row") << 100.0 << 120.0 << down << to;
        QTest::newRow("down: 1 point lower is not below") << 300.0 << 51.0 << down << none;
        QTest::newRow("down: 1.5 points lower, any column") << 3000.0 << 51.5 << down << to;
        QTest::newRow("down never goes up") << 100.0 << 10.0 << down << none;
        QTest::newRow("up to a higher row") << 180.0 << 10.0 << up << to;
        QTest::newRow("up never goes down") << 100.0 << 90.0 << up << none;
        QTest::newRow("return is no arrow") << 150.0 << 50.0 << KeyCodes::returnKey << none;
    }
    void directions()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(quint16, key);
        QFETCH(Target, expected);
        QCOMPARE(PinNavigation::next(QStringLiteral("from"), pair(x, y), key), expected);
    }

    void theNearestRowWinsThenTheNearestColumn()
    {
        // The example of the rule: 70 × 10000 + 0 against 71 × 10000 + 50.
        Frames frames{{QStringLiteral("from"), tile(100, 50)},
                      {QStringLiteral("below"), tile(100, 120)},
                      {QStringLiteral("lower"), tile(150, 121)}};
        QCOMPARE(PinNavigation::next(QStringLiteral("from"), frames, down), Target(QStringLiteral("below")));
        // One point of height outweighs 9999 points of width.
        frames = {{QStringLiteral("from"), tile(0, 0)},
                  {QStringLiteral("far"), tile(9999, 100)},
                  {QStringLiteral("straight"), tile(0, 101)}};
        // "far" scores 100 × 10000 + 9999 = 1009999 and "straight" 101 × 10000 + 0 = 1010000, so
        // the higher row wins by one.
        QCOMPARE(PinNavigation::next(QStringLiteral("from"), frames, down), Target(QStringLiteral("far")));
        // Along a row the nearest one, not the first one found.
        frames = {{QStringLiteral("from"), tile(300, 50)},
                  {QStringLiteral("a"), tile(100, 50)},
                  {QStringLiteral("b"), tile(200, 50)}};
        QCOMPARE(PinNavigation::next(QStringLiteral("from"), frames, left), Target(QStringLiteral("b")));
    }

    void equalDistancesGoToTheIdentifierThatSortsFirst()
    {
        // Two tiles below, 10 points left and right: equal. Whatever order the map was filled
        // in, the identifier that sorts first as plain text wins.
        const QList<QString> ids{QStringLiteral("B7"), QStringLiteral("A9"), QStringLiteral("a1")};
        // Each rotation fills the list in another order. Plain text order is A9, B7, a1; an order
        // that ignores case would put a1 first, so that identifier tells the two apart.
        for (int rotation = 0; rotation < ids.size(); ++rotation) {
            Frames frames{{QStringLiteral("from"), tile(100, 50)}};
            for (int i = 0; i < 10; ++i)
                frames.append({QStringLiteral("z%1").arg(i), tile(100 + 20 * (i + 1), 500)}); // farther
            for (int i = 0; i < ids.size(); ++i) {
                const QString& id = ids.at((i + rotation) % ids.size());
                // In rotation 0, B7 and a1 stand at x = 90 and A9 at 110. Each scores 70 × 10000 +
                // 10 = 700010, which leaves only the identifier to decide.
                frames.append({id, tile(i % 2 == 0 ? 90 : 110, 120)});
            }
            QCOMPARE(PinNavigation::next(QStringLiteral("from"), frames, down), Target(QStringLiteral("A9")));
            std::reverse(frames.begin(), frames.end());
            QCOMPARE(PinNavigation::next(QStringLiteral("from"), frames, down), Target(QStringLiteral("A9")));
        }
    }

    void withoutItsOwnFrameNothingIsReached()
    {
        // No frames at all, a start that is not in the list, and a start that is the only tile:
        // none of them may give a target, not even the start itself.
        QCOMPARE(PinNavigation::next(QStringLiteral("from"), {}, down), none);
        QCOMPARE(PinNavigation::next(QStringLiteral("gone"), pair(100, 120), down), none);
        QCOMPARE(PinNavigation::next(QStringLiteral("from"), {{QStringLiteral("from"), tile(0, 0)}}, right),
                 none);
    }
};

VANTOREL_TEST_MAIN(TestPinNavigation)

#include "tst_PinNavigation.moc"
