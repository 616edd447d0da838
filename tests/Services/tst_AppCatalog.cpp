/*
 * Drives AppCatalog over a temporary folder tree, with a fake event stream and a bundle reader
 * that counts folder listings. A scan starts from configure(), refresh() or a relevant file event,
 * runs off the test's thread and publishes through the event loop, so tests call settle() before
 * they read the result. The reader and the streams are shared between the test and its catalogue,
 * which lets a test feed in events and count the work done. ListingGate stops a scan halfway, so
 * that cancelling can be tested without depending on timing.
 */
#include "Services/AppCatalog.h"

#include "Core/CatalogScanner.h"
#include "support/CatalogFixture.h"
#include "support/FakeFileEventStream.h"
#include "support/TestMain.h"
#include "support/Unprivileged.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <unistd.h>

using namespace CatalogFixture;
using namespace std::chrono_literals;

namespace {

// The waits in the tests are derived from this value, so it can be changed without touching them.
constexpr auto debounce = 150ms;

QStringList namesOf(const QList<CatalogApp>& apps)
{
    QStringList names;
    for (const CatalogApp& app : apps)
        names.append(app.name());
    return names;
}

// Loading signals carry true at a start and false at an end; counting them apart shows how many
// refreshes began and how many finished.
int countValue(const QSignalSpy& spy, bool value)
{
    int count = 0;
    for (const QList<QVariant>& arguments : spy)
        count += arguments.at(0).toBool() == value ? 1 : 0;
    return count;
}

// Holds one folder listing of the scan until the test lets it go.
class ListingGate {
public:
    explicit ListingGate(QString folderSuffix) : m_suffix(std::move(folderSuffix)) {}
    // Lets a held scan go when a test returns early; otherwise waitForDone() in cleanup() would
    // wait for it forever.
    ~ListingGate() { open(); }

    // The returned function keeps references to the gate and the reader, so both must outlive the
    // scans that call it.
    std::function<void(const QString&)> hook(const ObservedBundleInfo& reader)
    {
        return [this, &reader](const QString& folder) {
            // The suffix is tested first, so other folders do not use up the gate. The exchange
            // lets just the first matching listing be held; a later scan passes the same folder
            // freely.
            if (!folder.endsWith(m_suffix) || m_used.exchange(true))
                return;
            // Stored before the release, so the count is in place once waitUntilHeld() has
            // returned true.
            m_listingsAtHold = reader.listings();
            m_reached.release();
            m_opened.acquire();
        };
    }
    // Gives up after ten seconds, so a scan that never gets to the folder fails the test instead
    // of hanging it.
    bool waitUntilHeld() { return m_reached.tryAcquire(1, 10000); }
    void open()
    {
        // A test's own call is followed by the one in the destructor; the exchange makes sure that
        // one permit is released in total.
        if (!m_open.exchange(true))
            m_opened.release();
    }
    // Meaningful once waitUntilHeld() has returned true; before that it is 0.
    int listingsAtHold() const { return m_listingsAtHold; }

private:
    QString m_suffix;
    std::atomic<bool> m_used{false};
    std::atomic<bool> m_open{false};
    std::atomic<int> m_listingsAtHold{0};
    // Both semaphores start without permits: the scan releases m_reached to wake the test, then
    // blocks on m_opened until the test calls open().
    QSemaphore m_reached;
    QSemaphore m_opened;
};

} // namespace

class TestAppCatalog : public QObject {
    Q_OBJECT

    QString path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
    QString applications() const { return path(QStringLiteral("Applications")); }
    QString userApplications() const { return path(QStringLiteral("home/Applications")); }

    // Replaces the standard folders with ones below m_dir, so applications installed on the
    // machine cannot show up in the results. No test creates System/Applications, which therefore
    // serves as a standard folder that does not exist.
    std::unique_ptr<AppCatalog> makeCatalog()
    {
        AppCatalog::Environment environment;
        environment.bundleInfo = m_reader;
        environment.makeStream = m_streams.factory();
        environment.standardFolders = {applications(), path(QStringLiteral("System/Applications")),
                                       userApplications()};
        environment.latency = 20ms;
        environment.debounce = debounce;
        return std::make_unique<AppCatalog>(environment);
    }
    void app(const QString& folder, const QString& name)
    {
        QVERIFY(makeApp(folder + QLatin1Char('/') + name + QStringLiteral(".app"), appInfo(name)));
    }
    // Waits until the newest refresh has published.
    static bool settle(const AppCatalog& catalog)
    {
        // configure() sets loading before it returns, so this cannot end too early after it. After
        // a file event loading stays false until the debounce has run out, and a test must wait
        // for loadingChanged first.
        return QTest::qWaitFor([&catalog] { return !catalog.loading(); }, 10000);
    }

    std::unique_ptr<ResolvedTemporaryDir> m_dir;
    // The test keeps its own share, so listings can still be counted after the catalogue is
    // destroyed.
    std::shared_ptr<ObservedBundleInfo> m_reader;
    FakeFileEventStreams m_streams;

private slots:
    void init()
    {
        m_dir = std::make_unique<ResolvedTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_reader = std::make_shared<ObservedBundleInfo>();
        m_streams = FakeFileEventStreams();
    }
    // A scan left over from one test must end before the next init() deletes the folder it reads
    // and replaces the reader.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void standardFolders()
    {
        const QStringList expected{QStringLiteral("/Applications"), QStringLiteral("/System/Applications"),
                                   QStringLiteral("/home/me/Applications")};
        QCOMPARE(AppCatalog::standardFolders(QStringLiteral("/home/me")), expected);
        // A trailing slash on the home must not lead to a doubled one in the result.
        QCOMPARE(AppCatalog::standardFolders(QStringLiteral("/home/me/")), expected);
    }

    void idleUntilConfigured()
    {
        app(applications(), QStringLiteral("One"));
        auto catalog = makeCatalog();
        // Gives work that was wrongly deferred to the event loop time to show itself.
        QTest::qWait(50);
        QVERIFY(catalog->apps().isEmpty());
        QVERIFY(!catalog->loading());
        QVERIFY(catalog->note().isEmpty());
        QVERIFY(catalog->roots().isEmpty());
        QVERIFY(!catalog->watcher().isWatching());
        QCOMPARE(m_streams.made, 0);
        QCOMPARE(m_reader->listings(), 0);
    }

    void configureScansAllRootsAndWatchesThoseThatExist()
    {
        app(applications(), QStringLiteral("One"));
        app(userApplications(), QStringLiteral("Two"));
        app(path(QStringLiteral("Extra")), QStringLiteral("Three"));
        auto catalog = makeCatalog();
        QSignalSpy apps(catalog.get(), &AppCatalog::appsChanged);

        // The extra folders include one that repeats a standard folder, one that does not exist
        // and an empty path.
        catalog->configure(
            {applications(), path(QStringLiteral("Missing")), path(QStringLiteral("Extra")), QString()});
        QVERIFY(catalog->loading());
        // Standard folders come first, then the extra ones in the given order. Repeated and
        // missing folders stay and the empty path is dropped: 3 standard and 4 given, less 1, make
        // 6 roots.
        QList<Location> expectedRoots;
        for (const QString& root :
             {applications(), path(QStringLiteral("System/Applications")), userApplications(), applications(),
              path(QStringLiteral("Missing")), path(QStringLiteral("Extra"))})
            expectedRoots.append(Location::file(root));
        QCOMPARE(catalog->roots(), expectedRoots);
        QVERIFY(m_streams.newest());
        // Of the 6 roots, System/Applications and Missing do not exist, which leaves 4 paths; the
        // repeated folder is passed twice.
        QCOMPARE(
            m_streams.newest()->startedPaths,
            (QStringList{applications(), userApplications(), applications(), path(QStringLiteral("Extra"))}));
        QCOMPARE(m_streams.newest()->startedLatency, 20ms);

        QVERIFY(settle(*catalog));
        QCOMPARE(apps.count(), 1);
        // "One" appears once although its folder is a root twice, and the order is by name, not by
        // root.
        QCOMPARE(namesOf(catalog->apps()),
                 (QStringList{QStringLiteral("One"), QStringLiteral("Three"), QStringLiteral("Two")}));
        QCOMPARE(catalog->note(), QString());
    }

    void burstOfRelevantBatchesGivesOneRefresh()
    {
        app(applications(), QStringLiteral("One"));
        auto catalog = makeCatalog();
        catalog->configure({});
        QVERIFY(settle(*catalog));
        QSignalSpy loading(catalog.get(), &AppCatalog::loadingChanged);

        app(applications(), QStringLiteral("Two"));
        const FileEventStream::Event added{applications() + QStringLiteral("/Two.app"),
                                           FileEventStream::itemCreated | FileEventStream::itemIsDir};
        QElapsedTimer sinceLast;
        for (int i = 0; i < 3; ++i) {
            m_streams.newest()->deliver({added});
            sinceLast.start();
            // 50 ms, well within the 150 ms debounce, so each further batch arrives while the
            // previous wait is still running.
            QTest::qWait(int(debounce.count() / 3));
        }
        // settle() would return at once here, because the refresh has not begun yet.
        QVERIFY(loading.wait(5000));
        QCOMPARE(countValue(loading, true), 1);
        // Timers may fire a little early; the wait runs from the last relevant batch.
        QVERIFY2(sinceLast.elapsed() >= debounce.count() * 9 / 10,
                 qPrintable(QString::number(sinceLast.elapsed())));
        QVERIFY(settle(*catalog));
        // 300 ms of quiet, long enough for a second refresh to begin if one of the earlier batches
        // had left its own timer running.
        QTest::qWait(int(debounce.count() * 2));
        QCOMPARE(countValue(loading, true), 1);
        QCOMPARE(countValue(loading, false), 1);
        QCOMPARE(namesOf(catalog->apps()), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    }

    void irrelevantBatchesCauseNoRefresh()
    {
        app(applications(), QStringLiteral("One"));
        auto catalog = makeCatalog();
        catalog->configure({});
        QVERIFY(settle(*catalog));
        QSignalSpy loading(catalog.get(), &AppCatalog::loadingChanged);
        // Three kinds of change that cannot alter the list: a file inside a bundle, a plain file
        // in a root, and a folder outside the roots.
        m_streams.newest()->deliver({{applications() + QStringLiteral("/One.app/Contents/Resources/x.png"),
                                      FileEventStream::itemCreated | FileEventStream::itemIsFile},
                                     {applications() + QStringLiteral("/notes.txt"),
                                      FileEventStream::itemCreated | FileEventStream::itemIsFile},
                                     {path(QStringLiteral("elsewhere/New")),
                                      FileEventStream::itemCreated | FileEventStream::itemIsDir}});
        // 450 ms, three times the debounce, so a refresh scheduled by mistake would have started
        // by now.
        QTest::qWait(int(debounce.count() * 3));
        QCOMPARE(loading.count(), 0);

        // Lost events always count.
        m_streams.newest()->deliver({{QString(), FileEventStream::kernelDropped}});
        QVERIFY(loading.wait(5000));
        QCOMPARE(countValue(loading, true), 1);
    }

    void newestRefreshWins()
    {
        app(path(QStringLiteral("First")), QStringLiteral("Old"));
        app(path(QStringLiteral("Second")), QStringLiteral("New"));
        auto catalog = makeCatalog();
        QSignalSpy apps(catalog.get(), &AppCatalog::appsChanged);
        QSignalSpy loading(catalog.get(), &AppCatalog::loadingChanged);

        // "Old" can come only from the first scan and "New" only from the later two, so the final
        // list tells which scan published.
        catalog->configure({path(QStringLiteral("First"))});
        catalog->configure({path(QStringLiteral("Second"))});
        catalog->refresh();
        QVERIFY(settle(*catalog));
        // The order matters: events are handled, then the pool runs dry, then events are handled
        // again, so a result queued by a superseded scan would still be seen.
        QTest::qWait(50);
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);

        QCOMPARE(apps.count(), 1);
        QCOMPARE(namesOf(catalog->apps()), QStringList{QStringLiteral("New")});
        // Each of the three starts announces true, even while loading is already on, but only the
        // newest scan announces the end.
        QCOMPARE(countValue(loading, true), 3);
        QCOMPARE(countValue(loading, false), 1);
        QCOMPARE(loading.last().at(0).toBool(), false);
    }

    void publishesAppsThenLoadingThenNote()
    {
        app(applications(), QStringLiteral("One"));
        auto catalog = makeCatalog();
        QStringList order;
        connect(catalog.get(), &AppCatalog::objectWillChange, this,
                [&] { order.append(QStringLiteral("will")); });
        connect(catalog.get(), &AppCatalog::appsChanged, this, [&](const QList<CatalogApp>& apps) {
            // The getter must already return the new list while the signal is being delivered.
            QCOMPARE(apps, catalog->apps());
            order.append(QStringLiteral("apps"));
        });
        connect(catalog.get(), &AppCatalog::loadingChanged, this,
                [&](bool on) { order.append(on ? QStringLiteral("loading") : QStringLiteral("loaded")); });
        connect(catalog.get(), &AppCatalog::noteChanged, this, [&] { order.append(QStringLiteral("note")); });
        catalog->configure({});
        // loading() turns false before the note is announced. settle() looks between events, so
        // the comparison below relies on the whole result being published in one go.
        QVERIFY(settle(*catalog));
        // Every assignment is announced, also the unchanged empty note.
        QCOMPARE(order,
                 (QStringList{QStringLiteral("will"), QStringLiteral("loading"), QStringLiteral("will"),
                              QStringLiteral("apps"), QStringLiteral("will"), QStringLiteral("loaded"),
                              QStringLiteral("will"), QStringLiteral("note")}));
    }

    void observeAppsStartsWithTheCurrentList()
    {
        app(applications(), QStringLiteral("One"));
        auto catalog = makeCatalog();
        QList<QStringList> seen;
        catalog->observeApps(this, [&seen](const QList<CatalogApp>& apps) { seen.append(namesOf(apps)); });
        // The observer has been called before observeApps() returns, here with the empty list.
        QCOMPARE(seen, QList<QStringList>{QStringList()});
        catalog->configure({});
        QVERIFY(settle(*catalog));
        QCOMPARE(seen, (QList<QStringList>{QStringList(), QStringList{QStringLiteral("One")}}));
    }

    void noNoteForAMissingFolder()
    {
        auto catalog = makeCatalog();
        catalog->configure({path(QStringLiteral("Volumes/Gone"))});
        QVERIFY(settle(*catalog));
        QCOMPARE(catalog->note(), QString());
    }

    void noteNamesAnUnreadableFolder()
    {
        VANTOREL_RUN_UNPRIVILEGED(); // root reads any folder
        app(path(QStringLiteral("Locked")), QStringLiteral("Secret"));
        app(applications(), QStringLiteral("One"));
        QVERIFY(QFile::setPermissions(path(QStringLiteral("Locked")), QFileDevice::Permissions()));
        auto catalog = makeCatalog();
        catalog->configure({path(QStringLiteral("Missing")), path(QStringLiteral("Locked"))});
        QVERIFY(settle(*catalog));
        // The rights come back before the comparisons, so a failing one does not leave a folder
        // that the temporary directory cannot remove.
        QFile::setPermissions(path(QStringLiteral("Locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Missing was configured as well but is not named: a folder that does not exist is no
        // failure.
        QCOMPARE(catalog->note(),
                 QStringLiteral("Some locations are unavailable: ") + path(QStringLiteral("Locked")));
        QCOMPARE(namesOf(catalog->apps()), QStringList{QStringLiteral("One")});
        // Existing folders are watched even when they cannot be read.
        QVERIFY(m_streams.newest()->startedPaths.contains(path(QStringLiteral("Locked"))));
    }

    void refreshDuringALargeScanCancelsIt()
    {
        // One app in each of 40 folders. Padding to two digits turns 5 into "05", so the gate's
        // suffix fits exactly one of them.
        for (int i = 0; i < 40; ++i)
            app(applications() + QStringLiteral("/Big/%1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("App %1").arg(i));
        // Measures one undisturbed scan of the same roots with a separate reader, leaving the
        // count of m_reader at 0. An incomplete scan gives -1, which fails the check that follows.
        const int fullScan = [this] {
            ObservedBundleInfo counter;
            const QList<CatalogApp> apps = CatalogScanner::scan(
                {Location::file(applications()), Location::file(path(QStringLiteral("System/Applications"))),
                 Location::file(userApplications())},
                counter);
            return apps.size() == 40 ? counter.listings() : -1;
        }();
        QVERIFY(fullScan > 40);

        ListingGate gate(QStringLiteral("/Big/05"));
        m_reader->setBeforeListing(gate.hook(*m_reader));
        auto catalog = makeCatalog();
        QSignalSpy apps(catalog.get(), &AppCatalog::appsChanged);
        catalog->configure({});
        QVERIFY(gate.waitUntilHeld());

        catalog->refresh(); // the held scan is cancelled; this one runs past the gate
        // The first scan is still held, so all listings beyond the count at the hold belong to the
        // second; the wait ends when it has made a full scan's worth.
        QVERIFY(
            QTest::qWaitFor([&] { return m_reader->listings() >= gate.listingsAtHold() + fullScan; }, 10000));
        gate.open();
        QVERIFY(settle(*catalog));
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);

        // The cancelled scan must not publish after it is let go, so the list is announced once.
        QCOMPARE(apps.count(), 1);
        QCOMPARE(catalog->apps().size(), 40);
        // The cancelled scan listed nothing after it was let go.
        QCOMPARE(m_reader->listings(), gate.listingsAtHold() + fullScan);
    }

    void destroyingTheCatalogDropsItsScan()
    {
        app(applications() + QStringLiteral("/Big/05"), QStringLiteral("Late"));
        ListingGate gate(QStringLiteral("/Big/05"));
        m_reader->setBeforeListing(gate.hook(*m_reader));
        auto catalog = makeCatalog();
        catalog->configure({});
        QVERIFY(gate.waitUntilHeld());
        // The scan is still blocked and the gate opens afterwards, so a destructor that waited for
        // its scan would hang here.
        catalog.reset();
        gate.open();
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(20); // a late result would arrive now (and, under the sanitizers, be caught)
        // The scan stopped where it was held: nothing more was listed for a catalog that is gone.
        QCOMPARE(m_reader->listings(), gate.listingsAtHold());
    }

    void refreshWorksWithoutAStream()
    {
        app(applications(), QStringLiteral("One"));
        m_streams.failCreate = true;
        auto catalog = makeCatalog();
        catalog->configure({});
        QVERIFY(!catalog->watcher().isWatching());
        QVERIFY(settle(*catalog));
        // With no stream to report the new bundle, the explicit refresh() is what finds it.
        app(applications(), QStringLiteral("Two"));
        catalog->refresh();
        QVERIFY(settle(*catalog));
        QCOMPARE(namesOf(catalog->apps()), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    }
};

VANTOREL_TEST_MAIN(TestAppCatalog)
#include "tst_AppCatalog.moc"
