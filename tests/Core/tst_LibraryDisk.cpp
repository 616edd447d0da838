/*
 * Checks saving and loading of the library file: its exact JSON form, decoding errors, size
 * limits, file system failures, leftover temporary files and recovery copies. Tests of odd input
 * start from one valid JSON document, change it at a path, put the bytes at m_path and read them
 * back through LibraryDisk. Failures are collected as values by errorOf, so a test can check the
 * kind, the key path and the text of an error, and then that the file on disk kept its bytes. The
 * folder and m_path are shared state that init replaces before a test function or data row runs,
 * so files do not carry over between them.
 */
#include "Core/LibraryCodec.h"
#include "Core/LibraryDisk.h"
#include "Core/LibraryError.h"

#include "Core/LibraryFixtures.h"
#include "support/FullDisk.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

using namespace Fixtures;

namespace {

// Lower case with letters in it, so that the upper case form a save writes is visibly different
// text for the same identifier.
const QString groupID = QStringLiteral("a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d");
const QString pinID = QStringLiteral("00000000-0000-4000-8000-0000000000ff");

// A valid document using every member once; tests edit one part of it.
QJsonObject baseDocument()
{
    // "QUJD" is Base64 for the three bytes "ABC", which readsEveryMember expects back.
    QJsonObject pin{{"id", pinID},
                    {"name", "Mail"},
                    {"kind", "application"},
                    {"target", "/Applications/Mail.app"},
                    {"bookmark", "QUJD"}};
    // isCollapsed is true because a missing member reads as false; a reader that dropped it would
    // go unnoticed with false here.
    QJsonObject group{
        {"id", groupID}, {"name", "Favorites"}, {"isCollapsed", true}, {"pins", QJsonArray{pin}}};
    // A fraction of .25 is exact in binary floating point, so the date can be compared for
    // equality and is written with the same digits.
    QJsonObject record{{"key", "file:///Applications/Mail.app"}, {"name", "Mail"}, {"date", 700000000.25}};
    QJsonObject usage{
        {"file:///Applications/Mail.app", QJsonObject{{"count", 3}, {"lastOpened", 700000000.25}}}};
    return {{"version", 1},
            {"groups", QJsonArray{group}},
            {"history", QJsonArray{record}},
            {"usage", usage},
            {"manualOrder", true}};
}

QByteArray json(const QJsonObject& document)
{
    // Compact output has no blanks after colons. Tests that replace text such as "version":1 in
    // the bytes depend on that.
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

using Edit = std::function<void(QJsonObject&)>;

// Applies an edit to the object at a path of member names and array indexes ("groups", "0").
QJsonValue editedAt(const QJsonValue& value, QStringList path, const Edit& edit)
{
    // End of the path: the edit runs on a copy, which the callers up the recursion put back into
    // their own copies. A value that is not an object arrives here as an empty object, because
    // toObject() gives one.
    if (path.isEmpty()) {
        QJsonObject object = value.toObject();
        edit(object);
        return object;
    }
    // Qt's JSON containers are values, so a nested object cannot be changed in place. Each level
    // copies its container, replaces one element with the edited result and returns the copy. For
    // "groups", "0" the root object is rebuilt around a new array, which is rebuilt around the
    // edited group.
    const QString step = path.takeFirst();
    bool isIndex = false;
    // A step that parses as a number is taken as an array index, so a member whose name is a
    // number cannot be reached by a path. The index must exist in the array.
    const int index = step.toInt(&isIndex);
    if (isIndex) {
        QJsonArray array = value.toArray();
        array[index] = editedAt(array.at(index), path, edit);
        return array;
    }
    QJsonObject object = value.toObject();
    object[step] = editedAt(object.value(step), path, edit);
    return object;
}

void editAt(QJsonObject& document, const QStringList& path, const Edit& edit)
{
    // An empty path applies the edit to the document itself. The result is assigned back, so
    // several calls on one document add up.
    document = editedAt(document, path, edit).toObject();
}

// Array indexes are given as text, because a path is a list of strings; editedAt turns "0" back
// into a number.
const QStringList groupPath = {"groups", "0"};
const QStringList pinPath = {"groups", "0", "pins", "0"};

QByteArray edited(const QStringList& path, const Edit& edit)
{
    // Starts from a fresh base document on each call, so edits made for one data row cannot leak
    // into the next.
    QJsonObject document = baseDocument();
    editAt(document, path, edit);
    return json(document);
}

QByteArray top(const Edit& edit)
{
    // The empty path means the top level object.
    return edited({}, edit);
}

QByteArray groupEdited(const Edit& edit)
{
    return edited(groupPath, edit);
}

QByteArray pinEdited(const Edit& edit)
{
    return edited(pinPath, edit);
}

QByteArray historyEdited(const Edit& edit)
{
    return edited({"history", "0"}, edit);
}

QByteArray usageEdited(const Edit& edit)
{
    // The usage key contains slashes, colons and dots. It works as a single step because paths are
    // lists and not text split at a separator.
    return edited({"usage", "file:///Applications/Mail.app"}, edit);
}

auto set(const char* key, const QJsonValue& value)
{
    // The lambda keeps the pointer and not a copy of the key, so the key must outlive it; string
    // literals do. Setting a member to null keeps it in the document, which is a different case
    // from drop, where the member is gone.
    return [key, value](QJsonObject& object) { object[QLatin1String(key)] = value; };
}

auto drop(const char* key)
{
    return [key](QJsonObject& object) { object.remove(QLatin1String(key)); };
}

// The error a call throws, or none.
template<typename Call> std::optional<LibraryError> errorOf(Call call)
{
    // Only LibraryError is turned into a value. Any other exception passes through, so a test
    // cannot mistake it for an expected failure.
    try {
        call();
    } catch (const LibraryError& error) {
        return error;
    }
    return std::nullopt;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same result as an empty one, so comparisons are made
    // against text that is known not to be empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& data)
{
    // Replaces what the file held before, but does not create folders: the parent must exist
    // already.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

Library sanitized(Library library)
{
    // Works on its own copy, taken by value. Tests use it to get the library a save really stores,
    // since a save cleans the history first.
    library.sanitizeHistory();
    return library;
}

// A library that uses every field, with texts that need escaping and dates with fractions.
Library richLibrary()
{
    Pin mail = pin("Mail", PinKind::application, "/Applications/Mail.app", uuid(2));
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end: 4 raw bytes, a blank and the 8 letters of "bookmark" make 13.
    mail.bookmark = QByteArray("\x00\x01\xfe\xff bookmark", 13);
    Pin empty = pin("Empty bookmark", PinKind::file, "/tmp/a \"quoted\" \\ path", uuid(3));
    // Present but empty, which has to stay different from having no bookmark at all after a round
    // trip.
    empty.bookmark = QByteArray("");
    // Characters of two, three and four bytes in UTF-8, and a target with capitals in scheme and
    // host that has to come back unchanged.
    Pin site = pin("Ünïcödé ✓ 🚀", PinKind::website, "HTTP://Example.com/Path?q=1", uuid(4));
    PinGroup favorites = group("Favorites", {mail, empty, site}, uuid(1));
    favorites.isCollapsed = true;
    // The line break in the group name has to be escaped in JSON.
    Library library =
        libraryWith({favorites, group("Work\nline", {pin("Docs", PinKind::folder, "/Users/x/Docs")})});
    // Near 700000000 neighbouring doubles lie about 0.00000012 apart, so this date only survives a
    // save if enough digits are written to find the same double again. The other record covers a
    // negative date.
    library.history = {{"file:///Applications/Mail.app", "Mail", Date{700000000.123456789}},
                       {"https://example.com", "Example", Date{-12.5}}};
    library.usage =
        QHash<QString, LaunchUsage>{{"file:///Applications/Mail.app", {3, Date{700000000.123456789}}},
                                    {"https://example.com", {1000000, Date{0}}}};
    library.manualOrder = true;
    return library;
}

} // namespace

class TestLibraryDisk : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

    // Stores the bytes as the library file and loads them the way the program would. It replaces
    // whatever an earlier call in the same test left at m_path, so tests that look at
    // contents(m_path) afterwards see these bytes.
    Library read(const QByteArray& data)
    {
        // QVERIFY returns from the enclosing function without a value, which does not compile in a
        // function that returns a Library. Inside the lambda it only leaves the lambda.
        [&] { QVERIFY(put(m_path, data)); }();
        return LibraryDisk(m_path).read();
    }

private slots:
    // Qt Test calls this before each test function and each of its data rows. Replacing m_dir
    // deletes the previous folder with its content. The Vantorel folder is made because put()
    // cannot create it; the library file itself does not exist yet.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("Vantorel/library-v1.json"));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Vantorel"))));
    }

    void missingFileReadsAsDefault()
    {
        const QString path = m_dir->filePath(QStringLiteral("Missing/library-v1.json"));
        const Library library = LibraryDisk(path).read();
        QCOMPARE(library.groups.size(), 1);
        QCOMPARE(library.groups[0].name, QStringLiteral("Favorites"));
        QVERIFY(!library.usage && !library.manualOrder && library.history.isEmpty());
        // Reading must not leave traces: the missing folder is not created just because the
        // library was asked for.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("Missing"))));
    }

    void readsEveryMember()
    {
        const Library library = read(json(baseDocument()));
        QCOMPARE(library.groups.size(), 1);
        const PinGroup& g = library.groups[0];
        // The file has the identifier in lower case; comparing the parsed value makes the case
        // irrelevant.
        QCOMPARE(g.id, *UuidText::parse(groupID));
        QVERIFY(g.isCollapsed);
        QCOMPARE(g.pins.size(), 1);
        QCOMPARE(g.pins[0].kind, PinKind::application);
        QCOMPARE(g.pins[0].bookmark, std::optional<QByteArray>("ABC"));
        QCOMPARE(library.history,
                 (QList<LaunchRecord>{{"file:///Applications/Mail.app", "Mail", Date{700000000.25}}}));
        QCOMPARE(library.usage->value("file:///Applications/Mail.app"), (LaunchUsage{3, Date{700000000.25}}));
        QCOMPARE(library.manualOrder, std::optional<bool>(true));
    }

    void writesSortedIndentedDocument()
    {
        // The history is cleaned before the save, so the expected text does not depend on what a
        // save trims.
        Library library = sanitized(read(json(baseDocument())));
        LibraryDisk(m_path).write(library);
        // Raw string literals confuse moc; one line per string.
        const QByteArray expected = "{\n"
                                    "    \"groups\": [\n"
                                    "        {\n"
                                    "            \"id\": \"A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D\",\n"
                                    "            \"isCollapsed\": true,\n"
                                    "            \"name\": \"Favorites\",\n"
                                    "            \"pins\": [\n"
                                    "                {\n"
                                    "                    \"bookmark\": \"QUJD\",\n"
                                    "                    \"id\": \"00000000-0000-4000-8000-0000000000FF\",\n"
                                    "                    \"kind\": \"application\",\n"
                                    "                    \"name\": \"Mail\",\n"
                                    "                    \"target\": \"/Applications/Mail.app\"\n"
                                    "                }\n"
                                    "            ]\n"
                                    "        }\n"
                                    "    ],\n"
                                    "    \"history\": [\n"
                                    "        {\n"
                                    "            \"date\": 700000000.25,\n"
                                    "            \"key\": \"file:///Applications/Mail.app\",\n"
                                    "            \"name\": \"Mail\"\n"
                                    "        }\n"
                                    "    ],\n"
                                    "    \"manualOrder\": true,\n"
                                    "    \"usage\": {\n"
                                    "        \"file:///Applications/Mail.app\": {\n"
                                    "            \"count\": 3,\n"
                                    "            \"lastOpened\": 700000000.25\n"
                                    "        }\n"
                                    "    },\n"
                                    "    \"version\": 1\n"
                                    "}\n";
        // Compared byte for byte: members in alphabetical order at each level, four blanks per
        // level, identifiers in upper case, the count without a fraction and a line break at the
        // end.
        QCOMPARE(contents(m_path), expected);
    }

    void usageKeysAreWrittenInOrder()
    {
        Library library;
        // Deliberately out of order. QHash has no stable order of its own, so without sorting in
        // the writer the same library could give different bytes from one run to the next.
        const QStringList keys = {"https://b.example", "file:///z", "file:///a", "https://a.example",
                                  "file:///M"};
        library.usage = QHash<QString, LaunchUsage>();
        for (const QString& key : keys)
            library.usage->insert(key, {1, Date{1}});
        LibraryDisk(m_path).write(library);
        const QByteArray written = contents(m_path);
        QStringList sorted = keys;
        sorted.sort();
        // Comparing the positions of neighbours is enough, since order between neighbours carries
        // over to the whole list.
        for (qsizetype i = 1; i < sorted.size(); ++i)
            QVERIFY(written.indexOf(sorted[i - 1].toUtf8()) < written.indexOf(sorted[i].toUtf8()));
    }

    void roundTrip()
    {
        const Library library = richLibrary();
        LibraryDisk(m_path).write(library);
        const Library back = LibraryDisk(m_path).read();
        // Compared with the cleaned library, because a save stores a trimmed copy of the history.
        QCOMPARE(back, sanitized(library));
        // An optional that holds an empty array is not the same as an empty optional; both lines
        // are needed to tell the two apart.
        QVERIFY(back.groups[0].pins[1].bookmark.has_value());
        QVERIFY(back.groups[0].pins[1].bookmark->isEmpty());
        // Writing what was read gives the same bytes.
        const QByteArray first = contents(m_path);
        // Saving again must not change the file: key order, number format and escaping may depend
        // only on the library's values.
        LibraryDisk(m_path).write(back);
        QCOMPARE(contents(m_path), first);
    }

    void optionalMembersMayBeMissing()
    {
        QJsonObject document = baseDocument();
        editAt(document, {}, [](QJsonObject& top) {
            top.remove("usage");
            top.remove("manualOrder");
        });
        editAt(document, groupPath, drop("isCollapsed"));
        editAt(document, pinPath, drop("bookmark"));
        const Library library = read(json(document));
        // The one optional member here with a default: absent reads as false and is written out as
        // false below, while the other three stay absent in the file.
        QVERIFY(!library.groups[0].isCollapsed);
        QVERIFY(!library.groups[0].pins[0].bookmark);
        QVERIFY(!library.usage);
        QVERIFY(!library.manualOrder);

        LibraryDisk(m_path).write(library);
        const QByteArray written = contents(m_path);
        QVERIFY(!written.contains("\"usage\""));
        QVERIFY(!written.contains("\"manualOrder\""));
        QVERIFY(!written.contains("\"bookmark\""));
        QVERIFY(written.contains("\"isCollapsed\": false"));
    }

    void nullOptionalsReadAsAbsent()
    {
        QJsonObject document = baseDocument();
        // Null counts as absent for these four members only. For required ones such as version or
        // pins it is a decoding error, as the rows of decodingErrors show.
        editAt(document, {}, [](QJsonObject& top) {
            top["usage"] = QJsonValue::Null;
            top["manualOrder"] = QJsonValue::Null;
        });
        editAt(document, groupPath, set("isCollapsed", QJsonValue::Null));
        editAt(document, pinPath, set("bookmark", QJsonValue::Null));
        const Library library = read(json(document));
        QVERIFY(!library.groups[0].isCollapsed);
        QVERIFY(!library.groups[0].pins[0].bookmark);
        QVERIFY(!library.usage);
        QVERIFY(!library.manualOrder);
    }

    void unknownKeysAreIgnored()
    {
        // Nested on purpose: an unknown member has to be skipped whole, whatever it contains, so
        // that files with additional members stay readable.
        const QJsonValue extra = QJsonObject{{"nested", QJsonArray{1, "two", QJsonValue::Null}}};
        const Library plain = read(json(baseDocument()));
        QJsonObject document = baseDocument();
        // One unknown member goes into each kind of object: the document, a group, a pin, a
        // history record and a usage entry.
        editAt(document, {}, set("future", extra));
        editAt(document, groupPath, set("color", extra));
        editAt(document, pinPath, set("icon", extra));
        editAt(document, {"history", "0"}, set("source", extra));
        editAt(document, {"usage", "file:///Applications/Mail.app"}, set("weight", extra));
        QCOMPARE(read(json(document)), plain);
    }

    void manualOrderFalseIsKept()
    {
        // The member has three states: true, false and absent. isManualOrder() is false here, but
        // the stored false must still be written and must not turn into absent.
        const Library library = read(top(set("manualOrder", false)));
        QCOMPARE(library.manualOrder, std::optional<bool>(false));
        QVERIFY(!library.isManualOrder());
        LibraryDisk(m_path).write(library);
        QVERIFY(contents(m_path).contains("\"manualOrder\": false"));
        QCOMPARE(LibraryDisk(m_path).read().manualOrder, std::optional<bool>(false));
    }

    void identifiersReadInEitherCaseWrittenUpper()
    {
        const Library lower = read(json(baseDocument()));
        const Library upper = read(groupEdited(set("id", groupID.toUpper())));
        QCOMPARE(lower.groups[0].id, upper.groups[0].id);
        LibraryDisk(m_path).write(lower);
        const QByteArray written = contents(m_path);
        // Both checks are needed: the upper case text has to be there, and the lower case text the
        // file was read from has to be gone.
        QVERIFY(written.contains(groupID.toUpper().toLatin1()));
        QVERIFY(!written.contains(groupID.toLatin1()));
    }

    void historyTrimmedOnReadNotInFile()
    {
        // 25 records, newest first, with dates from 1000 down to 976. Reading keeps the first 20,
        // F0 to F19, and drops F20 to F24.
        const QByteArray data = top([](QJsonObject& document) {
            QJsonArray history;
            for (int i = 0; i < 25; ++i)
                history.append(QJsonObject{{"key", QStringLiteral("file:///f%1").arg(i)},
                                           {"name", QStringLiteral("F%1").arg(i)},
                                           {"date", 1000 - i}});
            document["history"] = history;
        });
        const Library library = read(data);
        QCOMPARE(library.history.size(), 20);
        QCOMPARE(library.history.first().name, QStringLiteral("F0"));
        QCOMPARE(library.history.last().name, QStringLiteral("F19"));
        // Trimming happens in memory only; reading does not write the shortened history back.
        QCOMPARE(contents(m_path), data);
    }

    void writeTrimsACopy()
    {
        Library library;
        // The first record has an empty name, for which the save leaves it out. The caller's
        // library still has both records afterwards, and only the one named "B" reaches the file.
        library.history = {{"file:///a", "", Date{2}}, {"file:///b", "B", Date{1}}};
        LibraryDisk(m_path).write(library);
        QCOMPARE(library.history.size(), 2);
        const Library back = LibraryDisk(m_path).read();
        QCOMPARE(back.history, (QList<LaunchRecord>{{"file:///b", "B", Date{1}}}));
        QVERIFY(!contents(m_path).contains("file:///a"));
    }

    void writeCreatesFolders()
    {
        const QString path = m_dir->filePath(QStringLiteral("a/b/c/library-v1.json"));
        // Three levels of folders are missing and the save has to create them all.
        LibraryDisk(path).write(Library());
        QVERIFY(QFileInfo(path).isFile());
    }

    void invalidLibraryTouchesNothing()
    {
        const QString path = m_dir->filePath(QStringLiteral("new/library-v1.json"));
        Library empty;
        // A library without groups is the simplest one that breaks a rule.
        empty.groups.clear();
        auto error = errorOf([&] { LibraryDisk(path).write(empty); });
        QVERIFY(error);
        QCOMPARE(error->storageFailure(), StorageFailure::invalid);
        // The check comes before any work on disk, so not even the folder for the file is created.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("new"))));

        // The second half repeats the refusal with a good file in place, whose bytes have to stay
        // as they were.
        LibraryDisk(m_path).write(Library());
        const QByteArray before = contents(m_path);
        error = errorOf([&] { LibraryDisk(m_path).write(empty); });
        QVERIFY(error && *error == StorageFailure::invalid);
        QCOMPARE(contents(m_path), before);
    }

    void invalidLibrariesAreRefused_data()
    {
        QTest::addColumn<Library>("library");
        addInvalidLibraryRows();
    }
    void invalidLibrariesAreRefused()
    {
        QFETCH(Library, library);
        // The codec writes whatever it is given, so the file can hold a library that breaks a rule.
        const auto readError = errorOf([&] { read(LibraryCodec::encode(library)); });
        QVERIFY(readError);
        // The JSON is well formed and each member has the right type, so this is not a decoding
        // error: the storage kind is for libraries that break a rule as a whole.
        QCOMPARE(readError->kind(), LibraryError::Kind::storage);
        QCOMPARE(readError->storageFailure(), StorageFailure::invalid);
        // The same library has to be refused in both directions, so a save cannot produce a file
        // that the next read rejects.
        const auto writeError = errorOf([&] { LibraryDisk(m_path).write(library); });
        QVERIFY(writeError && *writeError == StorageFailure::invalid);
    }

    void websiteWithUserNamePassesValidation()
    {
        const Library library = read(pinEdited([](QJsonObject& p) {
            p["kind"] = "website";
            p["target"] = "https://user@example.com";
            p.remove("bookmark");
        }));
        QCOMPARE(library.groups[0].pins[0].target, QStringLiteral("https://user@example.com"));
    }

    void decodingErrors_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("keyPath");
        // Errors that concern the document as a whole, and not one member, have an empty key path.
        const QString root;
        QTest::newRow("empty file") << QByteArray() << root;
        // Only the closing brace is missing; everything before it is intact.
        QTest::newRow("truncated") << json(baseDocument()).chopped(1) << root;
        QTest::newRow("not JSON") << QByteArray("version = 1") << root;
        // The bytes ff and fe cannot occur in UTF-8. They are placed in an unknown member, so this
        // also shows that text is checked even where its value is ignored.
        QTest::newRow("bad UTF-8") << top(set("future", "x")).replace("\"x\"", "\"\xff\xfe\"") << root;
        // 100000 open brackets have to end in an error and not in a stack overflow from recursion.
        QTest::newRow("deep nesting") << QByteArray(100000, '[') + QByteArray(100000, ']') << root;
        QTest::newRow("top level array") << QByteArray("[]") << root;
        QTest::newRow("top level null") << QByteArray("null") << root;
        QTest::newRow("missing version") << top(drop("version")) << "version";
        QTest::newRow("missing groups") << top(drop("groups")) << "groups";
        QTest::newRow("missing history") << top(drop("history")) << "history";
        QTest::newRow("version as text") << top(set("version", "1")) << "version";
        QTest::newRow("version with fraction") << top(set("version", 1.5)) << "version";
        // 1e300 is a whole number, so it passes a check for fractions; the range has to be checked
        // before it is converted to an integer.
        QTest::newRow("version beyond 64 bits") << top(set("version", 1e300)) << "version";
        QTest::newRow("version null") << top(set("version", QJsonValue::Null)) << "version";
        QTest::newRow("groups as object") << top(set("groups", QJsonObject())) << "groups";
        QTest::newRow("group as number") << top(set("groups", QJsonArray{7})) << "groups[0]";
        QTest::newRow("group without id") << groupEdited(drop("id")) << "groups[0].id";
        QTest::newRow("group without name") << groupEdited(drop("name")) << "groups[0].name";
        QTest::newRow("group without pins") << groupEdited(drop("pins")) << "groups[0].pins";
        QTest::newRow("pins null") << groupEdited(set("pins", QJsonValue::Null)) << "groups[0].pins";
        QTest::newRow("isCollapsed as text")
            << groupEdited(set("isCollapsed", "yes")) << "groups[0].isCollapsed";
        QTest::newRow("id not a UUID") << groupEdited(set("id", "not-a-uuid")) << "groups[0].id";
        // Qt's own UUID parser accepts braces, so the text form has to be checked separately to
        // refuse this.
        QTest::newRow("id in braces") << groupEdited(set("id", "{" + groupID + "}")) << "groups[0].id";
        QTest::newRow("id one digit short") << groupEdited(set("id", groupID.chopped(1))) << "groups[0].id";
        // The blank replaces the first digit, so the length is still 36 and a check of the length
        // alone would let it through. The row with "g" at the end works the same way.
        QTest::newRow("id with a blank") << groupEdited(set("id", " " + groupID.mid(1))) << "groups[0].id";
        QTest::newRow("id not hexadecimal")
            << groupEdited(set("id", groupID.chopped(1) + "g")) << "groups[0].id";
        QTest::newRow("id as number") << groupEdited(set("id", 12)) << "groups[0].id";
        QTest::newRow("kind with capital")
            << pinEdited(set("kind", "Application")) << "groups[0].pins[0].kind";
        QTest::newRow("kind unknown") << pinEdited(set("kind", "alias")) << "groups[0].pins[0].kind";
        QTest::newRow("pin id bad") << pinEdited(set("id", "x")) << "groups[0].pins[0].id";
        QTest::newRow("pin name null")
            << pinEdited(set("name", QJsonValue::Null)) << "groups[0].pins[0].name";
        QTest::newRow("pin without target") << pinEdited(drop("target")) << "groups[0].pins[0].target";
        // Qt's default Base64 decoding skips characters it does not know, which would load a
        // damaged bookmark as different data. These rows require strict decoding.
        QTest::newRow("bookmark not Base64")
            << pinEdited(set("bookmark", "@@@@")) << "groups[0].pins[0].bookmark";
        // With its padding "QUI=" would be the two bytes "AB". Without it the text is refused,
        // although lenient decoders accept it.
        QTest::newRow("bookmark unpadded")
            << pinEdited(set("bookmark", "QUI")) << "groups[0].pins[0].bookmark";
        QTest::newRow("bookmark with line break")
            << pinEdited(set("bookmark", "QUJD\nQUJD")) << "groups[0].pins[0].bookmark";
        // Minus and underscore belong to the URL variant of Base64; the standard alphabet has plus
        // and slash in their place.
        QTest::newRow("bookmark URL alphabet")
            << pinEdited(set("bookmark", "-_-_")) << "groups[0].pins[0].bookmark";
        // The euro sign has no Latin-1 byte, so converting the text before decoding would lose it
        // without notice.
        QTest::newRow("bookmark not Latin-1")
            << pinEdited(set("bookmark", "QUJ€")) << "groups[0].pins[0].bookmark";
        QTest::newRow("bookmark as list")
            << pinEdited(set("bookmark", QJsonArray{1})) << "groups[0].pins[0].bookmark";
        QTest::newRow("history as object") << top(set("history", QJsonObject())) << "history";
        QTest::newRow("date as text") << historyEdited(set("date", "2024-01-01")) << "history[0].date";
        QTest::newRow("record without key") << historyEdited(drop("key")) << "history[0].key";
        QTest::newRow("usage as list") << top(set("usage", QJsonArray())) << "usage";
        // A usage key stands quoted in brackets in the path, because it contains dots that would
        // otherwise look like separators between members.
        QTest::newRow("count with fraction")
            << usageEdited(set("count", 1.5)) << "usage[\"file:///Applications/Mail.app\"].count";
        QTest::newRow("count as text")
            << usageEdited(set("count", "3")) << "usage[\"file:///Applications/Mail.app\"].count";
        QTest::newRow("usage without date")
            << usageEdited(drop("lastOpened")) << "usage[\"file:///Applications/Mail.app\"].lastOpened";
        // A number is not converted: 1 does not count as true.
        QTest::newRow("manualOrder as number") << top(set("manualOrder", 1)) << "manualOrder";
    }
    void decodingErrors()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, keyPath);
        const auto error = errorOf([&] { read(data); });
        QVERIFY(error);
        QCOMPARE(error->kind(), LibraryError::Kind::decoding);
        QCOMPARE(error->keyPath(), keyPath);
        // A storage failure is only present for errors of the storage kind.
        QVERIFY(!error->storageFailure());
        QVERIFY(error->description().size() > 20);
        // The key path has to appear in the text as well, so that the message tells where in the
        // file the problem is. The length check above catches messages that are only a path or a
        // single word.
        QVERIFY(error->description().contains(keyPath));
        QCOMPARE(QString::fromUtf8(error->what()), error->description());
    }

    void descriptionsStayShortForHugeValues()
    {
        // The refused kind is a million characters long. If the message quoted it whole, it would
        // be useless to show; the limit leaves room for a shortened value.
        const auto error = errorOf([&] { read(pinEdited(set("kind", QString(1000000, QLatin1Char('k'))))); });
        QVERIFY(error);
        QVERIFY(error->description().size() < 400);
    }

    void integralNumbersInAnyNotation()
    {
        // JSON does not distinguish 1 from 1.0, or 200 from 2e2. Whole numbers are recognised by
        // value and not by how they are spelled.
        const QByteArray data = json(baseDocument())
                                    .replace("\"version\":1", "\"version\":1.0")
                                    .replace("\"count\":3", "\"count\":2e2");
        // Guards the test itself: if the replaced text were not found, the document would stay
        // unchanged and the notation would go untested.
        QVERIFY(data.contains("2e2") && data.contains("1.0"));
        const Library library = read(data);
        QCOMPARE(library.version, 1);
        QCOMPARE(library.usage->value("file:///Applications/Mail.app").count, 200);
    }

    void sizeLimitOnRead()
    {
        QByteArray exact = json(baseDocument());
        // Blanks after the last brace are allowed in JSON, so the valid document can be padded to
        // exactly the limit. The limit is inclusive: this size is read, one byte more is refused.
        exact.append(QByteArray(LibraryDisk::maximumFileSize - exact.size(), ' '));
        QCOMPARE(exact.size(), LibraryDisk::maximumFileSize);
        QCOMPARE(read(exact).groups.size(), 1);

        // Garbage, so that a decoder that ran first would report something else.
        const auto error = errorOf([&] { read(QByteArray(LibraryDisk::maximumFileSize + 1, 'x')); });
        QVERIFY(error);
        QCOMPARE(error->storageFailure(), StorageFailure::tooLarge);
        QCOMPARE(error->description(),
                 QStringLiteral(
                     "The layout exceeds the 16 MB storage limit. Remove some shortcuts and try again."));
    }

    void hugeFileIsNotLoaded()
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(64) * 1024 * 1024 * 1024)); // sparse: takes no disk space
        file.close();
        // The size has to be compared with the limit before the content is loaded; reading 64 GiB
        // first would exhaust memory.
        const auto error = errorOf([&] { LibraryDisk(m_path).read(); });
        QVERIFY(error && *error == StorageFailure::tooLarge);
    }

    void sizeLimitOnWrite()
    {
        // The letter "a" takes one byte and needs no escape, so the encoded size grows by exactly
        // one byte per character of the target.
        const auto withTarget = [](qsizetype length) {
            return libraryWith(
                {group("A", {pin("A", PinKind::file, QString(length, QLatin1Char('a')), uuid(1))}, uuid(2))});
        };
        // Everything in the file except the target text. A target of maximumFileSize - overhead
        // characters therefore gives a file of exactly the maximum size, and one more character
        // passes it.
        const qsizetype overhead = LibraryCodec::encode(withTarget(1)).size() - 1;
        const Library exact = withTarget(LibraryDisk::maximumFileSize - overhead);
        LibraryDisk(m_path).write(exact);
        QCOMPARE(QFileInfo(m_path).size(), LibraryDisk::maximumFileSize);
        QCOMPARE(LibraryDisk(m_path).read(), exact);

        // A small file takes the place of the big one, to show that the refused save leaves it
        // alone.
        LibraryDisk(m_path).write(Library());
        const QByteArray before = contents(m_path);
        const auto error = errorOf(
            [&] { LibraryDisk(m_path).write(withTarget(LibraryDisk::maximumFileSize - overhead + 1)); });
        QVERIFY(error && *error == StorageFailure::tooLarge);
        QCOMPARE(contents(m_path), before);
    }

    void dateThatJsonCannotHoldIsRefused()
    {
        LibraryDisk(m_path).write(Library());
        const QByteArray before = contents(m_path);
        // JSON has no notation for NaN or infinity, so such a date must stop the save; written as
        // null or as text it would make a file that cannot be read back.
        Library library;
        library.history = {{"file:///a", "A", Date{std::nan("")}}};
        auto error = errorOf([&] { LibraryDisk(m_path).write(library); });
        QVERIFY(error);
        QCOMPARE(error->kind(), LibraryError::Kind::encoding);
        QCOMPARE(error->keyPath(), QStringLiteral("history[0].date"));

        // The bad history has to go first, otherwise the save would stop at it again and never
        // reach the usage date.
        library.history.clear();
        library.usage = QHash<QString, LaunchUsage>{{"file:///a", {1, Date{INFINITY}}}};
        error = errorOf([&] { LibraryDisk(m_path).write(library); });
        QVERIFY(error);
        QCOMPARE(error->keyPath(), QStringLiteral("usage[\"file:///a\"].lastOpened"));
        // Checked after both failed saves: neither touched the file.
        QCOMPARE(contents(m_path), before);
    }

    void fileSystemErrors()
    {
        // A folder where the file should be: it cannot be read, nor replaced.
        QVERIFY(QDir().mkpath(m_path));
        auto error = errorOf([&] { LibraryDisk(m_path).read(); });
        QVERIFY(error);
        QCOMPARE(error->kind(), LibraryError::Kind::fileSystem);
        QCOMPARE(error->path(), m_path);
        QVERIFY(error->description().contains(m_path));
        error = errorOf([&] { LibraryDisk(m_path).write(Library()); });
        QVERIFY(error && error->kind() == LibraryError::Kind::fileSystem);

        // A file where a folder should be.
        const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
        QVERIFY(put(blocker, "x"));
        // The folder "sub" cannot be created below a plain file. The error names that folder and
        // not the library file, since that is where the save stopped.
        error =
            errorOf([&] { LibraryDisk(blocker + QStringLiteral("/sub/library-v1.json")).write(Library()); });
        QVERIFY(error);
        QCOMPARE(error->kind(), LibraryError::Kind::fileSystem);
        QCOMPARE(error->path(), blocker + QStringLiteral("/sub"));
        QCOMPARE(contents(blocker), QByteArray("x"));

        // A link to nothing is an item, not a missing file.
        const QString link = m_dir->filePath(QStringLiteral("link.json"));
        // An existence check that follows links reports a dangling link as missing. Reading would
        // then return the default library and hide the problem, so it has to fail instead.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("nowhere.json")), link));
        error = errorOf([&] { LibraryDisk(link).read(); });
        QVERIFY(error && error->kind() == LibraryError::Kind::fileSystem);
    }

    void aFullDiskFailsTheSaveAndKeepsThePreviousFile_data()
    {
        QTest::addColumn<int>("shortcuts");
        // The counts vary how much a save has to write once the disk is full.
        for (const int count : {1, 40, 70, 200, 2000})
            QTest::addRow("%d shortcuts", count) << count;
    }
    void aFullDiskFailsTheSaveAndKeepsThePreviousFile()
    {
        QFETCH(int, shortcuts);
        FullDisk disk;
        VANTOREL_REQUIRE_DISK(disk);
        const LibraryDisk file(disk.filePath(QStringLiteral("library-v1.json")));
        // The previous file has to be saved before the disk is filled, since it needs space
        // itself.
        file.write(libraryWith({group(QStringLiteral("Favorites"), numberedPins(3, QStringLiteral("Old")))}));
        const QByteArray previous = contents(file.path());
        QVERIFY(disk.fill());

        // At most 1000 shortcuts fit in one group.
        QList<PinGroup> groups;
        // Splits the shortcuts into groups of up to 1000: 2000 give two full groups starting at 0
        // and 1000, while 200 give one group of min(1000, 200 - 0) = 200. A larger group would be
        // refused as invalid before the disk is touched, and the wrong error would be tested.
        for (int first = 0; first < shortcuts; first += 1000) {
            groups.append(
                group(QStringLiteral("Group %1").arg(first),
                      numberedPins(std::min(1000, shortcuts - first), QStringLiteral("New %1").arg(first))));
        }
        const auto error = errorOf([&] { file.write(libraryWith(groups)); });
        QVERIFY(error);
        QCOMPARE(error->kind(), LibraryError::Kind::fileSystem);
        QVERIFY2(error->description().contains(QLatin1String("No space left on device")),
                 qPrintable(error->description()));
        QCOMPARE(contents(file.path()), previous);
        // The failed save must also remove its temporary file; only the file that fills the disk
        // and the old library remain.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("ballast"), QStringLiteral("library-v1.json")}));
    }

    void straySavesAreRemovedAndNothingElse()
    {
        const LibraryDisk file(m_path);
        file.write(libraryWith({group(QStringLiteral("Favorites"))}));
        const QByteArray library = contents(m_path);
        // The name of a leftover is the library's file name, ".saving-" and exactly six letters or
        // digits.
        const QStringList strays{QStringLiteral("library-v1.json.saving-AbC123"),
                                 QStringLiteral("library-v1.json.saving-zzzzzz")};
        // Copies people make of the file by hand look much like a save's temporary file.
        const QStringList kept{QStringLiteral("library-v1.json.backup"),
                               QStringLiteral("library-v1.json.before"),
                               QStringLiteral("library-v1.json.AbC123"),
                               QStringLiteral("library-v1.json.saving-AbC12"),
                               QStringLiteral("library-v1.json.saving-AbC1234"),
                               QStringLiteral("library-v1.json.saving-AbC-12"),
                               QStringLiteral("library-v1.json.corrupt-1"),
                               QStringLiteral("library-v2.json.saving-AbC123"),
                               QStringLiteral("other.json.saving-AbC123"),
                               QStringLiteral("xlibrary-v1.json.saving-AbC123")};
        for (const QString& name : strays + kept)
            QVERIFY(put(m_dir->filePath(QStringLiteral("Vantorel/") + name), "{}"));
        // A folder or a link with a stray's name is not a file a save left.
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("Vantorel/library-v1.json.saving-Folder"))));
        // "Folder" and "Linked" have six letters each, so the names fit and only the type of the
        // item saves them. The link points at the library itself, so a check that follows links
        // would take it for a regular file.
        QVERIFY(
            QFile::link(m_path, m_dir->filePath(QStringLiteral("Vantorel/library-v1.json.saving-Linked"))));

        QStringList removed = file.removeStraySaves();
        // The order in which leftovers are returned is not part of the promise, so it is sorted
        // before comparing. The names come without a folder.
        removed.sort();
        QCOMPARE(removed, strays);
        // Hidden and system entries are listed too, so that nothing left behind can escape the
        // comparison.
        QStringList left =
            QDir(m_dir->filePath(QStringLiteral("Vantorel")))
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList expected = kept + QStringList{QStringLiteral("library-v1.json"),
                                                  QStringLiteral("library-v1.json.saving-Folder"),
                                                  QStringLiteral("library-v1.json.saving-Linked")};
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        QCOMPARE(contents(m_path), library);
        // A second call finds nothing more to do and reports an empty list.
        QVERIFY(file.removeStraySaves().isEmpty());
    }

    void recoveryCopies()
    {
        const QByteArray broken = "{ not a library";
        QVERIFY(put(m_path, broken));
        const LibraryDisk disk(m_path);
        const QString first = disk.preserveCorrupt();
        // Called twice for the same broken file: the second copy needs a name of its own and must
        // not replace the first.
        const QString second = disk.preserveCorrupt();
        QVERIFY(first != second);
        // The identifier, in upper case, goes between the base name and ".json". Such a name does
        // not contain "library-v1.json.saving-", so removeStraySaves does not take a recovery copy
        // for a leftover.
        const QRegularExpression name(QStringLiteral(
            "^library-v1\\.corrupt-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.json$"));
        for (const QString& copy : {first, second}) {
            QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(m_path).absolutePath());
            QVERIFY2(name.match(QFileInfo(copy).fileName()).hasMatch(), qPrintable(copy));
            QCOMPARE(contents(copy), broken);
        }
        // The broken file is copied and not moved, so it is still in place after both calls.
        QCOMPARE(contents(m_path), broken);
    }

    void recoveryCopyFailure()
    {
        // init made only the folder, so there is no file to copy. The failure has to be reported,
        // because a caller must not go on as if the copy existed.
        const auto error = errorOf([&] { LibraryDisk(m_path).preserveCorrupt(); });
        QVERIFY(error);
        QCOMPARE(error->kind(), LibraryError::Kind::fileSystem);
        QVERIFY(error->description().contains(m_path));
    }

    void truncatedDocumentsFail()
    {
        LibraryDisk(m_path).write(richLibrary());
        // Without the final line break each shorter prefix lacks at least the closing brace. With
        // it, the longest prefix would be a complete document and would decode.
        const QByteArray whole = contents(m_path).trimmed();
        // Tries each length from 0 to one less than the whole, which cuts inside names, numbers,
        // escapes and multi-byte characters. It uses the codec directly, since no file is needed
        // for that.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            const auto error = errorOf([&] { LibraryCodec::decode(whole.left(length)); });
            QVERIFY2(error && error->kind() == LibraryError::Kind::decoding,
                     qPrintable(QString::number(length)));
        }
    }

    void mutatedDocumentsNeverCrash()
    {
        LibraryDisk(m_path).write(richLibrary());
        const QByteArray whole = contents(m_path);
        // The seed is fixed, so a failure comes back in the same round on the next run.
        QRandomGenerator random(20240601);
        int decoded = 0;
        int refused = 0;
        // Mostly characters with a meaning in JSON, so that edits hit the structure more often
        // than plain text. The zero byte and ff cover bytes that JSON text may not contain.
        const char replacements[] = "{}[]\":,0123456789.eE-+ntfalsru\\\x00\xff";
        for (int round = 0; round < 3000; ++round) {
            QByteArray data = whole;
            // One to four bytes are changed in a fresh copy of the document; fewer edits leave
            // some documents readable.
            const int edits = 1 + int(random.bounded(4));
            for (int i = 0; i < edits; ++i) {
                const qsizetype at = random.bounded(data.size());
                // The array ends with a terminating zero that the compiler adds; subtracting 1
                // leaves it out, while the zero byte written in the list stays in.
                data[at] = replacements[random.bounded(int(sizeof(replacements) - 1))];
            }
            try {
                Library library = LibraryCodec::decode(data);
                // A changed document may still decode but break a rule of the library. validate()
                // then throws a LibraryError, and the round counts as refused.
                library.validate();
                library.sanitizeHistory();
                ++decoded;
            } catch (const LibraryError&) {
                ++refused;
            }
        }
        QCOMPARE(decoded + refused, 3000);
        // Both outcomes have to occur, otherwise the edits would be too weak or too destructive to
        // test both paths.
        QVERIFY(decoded > 0 && refused > 0);
    }

    void hugeStringsRead()
    {
        // The letter takes two bytes in UTF-8, so the name is about 8 MB in the file: large, but
        // below the 16 MB limit.
        const QString name(4000000, QChar(0x00e9));
        const Library library = read(pinEdited(set("name", name)));
        QCOMPARE(library.groups[0].pins[0].name, name);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included at the end, after the class is complete.
VANTOREL_TEST_MAIN(TestLibraryDisk)
#include "tst_LibraryDisk.moc"
