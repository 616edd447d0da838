/*
 * Checks the order and the keys that AppArrangement::arranged() gives a catalog, by letter and by
 * category. Qt Test runs arranged() once per row of arranged_data(). Each row's specs become a
 * catalog, and the two parallel result lists are joined into "key=Name" texts for one comparison.
 */
#include "Core/AppArrangement.h"

#include "Core/CatalogApps.h"
#include "support/TestMain.h"

class TestAppArrangement : public QObject {
    Q_OBJECT
private slots:
    void arranged_data()
    {
        QTest::addColumn<QStringList>("apps");
        QTest::addColumn<bool>("byCategory");
        // "key=Name" per application, in the arranged order.
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("A–Z keeps the catalog order under initials")
            << QStringList{"7-Zip", "Alpha", "alto", "Beta"} << false
            << QStringList{"#=7-Zip", "A=Alpha", "A=alto", "B=Beta"};
        // Grouping equal keys would pull Echo and Edge together; the expected keys E, É, E show
        // that the input order wins.
        QTest::newRow("A–Z never sorts, so keys may come back")
            << QStringList{"Echo", "Éclair", "Edge"} << false << QStringList{"E=Echo", "É=Éclair", "E=Edge"};
        // Beta is the only music application, so it joins Gamma, which has no category. Developer
        // Tools has two and stays.
        QTest::newRow("a category of one merges into Other")
            << QStringList{"Alpha:developer-tools", "Beta:music", "Gamma", "Xcode:developer-tools"} << true
            << QStringList{"Developer Tools=Alpha", "Developer Tools=Xcode", "Other=Beta", "Other=Gamma"};
        QTest::newRow("categories by their shown names, stable within")
            << QStringList{"A:utilities", "B:music",           "C:utilities",
                           "D:music",     "E:developer-tools", "F:developer-tools"}
            << true << QStringList{"Developer Tools=E", "Developer Tools=F", "Music=B",
                                   "Music=D",           "Utilities=A",       "Utilities=C"};
        QTest::newRow("Other goes last even before a later letter")
            << QStringList{"A", "B", "C:weather", "D:weather"} << true
            << QStringList{"Weather=C", "Weather=D", "Other=A", "Other=B"};
        // Counted by suffix, each would be alone and end in Other. Counted by title they are two,
        // so News stays.
        QTest::newRow("two news categories are one title")
            << QStringList{"A:news", "B:magazines-newspapers"} << true << QStringList{"News=A", "News=B"};
        QTest::newRow("nothing") << QStringList{} << true << QStringList{};
    }
    void arranged()
    {
        QFETCH(QStringList, apps);
        QFETCH(bool, byCategory);
        QFETCH(QStringList, expected);
        const AppArrangement::Arranged result = AppArrangement::arranged(CatalogApps::apps(apps), byCategory);
        // A failed QCOMPARE leaves the function, so the loop below can index both lists with one
        // counter.
        QCOMPARE(result.keys.size(), result.apps.size());
        QStringList actual;
        for (qsizetype i = 0; i < result.apps.size(); ++i)
            actual.append(result.keys.at(i) + QLatin1Char('=') + result.apps.at(i).name());
        QCOMPARE(actual, expected);
    }
};

// The moc include stays below the class, since the generated code needs the full definition.
VANTOREL_TEST_MAIN(TestAppArrangement)

#include "tst_AppArrangement.moc"
