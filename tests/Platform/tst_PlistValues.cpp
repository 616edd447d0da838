/*
 * Checks how PlistValues turns property lists into Qt values: parse() makes a node tree from
 * bytes, toVariant() converts such a tree, dictionary() goes from bytes to a map, and readFile()
 * reads a file up to a size limit. The lists are written as XML, and binaryOf() makes their binary
 * twins by parsing the XML and letting libplist write the tree again. The value rows therefore run
 * through both formats, and a twin is only as good as the XML parse it came from.
 */
#include "Platform/Linux/PlistValues.h"

#include "support/TestMain.h"
#include "support/VariantTesting.h"

#include <QDateTime>

#include <limits>
#include <sys/stat.h>

using PlistValues::DateForm;

namespace {

// The body goes in as it stands, so it must already be escaped XML.
QByteArray xmlPlist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Returns an empty array when the XML is refused. nodesRead() therefore checks for the binary
// signature before it relies on the result.
QByteArray binaryOf(const QByteArray& xml)
{
    const PlistValues::Node root = PlistValues::parse(xml);
    if (!root)
        return {};
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    // Copies the bytes, because the buffer belongs to libplist and is released on the next line.
    const QByteArray binary(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    return binary;
}

// The innermost of these arrays is empty and lies at depth count - 1 when the outermost is the
// root.
QByteArray nestedArrays(int count)
{
    return QByteArray("<array>").repeated(count) + QByteArray("</array>").repeated(count);
}

// QFile flushes and closes when it goes out of scope, so a caller can read the whole file as soon
// as this returns.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPlistValues : public QObject {
    Q_OBJECT

private slots:
    void nodesRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariant>("asDateTime");
        QTest::addColumn<QVariant>("asSeconds"); // invalid: the same as asDateTime
        // One day and 30 seconds after the start of 2001 in UTC, from which property lists count
        // their dates: 86400 + 30 = 86430 seconds in the other form.
        const QDateTime when(QDate(2001, 1, 2), QTime(0, 0, 30), Qt::UTC);
        QTest::newRow("true") << QByteArray("<true/>") << QVariant(true) << QVariant();
        QTest::newRow("false") << QByteArray("<false/>") << QVariant(false) << QVariant();
        QTest::newRow("integer") << QByteArray("<integer>42</integer>") << QVariant(qint64(42)) << QVariant();
        // As 64 bits, -1 and the largest unsigned integer below are the same pattern. The two rows
        // together show that the sign survives in both formats.
        QTest::newRow("minus one") << QByteArray("<integer>-1</integer>") << QVariant(qint64(-1))
                                   << QVariant();
        QTest::newRow("smallest integer") << QByteArray("<integer>-9223372036854775808</integer>")
                                          << QVariant(std::numeric_limits<qint64>::min()) << QVariant();
        QTest::newRow("largest integer") << QByteArray("<integer>9223372036854775807</integer>")
                                         << QVariant(std::numeric_limits<qint64>::max()) << QVariant();
        // 2^63 no longer fits a qint64, so from here on a double is expected instead of a wrapped
        // negative number. This value is a power of two and stays exact.
        QTest::newRow("just beyond qint64") << QByteArray("<integer>9223372036854775808</integer>")
                                            << QVariant(9223372036854775808.0) << QVariant();
        // 2^64 - 1 has no exact double. The literal is rounded to 2^64, so what is compared is the
        // nearest double and not the exact integer.
        QTest::newRow("largest unsigned") << QByteArray("<integer>18446744073709551615</integer>")
                                          << QVariant(18446744073709551615.0) << QVariant();
        QTest::newRow("real") << QByteArray("<real>0.25</real>") << QVariant(0.25) << QVariant();
        // The literal is split before the e because a hexadecimal escape takes in every hex digit
        // that follows: \x9Fe would be read as one character.
        QTest::newRow("text") << QByteArray("<string>Gr\xC3\xBC\xC3\x9F"
                                            "e &amp; &lt;key&gt;</string>")
                              << QVariant(QString::fromUtf8("Grüße & <key>")) << QVariant();
        QTest::newRow("empty text") << QByteArray("<string></string>") << QVariant(QString()) << QVariant();
        // The length is given because the first byte is zero and would otherwise end the array at
        // once.
        QTest::newRow("data") << QByteArray("<data>AAH/</data>") << QVariant(QByteArray("\x00\x01\xff", 3))
                              << QVariant();
        QTest::newRow("date") << QByteArray("<date>2001-01-02T00:00:30Z</date>") << QVariant(when)
                              << QVariant(86430.0);
        // Dates before the start of 2001 count backwards: one minute earlier is -60.
        QTest::newRow("date before the reference")
            << QByteArray("<date>2000-12-31T23:59:00Z</date>")
            << QVariant(QDateTime(QDate(2000, 12, 31), QTime(23, 59), Qt::UTC)) << QVariant(-60.0);
        // The date lies in a dictionary inside an array inside a dictionary, so the chosen date
        // form has to be passed down through each container. The empty key must be kept as an
        // entry too.
        QTest::newRow("nested")
            << QByteArray("<dict><key>list</key><array><integer>1</integer><string>two</string>"
                          "<dict><key>when</key><date>2001-01-02T00:00:30Z</date></dict></array>"
                          "<key></key><false/></dict>")
            << QVariant(QVariantMap{
                   {QStringLiteral("list"), QVariantList{qint64(1), QStringLiteral("two"),
                                                         QVariantMap{{QStringLiteral("when"), when}}}},
                   {QString(), false}})
            << QVariant(QVariantMap{
                   {QStringLiteral("list"), QVariantList{qint64(1), QStringLiteral("two"),
                                                         QVariantMap{{QStringLiteral("when"), 86430.0}}}},
                   {QString(), false}});
    }
    void nodesRead()
    {
        QFETCH(QByteArray, body);
        QFETCH(QVariant, asDateTime);
        QFETCH(QVariant, asSeconds);
        if (!asSeconds.isValid())
            asSeconds = asDateTime;
        const QByteArray xml = xmlPlist(body);
        const QByteArray binary = binaryOf(xml);
        // Without this, an XML list that failed to convert would show up only later, as a parse
        // failure of empty data.
        QVERIFY(binary.startsWith("bplist"));
        for (const QByteArray& data : {xml, binary}) {
            const PlistValues::Node root = PlistValues::parse(data);
            QVERIFY(root);
            // The same tree is converted in both forms, so toVariant() must not alter the nodes it
            // reads.
            for (const auto& [form, expected] : {std::pair{DateForm::dateTime, asDateTime},
                                                 std::pair{DateForm::referenceSeconds, asSeconds}}) {
                const std::optional<QVariant> value = PlistValues::toVariant(root.get(), form);
                QVERIFY(value);
                // The first six bytes of the data name the failing format in the message: "<?xml "
                // or "bplist".
                QVERIFY2(
                    VariantTesting::sameValue(*value, expected),
                    qPrintable(QStringLiteral("%1: got %2, expected %3")
                                   .arg(QString::fromLatin1(data.left(6)), VariantTesting::describe(*value),
                                        VariantTesting::describe(expected))));
            }
        }
    }

    void uidsReadAsIntegers()
    {
        // These nodes are made through libplist and not from text; each Node takes over the
        // pointer. The value follows the same rule as integers: 7 becomes a qint64, and what is
        // beyond its range a double.
        const PlistValues::Node small(plist_new_uid(7));
        const PlistValues::Node large(plist_new_uid(std::numeric_limits<uint64_t>::max()));
        // A refusal becomes an invalid QVariant here, so it fails the comparison instead of
        // reading an empty optional.
        COMPARE_VALUE(PlistValues::toVariant(small.get(), DateForm::dateTime).value_or(QVariant()),
                      QVariant(qint64(7)));
        COMPARE_VALUE(PlistValues::toVariant(large.get(), DateForm::dateTime).value_or(QVariant()),
                      QVariant(18446744073709551615.0));
    }

    void nestingBeyondTheLimitIsRefused()
    {
        // The outermost array is at depth 0, so maximumDepth + 1 arrays just fit.
        const PlistValues::Node fits =
            PlistValues::parse(xmlPlist(nestedArrays(PlistValues::maximumDepth + 1)));
        // One array more puts the innermost at maximumDepth + 1. parse() still accepts that, so
        // the refusal checked below is toVariant()'s own.
        const PlistValues::Node deeper =
            PlistValues::parse(xmlPlist(nestedArrays(PlistValues::maximumDepth + 2)));
        QVERIFY(fits && deeper);
        QVERIFY(PlistValues::toVariant(fits.get(), DateForm::dateTime));
        QVERIFY(!PlistValues::toVariant(deeper.get(), DateForm::dateTime));
        // The dictionary itself takes depth 0, so the same number of arrays that just fitted above
        // now reaches one level too far. The whole result is refused, not cut off at the limit.
        const QByteArray deepInDictionary =
            xmlPlist("<dict><key>a</key>" + nestedArrays(PlistValues::maximumDepth + 1) + "</dict>");
        QVERIFY(!PlistValues::dictionary(deepInDictionary, DateForm::dateTime));
    }

    void dictionaries_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        const QByteArray dict = xmlPlist("<dict><key>a</key><integer>1</integer></dict>");
        QTest::newRow("xml dictionary") << dict << true;
        QTest::newRow("binary dictionary") << binaryOf(dict) << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a property list") << false;
        // Twenty bytes keep the signature at the front but lose the trailer, which stands at the
        // end of a binary list and says where its objects are.
        QTest::newRow("truncated binary") << binaryOf(dict).left(20) << false;
        // This row and the next are valid property lists; they are refused only because the root
        // is not a dictionary.
        QTest::newRow("list at the top") << xmlPlist("<array><string>a</string></array>") << false;
        QTest::newRow("text at the top") << xmlPlist("<string>a</string>") << false;
    }
    void dictionaries()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        const std::optional<QVariantMap> map = PlistValues::dictionary(data, DateForm::dateTime);
        QCOMPARE(map.has_value(), valid);
        if (valid)
            COMPARE_VALUE(QVariant(*map), QVariant(QVariantMap{{QStringLiteral("a"), qint64(1)}}));
    }

    void filesRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("file"));
        const QByteArray bytes(1000, 'x');
        QVERIFY(writeFile(path, bytes));
        QCOMPARE(PlistValues::readFile(path, 1000), bytes);
        // The limit is inclusive: 1000 bytes pass a limit of 1000. One byte over gives no value at
        // all rather than the first 999 bytes.
        QCOMPARE(PlistValues::readFile(path, 999), std::nullopt);

        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(path, link));
        // Links are followed to the file they point to.
        QCOMPARE(PlistValues::readFile(link, 1000), bytes);

        const QString empty = dir.filePath(QStringLiteral("empty"));
        QVERIFY(writeFile(empty, QByteArray()));
        // An empty file is a successful read of no bytes and must stay distinct from the missing
        // file below, which gives no value.
        QCOMPARE(PlistValues::readFile(empty, 10), QByteArray());

        QCOMPARE(PlistValues::readFile(dir.filePath(QStringLiteral("missing")), 10), std::nullopt);
        // The generous limit here and for the FIFO makes sure that the kind of file is the reason
        // for the refusal, not its size.
        QCOMPARE(PlistValues::readFile(dir.path(), 1 << 20), std::nullopt);
        // Nothing writes to the FIFO: reading it would wait for ever.
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(PlistValues::readFile(fifo, 1 << 20), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestPlistValues)
#include "tst_PlistValues.moc"
