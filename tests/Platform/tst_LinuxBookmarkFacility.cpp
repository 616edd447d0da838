/*
 * Checks bookmarks that find a file or folder again after a rename in its folder. makeBookmark()
 * stores the path with the device, inode number and file type, and resolve() gives a path only
 * when it finds an item of that same identity. Each test works in a temporary folder filled by
 * init(). record() builds the same bytes independently, so that tests can damage one field at a
 * time, and one test compares it with a real bookmark to keep the two layouts equal.
 */
#include "Platform/Linux/LinuxBookmarkFacility.h"

#include "support/TestMain.h"

#include <QtEndian>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Truncates an existing file, which keeps its inode; a test that needs another identity has to
// create another file.
void createFile(const QString& path, const QByteArray& contents = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// A record laid out as the facility documents it, so that tests can forge and damage one.
QByteArray record(const QByteArray& path, const struct stat& info, quint32 version = 1,
                  std::optional<quint32> length = std::nullopt, const QByteArray& magic = "VNBK")
{
    QByteArray data = magic;
    // The width of each field comes from the type of the argument, so the casts in the calls below
    // are part of the layout.
    auto append = [&data](auto value) {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        data.append(bytes, sizeof value);
    };
    append(quint32(version));
    append(quint64(info.st_dev));
    append(quint64(info.st_ino));
    // Keeps the file type and drops the permission bits, so a chmod does not make a bookmark
    // invalid.
    append(quint32(info.st_mode & S_IFMT));
    // An explicit length replaces the true one, which lets a record lie about its path.
    append(quint32(length.value_or(quint32(path.size()))));
    return data + path;
}

// Follows symbolic links. If the call fails, the structure stays zeroed, and the record made from
// it matches no real item.
struct stat statOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

using Forgery = std::function<QByteArray(const QByteArray& file, const struct stat& info)>;

} // namespace

// Makes the function type usable as a table column, so that each row can carry its own way of
// building the bytes.
Q_DECLARE_METATYPE(Forgery)

class TestLinuxBookmarkFacility : public QObject {
    Q_OBJECT
private:
    LinuxBookmarkFacility m_facility;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Makes a bookmark and resolves it straight away, with nothing changed in between. An empty
    // result can come from either step.
    std::optional<QString> resolveAgain(const QString& original)
    {
        const std::optional<QByteArray> bookmark = m_facility.makeBookmark(original);
        if (!bookmark)
            return std::nullopt;
        return m_facility.resolve(*bookmark);
    }

private slots:
    void init()
    {
        // The new folder exists before the old one is removed, so the two never share a path.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(path(u"Projects/Notes"_qs)));
        createFile(path(u"Projects/report.txt"_qs));
        QVERIFY(QFile::link(path(u"Projects/report.txt"_qs), path(u"Projects/link to report"_qs)));
    }

    void itemInPlaceResolvesToItsPath_data()
    {
        QTest::addColumn<QString>("bookmarked");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("file") << u"Projects/report.txt"_qs << u"Projects/report.txt"_qs;
        QTest::newRow("folder") << u"Projects/Notes"_qs << u"Projects/Notes"_qs;
        // A link must come back as the link and not as the report it points to.
        QTest::newRow("link keeps its own path")
            << u"Projects/link to report"_qs << u"Projects/link to report"_qs;
        // The path comes back tidied: dot segments are resolved and the trailing slash is gone.
        QTest::newRow("trailing slash and dot segments")
            << u"Projects/./Notes/../Notes/"_qs << u"Projects/Notes"_qs;
    }
    void itemInPlaceResolvesToItsPath()
    {
        QFETCH(QString, bookmarked);
        QFETCH(QString, resolved);
        QCOMPARE(resolveAgain(path(bookmarked)), std::optional(path(resolved)));
    }

    void noBookmarkForWhatIsNotThere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("absolute");
        QTest::newRow("missing item") << u"Projects/gone.txt"_qs << true;
        // The link itself exists but its target does not, and that is not enough for a bookmark.
        QTest::newRow("dangling link") << u"dangling"_qs << true;
        QTest::newRow("relative path") << u"Projects/report.txt"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void noBookmarkForWhatIsNotThere()
    {
        QFETCH(QString, target);
        QFETCH(bool, absolute);
        QVERIFY(QFile::link(path(u"nowhere"_qs), path(u"dangling"_qs)));
        // Makes the "relative path" row meaningful: from this folder the file can be reached, so
        // the refusal must come from the path being relative.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QVERIFY(!m_facility.makeBookmark(absolute ? path(target) : target));
    }

    void renamedInPlaceResolvesToTheNewName_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("file") << u"Projects/report.txt"_qs << u"Projects/Report 2024 (final).txt"_qs;
        QTest::newRow("folder") << u"Projects/Notes"_qs << u"Projects/Old notes"_qs;
    }
    void renamedInPlaceResolvesToTheNewName()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const std::optional<QByteArray> bookmark = m_facility.makeBookmark(path(from));
        QVERIFY(bookmark);
        // The old path no longer exists, so the new name can be found only by the stored identity,
        // among the items of the same folder.
        QVERIFY(QFile::rename(path(from), path(to)));
        QCOMPARE(m_facility.resolve(*bookmark), std::optional(path(to)));
    }

    void deletedItemDoesNotResolve()
    {
        const std::optional<QByteArray> bookmark = m_facility.makeBookmark(path(u"Projects/report.txt"_qs));
        QVERIFY(bookmark);
        QVERIFY(QFile::remove(path(u"Projects/report.txt"_qs)));
        QCOMPARE(m_facility.resolve(*bookmark), std::nullopt);
    }

    // The name is there again, but it is another file: the bookmark was made for the old one.
    void itemReplacedUnderTheSameNameDoesNotResolve()
    {
        const QString target = path(u"Projects/report.txt"_qs);
        const std::optional<QByteArray> bookmark = m_facility.makeBookmark(target);
        QVERIFY(bookmark);
        // The new file is made beside the old one and moved over it. Both exist for a moment, so
        // their inode numbers differ; deleting first could let the file system hand out the same
        // number again.
        createFile(path(u"Projects/.report.txt.new"_qs), "new contents");
        QVERIFY(::rename(QFile::encodeName(path(u"Projects/.report.txt.new"_qs)).constData(),
                         QFile::encodeName(target).constData()) == 0);
        QVERIFY(QFile::exists(target));
        QCOMPARE(m_facility.resolve(*bookmark), std::nullopt);
    }

    // Two things point different ways here: the stored path leads to the new file, the identity to
    // the renamed one. The identity must win.
    void itemRenamedAsideFromANewFileOfItsNameResolvesToTheOldItem()
    {
        const QString target = path(u"Projects/report.txt"_qs);
        const std::optional<QByteArray> bookmark = m_facility.makeBookmark(target);
        QVERIFY(bookmark);
        QVERIFY(QFile::rename(target, path(u"Projects/report (old).txt"_qs)));
        createFile(target, "new contents");
        QCOMPARE(m_facility.resolve(*bookmark), std::optional(path(u"Projects/report (old).txt"_qs)));
    }

    // Each row damages or forges a record of an existing file; _data runs before init(), so
    // the record is made in the test itself.
    void dataThatIsNoBookmarkResolvesToNone_data()
    {
        QTest::addColumn<Forgery>("forge");
        QTest::newRow("empty") << Forgery([](const QByteArray&, const struct stat&) { return QByteArray(); });
        // Starts with other bytes than the magic, so it must be refused even though it contains
        // the path of an existing file.
        QTest::newRow("text") << Forgery(
            [](const QByteArray& file, const struct stat&) { return "file://" + file; });
        QTest::newRow("magic only") << Forgery(
            [](const QByteArray&, const struct stat&) { return QByteArray("VNBK"); });
        QTest::newRow("zeros") << Forgery(
            [](const QByteArray&, const struct stat&) { return QByteArray(64, '\0'); });
        QTest::newRow("wrong magic") << Forgery([](const QByteArray& file, const struct stat& info) {
            return record(file, info, 1, std::nullopt, "KBNV");
        });
        // Versions on either side of 1 are refused, not read as if they had the same layout.
        QTest::newRow("version 0") << Forgery(
            [](const QByteArray& file, const struct stat& info) { return record(file, info, 0); });
        QTest::newRow("version 2") << Forgery(
            [](const QByteArray& file, const struct stat& info) { return record(file, info, 2); });
        // One more than the path holds: a reader that trusted the length would run past the end of
        // the data.
        QTest::newRow("length beyond the data")
            << Forgery([](const QByteArray& file, const struct stat& info) {
                   return record(file, info, 1, quint32(file.size() + 1));
               });
        // One less leaves a byte over. The length must match the rest exactly, not just fit in it.
        QTest::newRow("length short of the data")
            << Forgery([](const QByteArray& file, const struct stat& info) {
                   return record(file, info, 1, quint32(file.size() - 1));
               });
        // The largest 32-bit value; adding the header size to it in 32 bits would wrap round to a
        // small number and could pass a careless bounds check.
        QTest::newRow("huge length") << Forgery([](const QByteArray& file, const struct stat& info) {
            return record(file, info, 1, 0xffffffffu);
        });
        QTest::newRow("no path") << Forgery(
            [](const QByteArray&, const struct stat& info) { return record(QByteArray(), info); });
        // The length includes the zero byte, so the record is consistent in itself. As a C string
        // the path would end early and name the real file, so the byte has to be looked for.
        QTest::newRow("path with a zero byte") << Forgery(
            [](const QByteArray& file, const struct stat& info) { return record(file + '\0', info); });
        // 5001 bytes, more than the 4096 that Linux allows for a path.
        QTest::newRow("path too long") << Forgery([](const QByteArray&, const struct stat& info) {
            return record('/' + QByteArray(5000, 'a'), info);
        });
        // The right identity, but relative: it must not be taken from the current folder.
        QTest::newRow("relative path") << Forgery(
            [](const QByteArray&, const struct stat& info) { return record("Projects/report.txt", info); });
        // Takes the structure by value so that it can change its copy. Path, device and inode are
        // right and the type alone says folder, so the type must be compared as well.
        QTest::newRow("another file type") << Forgery([](const QByteArray& file, struct stat info) {
            info.st_mode = S_IFDIR;
            return record(file, info);
        });
    }
    void dataThatIsNoBookmarkResolvesToNone()
    {
        QFETCH(Forgery, forge);
        const QString file = path(u"Projects/report.txt"_qs);
        // Puts the file within reach of the "relative path" row, which would otherwise fail for
        // the simpler reason that nothing is there.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QCOMPARE(m_facility.resolve(forge(QFile::encodeName(file), statOf(file))), std::nullopt);
    }

    void everyTruncationResolvesToNone()
    {
        const std::optional<QByteArray> bookmark = m_facility.makeBookmark(path(u"Projects/report.txt"_qs));
        QVERIFY(bookmark);
        // The full bookmark has to resolve first; otherwise the loop would pass even if resolve()
        // never gave a path.
        QVERIFY(m_facility.resolve(*bookmark));
        // Runs from no bytes to one byte short, so the cut falls inside each header field and at
        // each place in the path.
        for (qsizetype size = 0; size < bookmark->size(); ++size)
            QVERIFY2(!m_facility.resolve(bookmark->left(size)), qPrintable(QString::number(size)));
    }

    // Backs up the forgery tests: if record() differed from the real layout, its rows would be
    // refused for the wrong reason and prove nothing.
    void forgedRecordMatchesTheDocumentedLayout()
    {
        const QString file = path(u"Projects/report.txt"_qs);
        QCOMPARE(m_facility.makeBookmark(file), std::optional(record(QFile::encodeName(file), statOf(file))));
    }

    void folderThatIsGoneResolvesToNone()
    {
        const std::optional<QByteArray> bookmark = m_facility.makeBookmark(path(u"Projects/Notes"_qs));
        QVERIFY(bookmark);
        // Removes the parent too, so there is neither an item at the path nor a folder to search
        // for a renamed one. That must give an empty result like any other miss.
        QVERIFY(QDir(path(u"Projects"_qs)).removeRecursively());
        QCOMPARE(m_facility.resolve(*bookmark), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestLinuxBookmarkFacility)
#include "tst_LinuxBookmarkFacility.moc"
