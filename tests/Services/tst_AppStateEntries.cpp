/*
 * Exercises an AppState over a prepared disk, library file and workspace, checking the list of
 * search entries, the targets resolved for shortcuts and the sets of running applications. A test
 * usually lays out files and the library first, then builds the state through the fixture, so that
 * loading already sees them. Edits and workspace signals act on the state directly, while target
 * resolution, catalog scans and index building finish in the background. Assertions made straight
 * after an action therefore check the interim state, and those after settle() or a QTRY macro
 * check the final one.
 */
#include "Services/AppState.h"

#include "Core/BookmarkFacility.h"
#include "Core/BuildInfo.h"
#include "Core/SearchEngine.h"
#include "Core/SearchIndex.h"
#include "Core/UuidText.h"
#include "support/AppStateFixture.h"
#include "support/TestMain.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <atomic>

namespace {

// Leaves the terminated flag at its default; a test that needs an ended application sets it on the
// returned copy. Passing QString() as the identifier gives an optional that holds a null string,
// which differs from std::nullopt.
RunningApplication runningApp(qint64 pid, const std::optional<QString>& bundle,
                              const std::optional<QString>& identifier,
                              ActivationPolicy policy = ActivationPolicy::regular)
{
    RunningApplication application;
    application.processIdentifier = pid;
    if (bundle)
        application.bundleURL = Location::file(*bundle);
    application.bundleIdentifier = identifier;
    application.activationPolicy = policy;
    return application;
}

// Makes comparisons independent of order and folds duplicates together, so an expected list can be
// written in whatever order reads best.
QSet<QString> set(const QStringList& items)
{
    return QSet<QString>(items.cbegin(), items.cend());
}

// The pointer leads into the state's own list, so it has to be used before the next rebuild of the
// entries. Callers here dereference it at once and look up pins they put in the library
// themselves.
const SearchEntry* entryFor(const AppState& state, const QUuid& pinID)
{
    for (const SearchEntry& entry : state.searchEntries()) {
        // Application entries carry no pinID, and an empty optional never equals a QUuid, so they
        // are passed over without a separate check.
        if (entry.pinID == pinID)
            return &entry;
    }
    return nullptr;
}

// Bookmarks that name their path; the first resolution waits until the test lets it go and
// then answers with another path, as an older state of the disk would.
class GatedBookmarks : public BookmarkFacility {
public:
    explicit GatedBookmarks(QString staleAnswer) : m_stale(std::move(staleAnswer)) {}
    // Opens the gate for a test that leaves early through a failed check; a thread waiting in
    // resolve() would otherwise stay blocked for good.
    ~GatedBookmarks() override { open(); }

    // The bookmark is the path in UTF-8, which resolve() turns back, so tests can build one with
    // toUtf8() and know the answer in advance.
    std::optional<QByteArray> makeBookmark(const QString& path) const override { return path.toUtf8(); }
    std::optional<QString> resolve(const QByteArray& bookmark) const override
    {
        // fetch_add returns the count before the call, so exactly one caller sees 0 even when
        // resolutions run on several threads. That one is held; later calls count themselves and
        // answer without touching the semaphores.
        if (m_calls.fetch_add(1) == 0) {
            // Has to come before the wait below: waitUntilHeld() blocks on this semaphore, and the
            // test opens the gate after that returns.
            m_reached.release();
            m_opened.acquire();
            return m_stale;
        }
        return QString::fromUtf8(bookmark);
    }

    // Gives up with false after ten seconds instead of hanging the run. Success takes the single
    // token released by the held call, so this can succeed once per object.
    bool waitUntilHeld() { return m_reached.tryAcquire(1, 10000); }
    void open()
    {
        // The exchange lets one call through, so an explicit open() followed by the destructor
        // releases one token, not two. A semaphore keeps its token, so opening before the first
        // resolution makes that one pass without waiting.
        if (!m_isOpen.exchange(true))
            m_opened.release();
    }
    int calls() const { return m_calls.load(); }

private:
    QString m_stale;
    // Mutable because resolve() is const in the interface yet has to count calls and signal; being
    // called from background threads, it does both through an atomic and semaphores.
    mutable std::atomic<int> m_calls{0};
    mutable QSemaphore m_reached;
    mutable QSemaphore m_opened;
    std::atomic<bool> m_isOpen{false};
};

// The entries as the rules give them from the catalog, the library and the published targets.
QList<SearchEntry> expectedEntries(const AppState& state)
{
    // The application entries are checked elsewhere.
    QList<SearchEntry> entries = state.searchEntries().mid(0, state.catalog().apps().size());
    // Walks groups and pins in the order the library holds them, so the expectation follows sorted
    // and manual order alike without knowing which is in force.
    for (const PinGroup& group : state.library().groups) {
        for (const Pin& pin : group.pins) {
            // A pin without a target still gets an entry, with an empty url. Taking the targets
            // from pinURLs() rather than from the pins makes this usable between an edit and the
            // next resolution, when a new website has none yet.
            const auto target = state.pinURLs().constFind(pin.id);
            entries.append(
                {UuidText::text(pin.id),
                 pin.name,
                 PinKinds::title(pin.kind) + QStringLiteral(" · ") + group.displayName(),
                 target == state.pinURLs().cend() ? std::nullopt : std::optional<Location>(*target),
                 pin.id,
                 {}});
        }
    }
    return entries;
}

using Edit = std::function<void(AppState&)>;

} // namespace

// Lets the function type travel through the columns of a Qt test table. The macro specialises a Qt
// template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestAppStateEntries : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, when the locals of the test
    // are already gone. Waiting here keeps leftover pool tasks from running into the next test.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void entryFields()
    {
        AppStateFixture fixture;
        QVERIFY(fixture.makeApp(QStringLiteral("Numbers"), QStringLiteral("com.example.numbers")));
        // The bundle's file name differs from the app's name, and it lies in a subfolder. That
        // separates the values checked below: the name is \"Atlas\", the alias is the file name
        // without its last suffix, \"Atlas.Pro\", and the detail is the folder that holds the
        // bundle.
        QVERIFY(fixture.makeApp(QStringLiteral("Atlas"), QStringLiteral("com.example.atlas"),
                                fixture.applications() + QStringLiteral("/Maps/Atlas.Pro.app")));
        const QString report = fixture.path(QStringLiteral("docs/Report.txt"));
        QVERIFY(fixture.makeFile(report));
        const Pin site =
            AppStateFixture::websitePin(QStringLiteral("Example"), QStringLiteral("https://Example.com/a"));
        const Pin file = AppStateFixture::localPin(QStringLiteral("Report"), report);
        // No folder is created at this path, so the pin stays without a target.
        const Pin missing = AppStateFixture::localPin(QStringLiteral("Gone"),
                                                      fixture.path(QStringLiteral("gone")), PinKind::folder);
        fixture.writeLibrary(
            AppStateFixture::library({AppStateFixture::group(QStringLiteral("Favorites"), {site}),
                                      AppStateFixture::group(QStringLiteral("Work"), {file, missing})}));
        AppState& state = fixture.make();

        const QList<SearchEntry>& entries = state.entries();
        // Compares addresses, not contents: both accessors have to hand out the very same list.
        QCOMPARE(&entries, &state.searchEntries());
        // Two applications and three shortcuts; the unresolved one counts too.
        QCOMPARE(entries.size(), 5);

        // Applications first, in the catalog's order.
        QCOMPARE(entries[0].name, QStringLiteral("Atlas"));
        QCOMPARE(entries[0].id, fixture.applications() + QStringLiteral("/Maps/Atlas.Pro.app"));
        QCOMPARE(entries[0].detail, fixture.applications() + QStringLiteral("/Maps"));
        QCOMPARE(entries[0].aliases, QStringList{QStringLiteral("Atlas.Pro")});
        // Compared as a whole value, which also pins down the fields not checked for Atlas: the
        // url is the bundle itself and there is no pinID.
        const SearchEntry numbers{fixture.applications() + QStringLiteral("/Numbers.app"),
                                  QStringLiteral("Numbers"),
                                  fixture.applications(),
                                  Location::file(fixture.applications() + QStringLiteral("/Numbers.app")),
                                  std::nullopt,
                                  {QStringLiteral("Numbers")}};
        QCOMPARE(entries[1], numbers);

        // Then the shortcuts, group by group.
        const SearchEntry website{UuidText::text(site.id),
                                  QStringLiteral("Example"),
                                  QStringLiteral("Website · Favorites"),
                                  Location::parse(QStringLiteral("https://Example.com/a")),
                                  site.id,
                                  {}};
        QCOMPARE(entries[2], website);
        // Checks the spelling apart from Location's equality: the capital in the host has to
        // survive.
        QCOMPARE(entries[2].url->absoluteString(), QStringLiteral("https://Example.com/a"));
        // "Gone" sorts before "Report" within the group.
        QCOMPARE(entries[3].id, UuidText::text(missing.id));
        QCOMPARE(entries[3].detail, QStringLiteral("Folder · Work"));
        QCOMPARE(entries[3].url, std::nullopt);
        QCOMPARE(entries[4].id, UuidText::text(file.id));
        QCOMPARE(entries[4].detail, QStringLiteral("File · Work"));
        QCOMPARE(entries[4].url, Location::file(report));
        QVERIFY(!state.pinURLs().contains(missing.id));
        // The website and the existing file. An unresolved pin is absent from the map rather than
        // present with an empty value.
        QCOMPARE(state.pinURLs().size(), 2);
    }

    // Between an edit and the next resolution the entries are rebuilt with the targets known so
    // far; shortcuts added, removed or moved in between keep exactly their own targets.
    void entriesFollowEdits_data()
    {
        QTest::addColumn<Edit>("edit");
        // Identifiers are looked up when the edit runs, since the library and its groups are built
        // afresh for each row, after this table is filled.
        const auto firstGroup = [](AppState& s) { return s.library().groups.first().id; };
        QTest::newRow("added in front") << Edit(
            [firstGroup](AppState& s) { s.addWebsite(QStringLiteral("aaa.example"), firstGroup(s)); });
        QTest::newRow("added at the end") << Edit(
            [](AppState& s) { s.addWebsite(QStringLiteral("zzz.example"), s.library().groups.last().id); });
        // The third pin of the middle group is \"Mail 2\", a website, so the targets fall from 12
        // to 11 once resolved again. The pins behind it move up by one, which would expose targets
        // matched by position.
        QTest::newRow("removed") << Edit([](AppState& s) { s.removePin(s.library().groups[1].pins[2].id); });
        QTest::newRow("moved to another group") << Edit([](AppState& s) {
            s.movePin(s.library().groups.last().pins.first().id, s.library().groups.first().id);
        });
        QTest::newRow("moved by one") << Edit([](AppState& s) {
            s.setManualOrder(true);
            s.movePin(s.library().groups[1].pins.first().id, 3);
        });
        QTest::newRow("groups reordered") << Edit([](AppState& s) {
            s.setManualOrder(true);
            s.moveGroup(s.library().groups.last().id, -2);
        });
        // Changes the detail text of the group's entries, while pin identifiers and targets stay
        // as they are.
        QTest::newRow("group renamed") << Edit([](AppState& s) {
            Library library = s.library();
            library.groups[1].name = QStringLiteral("Zulu");
            s.setLibrary(library);
            s.save();
        });
        // Takes five pins away at once, four of them websites, so 8 targets remain after the next
        // resolution.
        QTest::newRow("group removed") << Edit([](AppState& s) {
            Library library = s.library();
            library.groups.removeAt(1);
            s.setLibrary(library);
        });
        QTest::newRow("reset") << Edit([](AppState& s) { s.reset(); });
    }
    void entriesFollowEdits()
    {
        QFETCH(Edit, edit);
        AppStateFixture fixture;
        QVERIFY(fixture.makeApp(QStringLiteral("Numbers")));
        QList<PinGroup> groups;
        for (const QString& name :
             {QStringLiteral("Favorites"), QStringLiteral("Mail"), QStringLiteral("Work")}) {
            QList<Pin> pins;
            for (int i = 0; i < 5; ++i) {
                // Puts one shortcut without a target among four websites in each group. With such
                // a gap, a target handed to the wrong neighbour shows up as a difference.
                if (i == 3)
                    pins.append(
                        AppStateFixture::localPin(QStringLiteral("%1 missing").arg(name),
                                                  fixture.path(QStringLiteral("missing/%1").arg(name))));
                else
                    pins.append(
                        AppStateFixture::websitePin(QStringLiteral("%1 %2").arg(name).arg(i),
                                                    QStringLiteral("https://%1%2.example").arg(name).arg(i)));
            }
            groups.append(AppStateFixture::group(name, pins));
        }
        fixture.writeLibrary(AppStateFixture::library(groups));
        AppState& state = fixture.make();
        // Three groups of four websites; the three missing files have no target.
        QCOMPARE(state.pinURLs().size(), 12);
        QCOMPARE(state.searchEntries(), expectedEntries(state));

        // A copy, so that it keeps the targets from before the edit for the comparison below.
        const AppState::ResolvedTargets before = state.pinURLs();
        edit(state);
        // No new resolution has been published yet. The map still holds the target of a removed
        // pin and lacks that of an added one, and the entries have to be right all the same.
        QCOMPARE(state.pinURLs(), before);
        QCOMPARE(state.searchEntries(), expectedEntries(state));
        QVERIFY(AppStateFixture::settle());
        QCOMPARE(state.searchEntries(), expectedEntries(state));
        // Each website has a target and no missing file has one, so counting websites gives the
        // expected size for each edit. It also shows that targets of removed pins are dropped: a
        // removed website leaves 11, an added one makes 13.
        qsizetype websites = 0;
        for (const PinGroup& group : state.library().groups)
            websites += std::count_if(group.pins.cbegin(), group.pins.cend(),
                                      [](const Pin& pin) { return pin.kind == PinKind::website; });
        QCOMPARE(state.pinURLs().size(), websites);
    }

    void noShortcuts()
    {
        AppStateFixture fixture;
        QVERIFY(fixture.makeApp(QStringLiteral("Numbers")));
        fixture.writeLibrary(AppStateFixture::library({Library::defaultFavorites()}));
        // Uses construct() and settles afterwards, so the spy is in place before the first
        // resolution is published.
        AppState& state = fixture.construct();
        QSignalSpy targets(&state, &AppState::pinURLsChanged);
        QVERIFY(AppStateFixture::settle());
        // A resolution with nothing to resolve is still announced, once.
        QCOMPARE(targets.count(), 1);
        QVERIFY(state.pinURLs().isEmpty());
        // The single entry is the application; a group without pins adds none of its own.
        QCOMPARE(state.searchEntries().size(), 1);
        QCOMPARE(state.searchEntries().first().name, QStringLiteral("Numbers"));
    }

    // Entries are rebuilt for each list the catalog publishes, with the targets known so far.
    void catalogListsRebuildEntries()
    {
        AppStateFixture fixture;
        const Pin site =
            AppStateFixture::websitePin(QStringLiteral("Example"), QStringLiteral("https://example.com"));
        fixture.writeLibrary(
            AppStateFixture::library({AppStateFixture::group(QStringLiteral("Favorites"), {site})}));
        AppState& state = fixture.make();
        // Just the shortcut, as no application has been made yet.
        QCOMPARE(state.searchEntries().size(), 1);

        QVERIFY(fixture.makeApp(QStringLiteral("Numbers")));
        // Attached after the first resolution, so the zero below shows that the refresh published
        // no new targets. The url of the last entry therefore comes from those already known.
        QSignalSpy targets(&state, &AppState::pinURLsChanged);
        state.catalog().refresh();
        QVERIFY(AppStateFixture::settle());
        QCOMPARE(state.searchEntries().size(), 2);
        QCOMPARE(state.searchEntries().first().name, QStringLiteral("Numbers"));
        QCOMPARE(state.searchEntries().last().url, Location::parse(QStringLiteral("https://example.com")));
        QCOMPARE(targets.count(), 0);
    }

    // Each list gets its index once the background has built it; a search before then folds
    // the names on the fly, and finds the same.
    void eachListOfEntriesGetsItsIndex()
    {
        AppStateFixture fixture;
        QVERIFY(fixture.makeApp(QStringLiteral("Numbers")));
        const Pin site =
            AppStateFixture::websitePin(QStringLiteral("Example"), QStringLiteral("https://example.com"));
        fixture.writeLibrary(
            AppStateFixture::library({AppStateFixture::group(QStringLiteral("Favorites"), {site})}));
        AppState& state = fixture.make();
        // Holding this pointer keeps the first index alive, so the later comparison with the
        // second is between two live objects. Otherwise a new index might be allocated at the
        // freed address and look the same.
        const std::shared_ptr<const SearchIndex> first = SearchIndex::of(state.searchEntries());
        QVERIFY(first);
        QCOMPARE(first->size(), 2);

        state.addGroup(QStringLiteral("Work"));
        state.addWebsite(QStringLiteral("numbers.example"), state.library().groups.last().id);
        // Runs before settle(), so the index of the new list may not be ready. The two hits are
        // the application \"Numbers\" and the website added just above.
        QCOMPARE(SearchEngine::search(state.searchEntries(), QStringLiteral("num"), {}).size(), 2);
        QVERIFY(AppStateFixture::settle());
        const std::shared_ptr<const SearchIndex> second = SearchIndex::of(state.searchEntries());
        QVERIFY(second);
        QVERIFY(second != first);
        // One application and two websites.
        QCOMPARE(second->size(), 3);
        // Nothing changed since: the panel's refresh on show announces the same list, index and all.
        QSignalSpy entriesAnnounced(&state, &AppState::searchEntriesChanged);
        // Copying a QList shares its buffer, and this copy keeps that buffer alive. Equal
        // constData() pointers below thus prove that the list was not rebuilt, which equal
        // contents would not.
        const QList<SearchEntry> before = state.searchEntries();
        state.refreshEntries();
        QCOMPARE(entriesAnnounced.count(), 1);
        QCOMPARE(state.searchEntries().constData(), before.constData());
        QCOMPARE(SearchIndex::of(state.searchEntries()), second);
        QVERIFY(AppStateFixture::settle());
        QList<SearchEntry> unindexed;
        // Iterates by value, so resetting the slot affects the copy and leaves the state's own
        // entries indexed. The search over the copies has to work without the index and serves as
        // the reference for the indexed one.
        for (SearchEntry entry : state.searchEntries()) {
            entry.indexSlot.reset();
            unindexed.append(entry);
        }
        const QList<SearchEntry> found =
            SearchEngine::search(state.searchEntries(), QStringLiteral("num"), {});
        QCOMPARE(found, SearchEngine::search(unindexed, QStringLiteral("num"), {}));
        QCOMPARE(found.size(), 2);
    }

    // Holds an older resolution back until a newer one has published, then lets it finish: its
    // late, outdated answer must neither replace the targets nor be announced.
    void onlyTheNewestResolutionPublishes()
    {
        AppStateFixture fixture;
        const QString first = fixture.path(QStringLiteral("first.txt"));
        const QString second = fixture.path(QStringLiteral("second.txt"));
        const QString stale = fixture.path(QStringLiteral("stale.txt"));
        for (const QString& path : {first, second, stale})
            QVERIFY(fixture.makeFile(path));
        Pin a = AppStateFixture::localPin(QStringLiteral("A"), first);
        // The gate's resolve() reads a bookmark as a UTF-8 path, so these bytes name the right
        // answer for each pin.
        a.bookmark = first.toUtf8();
        Pin b = AppStateFixture::localPin(QStringLiteral("B"), second);
        b.bookmark = second.toUtf8();
        fixture.writeLibrary(
            AppStateFixture::library({AppStateFixture::group(QStringLiteral("Favorites"), {a, b})}));
        // Built before the gate is installed, so the first resolution of the state neither gets
        // held nor counts among the gate's calls.
        AppState& state = fixture.make();

        // Declared before the ScopedAccess that is given its address, so it is destroyed after it.
        GatedBookmarks gate(stale);
        ScopedAccess access(&gate, &fixture.defaults);
        ScopedAccess::setShared(&access);
        QSignalSpy targets(&state, &AppState::pinURLsChanged);

        state.refreshEntries();
        // Makes sure the first refresh is already stuck in the gate before the second starts.
        // Without this the second could be the one that takes the held call.
        QVERIFY(gate.waitUntilHeld());
        state.refreshEntries();
        // This one announcement comes from the second refresh, as the first is still waiting.
        QTRY_COMPARE(targets.count(), 1);
        gate.open();
        QVERIFY(AppStateFixture::settle());

        // Still one after the held resolution was let go and everything settled. The gate saw
        // three calls: the held one for the first refresh and two for the second, one per pin. A
        // superseded resolution that went on to its next pin would have made it four.
        QCOMPARE(targets.count(), 1);
        QCOMPARE(state.pinURLs().value(a.id), Location::file(first));
        QCOMPARE(state.pinURLs().value(b.id), Location::file(second));
        QCOMPARE(entryFor(state, a.id)->url, Location::file(first));
        // The superseded resolution stopped before its second shortcut.
        QCOMPARE(gate.calls(), 3);
        // The shared pointer leads to a local object, so it is cleared before that object goes out
        // of scope.
        ScopedAccess::setShared(nullptr);
    }

    // A shortcut on a volume that comes and goes: each mount or unmount resolves again.
    void mountResolvesAgain_data()
    {
        QTest::addColumn<bool>("throughBookmark");
        QTest::newRow("item appears at the stored path") << false;
        QTest::newRow("bookmark finds the item elsewhere") << true;
    }
    void mountResolvesAgain()
    {
        QFETCH(bool, throughBookmark);
        AppStateFixture fixture;
        const QString stored = fixture.path(QStringLiteral("Volume/doc.txt"));
        const QString moved = fixture.path(QStringLiteral("Volume 1/doc.txt"));
        const QString appears = throughBookmark ? moved : stored;
        Pin pin = AppStateFixture::localPin(QStringLiteral("Doc"), stored);
        // Made while nothing exists at the path yet; the bookmark is what later leads to the other
        // location when the item is moved.
        pin.bookmark = fixture.bookmarks.makeBookmark(stored);
        fixture.writeLibrary(
            AppStateFixture::library({AppStateFixture::group(QStringLiteral("Favorites"), {pin})}));
        AppState& state = fixture.make();
        QVERIFY(!state.pinURLs().contains(pin.id));
        QCOMPARE(entryFor(state, pin.id)->url, std::nullopt);

        // Both rows put a file at the place named by appears, but here the stored path stays
        // empty, so the target can be found through the bookmark alone.
        if (throughBookmark)
            fixture.bookmarks.moveItem(stored, moved);
        QVERIFY(fixture.makeFile(appears));
        // Nothing notices the item before the volume is reported.
        QVERIFY(AppStateFixture::settle());
        QVERIFY(!state.pinURLs().contains(pin.id));

        emit fixture.workspace.volumeMounted(QFileInfo(appears).absolutePath());
        // The signal starts a resolution in the background, hence the retrying comparison. The
        // entry is checked without waiting: it has to be up to date as soon as the target is
        // visible.
        QTRY_COMPARE(state.pinURLs().value(pin.id), Location::file(appears));
        QCOMPARE(entryFor(state, pin.id)->url, Location::file(appears));

        // The file goes first, because the signal that follows makes the state look at the disk
        // again.
        QVERIFY(QFile::remove(appears));
        emit fixture.workspace.volumeUnmounted(QFileInfo(appears).absolutePath());
        QTRY_VERIFY(!state.pinURLs().contains(pin.id));
        QCOMPARE(entryFor(state, pin.id)->url, std::nullopt);
    }

    void runningSets()
    {
        AppStateFixture fixture;
        RunningApplication ended =
            runningApp(5, QStringLiteral("/Apps/Ended.app"), QStringLiteral("com.example.ended"));
        // This application has a path and an identifier and would otherwise be in both sets; the
        // flag alone keeps it out.
        ended.isTerminated = true;
        fixture.workspace.setRunning({
            runningApp(1, QStringLiteral("/Apps/Mail.app"), QStringLiteral("com.example.mail")),
            runningApp(2, QStringLiteral("/Apps/Helper.app"), QStringLiteral("com.example.helper"),
                       ActivationPolicy::accessory),
            runningApp(3, QStringLiteral("/Apps/Daemon.app"), QStringLiteral("com.example.daemon"),
                       ActivationPolicy::prohibited),
            runningApp(4, std::nullopt, QStringLiteral("org.example.window")),
            runningApp(6, QStringLiteral("/Apps/Plain.app"), std::nullopt),
            ended,
        });
        AppState& state = fixture.make();

        // Paths are collected whatever the activation policy: processes 1, 2, 3 and 6. Process 4
        // has no bundle and is missing here.
        QCOMPARE(state.running(),
                 set({"/Apps/Mail.app", "/Apps/Helper.app", "/Apps/Daemon.app", "/Apps/Plain.app"}));
        // Identifiers are collected from regular applications alone, which leaves processes 1 and
        // 4. The accessory and the prohibited one drop out, and process 6 has no identifier.
        QCOMPARE(state.runningBundleIDs(), set({"com.example.mail", "org.example.window"}));

        QSignalSpy running(&state, &AppState::runningChanged);
        QSignalSpy identifiers(&state, &AppState::runningBundleIDsChanged);
        // The argument is a process identifier to leave out. The workspace still lists process 1,
        // yet its path and identifier disappear from the sets.
        state.updateRunning(1);
        QCOMPARE(state.running(), set({"/Apps/Helper.app", "/Apps/Daemon.app", "/Apps/Plain.app"}));
        QCOMPARE(state.runningBundleIDs(), set({"org.example.window"}));
        // Both sets are assigned on every call, changed or not.
        state.updateRunning(1);
        QCOMPARE(running.count(), 2);
        QCOMPARE(identifiers.count(), 2);
    }

    void launchAndTerminationUpdateTheSets()
    {
        AppStateFixture fixture;
        const RunningApplication mail =
            runningApp(7, QStringLiteral("/Apps/Mail.app"), QStringLiteral("com.example.mail"));
        AppState& state = fixture.make();
        QVERIFY(state.running().isEmpty());
        QSignalSpy running(&state, &AppState::runningChanged);

        fixture.workspace.launch(mail);
        QCOMPARE(state.running(), set({"/Apps/Mail.app"}));
        // The first announcement came at once with the launch; the second comes from a delayed
        // check that asks the workspace again.
        QTRY_COMPARE(running.count(), 2);

        // Terminated but still listed for a moment: left out at once and again later.
        RunningApplication ended = mail;
        ended.isTerminated = true;
        // Restarts the count, so the 1 and 2 below belong to the termination alone.
        running.clear();
        // Emitted directly, so the workspace's own list still holds the application. The sets have
        // to leave it out despite that, both now and at the later check.
        emit fixture.workspace.applicationTerminated(ended);
        QVERIFY(state.running().isEmpty());
        QVERIFY(state.runningBundleIDs().isEmpty());
        QCOMPARE(running.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(running.count(), 2, 5000);
        QVERIFY(state.running().isEmpty());
    }

    // The delayed check must not outlive the state. The first half shows that it does happen while
    // the state lives, which gives the silence in the second half its meaning.
    void recheckDroppedWithTheStore()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        QSignalSpy running(&state, &AppState::runningChanged);
        fixture.workspace.launch(runningApp(7, QStringLiteral("/Apps/Mail.app"), QString()));
        QCOMPARE(running.count(), 1);
        // A store that lives asks the workspace again a moment later...
        const int beforeRecheck = fixture.workspace.runningQueries;
        QTRY_COMPARE_WITH_TIMEOUT(running.count(), 2, 5000);
        QCOMPARE(fixture.workspace.runningQueries, beforeRecheck + 1);

        // ...one that has gone does not.
        fixture.workspace.launch(runningApp(8, QStringLiteral("/Apps/Notes.app"), QString()));
        // Two from the first launch and one at once from the second, whose delayed check is still
        // pending when the state is destroyed.
        QCOMPARE(running.count(), 3);
        // Read after the immediate query of the launch, so a further query could come from the
        // delayed check alone. The reference to the state must not be used after destroy().
        const int asked = fixture.workspace.runningQueries;
        fixture.destroy();
        // Has to last longer than the delay of the check; with a shorter wait the comparison below
        // would hold without proving anything.
        QTest::qWait(900);
        QCOMPARE(fixture.workspace.runningQueries, asked);
    }

    void isRunning_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("expected");
        const QString own = QString::fromLatin1(BuildInfo::bundleIdentifier);
        // This program is reported as not running even where its path matches exactly, so its own
        // identifier outweighs both other rules.
        QTest::newRow("this program, running") << "/Apps/Vantorel.app" << own << false;
        QTest::newRow("this program, elsewhere") << "/Other/Vantorel.app" << own << false;
        // The process at this path has another identifier and a prohibited policy, so the path
        // alone is enough for a match.
        QTest::newRow("same bundle path") << "/Apps/Tool.app"
                                          << "com.example.tool" << true;
        QTest::newRow("same path, no identifier") << "/Apps/Tool.app" << QString() << true;
        // Nothing runs from this path; the match comes through the identifier of the regular
        // application at another location.
        QTest::newRow("second copy of a regular app") << "/Backup/Mail.app"
                                                      << "com.example.mail" << true;
        // Same case as the row above but for an accessory, whose identifier does not count, so a
        // copy elsewhere is not taken as running.
        QTest::newRow("second copy of an accessory") << "/Backup/Helper.app"
                                                     << "com.example.helper" << false;
        QTest::newRow("not running") << "/Apps/Notes.app"
                                     << "com.example.notes" << false;
        QTest::newRow("not running, no identifier") << "/Apps/Notes.app" << QString() << false;
    }
    void isRunning()
    {
        QFETCH(QString, path);
        QFETCH(QString, identifier);
        QFETCH(bool, expected);
        AppStateFixture fixture;
        fixture.workspace.setRunning({
            runningApp(1, QStringLiteral("/Apps/Vantorel.app"),
                       QString::fromLatin1(BuildInfo::bundleIdentifier)),
            runningApp(2, QStringLiteral("/Apps/Mail.app"), QStringLiteral("com.example.mail")),
            runningApp(3, QStringLiteral("/Apps/Helper.app"), QStringLiteral("com.example.helper"),
                       ActivationPolicy::accessory),
            runningApp(4, QStringLiteral("/Apps/Tool.app"), QStringLiteral("com.example.other"),
                       ActivationPolicy::prohibited),
        });
        AppState& state = fixture.make();
        // An empty string in the table stands for an app without an identifier, which is passed on
        // as nullopt.
        const CatalogApp app(Location::file(path), QStringLiteral("App"),
                             identifier.isEmpty() ? std::nullopt : std::optional<QString>(identifier));
        QCOMPARE(state.isRunning(app), expected);
    }

    void runningApplicationAt()
    {
        AppStateFixture fixture;
        const QString own = QString::fromLatin1(BuildInfo::bundleIdentifier);
        // The copies are made on disk because the lookup by identifier has to read it from the
        // bundle at the given location.
        const QString mailCopy = fixture.path(QStringLiteral("Backup/Mail.app"));
        const QString helperCopy = fixture.path(QStringLiteral("Backup/Helper.app"));
        const QString ownCopy = fixture.path(QStringLiteral("Backup/Vantorel.app"));
        QVERIFY(fixture.makeApp(QStringLiteral("Mail"), QStringLiteral("com.example.mail"), mailCopy));
        QVERIFY(fixture.makeApp(QStringLiteral("Helper"), QStringLiteral("com.example.helper"), helperCopy));
        QVERIFY(fixture.makeApp(QStringLiteral("Vantorel"), own, ownCopy));
        RunningApplication endedMail =
            runningApp(1, QStringLiteral("/Apps/Mail.app"), QStringLiteral("com.example.mail"));
        endedMail.isTerminated = true;
        const RunningApplication self = runningApp(2, QStringLiteral("/Apps/Vantorel.app"), own);
        const RunningApplication mail =
            runningApp(3, QStringLiteral("/Apps/Mail.app"), QStringLiteral("com.example.mail"));
        const RunningApplication helper =
            runningApp(4, QStringLiteral("/Apps/Helper.app"), QStringLiteral("com.example.helper"),
                       ActivationPolicy::accessory);
        // The ended process comes first and has the same path as the live one. Taking the first
        // match by path would give process 1, where process 3 is expected.
        fixture.workspace.setRunning({endedMail, self, mail, helper});
        AppState& state = fixture.make();

        // By bundle path first, skipping terminated ones; this program too.
        QCOMPARE(state.runningApplication(Location::file(QStringLiteral("/Apps/Mail.app"))), mail);
        QCOMPARE(state.runningApplication(Location::file(QStringLiteral("/Apps/Helper.app"))), helper);
        QCOMPARE(state.runningApplication(Location::file(QStringLiteral("/Apps/Vantorel.app"))), self);
        // Then by the identifier of the bundle at the location: regular ones only, never this program.
        QCOMPARE(state.runningApplication(Location::file(mailCopy)), mail);
        QCOMPARE(state.runningApplication(Location::file(helperCopy)), std::nullopt);
        QCOMPARE(state.runningApplication(Location::file(ownCopy)), std::nullopt);
        // With no bundle at the location there is no identifier to compare, and a web address
        // below likewise leads to no process.
        QCOMPARE(state.runningApplication(Location::file(fixture.path(QStringLiteral("Backup/None.app")))),
                 std::nullopt);
        QCOMPARE(state.runningApplication(Location::parse(QStringLiteral("https://example.com")).value()),
                 std::nullopt);
    }

    void quit_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << true << true << QString();
        QTest::newRow("refused")
            << true << false
            << QStringLiteral("“Mail Client” did not accept the quit request. Use Force Quit from the "
                              "Power menu if it is unresponsive.");
        // The message stays empty although accepts is false, because no process is left that could
        // refuse a request.
        QTest::newRow("no longer running") << false << false << QString();
    }
    void quit()
    {
        QFETCH(bool, running);
        QFETCH(bool, accepts);
        QFETCH(QString, message);
        AppStateFixture fixture;
        fixture.workspace.terminateResult = accepts;
        fixture.workspace.setRunning(
            {runningApp(9, QStringLiteral("/Apps/Mail.app"), QStringLiteral("com.example.mail"))});
        AppState& state = fixture.make();
        // An application that ended unnoticed: the sets still list it.
        if (!running)
            fixture.workspace.setRunning({});
        // The list was emptied without a signal, so the state has not noticed and still shows the
        // application. The quit below starts from this outdated view.
        QCOMPARE(state.running(), set({"/Apps/Mail.app"}));
        QSignalSpy sets(&state, &AppState::runningChanged);

        state.quit(Location::file(QStringLiteral("/Apps/Mail.app")), QStringLiteral("Mail Client"));

        QCOMPARE(fixture.workspace.terminated, running ? QList<qint64>{9} : QList<qint64>{});
        // The answer to a request arrives later, and the message depends on it, so the test waits
        // here before reading the message. In the row without a process no request was made and
        // zero holds at once.
        QTRY_COMPARE(fixture.workspace.terminationsAnswered, running ? 1 : 0);
        QCOMPARE(state.message().value_or(QString()), message);
        // Finding no process makes quit() refresh the sets, which removes the outdated path. After
        // a request the sets stay as they are, even an accepted one, since the application has not
        // been reported as ended.
        QCOMPARE(sets.count(), running ? 0 : 1);
        QCOMPARE(state.running().isEmpty(), !running);
        // A refused request is reported to the user and not followed by a forced one.
        QVERIFY(fixture.workspace.forceTerminated.isEmpty());
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code is included below,
// after the full class definition it depends on.
VANTOREL_TEST_MAIN(TestAppStateEntries)
#include "tst_AppStateEntries.moc"
