/*
 * Builds application bundles, links and odd files in a temporary folder and checks the list that
 * CatalogScanner::scan returns for given roots. init() gives a test its own folder, app() and the
 * fixture helpers fill it, and the scan() overloads turn relative roots into locations and pass
 * them on with a bundle reader. namesOf() and idsOf() reduce the result to lists in scan order, so
 * a comparison checks the sorting too. Two tests call the scanner directly to hand it a stop
 * token, and one of them watches the walk through a reader that counts folder listings.
 */
#include "Core/CatalogScanner.h"

#include "Platform/Linux/LinuxBundleInfo.h"
#include "support/CatalogFixture.h"
#include "support/TestMain.h"
#include "support/Unprivileged.h"

#include <unistd.h>

using namespace CatalogFixture;

namespace {

QStringList namesOf(const QList<CatalogApp>& apps)
{
    QStringList names;
    for (const CatalogApp& app : apps)
        names.append(app.name());
    return names;
}

// Ids are compared with full paths: the tests expect the bundle's real path here, even when it was
// reached through a link.
QStringList idsOf(const QList<CatalogApp>& apps)
{
    QStringList ids;
    for (const CatalogApp& app : apps)
        ids.append(app.id());
    return ids;
}

QList<Location> locations(const QStringList& paths)
{
    QList<Location> roots;
    for (const QString& path : paths)
        roots.append(Location::file(path));
    return roots;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a slot from the one with the same
// name plus "_data". The functions before the slots are helpers and are not run by themselves.
class TestCatalogScanner : public QObject {
    Q_OBJECT

    QString path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
    // Roots are given relative to the temporary folder and may name something that does not exist;
    // nothing is checked here, so a test can pass a missing root on purpose.
    QList<CatalogApp> scan(const QStringList& relativeRoots, const BundleInfo& reader) const
    {
        QStringList roots;
        for (const QString& root : relativeRoots)
            roots.append(path(root));
        return CatalogScanner::scan(locations(roots), reader);
    }
    QList<CatalogApp> scan(const QStringList& relativeRoots) const { return scan(relativeRoots, m_reader); }
    // A failed QVERIFY returns from this helper alone; the calling test is marked as failed but
    // runs on.
    void app(const QString& relative, const QString& name)
    {
        QVERIFY(makeApp(path(relative), appInfo(name)));
    }

    // Set by init(), so path() must not be called before it. Expected ids are built from path()
    // and compared with resolved paths, which match only while the temporary folder's own path
    // contains no link.
    std::unique_ptr<ResolvedTemporaryDir> m_dir;
    // The default reader prefers English; a test that needs another language passes its own reader
    // to scan().
    LinuxBundleInfo m_reader{{QStringLiteral("en")}};

private slots:
    // Qt Test calls init() before each test function and each data row, so no bundle left by one
    // row can show up in the next.
    void init()
    {
        m_dir = std::make_unique<ResolvedTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Missing roots stand before and after the good one, so a scan that gave up at the first
    // failure would lose One.
    void missingRootAddsNothing()
    {
        app(QStringLiteral("A/One.app"), QStringLiteral("One"));
        const QList<CatalogApp> apps =
            scan({QStringLiteral("missing"), QStringLiteral("A"), QStringLiteral("gone/B")});
        QCOMPARE(namesOf(apps), QStringList{QStringLiteral("One")});
    }

    void unreadableRootAddsNothing()
    {
        VANTOREL_RUN_UNPRIVILEGED(); // root lists any folder
        app(QStringLiteral("Locked/Hidden.app"), QStringLiteral("Hidden"));
        app(QStringLiteral("A/One.app"), QStringLiteral("One"));
        // An empty permission set takes away the owner's read and search rights too, so the folder
        // exists but can't be listed.
        QVERIFY(QFile::setPermissions(path(QStringLiteral("Locked")), QFileDevice::Permissions()));
        const QList<CatalogApp> apps = scan({QStringLiteral("Locked"), QStringLiteral("A")});
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave a locked folder that can't be emptied at cleanup.
        QFile::setPermissions(path(QStringLiteral("Locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(namesOf(apps), QStringList{QStringLiteral("One")});
    }

    // Four roots lead to the same two bundles: through a link, directly, with a trailing slash,
    // and by a nested folder that the walk of A already covers. Each bundle must come out once.
    void sameFolderTwiceAndThroughLink()
    {
        app(QStringLiteral("A/One.app"), QStringLiteral("One"));
        app(QStringLiteral("A/Sub/Two.app"), QStringLiteral("Two"));
        QVERIFY(makeLink(path(QStringLiteral("A")), path(QStringLiteral("LinkToA"))));
        // The link comes first, so a scanner that kept the path it walked would report
        // LinkToA/One.app instead of A/One.app.
        const QList<CatalogApp> apps = scan(
            {QStringLiteral("LinkToA"), QStringLiteral("A"), QStringLiteral("A/"), QStringLiteral("A/Sub")});
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments; lists with one element do without them.
        QCOMPARE(idsOf(apps),
                 (QStringList{path(QStringLiteral("A/One.app")), path(QStringLiteral("A/Sub/Two.app"))}));
    }

    // Puts four links into one root: to a bundle, to a folder, to nothing and to a plain file. The
    // bundle link alone yields an entry.
    void linksToApplicationsAndFolders()
    {
        app(QStringLiteral("Elsewhere/Real.app"), QStringLiteral("Real"));
        app(QStringLiteral("Elsewhere/Folder/Inside.app"), QStringLiteral("Inside"));
        QVERIFY(writeFile(path(QStringLiteral("Elsewhere/plain")), "x"));
        QVERIFY(
            makeLink(path(QStringLiteral("Elsewhere/Real.app")), path(QStringLiteral("Root/Linked.app"))));
        // A folder link met during the walk is not followed, so Inside is missing from the scan of
        // Root. The same link given as a root does list it further down.
        QVERIFY(makeLink(path(QStringLiteral("Elsewhere/Folder")), path(QStringLiteral("Root/Folder"))));
        QVERIFY(
            makeLink(path(QStringLiteral("Elsewhere/none.app")), path(QStringLiteral("Root/Dangling.app"))));
        QVERIFY(makeLink(path(QStringLiteral("Elsewhere/plain")), path(QStringLiteral("Root/File.app"))));

        const QList<CatalogApp> apps = scan({QStringLiteral("Root")});
        // The count is checked first because first() must not be called on an empty list; a
        // failing QCOMPARE leaves the test before that.
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps.first().name(), QStringLiteral("Real"));
        QCOMPARE(apps.first().url(), Location::file(path(QStringLiteral("Elsewhere/Real.app"))));

        // A link that is itself a root is followed.
        QCOMPARE(namesOf(scan({QStringLiteral("Root/Folder")})), QStringList{QStringLiteral("Inside")});
        QCOMPARE(scan({QStringLiteral("Root/Folder")}).first().id(),
                 path(QStringLiteral("Elsewhere/Folder/Inside.app")));
    }

    // One bundle is reachable through two links and its real folder. It is listed once under its
    // real path, even though both links are scanned before Elsewhere.
    void firstWayToAnApplicationWins()
    {
        app(QStringLiteral("Elsewhere/Real.app"), QStringLiteral("Real"));
        QVERIFY(makeLink(path(QStringLiteral("Elsewhere/Real.app")), path(QStringLiteral("One/Alias.app"))));
        QVERIFY(makeLink(path(QStringLiteral("Elsewhere/Real.app")), path(QStringLiteral("Two/Alias.app"))));
        const QList<CatalogApp> apps =
            scan({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Elsewhere")});
        QCOMPARE(idsOf(apps), QStringList{path(QStringLiteral("Elsewhere/Real.app"))});
    }

    void depthLimit()
    {
        // The loop extends this to Root/d1/d2/…/d10, a folder ten levels below Root.
        QString ten = QStringLiteral("Root");
        for (int level = 1; level <= 10; ++level)
            ten += QStringLiteral("/d%1").arg(level);
        app(ten + QStringLiteral("/Deep.app"), QStringLiteral("Deep"));
        app(ten + QStringLiteral("/d11/TooDeep.app"), QStringLiteral("TooDeep"));
        // Deep.app lies in d10, ten levels down, and is found; TooDeep.app lies in d11, one level
        // further, and is not. With Root/d1 as the root these become nine and ten levels, so both
        // appear.
        QCOMPARE(namesOf(scan({QStringLiteral("Root")})), QStringList{QStringLiteral("Deep")});
        // Counted from each root, not from the first.
        QCOMPARE(namesOf(scan({QStringLiteral("Root/d1")})),
                 (QStringList{QStringLiteral("Deep"), QStringLiteral("TooDeep")}));
    }

    void skipsWhatIsNotAnApplication()
    {
        app(QStringLiteral("Root/Good.app"), QStringLiteral("Good"));
        // The extension is matched without regard to case, so this one is expected in the result.
        app(QStringLiteral("Root/Upper.APP"), QStringLiteral("Upper"));
        // A folder named like an application, without an executable: skipped and never entered.
        QVariantMap tools{{QStringLiteral("CFBundleName"), QStringLiteral("Tools")}};
        QVERIFY(makeApp(path(QStringLiteral("Root/Tools.app")), tools));
        app(QStringLiteral("Root/Tools.app/Inner.app"), QStringLiteral("Inner"));
        app(QStringLiteral("Root/Tools.app/Contents/Nested.app"), QStringLiteral("NestedInTools"));
        // A listed application isn't entered either, so helpers inside its bundle stay out.
        app(QStringLiteral("Root/Good.app/Contents/Helper.app"), QStringLiteral("Helper"));
        app(QStringLiteral("Root/Kit.framework/Versions/A/Kit.app"), QStringLiteral("InFramework"));
        // A leading dot hides a folder with all it contains, and on the next line a bundle itself.
        app(QStringLiteral("Root/.Hidden/Secret.app"), QStringLiteral("Secret"));
        app(QStringLiteral("Root/.Dot.app"), QStringLiteral("Dot"));
        QVERIFY(writeFile(path(QStringLiteral("Root/File.app")), "not a folder"));
        // The bundle's folders exist but there is no Info.plist; the next two cases have one that
        // is empty and one that breaks off in the middle of a key.
        QVERIFY(makeFolder(path(QStringLiteral("Root/NoInfo.app/Contents/MacOS"))));
        QVERIFY(makeApp(path(QStringLiteral("Root/EmptyInfo.app")), QVariantMap()));
        QVERIFY(
            writeFile(path(QStringLiteral("Root/Garbage.app/Contents/Info.plist")), "<plist><dict><key>"));
        // An executable that is a number counts as none, so the bundle is skipped.
        QVariantMap numericExecutable = appInfo(QStringLiteral("Numeric"));
        numericExecutable.insert(QStringLiteral("CFBundleExecutable"), 7);
        QVERIFY(makeApp(path(QStringLiteral("Root/Numeric.app")), numericExecutable));
        // An empty executable is still text and is enough to be listed. The check is for presence
        // and type, not for content.
        QVariantMap emptyExecutable = appInfo(QStringLiteral("EmptyExecutable"));
        emptyExecutable.insert(QStringLiteral("CFBundleExecutable"), QString());
        QVERIFY(makeApp(path(QStringLiteral("Root/EmptyExecutable.app")), emptyExecutable));

        QCOMPARE(namesOf(scan({QStringLiteral("Root")})),
                 (QStringList{QStringLiteral("EmptyExecutable"), QStringLiteral("Good"),
                              QStringLiteral("Upper")}));
    }

    // A property list in binary form must give the same fields as one in XML. The whole entry is
    // compared, then the readable category "Music" derived from the raw type
    // "public.app-category.music".
    void binaryInformationFile()
    {
        QVariantMap info = appInfo(QStringLiteral("Binary"), QStringLiteral("com.example.binary"));
        info.insert(QStringLiteral("LSApplicationCategoryType"), QStringLiteral("public.app-category.music"));
        QVERIFY(makeApp(path(QStringLiteral("Root/Binary.app")), info, PlistFormat::binary));
        const QList<CatalogApp> apps = scan({QStringLiteral("Root")});
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps.first(), CatalogApp(Location::file(path(QStringLiteral("Root/Binary.app"))),
                                          QStringLiteral("Binary"), QStringLiteral("com.example.binary"),
                                          QStringLiteral("public.app-category.music")));
        QCOMPARE(apps.first().category(), QStringLiteral("Music"));
    }

    // A number as identifier and an array as category type are treated as absent, not converted:
    // no "12" and no first array element. Unlike a wrong executable, they don't remove the
    // application, which falls into "Other".
    void identifierAndCategoryOnlyAsText()
    {
        QVariantMap info = appInfo(QStringLiteral("Plain"));
        info.insert(QStringLiteral("CFBundleIdentifier"), 12);
        info.insert(QStringLiteral("LSApplicationCategoryType"),
                    QVariantList{QStringLiteral("public.app-category.music")});
        QVERIFY(makeApp(path(QStringLiteral("Root/Plain.app")), info));
        const QList<CatalogApp> apps = scan({QStringLiteral("Root")});
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps.first().bundleID(), std::nullopt);
        QCOMPARE(apps.first().categoryType(), std::nullopt);
        QCOMPARE(apps.first().category(), QStringLiteral("Other"));
    }

    void backgroundOnly_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("listed");
        // An invalid QVariant stands for a missing key; the test then leaves LSBackgroundOnly out
        // of the map.
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("true") << QVariant(true) << false;
        QTest::newRow("false") << QVariant(false) << true;
        // As text, "true" hides the application in either case, while "1" and "YES" do not.
        QTest::newRow("text TRUE") << QVariant(QStringLiteral("TRUE")) << false;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << false;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("text YES") << QVariant(QStringLiteral("YES")) << true;
        QTest::newRow("number 1") << QVariant(qint64(1)) << false;
        QTest::newRow("number 0") << QVariant(qint64(0)) << true;
        // Any number other than zero hides it. Converting 0.5 to an integer first would give 0 and
        // wrongly list the application.
        QTest::newRow("real 0.5") << QVariant(0.5) << false;
        // An array has no truth value, even with true as its element.
        QTest::newRow("array") << QVariant(QVariantList{true}) << true;
    }
    void backgroundOnly()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, listed);
        QVariantMap info = appInfo(QStringLiteral("Agent"));
        if (value.isValid())
            info.insert(QStringLiteral("LSBackgroundOnly"), value);
        // Hiding from the Dock alone keeps an application listed.
        info.insert(QStringLiteral("LSUIElement"), true);
        QVERIFY(makeApp(path(QStringLiteral("Root/Agent.app")), info));
        QCOMPARE(scan({QStringLiteral("Root")}).size(), listed ? 1 : 0);
    }

    // The name comes from the display name, then the bundle name, then the folder name. An invalid
    // QVariant leaves the key out.
    void name_data()
    {
        QTest::addColumn<QVariant>("displayName");
        QTest::addColumn<QVariant>("bundleName");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("display name first")
            << QVariant(QStringLiteral("Shown")) << QVariant(QStringLiteral("Bundle")) << "Folder.app"
            << "Shown";
        QTest::newRow("bundle name next") << QVariant() << QVariant(QStringLiteral("Bundle")) << "Folder.app"
                                          << "Bundle";
        QTest::newRow("display name not text")
            << QVariant(qint64(3)) << QVariant(QStringLiteral("Bundle")) << "Folder.app"
            << "Bundle";
        // Being text is what decides, so an empty display name wins over "Bundle" and the entry's
        // name is empty.
        QTest::newRow("empty display name is used")
            << QVariant(QString()) << QVariant(QStringLiteral("Bundle")) << "Folder.app"
            << "";
        QTest::newRow("file name last") << QVariant() << QVariant() << "Folder.app"
                                        << "Folder";
        QTest::newRow("only the last extension goes") << QVariant() << QVariant() << "Multi.Part.app"
                                                      << "Multi.Part";
    }
    void name()
    {
        QFETCH(QVariant, displayName);
        QFETCH(QVariant, bundleName);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        // Built by hand to hold no name keys beyond those of the row. The executable is needed for
        // the bundle to be listed at all.
        QVariantMap info{{QStringLiteral("CFBundleExecutable"), QStringLiteral("main")}};
        if (displayName.isValid())
            info.insert(QStringLiteral("CFBundleDisplayName"), displayName);
        if (bundleName.isValid())
            info.insert(QStringLiteral("CFBundleName"), bundleName);
        QVERIFY(makeApp(path(QStringLiteral("Root/") + folder), info));
        const QList<CatalogApp> apps = scan({QStringLiteral("Root")});
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps.first().name(), name);
    }

    void localizedDisplayNames()
    {
        QVariantMap info = appInfo(QStringLiteral("Calendar"));
        info.insert(QStringLiteral("CFBundleDisplayName"), QStringLiteral("Calendar"));
        QVERIFY(makeApp(path(QStringLiteral("Root/Calendar.app")), info));
        QVERIFY(writeStrings(path(QStringLiteral("Root/Calendar.app")), QStringLiteral("de"),
                             QString::fromUtf8("\"CFBundleDisplayName\" = \"Kalender\";\n").toUtf8()));
        QVERIFY(makeApp(path(QStringLiteral("Root/Notes.app")), appInfo(QStringLiteral("Notes"))));
        // This file translates the bundle name alone and uses a comment and an unquoted key, both
        // of which the reader has to accept.
        QVERIFY(writeStrings(path(QStringLiteral("Root/Notes.app")), QStringLiteral("de"),
                             "/* only the bundle name */\nCFBundleName = \"Notizen\";"));

        // Strings exist for "de" but not for "de-DE", so the regional preference must not end the
        // search.
        const LinuxBundleInfo german({QStringLiteral("de-DE"), QStringLiteral("de")});
        QCOMPARE(namesOf(scan({QStringLiteral("Root")}, german)),
                 (QStringList{QStringLiteral("Kalender"), QStringLiteral("Notizen")}));
        // The default reader finds no English strings and falls back to the names in Info.plist.
        QCOMPARE(namesOf(scan({QStringLiteral("Root")})),
                 (QStringList{QStringLiteral("Calendar"), QStringLiteral("Notes")}));
    }

    // Sorting ignores case, so "alpha" comes before "Zoom", and compares digits as numbers, so 2
    // comes before 10. Equal names are ordered by path; B/Same.app is created before A/Same.app so
    // that creation order can't pass for it.
    void orderByLocalizedNameThenPath()
    {
        app(QStringLiteral("Root/z.app"), QStringLiteral("Zoom"));
        app(QStringLiteral("Root/a.app"), QStringLiteral("alpha"));
        app(QStringLiteral("Root/a10.app"), QStringLiteral("Alpha 10"));
        app(QStringLiteral("Root/a2.app"), QStringLiteral("Alpha 2"));
        app(QStringLiteral("Root/B/Same.app"), QStringLiteral("Same"));
        app(QStringLiteral("Root/A/Same.app"), QStringLiteral("Same"));
        app(QStringLiteral("Root/C/same.app"), QStringLiteral("same"));
        const QList<CatalogApp> apps = scan({QStringLiteral("Root")});
        QCOMPARE(namesOf(apps),
                 (QStringList{QStringLiteral("alpha"), QStringLiteral("Alpha 2"), QStringLiteral("Alpha 10"),
                              QStringLiteral("Same"), QStringLiteral("Same"), QStringLiteral("same"),
                              QStringLiteral("Zoom")}));
        QCOMPARE(apps.at(3).id(), path(QStringLiteral("Root/A/Same.app")));
        QCOMPARE(apps.at(4).id(), path(QStringLiteral("Root/B/Same.app")));
        QCOMPARE(apps.at(5).id(), path(QStringLiteral("Root/C/same.app")));
    }

    // Root holds a valid application, so the empty result can only come from the stop request.
    void stopRequestedBeforehandFindsNothing()
    {
        app(QStringLiteral("Root/One.app"), QStringLiteral("One"));
        std::stop_source stop;
        stop.request_stop();
        QVERIFY(CatalogScanner::scan(locations({path(QStringLiteral("Root"))}), m_reader, stop.get_token())
                    .isEmpty());
    }

    // The stop arrives when the second root is about to be listed. What the first root gave must
    // be returned, and sorted: its bundles are created as Zeta, Beta, Alpha and expected in
    // alphabetical order.
    void stopDuringTheWalkReturnsWhatWasFound()
    {
        for (const char* name : {"Zeta", "Beta", "Alpha"})
            app(QStringLiteral("Root/First/%1.app").arg(QLatin1String(name)), QString::fromLatin1(name));
        // Twenty subfolders give a walk that ignored the stop plenty to list, which would raise
        // the count.
        for (int i = 0; i < 20; ++i)
            app(QStringLiteral("Root/Second/%1/Late.app").arg(i), QStringLiteral("Late"));

        ObservedBundleInfo reader;
        std::stop_source stop;
        // Stays -1 if the callback never meets Second, so the last comparison would fail instead
        // of passing by chance.
        int listingsAtStop = -1;
        // The callback captures locals by reference, so reader, stop and the counter must live
        // until the scan returns.
        reader.setBeforeListing([&](const QString& folder) {
            if (folder.endsWith(QLatin1String("/Second"))) {
                stop.request_stop();
                listingsAtStop = reader.listings();
            }
        });
        // Depends on the roots being walked in the order given, First before Second.
        const QList<CatalogApp> apps = CatalogScanner::scan(
            locations({path(QStringLiteral("Root/First")), path(QStringLiteral("Root/Second"))}), reader,
            stop.get_token());
        QCOMPARE(namesOf(apps),
                 (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
        // Nothing below the folder where the stop came was listed.
        QCOMPARE(reader.listings(), listingsAtStop);
    }
};

// The .moc include next to this is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
VANTOREL_TEST_MAIN(TestCatalogScanner)
#include "tst_CatalogScanner.moc"
