/*
 * Checks that UuidText writes a UUID as Qt's text without braces in upper case, and that parsing
 * this text gives the same UUID back.
 */
#include "Core/UuidText.h"

#include "support/TestMain.h"

class TestUuidText : public QObject {
    Q_OBJECT

private slots:
    void textIsTheCanonicalUpperCaseForm_data()
    {
        QTest::addColumn<QUuid>("id");
        QTest::newRow("null") << QUuid();
        QTest::newRow("all ones") << *UuidText::parse(QStringLiteral("ffffffff-ffff-ffff-ffff-ffffffffffff"));
        // Each hex digit appears, the letters once in lower and once in upper case; parse() has to
        // take both.
        QTest::newRow("every digit") << *UuidText::parse(
            QStringLiteral("01234567-89ab-cdef-0123-456789ABCDEF"));
        for (int i = 0; i < 20; ++i)
            QTest::addRow("random %d", i) << QUuid::createUuid();
    }
    void textIsTheCanonicalUpperCaseForm()
    {
        QFETCH(QUuid, id);
        const QString text = UuidText::text(id);
        QCOMPARE(text, id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(UuidText::parse(text), std::optional<QUuid>(id));
    }
};

VANTOREL_TEST_MAIN(TestUuidText)
#include "tst_UuidText.moc"
