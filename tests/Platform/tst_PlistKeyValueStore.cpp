/*
 * Tests a settings store that keeps each domain in a property list file, against real files in a
 * temporary folder. Most tests write through one store and then open a second one on the same
 * folder, because the first could answer from memory and hide a bad write. Others place a
 * hand-made file first and check how it is read, and what the next write keeps of it. Failed
 * writes are provoked with a full disk and with a writer process killed at random moments. The
 * file must then still be whole.
 */
#include "Platform/Linux/PlistKeyValueStore.h"

#include "Core/BuildInfo.h"
#include "Core/UuidText.h"
#include "support/BinaryPlist.h"
#include "support/FullDisk.h"
#include "support/HostilePlists.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/VariantTesting.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPoint>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <plist/plist.h>

#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString domain = QString::fromLatin1(BuildInfo::bundleIdentifier);
// Kept for the whole run because QLoggingCategory stores the pointer it is given and does not copy
// the name.
const QByteArray settingsCategoryName = QByteArray(BuildInfo::bundleIdentifier) + ".Settings";

// A missing or unreadable file gives the same empty result as an empty one, so a test that
// compares two reads should first make sure there was something to read.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray xmlPlist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Gives 0 when the file cannot be examined, so callers must rule out 0 before they take two
// different numbers as proof of a replaced file.
ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Finds the copies by their name pattern, hidden files included; an empty list means that no file
// has been set aside.
QStringList recoveryCopies(const QString& folder)
{
    return QDir(folder).entryList({domain + QStringLiteral(".plist.corrupt-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestPlistKeyValueStore : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path(); }
    QString ownFile() const { return folder() + QLatin1Char('/') + domain + QStringLiteral(".plist"); }

private slots:
    // Qt Test calls this before each test function and each data row. Assigning the new folder
    // destroys the previous one with its files, so no row sees settings left by another.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void roundTrip_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        // For values that must come back unchanged; the rows that use newRow directly are those
        // whose type changes on the way.
        auto same = [](const char* name, const QVariant& value) { QTest::newRow(name) << value << value; };
        same("true", true);
        same("false", false);
        same("zero", qint64(0));
        same("negative", qint64(-5));
        same("largest integer", std::numeric_limits<qint64>::max());
        same("smallest integer", std::numeric_limits<qint64>::min());
        // Without a fraction, 900.0 could be written like an integer and come back as one.
        same("whole real stays real", 900.0);
        same("tenth", 0.1);
        same("negative real", -2.5);
        same("huge real", 1e300);
        // The smallest positive double: any loss of precision in the written text would turn it
        // into zero.
        same("tiny real", 5e-324);
        same("text", QStringLiteral("Grüße ✓ 😀"));
        same("text with markup characters", QStringLiteral("<key>a & b</key> \"c\""));
        same("text with surrounding blanks", QStringLiteral("  two\nlines\t"));
        same("empty text", QString());
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        same("data", QByteArray("\x00\x01\xff<>&", 6));
        same("empty data", QByteArray());
        same("empty list", QVariantList());
        same("empty map", QVariantMap());
        same("nested", QVariantMap{{u"location:/opt/apps"_qs, QByteArray("VNBK\x01", 5)},
                                   {u"list"_qs, QVariantList{qint64(1), u"two"_qs, 3.5, false,
                                                             QVariantList{QVariantMap{{u"deep"_qs, true}}}}},
                                   {QString(), u"empty key"_qs}});
        QTest::newRow("int becomes qint64") << QVariant(int(7)) << QVariant(qint64(7));
        // This is the largest 32-bit unsigned value; passed through a signed 32-bit integer it
        // would become -1.
        QTest::newRow("unsigned becomes qint64") << QVariant(4294967295u) << QVariant(qint64(4294967295));
        QTest::newRow("float becomes double") << QVariant(1.5f) << QVariant(1.5);
        QTest::newRow("text list becomes list") << QVariant(QStringList{u"/opt"_qs, u"/srv"_qs})
                                                << QVariant(QVariantList{u"/opt"_qs, u"/srv"_qs});
        QTest::newRow("hash becomes map")
            << QVariant(QVariantHash{{u"a"_qs, qint64(1)}}) << QVariant(QVariantMap{{u"a"_qs, qint64(1)}});
        // 18446744073709551615 is above the qint64 maximum of 9223372036854775807, and as a double
        // it rounds to 2^64, so the exact integer is not kept.
        QTest::newRow("unsigned beyond qint64 becomes double")
            << QVariant(std::numeric_limits<qulonglong>::max()) << QVariant(18446744073709551615.0);
    }
    void roundTrip()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        PlistKeyValueStore store(domain, folder());
        store.set(u"value"_qs, value);
        COMPARE_VALUE(store.object(u"value"_qs), expected);

        // A second store has nothing in memory from the first, so this checks what reached the
        // disk.
        const PlistKeyValueStore reread(domain, folder());
        COMPARE_VALUE(reread.object(u"value"_qs), expected);
        QCOMPARE(reread.persistentDomain(domain)->keys(), QStringList{u"value"_qs});
    }

    void setInvalidValueRemovesTheKey()
    {
        PlistKeyValueStore store(domain, folder());
        store.set(u"a"_qs, true);
        store.set(u"b"_qs, true);
        // An invalid QVariant stands for removal; it must neither be stored as an empty value nor
        // touch the other key.
        store.set(u"a"_qs, QVariant());
        QVERIFY(!store.object(u"a"_qs).isValid());
        QCOMPARE(PlistKeyValueStore(domain, folder()).persistentDomain(domain)->keys(), QStringList{u"b"_qs});
    }

    void valuesWithoutAFormAreRefused_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("date time") << QVariant(QDateTime::currentDateTimeUtc());
        QTest::newRow("point") << QVariant(QPoint(1, 2));
        // One item without a stored form refuses the whole list; the valid text beside it is not
        // saved on its own.
        QTest::newRow("point inside a list") << QVariant(QVariantList{u"ok"_qs, QPoint(1, 2)});
    }
    void valuesWithoutAFormAreRefused()
    {
        QFETCH(QVariant, value);
        PlistKeyValueStore store(domain, folder());
        store.set(u"kept"_qs, u"before"_qs);
        // Must come before the call that warns. Qt Test also fails the test if the announced
        // message never arrives, so this checks the warning as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot be stored as a setting"_qs));
        const QByteArray before = contentsOf(ownFile());
        store.set(u"kept"_qs, value);
        // A refused value must leave the old one in place both in memory and, as the next check
        // shows, byte for byte in the file.
        COMPARE_VALUE(store.object(u"kept"_qs), QVariant(u"before"_qs));
        QCOMPARE(contentsOf(ownFile()), before);
    }

    void removeWritesOnlyWhenTheKeyWasThere()
    {
        PlistKeyValueStore store(domain, folder());
        // Removing an absent key from a store that has no file must not create one.
        store.remove(u"showRecent"_qs);
        QVERIFY(!QFile::exists(ownFile()));

        store.set(u"showRecent"_qs, true);
        store.set(u"historyEnabled"_qs, false);
        store.remove(u"showRecent"_qs);
        const PlistKeyValueStore reread(domain, folder());
        QVERIFY(!reread.object(u"showRecent"_qs).isValid());
        COMPARE_VALUE(reread.object(u"historyEnabled"_qs), QVariant(false));
    }

    // A write that truncated and refilled the file in place would keep its inode; a write
    // through a new file renamed over the old one gives a new one each time.
    void everyWriteReplacesTheFileWhole()
    {
        PlistKeyValueStore store(domain, folder());
        store.set(u"panelWidth"_qs, 820.0);
        const ino_t first = inodeOf(ownFile());
        store.set(u"panelWidth"_qs, 900.0);
        // Rules out a failed lookup, whose 0 would differ from any real inode. Old and new file
        // exist side by side until the rename, so they cannot share a number.
        QVERIFY(first != 0);
        QVERIFY(inodeOf(ownFile()) != first);
        QVERIFY(contentsOf(ownFile()).startsWith("<?xml"));
        // Also shows that the temporary file used for writing does not stay behind under another
        // name.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{domain + u".plist"_qs});
    }

    void aFullDiskKeepsThePreviousFile()
    {
        FullDisk disk;
        VANTOREL_REQUIRE_DISK(disk);
        const QString file = disk.filePath(domain + QStringLiteral(".plist"));
        PlistKeyValueStore(domain, disk.path()).set(u"placement"_qs, u"Center"_qs);
        const QByteArray previous = contentsOf(file);
        // Makes sure the first write worked; otherwise the later comparison could match one empty
        // result with another.
        QVERIFY(previous.contains("Center"));
        QVERIFY(disk.fill());

        QList<LogCapture::Line> lines;
        {
            const QLoggingCategory category(settingsCategoryName.constData());
            const LogCapture capture(category);
            PlistKeyValueStore store(domain, disk.path());
            // The long text makes the new file far larger than the old one. Both this set and the
            // next must fail with a warning of their own, which accounts for the two lines
            // expected below.
            store.set(u"locations"_qs, QStringList{QString(3000, QLatin1Char('x'))});
            store.set(u"showDock"_qs, false);
            lines = capture.lines();
        }
        QCOMPARE(lines.size(), 2);
        for (const LogCapture::Line& line : lines)
            QVERIFY2(line.text.contains(u"No space left on device"_qs), qPrintable(line.text));
        QCOMPARE(contentsOf(file), previous);
        // Beside the disk's ballast and the settings file nothing may remain, so a failed write
        // has to remove its unfinished file.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"ballast"_qs, domain + u".plist"_qs}));
        QCOMPARE(PlistKeyValueStore(domain, disk.path()).object(u"placement"_qs), QVariant(u"Center"_qs));
    }

    void aKilledWriterLeavesAWholeFile()
    {
        // 256 KiB makes each write last long enough for a kill to land in the middle of one.
        const QByteArray payload(256 * 1024, 'x');
        // Kills are spread over a few writes' time, however fast writes are on this machine.
        QElapsedTimer timer;
        timer.start();
        // Times one write under a different domain, so that the file under test does not exist
        // before the first child creates it.
        PlistKeyValueStore(u"org.vantorel.timing"_qs, folder()).set(u"payload"_qs, payload);
        // Four times the measured write, in microseconds, held between 2000 and 200000. A write of
        // 5 ms gives a spread of 20000; one of 0.1 ms would give 400 and is raised to 2000.
        const int spread = int(std::clamp<qint64>(timer.nsecsElapsed() / 1000 * 4, 2000, 200000));
        int roundsWithACounter = 0;
        for (int round = 0; round < 60; ++round) {
            int ready[2];
            QVERIFY(::pipe(ready) == 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                PlistKeyValueStore store(domain, folder());
                store.set(u"payload"_qs, payload);
                // The byte is sent after the payload is stored, so the parent never kills a child
                // before a complete file exists.
                [[maybe_unused]] const ssize_t sent = ::write(ready[1], "r", 1);
                // The loop has no end, so the child cannot run on into the parent's test code; the
                // kill is its way out.
                for (qint64 counter = 0;; ++counter)
                    store.set(u"counter"_qs, counter);
            }
            ::close(ready[1]);
            char signal = 0;
            // Blocks until the child reports. The parent has closed its own write end, so if the
            // child dies early the read returns 0 instead of waiting for ever.
            const ssize_t received = ::read(ready[0], &signal, 1);
            ::close(ready[0]);
            ::usleep(useconds_t(QRandomGenerator::global()->bounded(0, spread)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            // Checked after the child has been killed and reaped, because a failing check returns
            // at once and would otherwise leave the child writing.
            QCOMPARE(received, ssize_t(1));
            QVERIFY(WIFSIGNALED(status));

            const PlistKeyValueStore reread(domain, folder());
            // Each counter write also rewrites the payload, so a cut file would show up here as a
            // missing or shorter value, or below as a recovery copy.
            QCOMPARE(reread.object(u"payload"_qs).toByteArray().size(), payload.size());
            QVERIFY(recoveryCopies(folder()).isEmpty());
            const QVariant counter = reread.object(u"counter"_qs);
            // The counter is missing if the kill came before its first write. The folder lasts
            // through the 60 rounds, so a counter found here may also stem from an earlier round.
            if (counter.isValid()) {
                QCOMPARE(counter.typeId(), QMetaType::LongLong);
                ++roundsWithACounter;
            }
        }
        QVERIFY2(roundsWithACounter > 0, "no kill came after a finished write of the counter");
    }

    void unreadableFileIsKeptAsideBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a property list \xff");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("list at the top") << xmlPlist("<array><string>x</string></array>");
        QTest::newRow("text at the top") << xmlPlist("<string>x</string>");
        // The first 60 bytes are the XML declaration with its line break, 39 bytes, and the
        // opening plist tag, 21 bytes; the cut comes before the dictionary starts.
        QTest::newRow("truncated xml") << xmlPlist("<dict><key>showDock</key><true/></dict>").left(60);
        // These 11 bytes are the 8-byte header and three more; the trailer that a binary property
        // list needs at its end is absent.
        QTest::newRow("truncated binary") << QByteArray("bplist00\xd1\x01\x02", 11);
        // Well-formed and properly closed, so this row is refused for its 500 levels and not for
        // its syntax.
        QByteArray deep;
        for (int i = 0; i < 500; ++i)
            deep += "<array>";
        for (int i = 0; i < 500; ++i)
            deep += "</array>";
        QTest::newRow("nested beyond reason") << xmlPlist("<dict><key>a</key>" + deep + "</dict>");
        QTest::newRow("key holding U+0000") << HostilePlists::nulKey();
        QTest::newRow("a million levels, binary") << HostilePlists::deepBinary();
        QTest::newRow("a million levels, XML") << HostilePlists::deepXml(true);
        QTest::newRow("a million levels, XML never closed") << HostilePlists::deepXml(false);
        QTest::newRow("shared references copied 2^60 times") << HostilePlists::sharedReferences(60);
    }
    void unreadableFileIsKeptAsideBeforeTheFirstWrite()
    {
        QFETCH(QByteArray, contents);
        writeFile(ownFile(), contents);
        // Two warnings are expected: one that the file could not be read, and one, from the first
        // write, that names the copy kept aside.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not be read"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"kept as .*\\.plist\\.corrupt-"_qs));
        {
            PlistKeyValueStore store(domain, folder());
            QVERIFY(!store.object(u"showDock"_qs).isValid());
            QVERIFY(!store.persistentDomain(domain));
            // Removing a key that is not there is no write, so the unreadable file must stay where
            // it is and no copy may appear yet.
            store.remove(u"showDock"_qs);
            QCOMPARE(contentsOf(ownFile()), contents);
            QVERIFY(recoveryCopies(folder()).isEmpty());

            store.set(u"showDock"_qs, false);
            // A second write must not set aside the good file made by the first, which is why just
            // one copy is expected.
            store.set(u"placement"_qs, u"Center"_qs);
        }
        const QStringList copies = recoveryCopies(folder());
        QCOMPARE(copies.size(), 1);
        // Cuts off the fixed part of the name, leaving the suffix, which must be a UUID in upper
        // case.
        const QString suffix = copies.first().mid(domain.size() + QStringLiteral(".plist.corrupt-").size());
        QVERIFY2(UuidText::parse(suffix) && suffix == suffix.toUpper(), qPrintable(copies.first()));
        QCOMPARE(contentsOf(folder() + QLatin1Char('/') + copies.first()), contents);

        const PlistKeyValueStore reread(domain, folder());
        // The map's keys come back sorted, so placement is first although showDock was set before
        // it.
        QCOMPARE(reread.persistentDomain(domain)->keys(), (QStringList{u"placement"_qs, u"showDock"_qs}));
    }

    // A key stored twice reads as its last copy, and the next set leaves the key once, so the
    // stale copy can never come back.
    void aRepeatedKeyIsWrittenOnce()
    {
        BinaryPlist list;
        // The numbers are object positions, with the dictionary itself as 0. The first list holds
        // the keys and the second their values: placement is paired with 3, Center, and again with
        // 5, Near pointer. The later pair has to win. Key 6, note, appears twice with the same
        // value 7.
        list.add(list.dictionary({1, 2, 1, 6, 6}, {3, 4, 5, 7, 7}));
        list.add(list.ascii("placement"));
        list.add(list.ascii("showDock"));
        list.add(list.ascii("Center"));
        list.add(QByteArray("\x08", 1));
        list.add(list.ascii("Near pointer"));
        // A text holding U+0000 is one that libplist cannot copy whole.
        list.add(list.ascii("note"));
        list.add(list.utf16({u'a', u'\0', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k'}));
        writeFile(ownFile(), list.bytes());
        {
            PlistKeyValueStore store(domain, folder());
            QCOMPARE(store.object(u"placement"_qs), QVariant(u"Near pointer"_qs));
            store.set(u"placement"_qs, u"Bottom left"_qs);
        }
        const PlistKeyValueStore reread(domain, folder());
        QCOMPARE(reread.object(u"placement"_qs), QVariant(u"Bottom left"_qs));
        QCOMPARE(reread.object(u"showDock"_qs), QVariant(false));
        QCOMPARE(contentsOf(ownFile()).count("<key>placement</key>"), 1);
        QCOMPARE(contentsOf(ownFile()).count("<key>note</key>"), 1);
        // Twelve UTF-16 units went in, the second being U+0000; a copy that stopped there would
        // have length 1.
        QCOMPARE(reread.object(u"note"_qs).toString().size(), 12);
        QVERIFY(recoveryCopies(folder()).isEmpty());
    }

    void binaryFileReads()
    {
        plist_t root = plist_new_dict();
        plist_dict_set_item(root, "showDock", plist_new_bool(0));
        plist_dict_set_item(root, "keyCode", plist_new_uint(36));
        // The cast wraps -3 to 18446744073709551613, and the store is expected to read it as -3
        // again.
        plist_dict_set_item(root, "offset", plist_new_uint(uint64_t(-3)));
        plist_dict_set_item(root, "panelWidth", plist_new_real(900.5));
        plist_dict_set_item(root, "placement", plist_new_string("Near pointer"));
        plist_dict_set_item(root, "blob", plist_new_data("\x00\x01", 2));
        plist_t list = plist_new_array();
        plist_array_append_item(list, plist_new_string("/opt/apps"));
        plist_dict_set_item(root, "locations", list);
        char* bytes = nullptr;
        uint32_t length = 0;
        plist_to_bin(root, &bytes, &length);
        // The QByteArray takes its own copy of the bytes, with their length as they may contain
        // zeros, before libplist's buffer is freed.
        writeFile(ownFile(), QByteArray(bytes, length));
        plist_to_bin_free(bytes);
        // Frees the whole tree: each value was handed over to the dictionary or list it was added
        // to, so none is freed separately.
        plist_free(root);
        QVERIFY(contentsOf(ownFile()).startsWith("bplist"));

        const PlistKeyValueStore store(domain, folder());
        COMPARE_VALUE(store.object(u"showDock"_qs), QVariant(false));
        COMPARE_VALUE(store.object(u"keyCode"_qs), QVariant(qint64(36)));
        COMPARE_VALUE(store.object(u"offset"_qs), QVariant(qint64(-3)));
        COMPARE_VALUE(store.object(u"panelWidth"_qs), QVariant(900.5));
        COMPARE_VALUE(store.object(u"placement"_qs), QVariant(u"Near pointer"_qs));
        COMPARE_VALUE(store.object(u"blob"_qs), QVariant(QByteArray("\x00\x01", 2)));
        COMPARE_VALUE(store.object(u"locations"_qs), QVariant(QVariantList{u"/opt/apps"_qs}));
    }

    void integersBeyondQint64AndDatesReadAsNumbersAndSurviveRewrites()
    {
        writeFile(ownFile(), xmlPlist("<dict>"
                                      "<key>huge</key><integer>18446744073709551615</integer>"
                                      "<key>minusOne</key><integer>-1</integer>"
                                      "<key>when</key><date>2001-01-02T00:00:30Z</date>"
                                      "</dict>"));
        {
            PlistKeyValueStore store(domain, folder());
            COMPARE_VALUE(store.object(u"huge"_qs), QVariant(18446744073709551615.0));
            COMPARE_VALUE(store.object(u"minusOne"_qs), QVariant(qint64(-1)));
            // Dates read as seconds since the start of 2001 in UTC: one day of 86400 seconds plus
            // 30 gives 86430.
            COMPARE_VALUE(store.object(u"when"_qs), QVariant(86430.0));
            // Setting an unrelated key forces the file to be rewritten. Entries that were merely
            // read must keep their original form, so the large integer and the date do not turn
            // into the reals that object() reports.
            store.set(u"other"_qs, true);
        }
        const QByteArray written = contentsOf(ownFile());
        QVERIFY(written.contains("<integer>18446744073709551615</integer>"));
        QVERIFY(written.contains("<date>2001-01-02T00:00:30Z</date>"));
        QVERIFY(written.contains("<integer>-1</integer>"));
    }

    void anotherDomainReadsFromItsOwnFile()
    {
        const QString previous = u"org.vantorel.quorrel"_qs;
        writeFile(folder() + QLatin1Char('/') + previous + u".plist"_qs,
                  xmlPlist("<dict><key>keyCode</key><integer>36</integer>"
                           "<key>showDock</key><false/></dict>"));
        // Present but unreadable: it must give the same empty optional as the missing domain
        // below.
        writeFile(folder() + u"/org.example.broken.plist"_qs, "garbage");
        const PlistKeyValueStore store(domain, folder());

        const std::optional<QVariantMap> old = store.persistentDomain(previous);
        QVERIFY(old);
        COMPARE_VALUE(QVariant(*old),
                      QVariant(QVariantMap{{u"keyCode"_qs, qint64(36)}, {u"showDock"_qs, false}}));
        // Reading another domain must not mix its keys into the store's own.
        QVERIFY(!store.object(u"keyCode"_qs).isValid());
        QVERIFY(!store.persistentDomain(u"org.example.missing"_qs));
        QVERIFY(!store.persistentDomain(u"org.example.broken"_qs));
        QVERIFY(!store.persistentDomain(domain)); // nothing stored yet
    }

    void ownDomainShowsWhatWasSet()
    {
        PlistKeyValueStore store(domain, folder());
        store.set(u"keyCode"_qs, qint64(49));
        COMPARE_VALUE(QVariant(*store.persistentDomain(domain)),
                      QVariant(QVariantMap{{u"keyCode"_qs, qint64(49)}}));
    }

    void domainNamesThatLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << u".."_qs;
        QTest::newRow("current") << u"."_qs;
        QTest::newRow("empty") << QString();
        QTest::newRow("climbing") << u"../escaped"_qs;
        QTest::newRow("slash") << u"sub/escaped"_qs;
        QTest::newRow("absolute") << u"/tmp/escaped"_qs;
    }
    void domainNamesThatLeaveTheFolderAreRefused()
    {
        QFETCH(QString, name);
        const QString inner = folder() + u"/inner"_qs;
        // The sub folder is created so that the name sub/escaped points to a place where a write
        // could succeed; a missing folder must not be what stops it.
        QVERIFY(QDir().mkpath(inner + u"/sub"_qs));
        // From the inner folder, ../escaped would lead to this file. Its valid content means that
        // a store which followed the name would find key a, and a write would change the bytes.
        writeFile(folder() + u"/escaped.plist"_qs, xmlPlist("<dict><key>a</key><true/></dict>"));
        const QByteArray outside = contentsOf(folder() + u"/escaped.plist"_qs);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"domain name refused"_qs));
        PlistKeyValueStore store(name, inner);
        // An empty path marks a store without a file; it still works, but its values last no
        // longer than the object.
        QVERIFY(store.filePath().isEmpty());
        store.set(u"a"_qs, false);
        COMPARE_VALUE(store.object(u"a"_qs), QVariant(false)); // kept in memory
        QCOMPARE(contentsOf(folder() + u"/escaped.plist"_qs), outside);
        QVERIFY(QDir(inner).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(inner + u"/sub"_qs).entryList(QDir::Files | QDir::Hidden).isEmpty());

        const PlistKeyValueStore reader(domain, inner);
        // The same names must be refused when passed for reading another domain, even by a store
        // whose own name is accepted.
        QVERIFY(!reader.persistentDomain(name));
    }

    void withoutAFolderTheUsersConfigurationFolderIsUsed()
    {
        // Without a folder argument the store writes outside the temporary folder, so the file has
        // to be removed by hand at the end.
        PlistKeyValueStore store(domain);
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QLatin1Char('/') + domain + u".plist"_qs;
        QCOMPARE(store.filePath(), expected);
        store.set(u"historyEnabled"_qs, true);
        QVERIFY(QFile::exists(expected));
        QVERIFY(expected.startsWith(QDir::homePath())); // the test's own home
        QFile::remove(expected);
    }
};

VANTOREL_TEST_MAIN(TestPlistKeyValueStore)
#include "tst_PlistKeyValueStore.moc"
