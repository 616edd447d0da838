/*
 * Runs edits through the store and compares the library file with the library in memory. Edits
 * queue their writes on a thread pool, so a test flushes or destroys the store before it reads the
 * file. The message of a failed write arrives later through the event loop, so tests process
 * events before they judge it. Failures are provoked by putting a plain file where the library's
 * folder belongs, and by putting a folder where the library file belongs.
 */
#include "Services/AppState.h"

#include "Core/LibraryDisk.h"
#include "Core/LibraryError.h"
#include "Core/Logging.h"
#include "Core/StorageFailure.h"
#include "support/AppStateFixture.h"
#include "support/CatalogFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QDir>
#include <QThreadPool>

namespace {

// The folder that holds the library's own folder is named by its path.
const QString saveMessage =
    QStringLiteral("Could not save layout: %1. Check %2 permissions and available disk space.");

// The folder of the library file, replaced by a plain file while it lives, so that no write
// can create it (permissions would not stop root). The folder comes back afterwards.
class BlockedFolder {
public:
    // The rename has to come first, because a plain file cannot be created at a path that a folder
    // still holds. Tests check isValid() before they rely on writes failing.
    explicit BlockedFolder(const QString& folder)
        : m_folder(folder), m_aside(folder + QStringLiteral("-aside"))
    {
        m_ok = QDir().rename(m_folder, m_aside) && CatalogFixture::writeFile(m_folder, "not a folder");
    }
    ~BlockedFolder() { restore(); }
    bool isValid() const { return m_ok; }
    // Clearing m_ok before the work makes this run only once: after an explicit call the
    // destructor finds false and leaves the restored folder alone. The plain file has to be
    // removed before the rename, which needs the path free.
    bool restore()
    {
        if (!m_ok)
            return false;
        m_ok = false;
        return QFile::remove(m_folder) && QDir().rename(m_aside, m_folder);
    }

private:
    QString m_folder;
    QString m_aside;
    // True only while the block is in place, so isValid() also turns false after restore().
    bool m_ok = false;
};

// Writes a default library straight through LibraryDisk, past the store, and returns the wording
// of the error, or a null string if the write went through. Call it only while the folder is
// blocked, because a write that succeeds would replace the library under test.
QString writeFailure(const QString& libraryPath)
{
    try {
        LibraryDisk(libraryPath).write(Library());
    } catch (const LibraryError& error) {
        return error.description();
    }
    return QString();
}

} // namespace

class TestAppStateSaving : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and data row, so a write still running on the
    // pool cannot reach into the next one.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    void severalQuickEdits()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        // The id is copied because the edits below change the list it is read from.
        const QUuid favorites = state.library().groups.first().id;
        state.addGroup(QStringLiteral("Work"));
        state.addWebsite(QStringLiteral("example.com"), favorites);
        state.addWebsite(QStringLiteral("news.example"), favorites);
        // Of the two pins the first is renamed to Zebra, and the check below expects it last, so a
        // rename also has to move the pin to its sorted place.
        state.updatePin(state.library().groups.first().pins.first().id,
                        [](Pin& pin) { pin.name = QStringLiteral("Zebra"); });
        state.toggleGroupCollapsed(state.library().groups.last().id);
        state.flush();
        // The bytes show that the file holds exactly the encoding of the current library; reading
        // it back shows that nothing is lost in decoding.
        QCOMPARE(fixture.fileBytes(), AppStateFixture::encoded(state.library()));
        QCOMPARE(fixture.readLibrary(), state.library());
        QCOMPARE(state.library().groups.first().pins.last().name, QStringLiteral("Zebra"));
        QCOMPARE(state.message(), std::nullopt);
    }

    // Every save gets its own snapshot and the writes run one at a time in order, so the file
    // ends with the newest library however many writes are queued.
    void burstOfEdits()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        state.addGroup(QStringLiteral("Work"));
        const QUuid work = state.library().groups.last().id;
        // i runs from 0 to 998, and i % 4 is 0 for 0, 4, ... 996, which makes the 250 websites
        // expected below. Case 0 comes first, so case 2 finds a pin to rename.
        for (int i = 0; i < 999; ++i) {
            switch (i % 4) {
            case 0:
                state.addWebsite(QStringLiteral("site%1.example").arg(i), work);
                break;
            case 1:
                state.toggleGroupCollapsed(work);
                break;
            case 2:
                state.updatePin(state.library().groups.last().pins.last().id,
                                [i](Pin& pin) { pin.name = QStringLiteral("Renamed %1").arg(i); });
                break;
            default:
                // i % 8 alternates between 3 and 7 here, so the setting flips on each visit: true
                // for 3, false for 7, true for 11.
                state.setManualOrder(i % 8 == 3);
                break;
            }
        }
        // Copied before the flush, so the file is measured against the state right after the last
        // edit.
        const Library last = state.library();
        QCOMPARE(last.groups.last().pins.size(), 250);
        state.flush();
        QCOMPARE(fixture.fileBytes(), AppStateFixture::encoded(last));
        QCOMPARE(fixture.readLibrary(), last);
        // Gives the message of a failed write the chance to arrive; without it the check below
        // could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(state.message(), std::nullopt);
    }

    void saveFailureMessage_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a system error")
            << QStringLiteral("No space left on device") << QStringLiteral("No space left on device");
        QTest::newRow("a sentence of its own")
            << StorageFailures::message(StorageFailure::tooLarge)
            << QStringLiteral(
                   "The layout exceeds the 16 MB storage limit. Remove some shortcuts and try again");
        // One period is taken off the description and the template adds its own, so three dots
        // become two and end as three again.
        QTest::newRow("an ellipsis stays one")
            << QStringLiteral("Interrupted...") << QStringLiteral("Interrupted..");
    }
    // The message's own period follows the description, which never gets a second one.
    void saveFailureMessage()
    {
        QFETCH(QString, description);
        QFETCH(QString, shown);
        // Both values go into one arg() call, which fills the places in a single pass, so a
        // percent sign in the description would not be taken for a place.
        QCOMPARE(AppState::saveFailureMessage(description, QStringLiteral("/home/u/.local/share/Vantorel")),
                 saveMessage.arg(shown, QStringLiteral("/home/u/.local/share/Vantorel")));
    }

    void failedWriteKeepsThePreviousFile()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        state.addGroup(QStringLiteral("One"));
        state.flush();
        const QByteArray previous = fixture.fileBytes();
        QVERIFY(!previous.isEmpty());

        // Blocked only after the first flush, so that a good file exists which the failed write
        // could damage.
        BlockedFolder blocked(QFileInfo(fixture.libraryPath()).absolutePath());
        QVERIFY(blocked.isValid());
        // The wording depends on the system, so it is taken from a real failure instead of being
        // spelled out here.
        const QString description = writeFailure(fixture.libraryPath());
        QVERIFY(!description.isEmpty());
        // Capturing starts after the direct write, so the lines compared below come from the
        // store's own save.
        LogCapture log(lcLibrary());

        state.addGroup(QStringLiteral("Two"));
        state.flush();
        // flush() alone does not bring the message, so this keeps the event loop running until it
        // shows.
        QTRY_COMPARE(state.message(), saveMessage.arg(description, fixture.support()));
        // The log hides the description that the user's message shows in full.
        QCOMPARE(log.lines(), (QList<LogCapture::Line>{
                                  {QtCriticalMsg, QStringLiteral("Could not save layout: <private>")}}));
        // Favorites, One and Two: the failed edit stays in memory.
        QCOMPARE(state.library().groups.size(), 3);

        QVERIFY(blocked.restore());
        QCOMPARE(fixture.fileBytes(), previous);

        // The next successful save writes everything, the failed edit included.
        state.addGroup(QStringLiteral("Three"));
        state.flush();
        QCOMPARE(fixture.readLibrary(), state.library());
        QStringList names;
        for (const PinGroup& group : fixture.readLibrary().groups)
            names.append(group.name);
        // Groups are stored by name, not in the order they were added, so Three comes before Two.
        QCOMPARE(names, (QStringList{QStringLiteral("Favorites"), QStringLiteral("One"),
                                     QStringLiteral("Three"), QStringLiteral("Two")}));
    }

    void pendingWriteOutlivesTheStore()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        state.addGroup(QStringLiteral("Work"));
        // A copy, because the reference to the store dangles after destroy().
        const Library saved = state.library();
        fixture.destroy();
        QCOMPARE(fixture.readLibrary(), saved);
    }

    void failureAfterTheStoreIsGone()
    {
        AppStateFixture fixture;
        AppState& state = fixture.make();
        state.addGroup(QStringLiteral("Work"));
        state.flush();
        BlockedFolder blocked(QFileInfo(fixture.libraryPath()).absolutePath());
        QVERIFY(blocked.isValid());
        state.addGroup(QStringLiteral("Lost"));
        fixture.destroy();
        // The failure's message has nobody left to tell.
        QCoreApplication::sendPostedEvents();
        // A message still addressed to the destroyed store would be delivered here, before the
        // test ends.
        QCoreApplication::processEvents();
        QVERIFY(blocked.restore());
        // Favorites and Work remain; Lost was added while the folder was blocked and never reached
        // the file.
        QCOMPARE(fixture.readLibrary().groups.size(), 2);
    }

    // While storage is blocked a save still orders the library in memory.
    void blockedSaveOrdersInMemory()
    {
        AppStateFixture fixture;
        // A folder at the path of the library file itself makes it unreadable. It has to exist
        // before the store is made, which then starts with its storage blocked.
        QVERIFY(QDir().mkpath(fixture.libraryPath()));
        AppState& state = fixture.make();
        QVERIFY(state.storageBlocked());
        state.setLibrary(AppStateFixture::library({AppStateFixture::group(QStringLiteral("Zeta")),
                                                   AppStateFixture::group(QStringLiteral("Alpha"))}));
        state.save();
        QCOMPARE(state.library().groups.first().name, QStringLiteral("Alpha"));
        state.flush();
        QCoreApplication::processEvents();
        QVERIFY(state.message()->startsWith(QStringLiteral("Cannot read or preserve layout: ")));
        // The folder is still there, so neither save() nor flush() replaced what could not be
        // read.
        QVERIFY(QFileInfo(fixture.libraryPath()).isDir());
    }
};

VANTOREL_TEST_MAIN(TestAppStateSaving)
#include "tst_AppStateSaving.moc"
