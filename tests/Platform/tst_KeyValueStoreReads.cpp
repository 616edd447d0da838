/*
 * Pins down how loosely typed stored values are read as text, as a yes or no, and as a list of
 * texts. Three table-driven tests call the static conversions of KeyValueStore directly with a
 * QVariant. The last test reads by key through a fake store and must get the same answers, which
 * ties the instance reads to the static ones. Text and list reads tell "no usable value" apart
 * from an empty one by returning an empty optional, while a Boolean read has no such third state
 * and falls back to false.
 */
#include "Core/KeyValueStore.h"

#include "support/FakeKeyValueStore.h"
#include "support/TestMain.h"

#include <limits>

using OptionalText = std::optional<QString>;
using OptionalTexts = std::optional<QStringList>;
// Lets the two optional types travel through the test table, where addColumn stores them and
// QFETCH takes them out again.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(OptionalTexts)

class TestKeyValueStoreReads : public QObject {
    Q_OBJECT
private slots:
    // Numbers and Booleans have a text form; byte data, lists, maps and an absent value have none
    // and give an empty optional.
    void text_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<OptionalText>("expected");
        QTest::newRow("text") << QVariant(QStringLiteral("Near pointer")) << OptionalText(u"Near pointer"_qs);
        // An empty text is still a value: the optional is set and holds an empty string, unlike
        // the "absent" row.
        QTest::newRow("empty text") << QVariant(QString()) << OptionalText(QString());
        QTest::newRow("integer") << QVariant(qint64(36)) << OptionalText(u"36"_qs);
        QTest::newRow("negative integer") << QVariant(qint64(-7)) << OptionalText(u"-7"_qs);
        // Guards against a detour through double, which cannot hold this number exactly and would
        // change its last digits.
        QTest::newRow("largest integer")
            << QVariant(std::numeric_limits<qint64>::max()) << OptionalText(u"9223372036854775807"_qs);
        // A whole real loses its fraction: 36.0 reads as "36", the same as the integer 36.
        QTest::newRow("whole real") << QVariant(36.0) << OptionalText(u"36"_qs);
        QTest::newRow("real") << QVariant(36.5) << OptionalText(u"36.5"_qs);
        // Asks for the shortest digits that give the number back; with 17 fixed digits it would
        // read 0.10000000000000001.
        QTest::newRow("tenth") << QVariant(0.1) << OptionalText(u"0.1"_qs);
        // Qt's default number format would give "1e+06" here, so the conversion has to avoid the
        // exponent.
        QTest::newRow("million as real") << QVariant(1e6) << OptionalText(u"1000000"_qs);
        // A Boolean reads as a digit, not as the word "true".
        QTest::newRow("true") << QVariant(true) << OptionalText(u"1"_qs);
        QTest::newRow("false") << QVariant(false) << OptionalText(u"0"_qs);
        QTest::newRow("data") << QVariant(QByteArray("36")) << OptionalText();
        QTest::newRow("list") << QVariant(QVariantList{u"a"_qs}) << OptionalText();
        QTest::newRow("map") << QVariant(QVariantMap{{u"a"_qs, u"b"_qs}}) << OptionalText();
        QTest::newRow("absent") << QVariant() << OptionalText();
    }
    void text()
    {
        QFETCH(QVariant, value);
        QFETCH(OptionalText, expected);
        QCOMPARE(KeyValueStore::stringValue(value), expected);
    }

    // For text, the rows fit one rule: skip blanks, one sign and zeros, then look at the next
    // character. Y, T in either case or a digit from 1 to 9 means true, and what follows does not
    // matter.
    void boolean_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("YES") << QVariant(u"YES"_qs) << true;
        QTest::newRow("yes") << QVariant(u"yes"_qs) << true;
        QTest::newRow("true") << QVariant(u"true"_qs) << true;
        QTest::newRow("T") << QVariant(u"T"_qs) << true;
        QTest::newRow("1") << QVariant(u"1"_qs) << true;
        // The blank and the zero are passed over and the 7 decides; "000" below runs out of
        // characters and is false.
        QTest::newRow(" 07") << QVariant(u" 07"_qs) << true;
        QTest::newRow("-1") << QVariant(u"-1"_qs) << true;
        // Reading stops at the 9, so the words after it do no harm. A strict number conversion
        // would reject this text.
        QTest::newRow("+9 trailing") << QVariant(u"+9 lives"_qs) << true;
        QTest::newRow("no") << QVariant(u"no"_qs) << false;
        QTest::newRow("NO") << QVariant(u"NO"_qs) << false;
        QTest::newRow("false") << QVariant(u"false"_qs) << false;
        QTest::newRow("0") << QVariant(u"0"_qs) << false;
        QTest::newRow("000") << QVariant(u"000"_qs) << false;
        QTest::newRow("-0") << QVariant(u"-0"_qs) << false;
        QTest::newRow("sign alone") << QVariant(u"+"_qs) << false;
        QTest::newRow("empty text") << QVariant(QString()) << false;
        QTest::newRow("blanks") << QVariant(u"   "_qs) << false;
        // "on" is no yes here, as it starts with neither an accepted letter nor a digit.
        QTest::newRow("other word") << QVariant(u"on"_qs) << false;
        QTest::newRow("integer 0") << QVariant(qint64(0)) << false;
        QTest::newRow("integer 2") << QVariant(qint64(2)) << true;
        QTest::newRow("integer -1") << QVariant(qint64(-1)) << true;
        QTest::newRow("real 0.0") << QVariant(0.0) << false;
        // Any real but zero is true; cutting 0.5 down to an integer first would make it false.
        QTest::newRow("real 0.5") << QVariant(0.5) << true;
        QTest::newRow("Boolean true") << QVariant(true) << true;
        QTest::newRow("Boolean false") << QVariant(false) << false;
        // The bytes spell "1", yet data is not read as text, so the answer is the fallback false.
        QTest::newRow("data") << QVariant(QByteArray("1")) << false;
        QTest::newRow("list") << QVariant(QVariantList{true}) << false;
        QTest::newRow("absent") << QVariant() << false;
    }
    void boolean()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QCOMPARE(KeyValueStore::booleanValue(value), expected);
    }

    void textArray_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<OptionalTexts>("expected");
        QTest::newRow("texts") << QVariant(QVariantList{u"/opt/apps"_qs, u"/srv"_qs})
                               << OptionalTexts(QStringList{u"/opt/apps"_qs, u"/srv"_qs});
        // An empty list is a valid list of no texts, so the optional is set; an absent value
        // leaves it unset.
        QTest::newRow("empty list") << QVariant(QVariantList()) << OptionalTexts(QStringList());
        // One element of the wrong type spoils the whole list. The number is neither dropped nor
        // turned into "3", although stringValue() would do that for a single value.
        QTest::newRow("a number among texts")
            << QVariant(QVariantList{u"/opt/apps"_qs, qint64(3)}) << OptionalTexts();
        QTest::newRow("a nested list") << QVariant(QVariantList{QVariantList{u"/opt"_qs}}) << OptionalTexts();
        // A single text is not wrapped into a list of one.
        QTest::newRow("one text") << QVariant(u"/opt/apps"_qs) << OptionalTexts();
        QTest::newRow("absent") << QVariant() << OptionalTexts();
    }
    void textArray()
    {
        QFETCH(QVariant, value);
        QFETCH(OptionalTexts, expected);
        QCOMPARE(KeyValueStore::stringArrayValue(value), expected);
    }

    // The per-key reads go through object(), so whatever a store holds reads the same way.
    void readsByKeyUseTheStoredValue()
    {
        FakeKeyValueStore store;
        // Each preset has a stored type or form that needs converting, so a read that skipped the
        // shared conversion would show: the integer 36 must come back as the text "36", and the
        // text "YES" as true.
        store.preset(u"keyCode"_qs, qint64(36));
        store.preset(u"showDock"_qs, u"YES"_qs);
        store.preset(u"locations"_qs, QVariantList{u"/opt"_qs});
        QCOMPARE(store.string(u"keyCode"_qs), OptionalText(u"36"_qs));
        QVERIFY(store.boolean(u"showDock"_qs));
        QCOMPARE(store.stringArray(u"locations"_qs), OptionalTexts(QStringList{u"/opt"_qs}));
        QCOMPARE(store.string(u"missing"_qs), OptionalText());
        // false stands both for a stored no and for a missing key; a caller that must tell them
        // apart cannot use boolean().
        QVERIFY(!store.boolean(u"missing"_qs));
        QCOMPARE(store.stringArray(u"missing"_qs), OptionalTexts());
    }
};

VANTOREL_TEST_MAIN(TestKeyValueStoreReads)
#include "tst_KeyValueStoreReads.moc"
