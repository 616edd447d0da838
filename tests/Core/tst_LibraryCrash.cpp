#include "Core/LibraryDisk.h"
#include "Core/LibraryError.h"

#include "support/TestMain.h"
#include "tools/LibrarySnapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

// A process that is killed while it saves must leave a file that reads back as one of the
// libraries it saved, never a mixture or a partial file.
class TestLibraryCrash : public QObject {
    Q_OBJECT

private slots:
    void killedWhileSaving()
    {
        const QString writer = QStringLiteral(VANTOREL_BINARY_DIR "/tests/library_writer");
        QVERIFY2(QFileInfo(writer).isExecutable(), qPrintable(writer));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantorel/library-v1.json"));

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("random seed %u", seed);
        QRandomGenerator random(seed);

        constexpr int kills = 200;
        qint64 last = -1;
        qint64 saves = 0;
        for (int round = 0; round < kills; ++round) {
            QProcess child;
            child.start(writer, {path, QString::number(last + 1)});
            QVERIFY(child.waitForStarted());
            // "ready" comes after the first complete save; the kill then lands anywhere in a
            // later save: while encoding, writing the temporary file, syncing or renaming.
            QVERIFY2(child.waitForReadyRead(60000), child.readAllStandardError().constData());
            QThread::usleep(random.bounded(6000));
            child.kill();
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            Library library;
            try {
                library = LibraryDisk(path).read();
            } catch (const LibraryError& error) {
                QFAIL(qPrintable(QStringLiteral("round %1: %2").arg(round).arg(error.description())));
            }
            const qint64 n = LibrarySnapshot::number(library);
            QVERIFY2(n > last,
                     qPrintable(QStringLiteral("round %1: read %2 after %3").arg(round).arg(n).arg(last)));
            QCOMPARE(library, LibrarySnapshot::make(n));
            // Whatever the killed save left beside the file is recognised as its own and goes.
            LibraryDisk(path).removeStraySaves();
            QCOMPARE(
                QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                QStringList{QStringLiteral("library-v1.json")});
            saves += n - last;
            last = n;
        }
        qInfo("%d kills, %lld complete saves", kills, saves);
    }
};

VANTOREL_TEST_MAIN(TestLibraryCrash)
#include "tst_LibraryCrash.moc"
