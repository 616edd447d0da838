/*
 * Feeds raw property lists, binary and XML, to the nesting walk in PlistShape and checks that it
 * refuses what would be dangerous to parse. The bytes come from small builders, where an object
 * refers to others by the order in which they were added. Some tests also ask
 * PlistValues::parse(), which must agree with the walk; others hand the same bytes straight to
 * libplist and use the depth of the tree it builds as the yardstick. Slots ending in _data supply
 * the rows for the slot of the same name.
 */
#include "Platform/Linux/PlistShape.h"
#include "Platform/Linux/PlistValues.h"

#include "support/BinaryPlist.h"
#include "support/HostilePlists.h"
#include "support/PlistTree.h"
#include "support/TestMain.h"

#include <plist/plist.h>

#include <utility>
#include <vector>

namespace {

// A depth, not a count of arrays: the root is at depth 0, so limit + 1 arrays inside each other
// put the innermost one exactly at the limit.
constexpr int limit = PlistValues::maximumDepth;

QByteArray closings(int count)
{
    return QByteArray("</array>").repeated(count);
}

} // namespace

class TestPlistShape : public QObject {
    Q_OBJECT

private slots:
    void hostileListsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("key holding U+0000") << HostilePlists::nulKey();
        QTest::newRow("key holding U+0000 among others") << HostilePlists::nulKeyAmongSettings();
        QTest::newRow("a million levels, binary") << HostilePlists::deepBinary();
        QTest::newRow("a million levels, XML") << HostilePlists::deepXml(true);
        QTest::newRow("a million levels, XML never closed") << HostilePlists::deepXml(false);
        QTest::newRow("2^60 copies of shared arrays") << HostilePlists::sharedReferences(60);
    }
    void hostileListsAreRefused()
    {
        QFETCH(QByteArray, data);
        // The order matters: QVERIFY leaves the slot when it fails, so a list that the walk
        // wrongly lets through is never handed to parse().
        QVERIFY(!PlistShape::isSafeToParse(data, limit));
        QVERIFY(!PlistValues::parse(data));
    }

    void nestingUpToTheLimitReads_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("reads");
        const QByteArray xmlLevels = QByteArray("<array>").repeated(limit + 1) + closings(limit + 1);
        QTest::newRow("binary, deepest node at the limit") << BinaryPlist::nested(limit + 1) << true;
        QTest::newRow("XML, deepest node at the limit") << HostilePlists::xmlDocument(xmlLevels) << true;
        // A thousand arrays put the deepest at depth 999, so the two refused rows hold only while
        // maximumDepth stays below 999.
        QTest::newRow("binary, a thousand levels") << BinaryPlist::nested(1000) << false;
        QTest::newRow("XML, a thousand levels")
            << HostilePlists::xmlDocument(QByteArray("<array>").repeated(1000) + closings(1000)) << false;
    }
    void nestingUpToTheLimitReads()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, reads);
        const PlistValues::Node root = PlistValues::parse(data);
        QCOMPARE(bool(root), reads);
        if (reads) {
            QCOMPARE(PlistTree::depth(root.get()), limit);
            QVERIFY(PlistValues::toVariant(root.get(), PlistValues::DateForm::dateTime));
        }
    }

    // Texts may hold U+0000 and keys may repeat; only a key holding U+0000 stops the parser.
    void oddButHarmlessListsRead()
    {
        BinaryPlist text;
        // Object 0, the root, takes its key from object 1 and its value from object 2, the next
        // two added. Changing the order of the add() calls changes what the references mean.
        text.add(text.dictionary({1}, {2}));
        text.add(text.ascii("a"));
        text.add(text.utf16({u'\0', u'x'}));
        const auto value = PlistValues::dictionary(text.bytes(), PlistValues::DateForm::dateTime);
        QVERIFY(value);
        // The length is given because the text begins with U+0000, where a search for the
        // terminator would stop.
        QCOMPARE(value->value(QStringLiteral("a")).toString(), QStringView(u"\0x", 2).toString());

        BinaryPlist repeated;
        repeated.add(repeated.dictionary({1, 1}, {2, 3}));
        repeated.add(repeated.ascii("a"));
        repeated.add(repeated.integer(1));
        repeated.add(repeated.integer(2));
        // Both entries use object 1 as their key, with the values 1 and then 2. The later one
        // wins, so a single entry holding 2 is left.
        QCOMPARE(PlistValues::dictionary(repeated.bytes(), PlistValues::DateForm::dateTime),
                 (QVariantMap{{QStringLiteral("a"), qint64(2)}}));
    }

    // Writers store each key once and refer to it from every dictionary.
    void sharedObjectsAreWalkedOnce()
    {
        BinaryPlist list(2, 4);
        constexpr int dictionaries = 20000;
        // The array is object 0, the key 1 and the value 2, so the dictionaries are objects 3 to
        // 20002. The add() calls below must keep that order.
        QList<quint64> items;
        for (int i = 0; i < dictionaries; ++i)
            items.append(quint64(3 + i));
        list.add(list.array(items));
        list.add(list.ascii("name"));
        list.add(list.ascii("value"));
        for (int i = 0; i < dictionaries; ++i)
            list.add(list.dictionary({1}, {2}));
        const PlistValues::Node root = PlistValues::parse(list.bytes());
        QVERIFY(root);
        QCOMPARE(plist_array_get_size(root.get()), uint32_t(dictionaries));
    }

    // An object met again is judged by what the walk found below it the first time.
    void sharedObjectsKeepTheirDepth()
    {
        // Array 0 holds chain 2..(n+1) directly and, through array 1, one level further down.
        const int chain = limit + 2;
        BinaryPlist list(2, 4);
        // Taken in this order, array 2 is met first at depth 1 and again at depth 2 through array
        // 1. The longest path thus runs through an object already seen, and a walk that merely
        // skipped such objects would miss the last level.
        list.add(list.array({2, 1}));
        list.add(list.array({2}));
        for (int level = 0; level + 1 < chain; ++level)
            list.add(list.array({quint64(3 + level)}));
        list.add(list.array({}));
        const QByteArray data = list.bytes();
        // Parsed by libplist directly, without PlistValues, so that the real depth is known
        // independently of the walk.
        plist_t parsed = nullptr;
        plist_from_bin(data.constData(), uint32_t(data.size()), &parsed);
        QVERIFY(parsed);
        const int depth = PlistTree::depth(parsed);
        // Freed before the comparison, because a failing QCOMPARE returns at once and would leak
        // the tree.
        plist_free(parsed);
        // The root is at depth 0, array 1 at 1 and array 2 at 2, so the last object, number chain
        // + 1, is at depth chain + 1.
        QCOMPARE(depth, chain + 1);
        QVERIFY(!PlistShape::binaryIsSafe(data, limit));
        QVERIFY(PlistShape::binaryIsSafe(data, limit + 1));
    }

    // Object 0 holds object 1, which holds object 0 again. Following the references would never
    // end, so the walk has to notice an object that contains itself.
    void loopsAreRefused()
    {
        BinaryPlist list;
        list.add(list.array({1}));
        list.add(list.array({0}));
        QVERIFY(!PlistShape::isSafeToParse(list.bytes(), limit));
    }

    // libplist's XML scanner has its own ideas of comments, quotes and element text; the walk
    // must see the nesting exactly where the parser builds it. Each row repeats a pattern 200
    // times: the parser builds it (200 levels are no danger to it), and the walk must refuse it
    // exactly when the tree is deeper than the limit.
    void xmlNestingIsSeenAsTheParserSeesIt_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QByteArray>("tail");
        // The end tags inside the comments close nothing, so all 200 arrays stay open until the
        // tail closes them. With the outer array at depth 0, the innermost is at depth 200;
        // counting the commented tags would make the list look flat.
        QTest::newRow("end tags in comments") << QByteArray("<array><!--</array>-->") << closings(200);
        // The first ?> stands within quotes and does not end the instruction. If it did, the
        // </array> after it would count as a real end tag.
        QTest::newRow("end tags in a quoted processing instruction")
            << QByteArray("<array><?x \"?></array>\" ?>") << closings(200);
        QTest::newRow("end tags in CDATA")
            << QByteArray("<array><string><![CDATA[</array>]]></string>") << closings(200);
        QTest::newRow("end tags in a comment inside text")
            << QByteArray("<array><string>a<!--</array>-->b</string>") << closings(200);
        QTest::newRow("end tags in a quoted attribute")
            << QByteArray("<array a=\"</array>\">") << closings(200);
        // The opposite mistake: nothing in the pattern opens an array, so the tree is only the
        // outer array and the one from the tail, at depth 1. Counting the commented tags would see
        // 200 levels.
        QTest::newRow("arrays in comments") << QByteArray("<!--<array>-->") << QByteArray("<array/>");
        QTest::newRow("arrays closed at once") << QByteArray("<array/><array />") << QByteArray("<array/>");
        QTest::newRow("arrays in a string")
            << QByteArray("<array><string>&lt;array&gt;</string></array>") << QByteArray("<array/>");
        // The end tags contain a space here, so closings() does not fit and the tail is spelled
        // out.
        QTest::newRow("spaces and attributes in tags")
            << QByteArray("<array\n  x=\"1\"\t>") << QByteArray("</array >").repeated(200);
    }
    void xmlNestingIsSeenAsTheParserSeesIt()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(QByteArray, tail);
        const QByteArray data =
            "<plist version=\"1.0\"><array>" + pattern.repeated(200) + tail + "</array></plist>";
        plist_t parsed = nullptr;
        plist_from_xml(data.constData(), uint32_t(data.size()), &parsed);
        QVERIFY2(parsed, "the parser itself refuses the row");
        const int depth = PlistTree::depth(parsed);
        plist_free(parsed);
        // The expected verdict comes from the tree the parser built, not from the row, so a row
        // stays valid when maximumDepth changes.
        QCOMPARE(PlistShape::xmlIsSafe(data, limit), depth <= limit + 1);
    }
};

VANTOREL_TEST_MAIN(TestPlistShape)
#include "tst_PlistShape.moc"
