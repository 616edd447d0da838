/*
 * Changes a real folder tree while a LinuxFileEventStream watches it, and checks which events
 * arrive, for which paths and in which batches. record() connects the stream to m_batches,
 * startWatching() starts it and waits until its background walk is over, and the waiting helpers
 * run the event loop while they search what has arrived. record() comes before the start so that
 * no batch is missed. Where a test expects silence, it lets the event loop run for a while first,
 * since an event that is merely late would otherwise go unnoticed.
 */
#include "Platform/Linux/LinuxFileEventStream.h"

#include "support/CatalogFixture.h"
#include "support/TestMain.h"
#include "support/hung/HungPath.h"

#include <QSignalSpy>

#include <cstdio>

using namespace CatalogFixture;
using namespace std::chrono_literals;

using Event = FileEventStream::Event;
using Events = QList<FileEventStream::Event>;

class TestLinuxFileEventStream : public QObject {
    Q_OBJECT

    QString path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
    // The watched root lies one level below the temporary directory, so that tests can put folders
    // such as outside, later and alias beside it, where they are not watched.
    QString root() const { return path(QStringLiteral("root")); }

    // Collects what the stream delivers, batch by batch.
    void record(LinuxFileEventStream& stream)
    {
        // With this as context object the lambda runs in the test object's thread, so m_batches
        // needs no lock. The connection ends with the stream, which is local to each test.
        connect(&stream, &FileEventStream::eventsArrived, this,
                [this](const Events& batch) { m_batches.append(batch); });
    }
    Events allEvents() const
    {
        Events events;
        for (const Events& batch : m_batches)
            events.append(batch);
        return events;
    }
    // The path must match exactly, but flags is a minimum: each requested bit has to be set and
    // further bits do not matter. With flags 0 any event for the path counts.
    bool sawEvent(const QString& eventPath, quint32 flags) const
    {
        for (const Event& event : allEvents()) {
            if (event.path == eventPath && (event.flags & flags) == flags)
                return true;
        }
        return false;
    }
    bool waitForEvent(const QString& eventPath, quint32 flags) const
    {
        // Events are delivered while qWaitFor() runs the event loop. The search covers all batches
        // since the last clear, so an event that came earlier satisfies the wait at once.
        return QTest::qWaitFor([&] { return sawEvent(eventPath, flags); }, 5000);
    }
    // A plain text prefix: "root/Leaving" also matches the folder itself, while "root/Leaving/"
    // matches only what is in it.
    bool sawAnyBelow(const QString& folder) const
    {
        for (const Event& event : allEvents()) {
            if (event.path.startsWith(folder))
                return true;
        }
        return false;
    }

    // Started, and every folder below the roots watched.
    static bool startWatching(LinuxFileEventStream& stream, const QStringList& roots,
                              std::chrono::milliseconds latency)
    {
        // start() returns before the tree has been walked. A change made before the walk ends
        // could fall in a folder that has no watch yet, so tests wait here first; a refused start
        // fails at once without waiting.
        return stream.start(roots, latency) && QTest::qWaitFor([&] { return !stream.isWalking(); }, 10000);
    }

    std::unique_ptr<ResolvedTemporaryDir> m_dir;
    // Kept as separate batches and not as one list, because the latency test counts them.
    QList<Events> m_batches;

private slots:
    void init()
    {
        m_dir = std::make_unique<ResolvedTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(makeFolder(root()));
        m_batches.clear();
    }

    void newFoldersAreWatchedAsTheyAppear()
    {
        // An inotify watch covers one folder and not what lies below it, so each new folder needs
        // its own. The test waits for every folder's event before making the next one inside it,
        // which shows that the watch was added in time at each level.
        LinuxFileEventStream stream;
        record(stream);
        QVERIFY(startWatching(stream, {root()}, 20ms));

        QVERIFY(makeFolder(path(QStringLiteral("root/New"))));
        QVERIFY(waitForEvent(path(QStringLiteral("root/New")),
                             FileEventStream::itemCreated | FileEventStream::itemIsDir));
        QVERIFY(makeFolder(path(QStringLiteral("root/New/Tool.app"))));
        QVERIFY(waitForEvent(path(QStringLiteral("root/New/Tool.app")),
                             FileEventStream::itemCreated | FileEventStream::itemIsDir));
        QVERIFY(makeFolder(path(QStringLiteral("root/New/Tool.app/Contents"))));
        QVERIFY(
            waitForEvent(path(QStringLiteral("root/New/Tool.app/Contents")), FileEventStream::itemCreated));
        QVERIFY(writeFile(path(QStringLiteral("root/New/Tool.app/Contents/Info.plist")), "<plist/>"));
        QVERIFY(waitForEvent(path(QStringLiteral("root/New/Tool.app/Contents/Info.plist")),
                             FileEventStream::itemCreated | FileEventStream::itemIsFile));
        // Creation and modification are awaited separately, so it does not matter whether they
        // arrive as one event with both bits or as two.
        QVERIFY(waitForEvent(path(QStringLiteral("root/New/Tool.app/Contents/Info.plist")),
                             FileEventStream::itemModified | FileEventStream::itemIsFile));

        // The contents go before the folder itself; the event awaited is the one for the app
        // folder, which its parent's watch can still report.
        QVERIFY(QDir(path(QStringLiteral("root/New/Tool.app"))).removeRecursively());
        QVERIFY(waitForEvent(path(QStringLiteral("root/New/Tool.app")),
                             FileEventStream::itemRemoved | FileEventStream::itemIsDir));
    }

    void onlyWhatCanChangeAScanIsWatched()
    {
        // Builds root/d1/d2 and so on down to d11, one level deeper than ordinary folders are
        // expected to be watched.
        QString deep = QStringLiteral("root");
        for (int level = 1; level <= 11; ++level)
            deep += QStringLiteral("/d%1").arg(level);
        QVERIFY(makeFolder(path(deep)));
        for (const char* folder :
             {"root/Sub", "root/.hidden/Inner", "root/Kit.framework/Versions",
              "root/Tool.app/Contents/Resources", "root/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/Deep.app"})
            QVERIFY(makeFolder(path(QString::fromLatin1(folder))));
        QVERIFY(makeLink(path(QStringLiteral("root/Sub")), path(QStringLiteral("root/LinkToSub"))));

        LinuxFileEventStream stream;
        QVERIFY(startWatching(stream, {root()}, 20ms));
        const QStringList watched = stream.watchedFolders();
        // An app is watched down to its Contents folder. Deep.app lies on level 11 below the root,
        // the same level as d11, and is watched where the plain folder is not.
        for (const char* folder :
             {"root", "root/Sub", "root/Tool.app", "root/Tool.app/Contents",
              "root/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10", "root/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/Deep.app"})
            QVERIFY2(watched.contains(path(QString::fromLatin1(folder))), folder);
        // Left out are hidden folders, other packages such as frameworks, an app's Resources,
        // plain folders below level 10, and links, even when their target is watched under its own
        // name.
        for (const char* folder : {"root/.hidden", "root/Kit.framework", "root/Tool.app/Contents/Resources",
                                   "root/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/d11", "root/LinkToSub"})
            QVERIFY2(!watched.contains(path(QString::fromLatin1(folder))), folder);
    }

    // A folder on a mount that hangs (a dead network share), or a very large tree: starting
    // returns at once, the main thread never waits for the folder, and the walk is in once the
    // mount answers.
    void aHungFolderNeverStallsTheMainThread()
    {
        QVERIFY(makeFolder(path(QStringLiteral("root/Share/Deep/Deeper"))));
        QVERIFY(makeFolder(path(QStringLiteral("root/Local"))));
        LinuxFileEventStream stream;
        record(stream);
        // Set up only after the folders exist, because from here on access to the share is held
        // until release(), and making them would wait as well.
        HungPath hung(path(QStringLiteral("root/Share")));
        QVERIFY(stream.start({root()}, 20ms));
        // Checked without running the event loop in between: start() has returned although the
        // walk cannot finish yet.
        QVERIFY(stream.isWalking());
        QTRY_VERIFY(hung.waiting() > 0); // the walk waits for the share, in the background
        QVERIFY(!hung.touchedOnMainThread());

        hung.release();
        QTRY_VERIFY(!stream.isWalking());
        // Both the share and the folder beside it must be watched once the walk is in; the delay
        // may not cost either of them.
        QVERIFY(stream.watchedFolders().contains(path(QStringLiteral("root/Share/Deep/Deeper"))));
        QVERIFY(stream.watchedFolders().contains(path(QStringLiteral("root/Local"))));
        QVERIFY(makeFolder(path(QStringLiteral("root/Share/Deep/Deeper/New"))));
        QVERIFY(
            waitForEvent(path(QStringLiteral("root/Share/Deep/Deeper/New")), FileEventStream::itemCreated));
        QVERIFY(!hung.touchedOnMainThread());
    }

    // A new folder is reported once it is watched, so that what happens in it next is seen too;
    // the walk of what it holds runs in the background as well.
    void aNewFolderOnAHungMountIsWalkedInTheBackground()
    {
        // Made outside the root but in the same temporary directory, so it can be moved in with
        // all it holds by a plain rename.
        QVERIFY(makeFolder(path(QStringLiteral("outside/Share/Inner"))));
        LinuxFileEventStream stream;
        record(stream);
        QVERIFY(startWatching(stream, {root()}, 20ms));
        HungPath hung(path(QStringLiteral("root/Share")));
        // Moved in with the system call itself: QDir would look at the hung target first.
        QCOMPARE(std::rename(QFile::encodeName(path(QStringLiteral("outside/Share"))).constData(),
                             QFile::encodeName(path(QStringLiteral("root/Share"))).constData()),
                 0);
        QTRY_VERIFY(hung.waiting() > 0);
        // Five times the latency of 20 ms, enough for an event that was sent too early to arrive
        // and be caught by the next check.
        QTest::qWait(100);
        QVERIFY(!sawAnyBelow(path(QStringLiteral("root/Share")))); // not before it is watched
        QVERIFY(!hung.touchedOnMainThread());
        hung.release();
        QVERIFY(waitForEvent(path(QStringLiteral("root/Share")),
                             FileEventStream::itemRenamed | FileEventStream::itemIsDir));
        // Checked without a further wait: when the folder is reported, the walk of its contents
        // must already have been taken in.
        QVERIFY(stream.watchedFolders().contains(path(QStringLiteral("root/Share/Inner"))));
    }

    void eventsOfOneLatencyComeAsOneBatch()
    {
        LinuxFileEventStream stream;
        record(stream);
        // The long latency leaves room to make all five folders within one interval, so their
        // events have to come together.
        QVERIFY(startWatching(stream, {root()}, 300ms));
        for (int i = 0; i < 5; ++i)
            QVERIFY(makeFolder(path(QStringLiteral("root/F%1").arg(i))));
        QVERIFY(QTest::qWaitFor([&] { return !m_batches.isEmpty(); }, 5000));
        // Keeps the event loop going a little longer, so that a second batch following closely
        // would be counted.
        QTest::qWait(100);
        QCOMPARE(m_batches.size(), 1);
        int created = 0;
        // Counts only events that carry the created bit, so other events in the batch do no harm,
        // but folders merged into one event would bring the sum below 5.
        for (const Event& event : m_batches.first())
            created += (event.flags & FileEventStream::itemCreated) ? 1 : 0;
        QCOMPARE(created, 5);
    }

    void rootsComeAndGo()
    {
        LinuxFileEventStream stream;
        record(stream);
        // The second root does not exist yet, and starting must succeed all the same.
        QVERIFY(startWatching(stream, {root(), path(QStringLiteral("later"))}, 20ms));

        QVERIFY(QDir(root()).removeRecursively());
        QVERIFY(waitForEvent(root(), FileEventStream::rootChanged));
        // Without this the next wait would be met by the rootChanged event of the removal, and the
        // return of the root would go untested.
        m_batches.clear();
        QVERIFY(makeFolder(root()));
        QVERIFY(waitForEvent(root(), FileEventStream::rootChanged));
        // The root is watched again once it is back.
        QVERIFY(makeFolder(path(QStringLiteral("root/Again"))));
        QVERIFY(waitForEvent(path(QStringLiteral("root/Again")), FileEventStream::itemCreated));

        // A root that did not exist at the start is watched for once it appears.
        QVERIFY(makeFolder(path(QStringLiteral("later"))));
        QVERIFY(waitForEvent(path(QStringLiteral("later")), FileEventStream::rootChanged));
        QVERIFY(makeFolder(path(QStringLiteral("later/Inside"))));
        QVERIFY(waitForEvent(path(QStringLiteral("later/Inside")), FileEventStream::itemCreated));
    }

    void movedFoldersAreFollowed()
    {
        QVERIFY(makeFolder(path(QStringLiteral("root/Leaving"))));
        // Inner is there before the move. No creation event will ever announce it, so it can only
        // become watched by walking the folder that arrives.
        QVERIFY(makeFolder(path(QStringLiteral("outside/Arriving/Inner"))));
        LinuxFileEventStream stream;
        record(stream);
        QVERIFY(startWatching(stream, {root()}, 20ms));

        // A folder that leaves is reported under its old path, as renamed and not as removed.
        QVERIFY(QDir().rename(path(QStringLiteral("root/Leaving")), path(QStringLiteral("outside/Leaving"))));
        QVERIFY(waitForEvent(path(QStringLiteral("root/Leaving")),
                             FileEventStream::itemRenamed | FileEventStream::itemIsDir));
        QVERIFY(
            QDir().rename(path(QStringLiteral("outside/Arriving")), path(QStringLiteral("root/Arriving"))));
        QVERIFY(waitForEvent(path(QStringLiteral("root/Arriving")),
                             FileEventStream::itemRenamed | FileEventStream::itemIsDir));

        // The folder that left is no longer watched; the one that came is, with what it holds.
        QVERIFY(makeFolder(path(QStringLiteral("outside/Leaving/Gone"))));
        QVERIFY(makeFolder(path(QStringLiteral("root/Arriving/Inner/Here"))));
        QVERIFY(waitForEvent(path(QStringLiteral("root/Arriving/Inner/Here")), FileEventStream::itemCreated));
        // Gone was made before Here, whose event has already arrived; together with this pause, an
        // event for Gone would have shown up by now.
        QTest::qWait(100);
        QVERIFY(!sawAnyBelow(path(QStringLiteral("outside"))));
        // The slash at the end matters: root/Leaving itself has a rename event. A watch left on
        // the moved folder would report Gone under its old path, root/Leaving/Gone, and be caught
        // here.
        QVERIFY(!sawAnyBelow(path(QStringLiteral("root/Leaving/"))));
    }

    void rootThroughALink()
    {
        // The stream is given the link and the change is made through the real path. Events must
        // carry the path the caller asked for, so alias/Seen is expected and not root/Seen.
        QVERIFY(makeLink(root(), path(QStringLiteral("alias"))));
        LinuxFileEventStream stream;
        record(stream);
        QVERIFY(startWatching(stream, {path(QStringLiteral("alias"))}, 20ms));
        QVERIFY(makeFolder(path(QStringLiteral("root/Seen"))));
        QVERIFY(waitForEvent(path(QStringLiteral("alias/Seen")),
                             FileEventStream::itemCreated | FileEventStream::itemIsDir));
    }

    void fullQueueMeansLostEvents()
    {
        std::FILE* limit = std::fopen("/proc/sys/fs/inotify/max_queued_events", "r");
        // Used when the kernel's limit cannot be opened or read as a number.
        int maximum = 16384;
        if (limit) {
            if (std::fscanf(limit, "%d", &maximum) != 1)
                maximum = 16384;
            std::fclose(limit);
        }
        // The test has to create more files than the queue holds, which would take too long with a
        // large limit.
        if (maximum > 100000)
            QSKIP("The kernel's event queue is too long to fill in a test.");

        LinuxFileEventStream stream;
        record(stream);
        QVERIFY(startWatching(stream, {root()}, 20ms));
        // Without returning to the event loop nothing is read, so the queue fills up.
        for (int i = 0; i < maximum + 100; ++i) {
            // Each new file queues at least one event, so 100 more files than the limit must
            // overflow it: with 16384 that makes 16484 files. Each file is closed at the end of
            // its round, so open handles do not pile up.
            QFile file(path(QStringLiteral("root/f%1").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The kernel's overflow notice belongs to no folder, so the path is empty: what was lost
        // may lie anywhere below the roots, and a full rescan is called for.
        QVERIFY(waitForEvent(QString(), FileEventStream::mustScanSubDirs | FileEventStream::kernelDropped));
        // It goes on watching afterwards.
        QVERIFY(makeFolder(path(QStringLiteral("root/After"))));
        QVERIFY(waitForEvent(path(QStringLiteral("root/After")), FileEventStream::itemCreated));
    }

    void stopEndsDelivery()
    {
        LinuxFileEventStream stream;
        record(stream);
        QVERIFY(startWatching(stream, {root()}, 20ms));
        QVERIFY(makeFolder(path(QStringLiteral("root/One"))));
        // Shows that delivery works before the stop, so the silence afterwards can only come from
        // stop().
        QVERIFY(waitForEvent(path(QStringLiteral("root/One")), FileEventStream::itemCreated));
        stream.stop();
        // Checked directly after the call: the watches must be gone when stop() returns, not at
        // some later turn of the event loop.
        QVERIFY(stream.watchedFolders().isEmpty());
        QVERIFY(makeFolder(path(QStringLiteral("root/Two"))));
        QTest::qWait(100);
        // Flags 0 rules out an event of any kind for this path.
        QVERIFY(!sawEvent(path(QStringLiteral("root/Two")), 0));
    }
};

VANTOREL_TEST_MAIN(TestLinuxFileEventStream)
#include "tst_LinuxFileEventStream.moc"
