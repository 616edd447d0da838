// The catalog scan over desktop entries read through GLib: what is listed, under which ID and
// name, and which entries mask or leave out others.
#include "Core/CatalogScanner.h"
#include "Platform/Linux/LinuxBundleInfo.h"
#include "support/CatalogFixture.h"
#include "support/TestMain.h"

#include <sys/stat.h>

using namespace CatalogFixture;

namespace {

// GLib reads the current desktop once per process, on first use: set before any entry is read.
constexpr char currentDesktop[] = "TestDesk";

} // namespace

// Each test builds a small tree of entries below a fresh temporary folder, scans one or more roots
// in it and compares what is listed. Paths are given relative to that folder and path() makes them
// absolute. Tests that expect exactly one application go through only(); the others look at the
// whole list from scan().
class TestDesktopEntryCatalog : public QObject {
    Q_OBJECT

    std::unique_ptr<ResolvedTemporaryDir> m_dir;
    // Built once with "en" and shared by the tests. localizedName still expects "Dateien" when
    // LANGUAGE is de, so the name of an entry follows the environment and not this list.
    LinuxBundleInfo m_reader{{QStringLiteral("en")}};

    QString path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }

    // The roots are passed on in the order given, and that order matters: of two entries with the
    // same ID, the one in the earlier root wins.
    QList<CatalogApp> scan(const QStringList& relativeRoots) const
    {
        QList<Location> roots;
        for (const QString& root : relativeRoots)
            roots.append(Location::file(path(root)));
        return CatalogScanner::scan(roots, m_reader);
    }

    // The one application the roots hold, or a failure naming what was found instead.
    std::optional<CatalogApp> only(const QStringList& relativeRoots) const
    {
        const QList<CatalogApp> apps = scan(relativeRoots);
        // An empty optional alone would not tell "none" from "several", so the names found are
        // logged before it is returned.
        if (apps.size() != 1) {
            QStringList names;
            for (const CatalogApp& app : apps)
                names.append(app.name());
            qWarning("expected one application, found: %s", qPrintable(names.join(QStringLiteral(", "))));
            return std::nullopt;
        }
        return apps.first();
    }

private slots:
    // The OnlyShowIn and NotShowIn rows of leftOut are judged against this value.
    void initTestCase() { qputenv("XDG_CURRENT_DESKTOP", currentDesktop); }

    // Qt Test runs this before each data row as well, so no row sees the files of the one before.
    // LANGUAGE is cleared for the same reason: localizedName sets it for a row, and a value left
    // behind would change the names that later rows and tests expect.
    void init()
    {
        m_dir = std::make_unique<ResolvedTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qunsetenv("LANGUAGE");
    }

    // The ID is the file name without ".desktop", while the URL keeps the full path. The category
    // has to be found although the list starts with GTK, which names a toolkit and not a kind of
    // application.
    void entryFacts()
    {
        QVERIFY(makeDesktopEntry(path(QStringLiteral("apps/org.example.Editor.desktop")),
                                 QStringLiteral("Editor"),
                                 "Categories=GTK;Development;IDE;\nIcon=accessories-text-editor\n"));
        const std::optional<CatalogApp> app = only({QStringLiteral("apps")});
        QVERIFY(app);
        QCOMPARE(app->name(), QStringLiteral("Editor"));
        QCOMPARE(app->bundleID(), std::optional<QString>(QStringLiteral("org.example.Editor")));
        QCOMPARE(app->url(), Location::file(path(QStringLiteral("apps/org.example.Editor.desktop"))));
        QCOMPARE(app->categoryType(),
                 std::optional<QString>(QStringLiteral("public.app-category.developer-tools")));
        QCOMPARE(app->category(), QStringLiteral("Developer Tools"));
    }

    void localizedName_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("no language") << QByteArray() << QStringLiteral("Files");
        QTest::newRow("language with a translation") << QByteArray("de") << QStringLiteral("Dateien");
        // The entry has no Name[de_AT], so the lookup drops the country and takes Name[de].
        QTest::newRow("country falls back to its language")
            << QByteArray("de_AT") << QStringLiteral("Dateien");
        // Name[pt] is there too; the closer match Name[pt_BR] has to win over it.
        QTest::newRow("country of its own") << QByteArray("pt_BR") << QStringLiteral("Arquivos");
        // LANGUAGE is a colon-separated list in order of preference. There is no Dutch name, so
        // pt_BR is next, and de is not reached although it has a translation.
        QTest::newRow("first language with a translation wins")
            << QByteArray("nl:pt_BR:de") << QStringLiteral("Arquivos");
        QTest::newRow("language without a translation") << QByteArray("fr") << QStringLiteral("Files");
    }
    void localizedName()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, name);
        QVERIFY(makeDesktopEntry(
            path(QStringLiteral("apps/files.desktop")), QStringLiteral("Files"),
            QStringLiteral("Name[de]=Dateien\nName[pt_BR]=Arquivos\nName[pt]=Ficheiros\n").toUtf8()));
        // The row without a language leaves the variable unset, as init() left it, instead of
        // setting it to an empty value.
        if (!language.isEmpty())
            qputenv("LANGUAGE", language);
        const std::optional<CatalogApp> app = only({QStringLiteral("apps")});
        QVERIFY(app);
        QCOMPARE(app->name(), name);
    }

    // Each row is the full text of one entry and whether the scan lists it. Rows come in pairs
    // where they can, so that a key is seen both leaving an entry out and letting it through.
    void leftOut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("listed");
        auto row = [](const char* name, const QByteArray& text, bool listed) {
            QTest::newRow(name) << text << listed;
        };
        // Adds lines to an otherwise listed entry, so the added key alone decides the row. Rows
        // about a missing or different basic key write the whole text themselves.
        const auto entry = [](const QByteArray& extra) {
            return desktopEntryText(QStringLiteral("App"), extra);
        };
        row("plain application", entry(""), true);
        row("NoDisplay", entry("NoDisplay=true\n"), false);
        row("NoDisplay false", entry("NoDisplay=false\n"), true);
        row("Hidden", entry("Hidden=true\n"), false);
        row("link, not an application", "[Desktop Entry]\nType=Link\nName=App\nURL=https://example.com\n",
            false);
        row("no Type", "[Desktop Entry]\nName=App\nExec=true\n", false);
        row("TryExec not installed", entry("TryExec=vantorel-no-such-program\n"), false);
        row("TryExec installed", entry("TryExec=true\n"), true);
        // There is no TryExec here: the program named in Exec is itself looked up, and its field
        // code %U plays no part in that.
        row("Exec program not installed",
            "[Desktop Entry]\nType=Application\nName=App\nExec=vantorel-no-such-program %U\n", false);
        row("only in another desktop", entry("OnlyShowIn=OtherDesk;\n"), false);
        // The list reads "OtherDesk;TestDesk;", and one matching name is enough.
        row("only in this desktop", entry(QByteArray("OnlyShowIn=OtherDesk;") + currentDesktop + ";\n"),
            true);
        row("not in this desktop", entry(QByteArray("NotShowIn=") + currentDesktop + ";\n"), false);
        row("not in another desktop", entry("NotShowIn=OtherDesk;\n"), true);
        row("no Exec", "[Desktop Entry]\nType=Application\nName=App\n", false);
        // An entry that is started over D-Bus needs no command line, so the missing Exec that
        // leaves out the row above does not count here.
        row("no Exec but started over D-Bus",
            "[Desktop Entry]\nType=Application\nName=App\nDBusActivatable=true\n", true);
        row("broken", "this is not a desktop entry\n\x01\x02", false);
        row("empty", "", false);
    }
    void leftOut()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, listed);
        QVERIFY(writeFile(path(QStringLiteral("apps/app.desktop")), text));
        QCOMPARE(scan({QStringLiteral("apps")}).size(), listed ? 1 : 0);
    }

    // The user's file claims its ID before anything is known about its content. Whether it is
    // hidden, not for display or unreadable, the system's entry of the same ID must not come back
    // in its place; only a missing file lets "System" through.
    void userEntryMasksTheSystemsOfTheSameID_data()
    {
        QTest::addColumn<QByteArray>("userEntry");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no user entry")
            << QByteArray() << QStringList{QStringLiteral("System"), QStringLiteral("Zeta")};
        QTest::newRow("user's own version") << desktopEntryText(QStringLiteral("Mine"))
                                            << QStringList{QStringLiteral("Mine"), QStringLiteral("Zeta")};
        QTest::newRow("user hid it") << desktopEntryText(QStringLiteral("Mine"), "Hidden=true\n")
                                     << QStringList{QStringLiteral("Zeta")};
        QTest::newRow("user's entry left out for another reason")
            << desktopEntryText(QStringLiteral("Mine"), "NoDisplay=true\n")
            << QStringList{QStringLiteral("Zeta")};
        QTest::newRow("user's entry broken") << QByteArray("garbage") << QStringList{QStringLiteral("Zeta")};
    }
    void userEntryMasksTheSystemsOfTheSameID()
    {
        QFETCH(QByteArray, userEntry);
        QFETCH(QStringList, names);
        QVERIFY(makeFolder(path(QStringLiteral("home/applications"))));
        // An empty value means that no file is written, which is different from an empty file:
        // that one would still claim the ID.
        if (!userEntry.isEmpty())
            QVERIFY(writeFile(path(QStringLiteral("home/applications/org.example.App.desktop")), userEntry));
        // The same file name as the user's entry and so the same ID. Zeta has no counterpart and
        // is expected in each row, which shows that only the one entry is masked and not its whole
        // root.
        QVERIFY(makeDesktopEntry(path(QStringLiteral("system/applications/org.example.App.desktop")),
                                 QStringLiteral("System")));
        QVERIFY(makeDesktopEntry(path(QStringLiteral("system/applications/zeta.desktop")),
                                 QStringLiteral("Zeta")));

        QStringList found;
        for (const CatalogApp& app :
             scan({QStringLiteral("home/applications"), QStringLiteral("system/applications")}))
            found.append(app.name());
        QCOMPARE(found, names);
    }

    // Folders below a root become part of the ID, joined with hyphens: kde/konsole.desktop is
    // "kde-konsole" and a/b/c.desktop is "a-b-c". A file plainly named kde-konsole.desktop
    // therefore collides with the first.
    void idsFromSubfoldersAndAcrossRoots()
    {
        QVERIFY(
            makeDesktopEntry(path(QStringLiteral("first/kde/konsole.desktop")), QStringLiteral("Konsole")));
        QVERIFY(makeDesktopEntry(path(QStringLiteral("first/a/b/c.desktop")), QStringLiteral("Deep")));
        // The same IDs again: as a plain name in the same root, and in a later root.
        QVERIFY(makeDesktopEntry(path(QStringLiteral("first/kde-konsole.desktop")),
                                 QStringLiteral("Konsole again")));
        QVERIFY(makeDesktopEntry(path(QStringLiteral("second/a-b-c.desktop")), QStringLiteral("Deep again")));
        QVERIFY(makeDesktopEntry(path(QStringLiteral("second/kde/konsole.desktop")),
                                 QStringLiteral("Konsole later")));

        QHash<QString, QString> byID;
        for (const CatalogApp& app : scan({QStringLiteral("first"), QStringLiteral("second")}))
            byID.insert(app.bundleID().value_or(QString()), app.name());
        // Five files share two IDs.
        QCOMPARE(byID.size(), 2);
        QCOMPARE(byID.value(QStringLiteral("a-b-c")), QStringLiteral("Deep"));
        // Within one root the listing order decides; either way only one Konsole is listed.
        QVERIFY(byID.value(QStringLiteral("kde-konsole")).startsWith(QStringLiteral("Konsole")));
        // Both files in the first root come before the second root, whichever of the two was met
        // first.
        QVERIFY(byID.value(QStringLiteral("kde-konsole")) != QStringLiteral("Konsole later"));
    }

    void sameIDInTwoRootsTheFirstWins()
    {
        QVERIFY(makeDesktopEntry(path(QStringLiteral("one/app.desktop")), QStringLiteral("First")));
        QVERIFY(makeDesktopEntry(path(QStringLiteral("two/app.desktop")), QStringLiteral("Second")));
        const std::optional<CatalogApp> app = only({QStringLiteral("one"), QStringLiteral("two")});
        QVERIFY(app);
        QCOMPARE(app->name(), QStringLiteral("First"));
        // id() is the path of the file and tells the two entries apart, although both have the
        // bundle ID "app".
        QCOMPARE(app->id(), path(QStringLiteral("one/app.desktop")));
        // The order of the roots is the order of priority.
        QCOMPARE(only({QStringLiteral("two"), QStringLiteral("one")})->name(), QStringLiteral("Second"));
    }

    void nonUtf8Entry()
    {
        // A Latin-1 file: the name cannot be read, so the file's own name stands in; the rest of
        // the entry still counts.
        QVERIFY(
            writeFile(path(QStringLiteral("apps/cafe.desktop")),
                      "[Desktop Entry]\nType=Application\nName=Caf\xe9\nExec=true\nCategories=Office;\n"));
        // Byte E9 is "é" in Latin-1 but no valid UTF-8 before a line break. The name becomes
        // "cafe" from cafe.desktop, and Categories=Office still gives Productivity.
        const std::optional<CatalogApp> app = only({QStringLiteral("apps")});
        QVERIFY(app);
        QCOMPARE(app->name(), QStringLiteral("cafe"));
        QCOMPARE(app->category(), QStringLiteral("Productivity"));
    }

    void desktopNamedFolderIsNeitherListedNorEntered()
    {
        // The folder carries the suffix of an entry but is none, and what lies in it stays out
        // too, unlike entries in ordinary subfolders.
        QVERIFY(makeDesktopEntry(path(QStringLiteral("apps/folder.desktop/inner.desktop")),
                                 QStringLiteral("Inner")));
        QVERIFY(makeDesktopEntry(path(QStringLiteral("apps/real.desktop")), QStringLiteral("Real")));
        const std::optional<CatalogApp> app = only({QStringLiteral("apps")});
        QVERIFY(app);
        QCOMPARE(app->name(), QStringLiteral("Real"));
    }

    void pipeNamedLikeAnEntryIsNotRead()
    {
        QVERIFY(makeFolder(path(QStringLiteral("apps"))));
        // A FIFO has a directory entry like a file, so only a look at its type before opening
        // tells the scan to pass it by.
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("apps/pipe.desktop"))).constData(), 0600), 0);
        QVERIFY(makeDesktopEntry(path(QStringLiteral("apps/real.desktop")), QStringLiteral("Real")));
        // Reading the pipe would wait for a writer that never comes.
        const std::optional<CatalogApp> app = only({QStringLiteral("apps")});
        QVERIFY(app);
        QCOMPARE(app->name(), QStringLiteral("Real"));
    }

    // The two identities part here: the bundle ID comes from the name of the link ("alias"), the
    // id from the resolved path of its target. The dangling link resolves to nothing and must not
    // appear, or only() would report two applications.
    void linkedEntryKeepsTheIDOfItsName()
    {
        QVERIFY(makeDesktopEntry(path(QStringLiteral("elsewhere/target.desktop")), QStringLiteral("Target")));
        QVERIFY(makeLink(path(QStringLiteral("elsewhere/target.desktop")),
                         path(QStringLiteral("apps/alias.desktop"))));
        QVERIFY(makeLink(path(QStringLiteral("elsewhere/none.desktop")),
                         path(QStringLiteral("apps/dangling.desktop"))));
        const std::optional<CatalogApp> app = only({QStringLiteral("apps")});
        QVERIFY(app);
        QCOMPARE(app->bundleID(), std::optional<QString>(QStringLiteral("alias")));
        QCOMPARE(app->id(), path(QStringLiteral("elsewhere/target.desktop")));
    }

    // Bundles and entries share one list, with Alpha before Beta although Beta was created first.
    // The cache file is neither kind, and the folder whose name starts with a dot is not entered.
    void entriesAndBundlesTogether()
    {
        QVERIFY(makeDesktopEntry(path(QStringLiteral("apps/beta.desktop")), QStringLiteral("Beta")));
        QVERIFY(makeApp(path(QStringLiteral("apps/Alpha.app")), appInfo(QStringLiteral("Alpha"))));
        QVERIFY(writeFile(path(QStringLiteral("apps/mimeinfo.cache")), "[MIME Cache]\n"));
        QVERIFY(
            makeDesktopEntry(path(QStringLiteral("apps/.hidden/gamma.desktop")), QStringLiteral("Gamma")));
        QStringList names;
        for (const CatalogApp& app : scan({QStringLiteral("apps")}))
            names.append(app.name());
        QCOMPARE(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here as well for its
// slots to be linked in.
VANTOREL_TEST_MAIN(TestDesktopEntryCatalog)
#include "tst_DesktopEntryCatalog.moc"
