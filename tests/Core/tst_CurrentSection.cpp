/*
 * Checks how CurrentSection::from picks a section index from header positions and a section count.
 * A header has reached the band when its top is at most 14, and the one furthest down among those
 * wins.
 */
#include "Core/CurrentSection.h"

#include "support/TestMain.h"

using Tops = QHash<qsizetype, double>;
// The alias also hides the comma in the template arguments, which would split this macro's
// argument.
Q_DECLARE_METATYPE(Tops)

class TestCurrentSection : public QObject {
    Q_OBJECT
private slots:
    void from_data()
    {
        QTest::addColumn<Tops>("tops");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected"); // -1: stays as it is

        QTest::newRow("nothing reported") << Tops{} << 3 << -1;
        QTest::newRow("the first at the top") << Tops{{0, 2}, {1, 120}, {2, 300}} << 3 << 0;
        QTest::newRow("the lowest of those that reached the band")
            << Tops{{0, -300}, {1, -20}, {2, 10}, {3, 80}} << 4 << 2;
        QTest::newRow("14 is still in the band") << Tops{{0, -50}, {1, 14}} << 2 << 1;
        QTest::newRow("just below the band") << Tops{{0, -50}, {1, 14.5}} << 2 << 0;
        // Header 2 is the highest known, so section 1 above it is current.
        QTest::newRow("none reached: the section above the highest") << Tops{{2, 40}, {3, 200}} << 4 << 1;
        QTest::newRow("none reached, the highest is the first") << Tops{{0, 30}, {1, 200}} << 2 << 0;
        // Index 7 lies outside a count of 3, so there is no result.
        QTest::newRow("none reached, the highest is no section") << Tops{{7, 30}} << 3 << -1;
        QTest::newRow("only the headers built so far") << Tops{{5, -10}, {6, 60}} << 9 << 5;
    }
    void from()
    {
        QFETCH(Tops, tops);
        QFETCH(int, count);
        QFETCH(int, expected);
        const std::optional<qsizetype> section = CurrentSection::from(tops, count);
        QCOMPARE(section, expected < 0 ? std::nullopt : std::optional<qsizetype>(expected));
    }
};

VANTOREL_TEST_MAIN(TestCurrentSection)

#include "tst_CurrentSection.moc"
