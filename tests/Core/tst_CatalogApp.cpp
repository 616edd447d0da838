/*
 * Checks what an application record derives from its fields: the list section from its name, the
 * id from its path and the category from its category type. It also checks that equality and
 * hashing take in the location, name, identifier and category type. The section test is driven by
 * a table, and the other tests build their records directly.
 */
#include "Core/CatalogApp.h"

#include "support/TestMain.h"

class TestCatalogApp : public QObject {
    Q_OBJECT
private slots:
    void section_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("section");
        QTest::newRow("latin") << "zoom"
                               << "Z";
        QTest::newRow("accented keeps its own section")
            << QString::fromUtf8("éclair") << QString::fromUtf8("É");
        // The section takes the letter together with its combining mark, two code units here, so
        // cutting after the first would give a plain E.
        QTest::newRow("combining accent is one character")
            << QString::fromUtf8("e\u0301clair") << QString::fromUtf8("E\u0301");
        // A section can be longer than the character it comes from.
        QTest::newRow("sharp s upper-cases to two letters") << QString::fromUtf8("ßtudio") << "SS";
        QTest::newRow("greek") << QString::fromUtf8("ωmega") << QString::fromUtf8("Ω");
        QTest::newRow("letter without case") << QString::fromUtf8("日本語") << QString::fromUtf8("日");
        QTest::newRow("digit") << "7-Zip"
                               << "#";
        QTest::newRow("punctuation") << "(Beta)"
                                     << "#";
        // The emoji takes two code units in a QString. It is not a letter, so it goes under # with
        // digits and punctuation.
        QTest::newRow("emoji outside the basic plane") << QString::fromUtf8("😀 Smile") << "#";
        QTest::newRow("empty") << ""
                               << "#";
    }
    void section()
    {
        QFETCH(QString, name);
        QFETCH(QString, section);
        // The path is the same for every row, so the section can only follow from the name.
        const CatalogApp app(Location::file(QStringLiteral("/Applications/X.app")), name, std::nullopt);
        QCOMPARE(app.section(), section);
    }

    void identityAndCategory()
    {
        CatalogApp app(Location::file(QStringLiteral("/Applications/Photo Booth.app")),
                       QStringLiteral("Photo Booth"), QStringLiteral("com.example.booth"));
        // The id is the plain path; the space is not percent-encoded.
        QCOMPARE(app.id(), QStringLiteral("/Applications/Photo Booth.app"));
        // Without a category type the application still has a category to be listed under,
        // "Other".
        QCOMPARE(app.categoryType(), std::nullopt);
        QCOMPARE(app.category(), QStringLiteral("Other"));
        app.setCategoryType(QStringLiteral("public.app-category.photography"));
        QCOMPARE(app.category(), QStringLiteral("Photography"));
    }

    void equalityTakesAllFourFields()
    {
        const CatalogApp base(Location::file(QStringLiteral("/A.app")), QStringLiteral("A"),
                              QStringLiteral("id"), QStringLiteral("public.app-category.music"));
        QCOMPARE(base, base);
        // Equal values must have equal hashes, or a QSet or QHash would lose them.
        QCOMPARE(qHash(base), qHash(CatalogApp(base)));
        // Each of these differs from base in one field, in the order location, name, identifier,
        // category type. The last one leaves the category type out.
        const QList<CatalogApp> others{
            CatalogApp(Location::file(QStringLiteral("/B.app")), QStringLiteral("A"), QStringLiteral("id"),
                       QStringLiteral("public.app-category.music")),
            CatalogApp(Location::file(QStringLiteral("/A.app")), QStringLiteral("B"), QStringLiteral("id"),
                       QStringLiteral("public.app-category.music")),
            CatalogApp(Location::file(QStringLiteral("/A.app")), QStringLiteral("A"), std::nullopt,
                       QStringLiteral("public.app-category.music")),
            CatalogApp(Location::file(QStringLiteral("/A.app")), QStringLiteral("A"), QStringLiteral("id")),
        };
        for (const CatalogApp& other : others) {
            QVERIFY(!(other == base));
            // Different values may share a hash in general. This line asks only that each field
            // changes it for these samples, so a new hash function could fail here and still be
            // valid.
            QVERIFY(qHash(other) != qHash(base));
        }
        // An empty identifier is not an absent one.
        QVERIFY(!(CatalogApp(Location::file(QStringLiteral("/A.app")), QStringLiteral("A"), QString()) ==
                  CatalogApp(Location::file(QStringLiteral("/A.app")), QStringLiteral("A"), std::nullopt)));
    }
};

VANTOREL_TEST_MAIN(TestCatalogApp)
#include "tst_CatalogApp.moc"
