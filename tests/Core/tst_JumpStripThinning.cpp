/*
 * Checks how a letter strip drops tokens to fit its height and which of the remaining ones a
 * pointer position picks. The slots step and indexAt read their rows from the _data slot beside
 * them, so column names and QFETCH names have to agree. The expected numbers all rest on 13 points
 * per token.
 */
#include "Core/JumpStripLayout.h"

#include "support/TestMain.h"

class TestJumpStripThinning : public QObject {
    Q_OBJECT
private slots:
    void step_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("visible");
        // The step is the height of all tokens over the height of the strip, rounded up: 13 * 13 =
        // 169 over 100 gives 2, and every second of 13 leaves 7.
        QTest::newRow("13 letters in 100 points: every second") << 13 << 100.0 << 2 << 7;
        QTest::newRow("13 letters in 200 points: all") << 13 << 200.0 << 1 << 13;
        QTest::newRow("exactly fitting") << 10 << 130.0 << 1 << 10;
        QTest::newRow("one more than fits") << 11 << 130.0 << 2 << 6;
        QTest::newRow("one letter never thins") << 1 << 5.0 << 3 << 1;
        QTest::newRow("no height counts as one point") << 3 << 0.0 << 39 << 1;
        QTest::newRow("27 letters in 120 points") << 27 << 120.0 << 3 << 9;
    }
    void step()
    {
        QFETCH(int, letters);
        QFETCH(double, height);
        QFETCH(int, step);
        QFETCH(int, visible);
        QStringList tokens;
        // The number keeps tokens apart once the letters repeat: index 26 is A26 and cannot pass
        // for A0.
        for (int i = 0; i < letters; ++i)
            tokens.append(QString(QChar(u'A' + i % 26)) + QString::number(i));
        QCOMPARE(JumpStripLayout::step(letters, height), step);
        const QStringList shown = JumpStripLayout::visibleTokens(tokens, height);
        QCOMPARE(shown.size(), visible);
        QCOMPARE(shown.first(), tokens.first()); // the first is always shown
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(shown.at(i), tokens.at(i * step));
    }

    void indexAt_data()
    {
        // Five visible tokens in a 105-point strip: the column of 65 starts at 20.
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("index");
        QTest::newRow("above the first row") << 0.0 << 0;
        QTest::newRow("first row") << 20.0 << 0;
        // 32.9 - 20 = 12.9 is still inside the first row of 13 points; 33.0 is exactly on the
        // boundary and belongs to the second.
        QTest::newRow("still first") << 32.9 << 0;
        QTest::newRow("second") << 33.0 << 1;
        QTest::newRow("last row") << 84.0 << 4;
        QTest::newRow("below the last row") << 104.0 << 4;
    }
    void indexAt()
    {
        QFETCH(double, y);
        QFETCH(int, index);
        QCOMPARE(JumpStripLayout::columnTop(5, 105), 20.0);
        QCOMPARE(JumpStripLayout::indexAt(y, 5, 105), index);
    }

    void noTokensNoIndex() { QCOMPARE(JumpStripLayout::indexAt(10, 0, 100), -1); }
};

VANTOREL_TEST_MAIN(TestJumpStripThinning)

#include "tst_JumpStripThinning.moc"
