#include "Core/LibraryCodec.h"
#include "Core/LibraryError.h"
#include "Core/LibraryPrefetch.h"

#include "support/LargeLibrary.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A library whose groups are out of order, with one pin out of order too.
Library unordered()
{
    Library library = LargeLibrary::make(2500);
    std::reverse(library.groups.begin(), library.groups.end());
    library.groups[1].pins.move(0, 5);
    return library;
}

} // namespace

class TestLibraryPrefetch : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("library-v1.json")); }

private slots:
    void init() { QFile::remove(path()); }

    void givesWhatAReadGivesAndItsOrder()
    {
        const LibraryDisk disk(path());
        disk.write(unordered());
        LibraryPrefetch prefetch(disk);
        const LibraryPrefetch::Loaded loaded = prefetch.take();
        const Library read = disk.read();
        QCOMPARE(loaded.library, read);
        Library ordered = read;
        ordered.applyOrdering();
        QVERIFY(ordered != read);
        QCOMPARE(loaded.ordered, ordered);
    }

    void aFilePlacedMeanwhileIsReadAgain()
    {
        const LibraryDisk disk(path());
        LibraryPrefetch prefetch(disk);
        // As the legacy import does before the store reads.
        QTest::qWait(50);
        disk.write(unordered());
        QCOMPARE(prefetch.take().library, disk.read());
    }

    void aChangedFileIsReadAgain()
    {
        const LibraryDisk disk(path());
        disk.write(LargeLibrary::make(10));
        LibraryPrefetch prefetch(disk);
        QTest::qWait(50);
        disk.write(LargeLibrary::make(20));
        QCOMPARE(prefetch.take().library.groups.first().pins.size(), 20);
        // Taken once: a second take reads the file as it is then.
        disk.write(LargeLibrary::make(30));
        QCOMPARE(prefetch.take().library.groups.first().pins.size(), 30);
    }

    void aFailedReadIsThrownWhenTaken()
    {
        writeBytes(path(), "{\"version\": 1,");
        LibraryPrefetch prefetch{LibraryDisk(path())};
        try {
            prefetch.take();
            QFAIL("an unreadable file was taken");
        } catch (const LibraryError& error) {
            QCOMPARE(error.kind(), LibraryError::Kind::decoding);
        }
    }

    // Groups are decoded side by side; what is reported is what a reading in file order finds first.
    void theFirstFailingGroupIsReported()
    {
        QJsonObject document =
            QJsonDocument::fromJson(LibraryCodec::encode(LargeLibrary::make(12000))).object();
        QJsonArray groups = document.value(QStringLiteral("groups")).toArray();
        QCOMPARE(groups.size(), 12);
        for (int broken : {9, 3, 7}) {
            QJsonObject group = groups[broken].toObject();
            QJsonArray pins = group.value(QStringLiteral("pins")).toArray();
            QJsonObject pin = pins[broken].toObject();
            pin.insert(QStringLiteral("kind"), QStringLiteral("Folder"));
            pins[broken] = pin;
            group.insert(QStringLiteral("pins"), pins);
            groups[broken] = group;
        }
        document.insert(QStringLiteral("groups"), groups);
        for (int run = 0; run < 5; ++run) {
            try {
                LibraryCodec::decode(QJsonDocument(document).toJson());
                QFAIL("a wrong kind was accepted");
            } catch (const LibraryError& error) {
                QCOMPARE(error.keyPath(), QStringLiteral("groups[3].pins[3].kind"));
            }
        }
    }
};

VANTOREL_TEST_MAIN(TestLibraryPrefetch)
#include "tst_LibraryPrefetch.moc"
