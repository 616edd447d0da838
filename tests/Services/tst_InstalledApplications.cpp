// The state store over the machine's own desktop entries, as a user would see it: the catalog
// reads /usr/share/applications (scripts/bootstrap installs xterm, whose entries are there) and
// the search ranks what it found.
#include "Core/SearchEngine.h"
#include "Platform/Linux/DesktopEntryFolders.h"
#include "support/AppStateFixture.h"
#include "support/TestMain.h"

class TestInstalledApplications : public QObject {
    Q_OBJECT
private slots:
    void machinesDesktopEntriesAreSearchable()
    {
        const QString xterm = QStringLiteral("/usr/share/applications/debian-xterm.desktop");
        if (!QFileInfo(xterm).isFile()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("xterm's desktop entry is missing: scripts/bootstrap installs xterm");
            QSKIP("xterm is not installed");
        }
        AppStateFixture fixture;
        QVERIFY(fixture.isValid());
        // The folders a user's session has; the test's own data home is empty.
        AppEnvironment environment = fixture.environment();
        environment.catalog.standardFolders = DesktopEntryFolders::applicationFolders();
        QVERIFY(environment.catalog.standardFolders.contains(QStringLiteral("/usr/share/applications")));
        AppState state(environment);
        QVERIFY(AppStateFixture::settle());

        std::optional<SearchEntry> found;
        for (const SearchEntry& entry : state.searchEntries()) {
            if (entry.url == Location::file(xterm))
                found = entry;
        }
        QVERIFY(found);
        QCOMPARE(found->name, QStringLiteral("XTerm"));
        QCOMPARE(found->detail, QStringLiteral("/usr/share/applications"));
        QCOMPARE(found->aliases, QStringList{QStringLiteral("debian-xterm")});

        // A part of the name finds it, at the top among names that start alike.
        const QList<SearchEntry> results =
            SearchEngine::search(state.searchEntries(), QStringLiteral("xte"), {});
        QVERIFY(!results.isEmpty());
        QCOMPARE(results.first().url, std::optional<Location>(Location::file(xterm)));
        const QList<SearchEntry> inside =
            SearchEngine::search(state.searchEntries(), QStringLiteral("term"), {});
        QVERIFY(std::any_of(inside.cbegin(), inside.cend(),
                            [&](const SearchEntry& entry) { return entry.url == Location::file(xterm); }));
    }
};

VANTOREL_TEST_MAIN(TestInstalledApplications)
#include "tst_InstalledApplications.moc"
