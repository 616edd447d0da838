/*
 * Checks how AppListContent::build() turns a catalog, a set of running ids, a grouping mode and a
 * set of favorites into rows, sections and letters. Sections are ranges over one flat list of
 * rows, so described() walks them back into text that a table can hold. The running ids are taken
 * from the same catalog that is passed to build(). The other tests look at the marks on single
 * rows, at the lookups between ids, rows and sections, and at how running ids are collected.
 */
#include "Core/AppListContent.h"

#include "Core/CatalogApps.h"
#include "support/TestMain.h"

namespace {

// Lets tables name running applications instead of spelling out ids. A name that occurs twice in
// the catalog yields both ids, and a name that is not in it adds nothing.
QSet<QString> idsOf(const QStringList& names, const QList<CatalogApp>& apps)
{
    QSet<QString> ids;
    for (const CatalogApp& app : apps) {
        if (names.contains(app.name()))
            ids.insert(app.id());
    }
    return ids;
}

// "title: Name, Name" per section.
QStringList described(const AppListContent::Content& content)
{
    QStringList sections;
    for (const AppListContent::Section& section : content.sections) {
        QStringList names;
        // firstRow + rowCount is one past the section's last row: a section with firstRow 1 and
        // rowCount 2 covers rows 1 and 2.
        for (qsizetype row = section.firstRow; row < section.firstRow + section.rowCount; ++row)
            names.append(content.rows.at(row).app.name());
        sections.append(section.title + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
    }
    return sections;
}

} // namespace

class TestAppListContent : public QObject {
    Q_OBJECT
private slots:
    void sections_data()
    {
        QTest::addColumn<QStringList>("apps");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<bool>("byCategory");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("letters");

        QTest::newRow("A–Z with nothing running")
            << QStringList{"7-Zip", "Alpha", "alto", "Beta"} << QStringList{} << false
            << QStringList{"#: 7-Zip", "A: Alpha, alto", "B: Beta"} << QStringList{"#", "A", "B"};
        // Beta is the only application under B, so moving it to Running removes both that section
        // and its letter. The Running section puts "•" at the head of the strip.
        QTest::newRow("running first, gone from its letter, whose section goes with it")
            << QStringList{"7-Zip", "Alpha", "alto", "Beta"} << QStringList{"Beta"} << false
            << QStringList{"Running: Beta", "#: 7-Zip", "A: Alpha, alto"} << QStringList{"•", "#", "A"};
        // The names are given as Gamma, Alpha, but they reach build() as a set without order, so
        // the catalog has to supply the order.
        QTest::newRow("running applications in catalog order")
            << QStringList{"Alpha", "Beta", "Gamma"} << QStringList{"Gamma", "Alpha"} << false
            << QStringList{"Running: Alpha, Gamma", "B: Beta"} << QStringList{"•", "B"};
        QTest::newRow("one key heads two runs")
            << QStringList{"Echo", "Éclair", "Edge"} << QStringList{} << false
            << QStringList{"E: Echo", "É: Éclair", "E: Edge"} << QStringList{"E", "É", "E"};
        // B is alone in Music and joins C under Other. The letters stay empty when grouping by
        // category.
        QTest::newRow("by category: no strip")
            << QStringList{"A:developer-tools", "B:music", "C", "D:developer-tools"} << QStringList{} << true
            << QStringList{"Developer Tools: A, D", "Other: B, C"} << QStringList{};
        // Music has two applications, but A is shown under Running. That leaves B alone, so it
        // falls into Other as any category of one does.
        QTest::newRow("a running application does not count towards its category")
            << QStringList{"A:music", "B:music", "C:video", "D:video"} << QStringList{"A"} << true
            << QStringList{"Running: A", "Video: C, D", "Other: B"} << QStringList{};
        QTest::newRow("nothing at all")
            << QStringList{} << QStringList{} << false << QStringList{} << QStringList{};
    }
    void sections()
    {
        QFETCH(QStringList, apps);
        QFETCH(QStringList, running);
        QFETCH(bool, byCategory);
        QFETCH(QStringList, sections);
        QFETCH(QStringList, letters);
        const QList<CatalogApp> catalog = CatalogApps::apps(apps);
        const AppListContent::Content content =
            AppListContent::build(catalog, idsOf(running, catalog), byCategory, {});
        QCOMPARE(described(content), sections);
        QCOMPARE(content.letters, letters);
        QCOMPARE(content.appCount, apps.size());
        // Tokens run parallel to sections, one for each.
        QCOMPARE(content.tokens.size(), content.sections.size());
        QCOMPARE(content.rows.size(), apps.size()); // every application once
    }

    void rowsCarryTheirMarks()
    {
        // The two Notes share a name but lie in different folders, so their ids differ and each
        // can be looked up on its own.
        const QList<CatalogApp> catalog =
            CatalogApps::apps({"/Applications/Notes", "/Users/ada/Applications/Notes", "Beta", "Gamma"});
        const QSet<QString> favorites{QStringLiteral("/Applications/Beta.app")};
        const AppListContent::Content content =
            AppListContent::build(catalog, idsOf({"Gamma"}, catalog), false, favorites);

        // Gamma is last in the catalog; it is at row 0 because running applications come first.
        const AppListContent::Row& gamma = content.rows.at(0);
        QCOMPARE(gamma.app.name(), QStringLiteral("Gamma"));
        QVERIFY(gamma.running);
        // A running row has a prefix before the application's id, while Beta's row below uses the
        // plain id. Code that compares row ids with application ids has to allow for this.
        QCOMPARE(AppListContent::rowID(gamma), QStringLiteral("running-/Applications/Gamma.app"));

        const AppListContent::Row& beta =
            content.rows.at(content.rowOf(QStringLiteral("/Applications/Beta.app")));
        QVERIFY(beta.favorite);
        QVERIFY(!beta.running);
        // The folder is filled in only to tell equal names apart, and Beta occurs once.
        QVERIFY(beta.folder.isEmpty());
        QCOMPARE(AppListContent::rowID(beta), QStringLiteral("/Applications/Beta.app"));

        // The same name twice: each shows the folder it is in.
        const AppListContent::Row& first =
            content.rows.at(content.rowOf(QStringLiteral("/Applications/Notes.app")));
        const AppListContent::Row& second =
            content.rows.at(content.rowOf(QStringLiteral("/Users/ada/Applications/Notes.app")));
        QCOMPARE(first.folder, QStringLiteral("/Applications"));
        QCOMPARE(second.folder, QStringLiteral("/Users/ada/Applications"));
        QVERIFY(!first.favorite);

        // An id that is not in the list gives -1, so a caller has to test the result before using
        // it as an index.
        QCOMPARE(content.rowOf(QStringLiteral("/Applications/Nothing.app")), qsizetype(-1));
        QCOMPARE(content.sectionOf(0), qsizetype(0)); // Gamma, running
        // The last row must belong to the last section, which checks the far end of the ranges as
        // the line above checks the start.
        QCOMPARE(content.sectionOf(content.rows.size() - 1), content.sections.size() - 1);
    }

    void runningIDsAskEachApplication()
    {
        const QList<CatalogApp> catalog = CatalogApps::apps({"A", "B", "C"});
        // The predicate is false for B alone, so the result must hold the ids, not the names, of
        // the other two.
        const QSet<QString> ids = AppListContent::runningIDs(
            catalog, [](const CatalogApp& app) { return app.name() != QLatin1String("B"); });
        // The parentheses around the set are needed: the preprocessor would otherwise take the
        // comma between the braces as the start of another macro argument.
        QCOMPARE(ids, (QSet<QString>{QStringLiteral("/Applications/A.app"),
                                     QStringLiteral("/Applications/C.app")}));
    }
};

VANTOREL_TEST_MAIN(TestAppListContent)

#include "tst_AppListContent.moc"
