/*
 * Drives AppState through AppStateFixture, which supplies a temporary library file, preset
 * preferences and a workspace whose opened items can be checked. The tests follow a library from
 * loading at start, through edits and the signals and layout rules they trigger, to the file that
 * flush() writes. Library files and presets must be in place before fixture.make(), because the
 * state takes them in while it starts. Failed loads come in two forms: a file that can be copied
 * aside, after which saving goes on, and one that cannot, which blocks saving until reset().
 */
#include "Services/AppState.h"

#include "Core/LibraryDisk.h"
#include "Core/LibraryError.h"
#include "Core/Logging.h"
#include "Services/Preferences.h"
#include "support/AppStateFixture.h"
#include "support/CatalogFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

using Assign = std::function<void(AppState&)>;
using Read = std::function<QVariant(const AppState&)>;

// The one recovery copy beside the library file.
QStringList recoveryCopies(const QString& libraryPath)
{
    // Returns full paths, since the message shown to the user quotes the copy that way, and
    // returns all matches so that a test can check there is just one.
    const QFileInfo info(libraryPath);
    QStringList copies;
    for (const QString& name :
         info.dir().entryList({QStringLiteral("library-v1.corrupt-*.json")}, QDir::Files))
        copies.append(info.dir().filePath(name));
    return copies;
}

// The description a failing read of the file gives.
QString readFailure(const QString& libraryPath)
{
    // Performs the same read directly, so the expected text comes from the error itself and is not
    // repeated in the tests. The result is empty when the read succeeds, which callers rule out
    // before comparing.
    try {
        LibraryDisk(libraryPath).read();
    } catch (const LibraryError& error) {
        return error.description();
    }
    return QString();
}

// Copy failures name a fresh random copy each time; compare them with the UUID left out.
QString withoutUuids(QString text)
{
    // Matches upper-case digits only; a UUID written in lower case would stay in the text and make
    // the comparison fail.
    static const QRegularExpression uuid(
        QStringLiteral("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    return text.replace(uuid, QStringLiteral("<uuid>"));
}

QString copyFailure(const QString& libraryPath)
{
    // Attempts a real copy, so on success it would leave a file behind and return an empty string.
    // It is meant for library paths that cannot be copied.
    try {
        LibraryDisk(libraryPath).preserveCorrupt();
    } catch (const LibraryError& error) {
        return error.description();
    }
    return QString();
}

QStringList folderListing(const QString& folder)
{
    // QDir::System is needed for a link to nothing, which entryList() otherwise leaves out; with
    // QDir::Hidden, dot files are listed too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

} // namespace

// Test data columns store their values by metatype, so both function types are declared before
// addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(Assign)
Q_DECLARE_METATYPE(Read)

class TestAppState : public QObject {
    Q_OBJECT
private slots:
    void firstStart()
    {
        AppStateFixture fixture;
        QVERIFY(fixture.isValid());
        AppState& state = fixture.make();

        // Without a file the default group exists in memory only, and its absence is no error, so
        // there is no message either.
        QCOMPARE(state.library().groups.size(), 1);
        QCOMPARE(state.library().groups.first().name, QStringLiteral("Favorites"));
        QVERIFY(state.library().groups.first().pins.isEmpty());
        QCOMPARE(state.library().history.size(), 0);
        QCOMPARE(state.message(), std::nullopt);
        QVERIFY(!state.storageBlocked());
        QVERIFY(state.compactLayout());
        QVERIFY(!state.pinnedOpen());
        QVERIFY(!state.showingPreferences());
        QCOMPARE(state.query(), QString());
        QVERIFY(!state.focusToken().isNull());
        // Nothing is written at start-up.
        QVERIFY(!QFileInfo::exists(fixture.libraryPath()));
        QVERIFY(!QFileInfo::exists(fixture.support()));
        QVERIFY(fixture.workspace.opened.isEmpty());
    }

    void startWithSavedLibrary()
    {
        AppStateFixture fixture;
        const Pin site =
            AppStateFixture::websitePin(QStringLiteral("Example"), QStringLiteral("https://example.com"));
        // Stored out of order: the store orders what it loaded, but writes nothing.
        Library stored = AppStateFixture::library({AppStateFixture::group(QStringLiteral("Zeta")),
                                                   AppStateFixture::group(QStringLiteral("Alpha"), {site}),
                                                   Library::defaultFavorites()});
        fixture.writeLibrary(stored);
        // Kept to prove that putting the groups in order at load does not write the file back.
        const QByteArray before = fixture.fileBytes();

        AppState& state = fixture.make();

        QStringList names;
        for (const PinGroup& group : state.library().groups)
            names.append(group.name);
        // Favorites stays in front and the others follow by name, although the file had Zeta,
        // Alpha, Favorites.
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Favorites"), QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
        QCOMPARE(state.message(), std::nullopt);
        QVERIFY(!state.compactLayout());
        // Three groups with one shortcut between them, and no installed apps, give a single entry.
        QCOMPARE(state.searchEntries().size(), 1);
        QCOMPARE(state.pinURLs().value(site.id),
                 Location::parse(QStringLiteral("https://example.com")).value());
        QCOMPARE(fixture.fileBytes(), before);
    }

    void strayFilesOfInterruptedSavesAreRemovedAtStart()
    {
        AppStateFixture fixture;
        fixture.writeLibrary(AppStateFixture::library({Library::defaultFavorites()}));
        const QByteArray library = fixture.fileBytes();
        const QString folder = QFileInfo(fixture.libraryPath()).absolutePath();
        // A leftover has the library's file name followed by ".saving-" and a random ending; the
        // two files made next must not be mistaken for one.
        QVERIFY(fixture.makeFile(folder + QStringLiteral("/library-v1.json.saving-Qx7rTb")));
        QVERIFY(fixture.makeFile(folder + QStringLiteral("/notes.txt")));
        // The user's own copy of the file, named as people name them.
        QVERIFY(fixture.makeFile(folder + QStringLiteral("/library-v1.json.backup")));

        fixture.make();

        // Hidden files are listed as well, so the check covers everything that start-up could have
        // left in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("library-v1.json"), QStringLiteral("library-v1.json.backup"),
                              QStringLiteral("notes.txt")}));
        QCOMPARE(fixture.fileBytes(), library);
    }

    // Tests never write outside their temporary folders.
    void fixtureLivesInTheTemporaryFolder()
    {
        AppStateFixture fixture;
        QVERIFY(fixture.isValid());
        // Resolved first, because the temporary folder may itself be reached through a link and
        // the paths would then differ as text.
        const QString temporary = QFileInfo(QDir::tempPath()).canonicalFilePath();
        // The added slash keeps a sibling from passing: "/tmpother/x" starts with "/tmp" but not
        // with "/tmp/".
        QVERIFY2(fixture.path(QString()).startsWith(temporary + QLatin1Char('/')),
                 qPrintable(fixture.path(QString())));
        // The fixture's own path must already be free of links, so that paths built from it can be
        // compared as plain text with those the state reports.
        QCOMPARE(QFileInfo(fixture.path(QString())).canonicalFilePath() + QLatin1Char('/'),
                 fixture.path(QString()));
    }

    // The bytes can be read in all three rows but not decoded: JSON that breaks off, well-formed
    // JSON with an unknown kind of shortcut, and no content at all.
    void undecodableFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not JSON") << QByteArray("{ \"version\": 1, \"groups\": [");
        QTest::newRow("unknown kind")
            << QByteArray(R"({"version":1,"groups":[{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)"
                          R"("name":"Work","isCollapsed":false,"pins":[{"id":)"
                          R"("7F9619FF-8B86-D011-B42D-00C04FC964FF","name":"X",)"
                          R"("kind":"printer","target":"/x"}]}],"history":[]})");
        QTest::newRow("empty file") << QByteArray();
    }
    void undecodableFile()
    {
        QFETCH(QByteArray, contents);
        AppStateFixture fixture;
        QVERIFY(CatalogFixture::writeFile(fixture.libraryPath(), contents));
        // Taken before the state starts, while the file is certain to be as it was written; it
        // becomes the last part of the expected message.
        const QString description = readFailure(fixture.libraryPath());
        QVERIFY(!description.isEmpty());

        // Loading happens inside make(), so the capture has to be listening before it.
        LogCapture log(lcLibrary());
        AppState& state = fixture.make();

        const QStringList copies = recoveryCopies(fixture.libraryPath());
        QCOMPARE(copies.size(), 1);
        QFile copy(copies.first());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The copy holds the original bytes, not a re-encoded library.
        QCOMPARE(copy.readAll(), contents);
        QCOMPARE(state.message(),
                 QStringLiteral("Could not read saved layout. A recovery copy was preserved at %1. A "
                                "fresh layout is available. %2")
                     .arg(copies.first(), description));
        QCOMPARE(log.lines().size(), 1);
        QCOMPARE(log.lines().first().type, QtCriticalMsg);
        // The log hides the details that the message on screen gives in full.
        QCOMPARE(log.lines().first().text, QStringLiteral("Could not read layout: <private>"));
        QVERIFY(!state.storageBlocked());
        QCOMPARE(state.library().groups.size(), 1);
        QVERIFY(state.library().groups.first().pins.isEmpty());
        // No library was assigned after the failed load, so the compact rule has not run yet.
        QVERIFY(!state.compactLayout());
        // Starting with a fresh layout does not touch the unreadable file; it changes with the
        // first save.
        QCOMPARE(fixture.fileBytes(), contents);

        // The first edit saves over the unreadable file; the copy stays.
        state.addGroup(QStringLiteral("Work"));
        // Edits are not assumed to be on disk until flush() has returned.
        state.flush();
        QCOMPARE(fixture.readLibrary(), state.library());
        QCOMPARE(state.library().groups.size(), 2);
        QCOMPARE(recoveryCopies(fixture.libraryPath()), copies);
    }

    // As root permissions stop nothing, so the unreadable file is something that is no file.
    void unreadableAndUncopyable_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("link to nothing") << true;
        QTest::newRow("folder at the path") << false;
    }
    void unreadableAndUncopyable()
    {
        QFETCH(bool, link);
        AppStateFixture fixture;
        // For the link row this is where the link points. The file itself is never created in
        // advance, so reading and copying both fail.
        const QString linkTarget = fixture.path(QStringLiteral("elsewhere/library.json"));
        QVERIFY(QDir().mkpath(QFileInfo(fixture.libraryPath()).absolutePath()));
        if (link) {
            // The folder of the target has to exist, or the save after reset() could not go
            // through the link.
            QVERIFY(QDir().mkpath(QFileInfo(linkTarget).absolutePath()));
            QVERIFY(QFile::link(linkTarget, fixture.libraryPath()));
        } else {
            // Making a file below the library path turns that path into a folder, which can be
            // neither read nor copied as a file.
            QVERIFY(fixture.makeFile(fixture.libraryPath() + QStringLiteral("/inside.txt")));
        }
        const QString folder = QFileInfo(fixture.libraryPath()).absolutePath();
        // Listed before copyFailure() runs, so a partial copy left by that attempt or by the
        // state's own would show up in the later comparison.
        const QStringList listing = folderListing(folder);
        const QString expectedCopyFailure = withoutUuids(copyFailure(fixture.libraryPath()));
        QVERIFY(!expectedCopyFailure.isEmpty());

        AppState& state = fixture.make();

        QVERIFY(state.storageBlocked());
        QVERIFY(state.message());
        const QString prefix = QStringLiteral("Cannot read or preserve layout: ");
        const QString suffix =
            QStringLiteral(". Changes will not be saved until you restore defaults or fix access.");
        QVERIFY2(state.message()->startsWith(prefix) && state.message()->endsWith(suffix),
                 qPrintable(*state.message()));
        // Cuts out the text between prefix and suffix. It is the failure of the copy, not of the
        // read, and the UUIDs are masked because each attempt uses a new one.
        QCOMPARE(withoutUuids(state.message()->mid(prefix.size(),
                                                   state.message()->size() - prefix.size() - suffix.size())),
                 expectedCopyFailure);

        // Edits show at once but reach no file.
        QSignalSpy entries(&state, &AppState::searchEntriesChanged);
        state.addGroup(QStringLiteral("Work"));
        state.addWebsite(QStringLiteral("example.com"), state.library().groups.first().id);
        // Even an explicit flush() must not write while storage is blocked.
        state.flush();
        QCOMPARE(state.library().groups.size(), 2);
        QCOMPARE(state.library().groups.first().pins.size(), 1);
        QVERIFY(!state.compactLayout());
        // One rebuild for each of the two edits; a resolution that finishes in between may add
        // another, so the count is a lower bound.
        QVERIFY(entries.count() >= 2);
        QCOMPARE(folderListing(folder), listing);
        // A write through the link would have created its target.
        QVERIFY(!QFileInfo::exists(linkTarget));
        QVERIFY(link ? QFileInfo(fixture.libraryPath()).isSymLink()
                     : QFileInfo(fixture.libraryPath()).isDir());
        // Lets queued work run, to show that the edits do not replace the warning.
        QCoreApplication::processEvents();
        QVERIFY(state.message()->startsWith(prefix));

        // reset() ends the block and saves a fresh library.
        state.reset();
        QVERIFY(!state.storageBlocked());
        QCOMPARE(state.library().groups.size(), 1);
        state.flush();
        if (link) {
            // Read from the target, which shows that the save followed the link instead of putting
            // a file in its place.
            QCOMPARE(LibraryDisk(linkTarget).read(), state.library());
            QVERIFY(QFileInfo(fixture.libraryPath()).isSymLink());
        } else {
            // A folder cannot be replaced by a file: the write fails and says so.
            QTRY_VERIFY(state.message()->startsWith(QStringLiteral("Could not save layout: ")));
            // The failed save must leave the folder's content alone and no temporary file in it.
            QCOMPARE(folderListing(fixture.libraryPath()), QStringList{QStringLiteral("inside.txt")});
        }
    }

    // The rows follow one rule: the layout is compact when the groups are collapsed, or when there
    // is no shortcut and the launcher is not pinned open. The fourth and fifth rows differ only in
    // pinnedOpen, which turns the result from true to false.
    void compactRule_data()
    {
        QTest::addColumn<bool>("groupsCollapsed");
        QTest::addColumn<bool>("withPin");
        QTest::addColumn<bool>("pinnedOpen");
        QTest::addColumn<bool>("compact");
        QTest::newRow("collapsed, a shortcut") << true << true << false << true;
        QTest::newRow("collapsed, opened") << true << false << true << true;
        QTest::newRow("expanded, a shortcut") << false << true << false << false;
        QTest::newRow("expanded, no shortcut") << false << false << false << true;
        QTest::newRow("expanded, no shortcut, opened") << false << false << true << false;
    }
    void compactRule()
    {
        QFETCH(bool, groupsCollapsed);
        QFETCH(bool, withPin);
        QFETCH(bool, pinnedOpen);
        QFETCH(bool, compact);
        AppStateFixture fixture;
        // Set before make(), so the state starts with this preference instead of seeing a change
        // to it.
        fixture.defaults.preset(QStringLiteral("groupsCollapsed"), groupsCollapsed);
        QList<Pin> pins;
        if (withPin)
            pins.append(
                AppStateFixture::websitePin(QStringLiteral("Site"), QStringLiteral("https://site.example")));
        // The pin is not in the first group: any group counts.
        fixture.writeLibrary(AppStateFixture::library(
            {Library::defaultFavorites(), AppStateFixture::group(QStringLiteral("Work"), pins)}));
        AppState& state = fixture.make();
        // Assigning pinnedOpen applies the rule again, also when the value stays false.
        state.setPinnedOpen(pinnedOpen);
        QCOMPARE(state.compactLayout(), compact);
        QCOMPARE(state.hasAnyPins(), withPin);
    }

    void compactChangesOnlyWhenItDiffers()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        QVERIFY(state.compactLayout());
        QSignalSpy compact(&state, &AppState::compactLayoutChanged);
        // Both calls work out the value that is already set, so no signal may follow.
        state.refreshCompact();
        state.setPinnedOpen(false);
        QCOMPARE(compact.count(), 0);

        // Pinning the first shortcut ends the compact layout through the change rule.
        state.addWebsite(QStringLiteral("example.com"), state.library().groups.first().id);
        QCOMPARE(compact.count(), 1);
        QCOMPARE(compact.first().first().toBool(), false);
        // Without its last shortcut the library fits the rule again: expanded, nothing pinned, not
        // held open.
        state.removePin(state.library().groups.first().pins.first().id);
        QCOMPARE(compact.count(), 2);
        QCOMPARE(compact.last().first().toBool(), true);
    }

    void observeCompactLayout()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        QList<bool> seen;
        QObject context;
        state.observeCompactLayout(&context, [&seen](bool compact) { seen.append(compact); });
        // The first call comes during registration and carries the current value; later ones come
        // with changes.
        QCOMPARE(seen, QList<bool>{true});
        // There is still no shortcut here, so it is pinnedOpen, set by expandGroups(), that ends
        // the compact layout.
        state.expandGroups();
        QCOMPARE(seen, (QList<bool>{true, false}));
    }

    void expandAndCollapse()
    {
        AppStateFixture fixture;
        fixture.defaults.preset(QStringLiteral("groupsCollapsed"), true);
        AppState& state = fixture.make();
        QVERIFY(state.compactLayout());
        QSignalSpy compact(&state, &AppState::compactLayoutChanged);
        // Drops writes made at start-up, so that the count at the end covers the two calls below
        // alone.
        fixture.defaults.clearWrites();

        state.expandGroups();
        QVERIFY(!state.preferences().groupsCollapsed());
        // The preference reaches the store within the call, without a separate save.
        QCOMPARE(fixture.defaults.values().value(QStringLiteral("groupsCollapsed")), QVariant(false));
        QVERIFY(state.pinnedOpen());
        QVERIFY(!state.compactLayout());

        state.collapseGroups();
        QVERIFY(state.preferences().groupsCollapsed());
        QCOMPARE(fixture.defaults.values().value(QStringLiteral("groupsCollapsed")), QVariant(true));
        QVERIFY(!state.pinnedOpen());
        QVERIFY(state.compactLayout());
        // One change for each call, true to false and back. Both calls alter the preference and
        // pinnedOpen, but no passing state in between may be announced.
        QCOMPARE(compact.count(), 2);
        // One write for expanding and one for collapsing.
        QCOMPARE(fixture.defaults.writes().size(), 2);
    }

    // Only a change of the groups rebuilds the entries and starts a new resolution.
    void libraryChangeRule_data()
    {
        QTest::addColumn<Assign>("change");
        QTest::addColumn<bool>("rebuilds");
        // Recording a launch alters history and usage but leaves the groups alone.
        const auto history = [](Library& library) {
            library.recordLaunch(Location::parse(QStringLiteral("https://example.com")).value(),
                                 QStringLiteral("Ex"));
        };
        QTest::newRow("history and usage") << Assign([history](AppState& state) {
            Library library = state.library();
            history(library);
            state.setLibrary(library);
        }) << false;
        QTest::newRow("usage alone") << Assign([](AppState& state) {
            Library library = state.library();
            library.usage =
                QHash<QString, LaunchUsage>{{QStringLiteral("https://a.example"), {3, Date::now()}}};
            state.setLibrary(library);
        }) << false;
        QTest::newRow("manual order flag") << Assign([](AppState& state) {
            Library library = state.library();
            library.manualOrder = true;
            state.setLibrary(library);
        }) << false;
        QTest::newRow("version") << Assign([](AppState& state) {
            Library library = state.library();
            library.version = 2;
            state.setLibrary(library);
        }) << false;
        // Assigning an equal library still counts as an assignment: libraryChanged fires, but
        // nothing is rebuilt.
        QTest::newRow("unchanged") << Assign([](AppState& state) { state.setLibrary(state.library()); })
                                   << false;
        // The name of the group is part of each entry's detail text, so entries built before the
        // renaming would be out of date.
        QTest::newRow("group renamed") << Assign([](AppState& state) {
            Library library = state.library();
            library.groups.last().name = QStringLiteral("Renamed");
            state.setLibrary(library);
        }) << true;
        // Collapsing changes neither the name nor the detail of an entry, yet it rebuilds them:
        // the rule looks at the groups as a whole.
        QTest::newRow("group collapsed") << Assign([](AppState& state) {
            Library library = state.library();
            library.groups.last().isCollapsed = true;
            state.setLibrary(library);
        }) << true;
        QTest::newRow("shortcut renamed") << Assign([](AppState& state) {
            Library library = state.library();
            library.groups.last().pins.first().name = QStringLiteral("Other");
            state.setLibrary(library);
        }) << true;
    }
    void libraryChangeRule()
    {
        QFETCH(Assign, change);
        QFETCH(bool, rebuilds);
        AppStateFixture fixture;
        // The rows edit the last group and its first shortcut. Favorites is sorted to the front,
        // which keeps Work, with its one shortcut, at the end.
        fixture.writeLibrary(AppStateFixture::library(
            {Library::defaultFavorites(),
             AppStateFixture::group(QStringLiteral("Work"),
                                    {AppStateFixture::websitePin(QStringLiteral("Site"),
                                                                 QStringLiteral("https://site.example"))})}));
        AppState& state = fixture.make();
        // The spies are attached after the start, so signals from loading are not counted.
        QSignalSpy library(&state, &AppState::libraryChanged);
        QSignalSpy entries(&state, &AppState::searchEntriesChanged);
        QSignalSpy targets(&state, &AppState::pinURLsChanged);

        change(state);
        // Waits for the new resolution, which brings the second entries signal and the one for the
        // targets.
        QVERIFY(AppStateFixture::settle());
        QCOMPARE(library.count(), 1);
        // A rebuild at once, and one more when the new resolution publishes.
        QCOMPARE(entries.count(), rebuilds ? 2 : 0);
        QCOMPARE(targets.count(), rebuilds ? 1 : 0);
        if (rebuilds) {
            // With no apps installed, the last entry is the library's only shortcut and must carry
            // the name it has after the change.
            QCOMPARE(state.searchEntries().last().name, state.library().groups.last().pins.first().name);
            QCOMPARE(state.searchEntries().last().detail,
                     QStringLiteral("Website · ") + state.library().groups.last().name);
        }
    }

    // Every assignment is announced, also an unchanged one: first the store as a whole, while
    // the old value is still in place, then the property itself.
    void publishedProperties_data()
    {
        QTest::addColumn<Assign>("assign");
        QTest::addColumn<Read>("read");
        // Signals with different arguments share one column, so they are held in the string form
        // that SIGNAL() gives and QSignalSpy accepts.
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("query") << Assign([](AppState& s) { s.setQuery(QStringLiteral("mail")); })
                               << Read([](const AppState& s) { return QVariant(s.query()); })
                               << QByteArray(SIGNAL(queryChanged(QString)));
        // messageChanged carries no value, which is one reason why each row brings its own way to
        // read the property.
        QTest::newRow("message") << Assign([](AppState& s) {
            s.setMessage(QStringLiteral("Hello"));
        }) << Read([](const AppState& s) { return QVariant(s.message().value_or(QString())); })
                                 << QByteArray(SIGNAL(messageChanged()));
        QTest::newRow("showingPreferences")
            << Assign([](AppState& s) { s.setShowingPreferences(true); })
            << Read([](const AppState& s) { return QVariant(s.showingPreferences()); })
            << QByteArray(SIGNAL(showingPreferencesChanged(bool)));
        // Created once and captured, so that both assignments in the test set the same token; a
        // new one each time would not test an unchanged value.
        const QUuid token = QUuid::createUuid();
        QTest::newRow("focusToken") << Assign([token](AppState& s) { s.setFocusToken(token); })
                                    << Read([](const AppState& s) { return QVariant(s.focusToken()); })
                                    << QByteArray(SIGNAL(focusTokenChanged(QUuid)));
        QTest::newRow("lastActiveApplication") << Assign([](AppState& s) {
            RunningApplication application;
            application.processIdentifier = 42;
            s.setLastActiveApplication(application);
        }) << Read([](const AppState& s) {
            // -1 stands for no application, so the value read goes from -1 to 42.
            return QVariant(s.lastActiveApplication() ? s.lastActiveApplication()->processIdentifier : -1);
        }) << QByteArray(SIGNAL(lastActiveApplicationChanged()));
        QTest::newRow("pinnedOpen") << Assign([](AppState& s) { s.setPinnedOpen(true); })
                                    << Read([](const AppState& s) { return QVariant(s.pinnedOpen()); })
                                    << QByteArray(SIGNAL(pinnedOpenChanged(bool)));
    }
    void publishedProperties()
    {
        QFETCH(Assign, assign);
        QFETCH(Read, read);
        QFETCH(QByteArray, signal);
        AppStateFixture fixture;
        AppState& state = fixture.make();
        const QVariant before = read(state);
        QVariantList seenBeforeChange;
        // Reads the property inside the handler and so records what it holds at the moment of the
        // announcement.
        connect(&state, &AppState::objectWillChange, this, [&] { seenBeforeChange.append(read(state)); });
        QSignalSpy own(&state, signal.constData());

        assign(state);
        const QVariant after = read(state);
        QVERIFY(after != before);
        // The same value again: it must be announced like the first.
        assign(state);

        QCOMPARE(own.count(), 2);
        // A lower bound, because setting pinnedOpen also moves the compact layout, which may
        // announce itself through the same signal.
        QVERIFY(seenBeforeChange.size() >= 2);
        QCOMPARE(seenBeforeChange.first(), before);
        // At the second assignment the value in place is already the new one, so this is what the
        // last announcement sees.
        QCOMPARE(seenBeforeChange.last(), after);
    }

    void hooksAbsentDoNothing()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        // With no hooks set, the three calls must simply return.
        state.dismiss(true);
        state.showPreferences();
        state.returnToLauncher();

        QStringList calls;
        state.setDismiss(
            [&calls](bool keepFront) { calls.append(keepFront ? "dismiss front" : "dismiss back"); });
        state.setShowPreferences([&calls] { calls.append("preferences"); });
        state.setReturnToLauncher([&calls] { calls.append("launcher"); });
        state.dismiss(false);
        state.showPreferences();
        state.returnToLauncher();
        // The calls made before the hooks were set are not made up for: there are three entries,
        // and "dismiss front" is not among them.
        QCOMPARE(calls, (QStringList{"dismiss back", "preferences", "launcher"}));
    }

    void servicesAndCatalogFolders()
    {
        AppStateFixture fixture;
        const QString extra = fixture.path(QStringLiteral("Extra"));
        QVERIFY(fixture.makeApp(QStringLiteral("Tool"), QString(), extra + QStringLiteral("/Tool.app")));
        // The folder reaches the catalogue by way of the stored preference; the test never calls
        // configure() itself.
        fixture.defaults.preset(QStringLiteral("locations"), QVariantList{extra});
        AppState& state = fixture.make();
        // Folders from the preferences come after the standard ones, hence the last root.
        QCOMPARE(state.catalog().roots().last(), Location::file(extra));
        // Checked without waiting, so the test relies on make() returning after the first scan has
        // been published.
        QCOMPARE(state.catalog().apps().size(), 1);
        QCOMPARE(state.searchEntries().size(), 1);
        // An app's entry is identified by the path of its bundle.
        QCOMPARE(state.searchEntries().first().id, extra + QStringLiteral("/Tool.app"));
        QCOMPARE(state.preferences().locations(), QStringList{extra});
    }
};

VANTOREL_TEST_MAIN(TestAppState)
#include "tst_AppState.moc"
