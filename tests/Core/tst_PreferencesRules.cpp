/*
 * Runs small rule functions against tables of inputs and expected results. A slot ending in _data
 * fills the table, Qt Test calls the slot of the same name once for each row, and QFETCH reads the
 * columns by name, so the variable names must match the column names. Optional results separate
 * "no answer" from an empty one. One test uses no table: it compares the running program's own
 * information dictionary with its build constants and then passes it through versionText.
 */
#include "Core/BuildInfo.h"
#include "Core/ExtraLocations.h"
#include "Core/PreferencesLayout.h"
#include "Core/ProgramInfo.h"
#include "Core/SupportLinks.h"
#include "Core/VersionText.h"

#include "support/TestMain.h"

using OptionalMap = std::optional<QVariantMap>;
using OptionalList = std::optional<QStringList>;
// The optional forms let a row tell a missing dictionary from an empty one, and a refused addition
// from an empty list. Both declarations have to stand at global scope, before the columns that use
// them.
Q_DECLARE_METATYPE(OptionalMap)
Q_DECLARE_METATYPE(OptionalList)

// The preferences screen's rules that need no widget: its arrangement by width, the extra
// folders' list and grants, the version text and the support links.
class TestPreferencesRules : public QObject {
    Q_OBJECT

private slots:
    // The limit itself counts as wide: narrow means strictly less than 420.
    void narrowBelow420Points_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("0") << 0.0 << true;
        QTest::newRow("a compact card's popover") << 362.0 << true;
        QTest::newRow("419") << 419.0 << true;
        // Guards against rounding before the comparison: 419.5 rounded to a whole number would be
        // 420 and count as wide.
        QTest::newRow("419.5") << 419.5 << true;
        QTest::newRow("420") << 420.0 << false;
        QTest::newRow("the widest popover") << 520.0 << false;
    }
    void narrowBelow420Points()
    {
        QFETCH(double, width);
        QFETCH(bool, narrow);
        QCOMPARE(PreferencesLayout::isNarrow(width), narrow);
    }

    void theLocationsListHasRoomForRowsOnlyWhenThereAreSome()
    {
        // There are just two heights. The list grows from 70 to 120 with its first row and then
        // stays there, so 40 rows get no more room than one.
        QCOMPARE(PreferencesLayout::locationsHeight(0), 70);
        QCOMPARE(PreferencesLayout::locationsHeight(1), 120);
        QCOMPARE(PreferencesLayout::locationsHeight(40), 120);
    }

    void aGrantIsKeptUnderTheFolderPath()
    {
        QCOMPARE(ExtraLocations::grantKey(QStringLiteral("/opt/Tools")),
                 QStringLiteral("location:/opt/Tools"));
        // The path goes into the key as it is. Encoding the blank or the accented letter would
        // give another key, and a grant stored under this one would no longer be found.
        QCOMPARE(ExtraLocations::grantKey(QStringLiteral("/srv/with space/é")),
                 QStringLiteral("location:/srv/with space/é"));
    }

    // A successful addition returns the whole new list, with the folder last and the earlier order
    // kept; the list is not sorted.
    void addingAFolder_data()
    {
        QTest::addColumn<QStringList>("locations");
        QTest::addColumn<QString>("path");
        QTest::addColumn<OptionalList>("expected");
        const QString tools = QStringLiteral("/opt/Tools");
        QTest::newRow("to none") << QStringList() << tools << OptionalList(QStringList{tools});
        QTest::newRow("at the end") << QStringList{QStringLiteral("/b"), QStringLiteral("/a")} << tools
                                    << OptionalList(
                                           QStringList{QStringLiteral("/b"), QStringLiteral("/a"), tools});
        // The empty optional says that nothing was added. Returning the unchanged list instead
        // would fail this row.
        QTest::newRow("listed already")
            << QStringList{QStringLiteral("/a"), tools} << tools << OptionalList();
        // Only exactly the same text is the same folder.
        QTest::newRow("other letter case") << QStringList{QStringLiteral("/opt/tools")} << tools
                                           << OptionalList(QStringList{QStringLiteral("/opt/tools"), tools});
        // "/opt/Tools/" and "/opt/Tools" may stand side by side because the texts are compared
        // without tidying the paths.
        QTest::newRow("trailing slash") << QStringList{tools + QLatin1Char('/')} << tools
                                        << OptionalList(QStringList{tools + QLatin1Char('/'), tools});
    }
    void addingAFolder()
    {
        QFETCH(QStringList, locations);
        QFETCH(QString, path);
        QFETCH(OptionalList, expected);
        QCOMPARE(ExtraLocations::adding(locations, path), expected);
    }

    // Removal returns a plain list, so a folder that is not listed simply gives back the same
    // entries.
    void removingAFolder_data()
    {
        QTest::addColumn<QStringList>("locations");
        QTest::addColumn<QStringList>("expected");
        const QString a = QStringLiteral("/a");
        const QString b = QStringLiteral("/b");
        const QString c = QStringLiteral("/c");
        QTest::newRow("the only one") << QStringList{a} << QStringList();
        QTest::newRow("from the middle") << QStringList{b, a, c} << QStringList{b, c};
        // Removal must not stop at the first match: taking /a out of a, b, a, c, a leaves b, c in
        // their old order.
        QTest::newRow("every copy") << QStringList{a, b, a, c, a} << QStringList{b, c};
        QTest::newRow("not listed") << QStringList{b, c} << QStringList{b, c};
        QTest::newRow("other letter case stays")
            << QStringList{QStringLiteral("/A"), b} << QStringList{QStringLiteral("/A"), b};
    }
    void removingAFolder()
    {
        QFETCH(QStringList, locations);
        QFETCH(QStringList, expected);
        // The removed path is fixed as /a, so each row has to be written around that folder.
        QCOMPARE(ExtraLocations::removing(locations, QStringLiteral("/a")), expected);
    }

    // The short version comes first, with "?" in its place when it is missing. The build follows
    // in brackets unless it is missing or equals the short version.
    void versionText_data()
    {
        QTest::addColumn<OptionalMap>("info");
        QTest::addColumn<QString>("expected");
        const QString shortKey = QStringLiteral("CFBundleShortVersionString");
        const QString buildKey = QStringLiteral("CFBundleVersion");
        QTest::newRow("1.2 build 34")
            << OptionalMap(QVariantMap{{shortKey, QStringLiteral("1.2")}, {buildKey, QStringLiteral("34")}})
            << QStringLiteral("1.2 (34)");
        // Equal values are shown once: "5", not "5 (5)".
        QTest::newRow("both 5") << OptionalMap(QVariantMap{{shortKey, QStringLiteral("5")},
                                                           {buildKey, QStringLiteral("5")}})
                                << QStringLiteral("5");
        QTest::newRow("build 7 alone")
            << OptionalMap(QVariantMap{{buildKey, QStringLiteral("7")}}) << QStringLiteral("? (7)");
        QTest::newRow("no dictionary") << OptionalMap() << QStringLiteral("?");
        QTest::newRow("empty dictionary") << OptionalMap(QVariantMap()) << QStringLiteral("?");
        QTest::newRow("short version alone")
            << OptionalMap(QVariantMap{{shortKey, QStringLiteral("2.0")}}) << QStringLiteral("2.0");
        // Values that are not texts count as missing.
        QTest::newRow("numbers") << OptionalMap(QVariantMap{{shortKey, 3}, {buildKey, qint64(9)}})
                                 << QStringLiteral("?");
        // The number 9 is not converted to text, so the brackets disappear as if there were no
        // build.
        QTest::newRow("build a number")
            << OptionalMap(QVariantMap{{shortKey, QStringLiteral("3")}, {buildKey, 9}})
            << QStringLiteral("3");
        // An empty text is still a text. It differs from "3", so the brackets appear with nothing
        // between them.
        QTest::newRow("build empty") << OptionalMap(QVariantMap{{shortKey, QStringLiteral("3")},
                                                                {buildKey, QString()}})
                                     << QStringLiteral("3 ()");
    }
    void versionText()
    {
        QFETCH(OptionalMap, info);
        QFETCH(QString, expected);
        // The leading :: is needed because this slot has the same name and hides the free function
        // inside the class.
        QCOMPARE(::versionText(info), expected);
    }

    void theProgramNamesItsBuildBesideItsVersion()
    {
        const QVariantMap info = ProgramInfo::infoDictionary();
        QCOMPARE(info.value(QStringLiteral("CFBundleIdentifier")).toString(),
                 QString::fromUtf8(BuildInfo::bundleIdentifier));
        QCOMPARE(info.value(QStringLiteral("CFBundleShortVersionString")).toString(),
                 QString::fromUtf8(BuildInfo::version));
        QCOMPARE(info.value(QStringLiteral("CFBundleVersion")).toString(),
                 QString::fromUtf8(BuildInfo::buildVersion));
        // Checked separately because the comparison below would not notice: an empty build gives
        // "1.2 ()" on both sides.
        QVERIFY(!QString::fromUtf8(BuildInfo::buildVersion).isEmpty());
        // This also requires version and build to differ, since versionText leaves the brackets
        // out when they are equal.
        QCOMPARE(::versionText(info), QString::fromUtf8(BuildInfo::version) + QStringLiteral(" (") +
                                          QString::fromUtf8(BuildInfo::buildVersion) + QLatin1Char(')'));
    }

    // The rows can use plain literals because Qt Test turns them into QString cells. A link needs
    // the http or https scheme and a host.
    void supportPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("linked");
        QTest::newRow("https") << "https://vantorel.org/support" << true;
        QTest::newRow("http with port") << "http://example.org:8080/help?x=1" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no scheme") << "vantorel.org/support" << false;
        QTest::newRow("another scheme") << "file:///etc/passwd" << false;
        // Three slashes leave the host empty: "/support" is the path here.
        QTest::newRow("no host") << "https:///support" << false;
        QTest::newRow("blank inside") << "https://vantorel .org" << false;
    }
    void supportPage()
    {
        QFETCH(QString, address);
        QFETCH(bool, linked);
        const std::optional<Location> page = SupportLinks::page(address);
        QCOMPARE(page.has_value(), linked);
        // Rows without a link end here, since there is no value to read. For the others the
        // address must come back character for character, port and query included.
        if (page)
            QCOMPARE(page->absoluteString(), address);
    }

    void supportMail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("linked");
        QTest::newRow("plain") << "support@vantorel.org" << true;
        QTest::newRow("plus") << "help+app@example.org" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no at") << "support.vantorel.org" << false;
        // More than one @ leaves it unclear where the name ends, so no link is made.
        QTest::newRow("two ats") << "a@b@c" << false;
        QTest::newRow("nothing before") << "@vantorel.org" << false;
        QTest::newRow("nothing after") << "support@" << false;
        QTest::newRow("a blank") << "sup port@vantorel.org" << false;
        // In a mailto link a question mark starts header fields, so this text would add a second
        // recipient.
        QTest::newRow("a query") << "support@vantorel.org?cc=someone@else.org" << false;
    }
    void supportMail()
    {
        QFETCH(QString, address);
        QFETCH(bool, linked);
        const std::optional<Location> mail = SupportLinks::mail(address);
        QCOMPARE(mail.has_value(), linked);
        // The address follows "mailto:" unchanged; the plus sign, for example, must not be
        // percent-encoded.
        if (mail)
            QCOMPARE(mail->absoluteString(), QStringLiteral("mailto:") + address);
    }
};

VANTOREL_TEST_MAIN(TestPreferencesRules)
#include "tst_PreferencesRules.moc"
