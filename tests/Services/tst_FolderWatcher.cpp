/*
 * Checks which batches of file events count as a change in the watched folders, and how long the
 * watcher keeps its event stream. A fake factory stands in for the platform: tests push events in
 * through the newest stream and see its release as a pointer that has become null. Each relevance
 * row is checked twice, once on the plain filter and once through a live watcher whose callback is
 * counted. The remaining tests replace, stop, fail or destroy the stream and look at what is left.
 */
#include "Services/FolderWatcher.h"

#include "support/FakeFileEventStream.h"
#include "support/TestMain.h"

using Event = FileEventStream::Event;
using Events = QList<FileEventStream::Event>;
// Lets a whole batch be a QtTest data column. It stands outside the unnamed namespace because it
// specializes a template that belongs to Qt.
Q_DECLARE_METATYPE(Events)

namespace {

// Short names for flag bits. A row joins a kind of change with a kind of item, as in created |
// isDir.
constexpr quint32 created = FileEventStream::itemCreated;
constexpr quint32 removed = FileEventStream::itemRemoved;
constexpr quint32 renamed = FileEventStream::itemRenamed;
constexpr quint32 modified = FileEventStream::itemModified;
constexpr quint32 isDir = FileEventStream::itemIsDir;
constexpr quint32 isFile = FileEventStream::itemIsFile;

Event fileEvent(const char* path, quint32 flags)
{
    return Event{QString::fromUtf8(path), flags};
}

} // namespace

class TestFolderWatcher : public QObject {
    Q_OBJECT

    const QStringList m_roots{QStringLiteral("/Applications"), QStringLiteral("/Users/me/Applications")};

private slots:
    void relevance_data()
    {
        QTest::addColumn<Events>("events");
        QTest::addColumn<bool>("relevant");
        // In the first four rows the flag decides alone: events may have been lost or the root
        // itself has changed, so the batch counts even for a path outside both roots.
        QTest::newRow("kernel dropped, any path")
            << Events{fileEvent("/elsewhere/x", FileEventStream::kernelDropped)} << true;
        QTest::newRow("user dropped")
            << Events{fileEvent("/elsewhere/x", FileEventStream::userDropped)} << true;
        QTest::newRow("must scan, no path")
            << Events{fileEvent("", FileEventStream::mustScanSubDirs)} << true;
        QTest::newRow("root changed")
            << Events{fileEvent("/elsewhere", FileEventStream::rootChanged)} << true;
        // Files change often inside an application, and such a change does not alter the set of
        // applications.
        QTest::newRow("resource inside an application")
            << Events{fileEvent("/Applications/Foo.app/Contents/Resources/x.png", created | isFile)} << false;
        // The exception among the files inside an application: its Info.plist counts even when it
        // is only modified.
        QTest::newRow("information file")
            << Events{fileEvent("/Applications/Foo.app/Contents/Info.plist", modified | isFile)} << true;
        QTest::newRow("created folder") << Events{fileEvent("/Applications/Games", created | isDir)} << true;
        QTest::newRow("removed folder") << Events{fileEvent("/Applications/Games", removed | isDir)} << true;
        QTest::newRow("renamed folder")
            << Events{fileEvent("/Users/me/Applications/Old", renamed | isDir)} << true;
        // The same folder as in the created and removed rows; only the flag differs, and a
        // modification alone does not count.
        QTest::newRow("modified folder")
            << Events{fileEvent("/Applications/Games", modified | isDir)} << false;
        // Directly under a root, yet a plain file does not count the way a folder does.
        QTest::newRow("created plain file")
            << Events{fileEvent("/Applications/readme.txt", created | isFile)} << false;
        QTest::newRow("removed application")
            << Events{fileEvent("/Applications/Foo.app", removed | isDir)} << true;
        // Would count under a root, so this row shows that the path is compared with the roots.
        QTest::newRow("folder outside the roots")
            << Events{fileEvent("/tmp/Games", created | isDir)} << false;
        QTest::newRow("empty path without loss") << Events{fileEvent("", created | isDir)} << false;
        // One relevant event is enough, so the filter must not stop at the first irrelevant one.
        QTest::newRow("relevant after irrelevant")
            << Events{fileEvent("/Applications/a.txt", created | isFile),
                      fileEvent("/Applications/B.app", created | isDir)}
            << true;
        QTest::newRow("empty batch") << Events{} << false;
    }
    void relevance()
    {
        QFETCH(Events, events);
        QFETCH(bool, relevant);
        QCOMPARE(FolderWatcher::isRelevant(events, m_roots), relevant);

        // The same row again by the whole route, from the stream through the filter to the
        // callback.
        FakeFileEventStreams streams;
        FolderWatcher watcher(streams.factory());
        int calls = 0;
        watcher.setChanged([&calls] { ++calls; });
        watcher.watch(m_roots);
        QVERIFY(streams.newest());
        streams.newest()->deliver(events);
        QCOMPARE(calls, relevant ? 1 : 0);
    }

    void oneCallPerRelevantBatch()
    {
        FakeFileEventStreams streams;
        FolderWatcher watcher(streams.factory());
        int calls = 0;
        watcher.setChanged([&calls] { ++calls; });
        watcher.watch(m_roots);
        // Each of these three events would count alone, yet the callback runs once per batch, not
        // once per event.
        streams.newest()->deliver({fileEvent("/Applications/A.app", created | isDir),
                                   fileEvent("", FileEventStream::mustScanSubDirs),
                                   fileEvent("/Applications/B.app", created | isDir)});
        QCOMPARE(calls, 1);
        streams.newest()->deliver({fileEvent("/Applications/C.app", created | isDir)});
        QCOMPARE(calls, 2);
    }

    void watchReplacesTheStream()
    {
        FakeFileEventStreams streams;
        // 250 ms differs from the 800 ms default, so the check below can only pass if the given
        // value reaches the stream.
        FolderWatcher watcher(streams.factory(), std::chrono::milliseconds(250));
        QVERIFY(!watcher.isWatching());
        watcher.watch({QStringLiteral("/A")});
        // A QPointer becomes null when its object is deleted, which is how the release of the
        // first stream is seen after the second watch().
        QPointer<FakeFileEventStream> first = streams.newest();
        QVERIFY(first);
        QVERIFY(first->running);
        QCOMPARE(first->startedPaths, QStringList{QStringLiteral("/A")});
        QCOMPARE(first->startedLatency, std::chrono::milliseconds(250));

        watcher.watch({QStringLiteral("/B"), QStringLiteral("/C")});
        QVERIFY(!first); // stopped and released
        QVERIFY(streams.newest());
        QCOMPARE(streams.newest()->startedPaths, (QStringList{QStringLiteral("/B"), QStringLiteral("/C")}));
        QCOMPARE(watcher.roots(), (QStringList{QStringLiteral("/B"), QStringLiteral("/C")}));
        // One stream for each watch() call; the second call does not restart the first stream with
        // new paths.
        QCOMPARE(streams.made, 2);
    }

    void defaultLatency()
    {
        FakeFileEventStreams streams;
        FolderWatcher watcher(streams.factory());
        watcher.watch({QStringLiteral("/A")});
        QCOMPARE(streams.newest()->startedLatency, std::chrono::milliseconds(800));
    }

    void streamThatCannotBeMadeLeavesNoStream_data()
    {
        QTest::addColumn<bool>("failCreate");
        // True makes the factory fail to give a stream; false gives one that refuses to start. The
        // watcher must end up the same either way.
        QTest::newRow("no stream") << true;
        QTest::newRow("stream does not start") << false;
    }
    void streamThatCannotBeMadeLeavesNoStream()
    {
        QFETCH(bool, failCreate);
        FakeFileEventStreams streams;
        streams.failCreate = failCreate;
        // The opposite of failCreate, so each row meets exactly one of the two failures.
        streams.failStart = !failCreate;
        FolderWatcher watcher(streams.factory());
        watcher.watch({QStringLiteral("/A")});
        QVERIFY(!watcher.isWatching());
        QVERIFY(!streams.newest());
        // The roots are kept without a stream, so roots() tells what was asked for and
        // isWatching() whether it works.
        QCOMPARE(watcher.roots(), QStringList{QStringLiteral("/A")});
    }

    void stopAndDestructionReleaseTheStream()
    {
        FakeFileEventStreams streams;
        {
            FolderWatcher watcher(streams.factory());
            watcher.watch({QStringLiteral("/A")});
            QPointer<FakeFileEventStream> stream = streams.newest();
            watcher.stop();
            // The stream is gone as soon as stop() returns, with no turn of the event loop in
            // between.
            QVERIFY(!stream);
            QVERIFY(!watcher.isWatching());
            // Watching again after stop() has to work, and it leaves a live stream for the
            // destructor to release.
            watcher.watch({QStringLiteral("/A")});
            QVERIFY(streams.newest());
        }
        // The fake factory outlives the inner scope, so it can still be asked after the watcher is
        // destroyed.
        QVERIFY(!streams.newest());
    }
};

VANTOREL_TEST_MAIN(TestFolderWatcher)
#include "tst_FolderWatcher.moc"
