/*
 * Checks LinuxBundleInfo against real files: the tests build folders, links and bundles in a
 * temporary directory and compare what the reader reports with what was written. Listing, path
 * resolution and bundle reading go through the disk, while the strings and property list parsers
 * are also called directly with raw bytes. A test with a _data method runs once per row, and
 * init() gives each run a fresh directory, so rows can reuse names such as L.app. Many tests turn
 * on the difference between no result (an empty optional) and a result that holds nothing.
 */
#include "Platform/Linux/LinuxBundleInfo.h"

#include "support/CatalogFixture.h"
#include "support/HostilePlists.h"
#include "support/TestMain.h"

#include <QDateTime>

using namespace CatalogFixture;

namespace {

// Writes the byte order mark, then each UTF-16 unit as two bytes in the chosen order: é (U+00E9)
// becomes E9 00 in little endian and 00 E9 in big endian. A character outside the basic plane is
// two units in a QString and passes through as two.
QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray data = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        data.append(littleEndian ? low : high);
        data.append(littleEndian ? high : low);
    }
    return data;
}

} // namespace

class TestLinuxBundleInfo : public QObject {
    Q_OBJECT

    QString path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
    // path() dereferences this, so it may only be called once init() has run.
    std::unique_ptr<ResolvedTemporaryDir> m_dir;

private slots:
    void init()
    {
        // The new directory is constructed before the assignment destroys the previous one, so two
        // runs in a row never get the same path.
        m_dir = std::make_unique<ResolvedTemporaryDir>();
        // A failed check in init() makes Qt Test skip the test function itself, so no test runs on
        // a directory that could not be made.
        QVERIFY(m_dir->isValid());
    }

    void entryProperties()
    {
        QVERIFY(makeFolder(path(QStringLiteral("F/Folder"))));
        QVERIFY(makeFolder(path(QStringLiteral("F/.hidden"))));
        QVERIFY(makeFolder(path(QStringLiteral("F/Kit.framework"))));
        // The upper-case extension checks that package extensions match whatever their case.
        QVERIFY(makeFolder(path(QStringLiteral("F/Notes.RTFD"))));
        QVERIFY(makeFolder(path(QStringLiteral("F/Tool.app"))));
        // A regular file with a package extension: the name alone must not make it a package.
        QVERIFY(writeFile(path(QStringLiteral("F/plain.framework")), "file"));
        // makeLink() takes the target first and the new link second. The target is a folder, yet
        // the entry is expected as a link and not as a directory, so listing must not follow
        // links.
        QVERIFY(makeLink(path(QStringLiteral("F/Folder")), path(QStringLiteral("F/Link"))));

        const std::optional<QList<BundleInfo::Entry>> entries =
            LinuxBundleInfo().entries(path(QStringLiteral("F")));
        QVERIFY(entries);
        QHash<QString, BundleInfo::Entry> byName;
        for (const BundleInfo::Entry& entry : *entries) {
            QVERIFY(entry.propertiesRead);
            byName.insert(entry.name, entry);
        }
        // Catches a lost entry and also an extra one: listing "." or ".." would add a name. The
        // hash is keyed by name, so the same name listed twice would not show here.
        QCOMPARE(byName.size(), 7);
        // QVERIFY2 returns from the lambda only, so after a mismatch the remaining names are still
        // checked. The name is the failure message, which tells which entry was wrong.
        auto check = [&](const char* name, bool directory, bool link, bool hidden, bool package) {
            const BundleInfo::Entry entry = byName.value(QString::fromLatin1(name));
            QVERIFY2(entry.isDirectory == directory && entry.isSymbolicLink == link &&
                         entry.isHidden == hidden && entry.isPackage == package,
                     name);
        };
        check("Folder", true, false, false, false);
        check(".hidden", true, false, true, false);
        check("Kit.framework", true, false, false, true);
        check("Notes.RTFD", true, false, false, true);
        check("Tool.app", true, false, false, true);
        check("plain.framework", false, false, false, false);
        check("Link", false, true, false, false);
    }

    void unlistableFolders()
    {
        const LinuxBundleInfo reader;
        // No value is expected here, not an empty list, so that a caller can tell a folder that
        // cannot be listed from one that is empty.
        QVERIFY(!reader.entries(path(QStringLiteral("missing"))));
        QVERIFY(writeFile(path(QStringLiteral("file")), "x"));
        QVERIFY(!reader.entries(path(QStringLiteral("file"))));
    }

    void pathsAndDirectories()
    {
        const LinuxBundleInfo reader;
        QVERIFY(makeFolder(path(QStringLiteral("Real/Sub"))));
        QVERIFY(makeLink(path(QStringLiteral("Real")), path(QStringLiteral("One"))));
        // The target itself runs through the link One, so resolving Two takes two links: Two to
        // One/Sub, then One to Real.
        QVERIFY(makeLink(path(QStringLiteral("One/Sub")), path(QStringLiteral("Two"))));
        QVERIFY(makeLink(path(QStringLiteral("nowhere")), path(QStringLiteral("Dangling"))));
        // The expected path is built from m_dir->path(), so the comparison only holds if the
        // temporary directory's own path contains no link.
        QCOMPARE(reader.resolvedPath(path(QStringLiteral("Two"))), path(QStringLiteral("Real/Sub")));
        // Traced: One leads to Real, "." stays there, Sub goes down, ".." comes back to Real, the
        // doubled slash counts as one, Sub goes down again and the last slash is dropped.
        QCOMPARE(reader.resolvedPath(path(QStringLiteral("One/./Sub/..//Sub/"))),
                 path(QStringLiteral("Real/Sub")));
        // Nothing of this path is expected to exist, so it can only be worked out as text: ".."
        // removes "such", and the slash at the end goes.
        QCOMPARE(reader.resolvedPath(QStringLiteral("/no/such/../place/")), QStringLiteral("/no/place"));
        // Unlike the listing, isDirectory() follows links: a link to a folder counts, one whose
        // target is missing does not.
        QVERIFY(reader.isDirectory(path(QStringLiteral("Two"))));
        QVERIFY(!reader.isDirectory(path(QStringLiteral("Dangling"))));
        QVERIFY(!reader.isDirectory(path(QStringLiteral("missing"))));
    }

    void informationValues_data()
    {
        QTest::addColumn<PlistFormat>("format");
        QTest::newRow("xml") << PlistFormat::xml;
        QTest::newRow("binary") << PlistFormat::binary;
    }
    void informationValues()
    {
        QFETCH(PlistFormat, format);
        const QDateTime date(QDate(2020, 5, 17), QTime(10, 30), Qt::UTC);
        // One value for each kind a property list can hold, with text outside ASCII and values
        // inside a list and a dictionary. Blob needs its explicit length of 3, because its first
        // byte is zero and would end a C string at once. The date is in UTC and whole seconds, so
        // the text form of an XML list loses nothing of it.
        const QVariantMap info{
            {QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.app")},
            {QStringLiteral("Flag"), true},
            {QStringLiteral("Count"), qint64(42)},
            {QStringLiteral("Ratio"), 0.25},
            {QStringLiteral("Name"), QString::fromUtf8("Grüße")},
            {QStringLiteral("List"), QVariantList{QStringLiteral("a"), qint64(2)}},
            {QStringLiteral("Nested"), QVariantMap{{QStringLiteral("Key"), false}}},
            {QStringLiteral("Blob"), QByteArray("\x00\x01\x02", 3)},
            {QStringLiteral("When"), date},
        };
        QVERIFY(makeApp(path(QStringLiteral("A.app")), info, format));
        const std::optional<BundleInfo::Bundle> bundle =
            LinuxBundleInfo().bundle(path(QStringLiteral("A.app")));
        QVERIFY(bundle);
        // Comparing the whole map also catches added keys and changes inside List and Nested.
        QCOMPARE(bundle->info, info);
        QCOMPARE(bundle->identifier, QStringLiteral("com.example.app"));
        QVERIFY(bundle->localizedInfo.isEmpty());
    }

    void bundlesWithoutInformation()
    {
        // Two outcomes are kept apart: where there is no folder there is no bundle, while a folder
        // without a usable Info.plist is still a bundle, with empty information.
        const LinuxBundleInfo reader;
        QVERIFY(writeFile(path(QStringLiteral("File.app")), "x"));
        QVERIFY(!reader.bundle(path(QStringLiteral("File.app"))));
        QVERIFY(!reader.bundle(path(QStringLiteral("Missing.app"))));
        QVERIFY(makeFolder(path(QStringLiteral("Bare.app"))));
        const std::optional<BundleInfo::Bundle> bare = reader.bundle(path(QStringLiteral("Bare.app")));
        QVERIFY(bare);
        QVERIFY(bare->info.isEmpty());
        QCOMPARE(bare->identifier, std::nullopt);
        // A well-formed list whose top level is an array, not a dictionary. It has no keys to
        // offer, so it must count as no information.
        QVERIFY(writeFile(path(QStringLiteral("Array.app/Contents/Info.plist")),
                          propertyList(QVariantList{QStringLiteral("CFBundleExecutable")})));
        QVERIFY(reader.bundle(path(QStringLiteral("Array.app")))->info.isEmpty());
    }

    // What libplist would abort or overflow its stack on reads as nothing, wherever it is met.
    void hostileListsReadAsNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("key holding U+0000") << HostilePlists::nulKeyAmongSettings();
        QTest::newRow("a million levels, binary") << HostilePlists::deepBinary();
        QTest::newRow("a million levels, XML never closed") << HostilePlists::deepXml(false);
        // 2^60 is more than 10^18 copies, so a reader that expanded the references before checking
        // them would run out of memory or time.
        QTest::newRow("shared references copied 2^60 times") << HostilePlists::sharedReferences(60);
    }
    void hostileListsReadAsNothing()
    {
        // The same bytes take three ways in: as Info.plist, as a strings file inside a sound
        // bundle, and straight into parseStrings().
        QFETCH(QByteArray, data);
        const QString asInfo = path(QStringLiteral("Info.app"));
        QVERIFY(writeFile(asInfo + QStringLiteral("/Contents/Info.plist"), data));
        const std::optional<BundleInfo::Bundle> info = LinuxBundleInfo({QStringLiteral("en")}).bundle(asInfo);
        QVERIFY(info);
        QVERIFY(info->info.isEmpty());

        const QString asStrings = path(QStringLiteral("Strings.app"));
        QVERIFY(makeApp(asStrings, appInfo(QStringLiteral("Raw"))));
        // The folder language must be the one given to the reader below; otherwise the data might
        // not be opened and the test would prove nothing.
        QVERIFY(writeStrings(asStrings, QStringLiteral("en"), data));
        const std::optional<BundleInfo::Bundle> strings =
            LinuxBundleInfo({QStringLiteral("en")}).bundle(asStrings);
        QVERIFY(strings);
        QVERIFY(strings->localizedInfo.isEmpty());
        // With no localized values left, localizedValue() has to fall back to the name in
        // Info.plist.
        QCOMPARE(strings->localizedValue(QStringLiteral("CFBundleName")).toString(), QStringLiteral("Raw"));
        QCOMPARE(LinuxBundleInfo::parseStrings(data), std::nullopt);
    }

    void strings_data()
    {
        // The valid column decides whether values is compared at all. An empty map alone would not
        // do, since the empty file is valid and has no values either.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QVariantMap>("values"); // empty: broken
        QTest::addColumn<bool>("valid");
        const QString name = QStringLiteral("CFBundleDisplayName");
        // The é makes the encoding matter: it is two bytes in UTF-8 and one unit in UTF-16, so a
        // wrong guess changes or breaks the value.
        const QString text = QString::fromUtf8("\"CFBundleDisplayName\" = \"Café\";");
        const QVariantMap cafe{{name, QString::fromUtf8("Café")}};
        QTest::newRow("utf-8") << text.toUtf8() << cafe << true;
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << cafe << true;
        QTest::newRow("utf-16 little endian") << utf16(text, true) << cafe << true;
        QTest::newRow("utf-16 big endian") << utf16(text, false) << cafe << true;
        // The number under N is missing from the expected map: only text values are taken from a
        // property list, and one of another type does not spoil the rest.
        QTest::newRow("binary property list")
            << propertyList(QVariantMap{{name, QString::fromUtf8("Café")}, {QStringLiteral("N"), qint64(1)}},
                            PlistFormat::binary)
            << cafe << true;
        QTest::newRow("xml property list")
            << propertyList(QVariantMap{{name, QString::fromUtf8("Café")}}) << cafe << true;
        // Unquoted words may contain underscores, dashes and dots, spaces around the signs are
        // optional, and a key without a value stands for itself, as "Alone" does.
        QTest::newRow("comments, bare words, several pairs")
            << QByteArray("// line comment\n/* block\n comment */ CFBundleName = Short_Name-1.0;\n"
                          "\"CFBundleDisplayName\"=\"Long\" ; \"Alone\";")
            << QVariantMap{{QStringLiteral("CFBundleName"), QStringLiteral("Short_Name-1.0")},
                           {name, QStringLiteral("Long")},
                           {QStringLiteral("Alone"), QStringLiteral("Alone")}}
            << true;
        // After the C++ escapes are resolved the file text holds \U00e9, four hexadecimal digits
        // for é, and \101, three octal digits: 64 + 1 = 65, the letter A.
        QTest::newRow("escapes") << QByteArray("\"k\" = \"a\\\"b\\\\c\\nd\\tE\\U00e9\\101\";")
                                 << QVariantMap{{QStringLiteral("k"), QString::fromUtf8("a\"b\\c\nd\tEéA")}}
                                 << true;
        QTest::newRow("empty file") << QByteArray() << QVariantMap() << true;
        QTest::newRow("unterminated text") << QByteArray("\"k\" = \"v;") << QVariantMap() << false;
        QTest::newRow("missing semicolon") << QByteArray("\"k\" = \"v\"") << QVariantMap() << false;
        QTest::newRow("missing value") << QByteArray("\"k\" = ;") << QVariantMap() << false;
        // The pair before the open comment is complete, yet the whole file is refused: no partial
        // result is returned.
        QTest::newRow("unterminated comment")
            << QByteArray("\"k\" = \"v\"; /* open") << QVariantMap() << false;
        // C3 opens a two-byte sequence, but 28 is "(" and not a continuation byte.
        QTest::newRow("invalid utf-8") << QByteArray("\"k\" = \"\xC3\x28\";") << QVariantMap() << false;
        QTest::newRow("utf-16 without mark") << utf16(text, true).mid(2) << QVariantMap() << false;
        // The binary header is there but no list follows. Read as text it would be one bare word
        // without a semicolon, so it is broken either way.
        QTest::newRow("broken property list") << QByteArray("bplist00garbage") << QVariantMap() << false;
    }
    void strings()
    {
        QFETCH(QByteArray, data);
        QFETCH(QVariantMap, values);
        QFETCH(bool, valid);
        const std::optional<QVariantMap> parsed = LinuxBundleInfo::parseStrings(data);
        QCOMPARE(parsed.has_value(), valid);
        // An invalid row holds no value to dereference, so only valid rows reach the comparison.
        if (valid)
            QCOMPARE(*parsed, values);
    }

    void localizationChoice_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("expected");
        // The language is written with a dash and the folder is pt_BR with an underscore, so the
        // two forms must be matched to each other.
        QTest::newRow("language with region") << QStringList{QStringLiteral("pt-BR")} << "Brasil";
        QTest::newRow("language alone")
            << QStringList{QStringLiteral("de-AT"), QStringLiteral("de")} << "Deutsch";
        // Both languages have a folder, so only their order in the list can decide.
        QTest::newRow("first preferred wins")
            << QStringList{QStringLiteral("de"), QStringLiteral("pt-BR")} << "Deutsch";
        QTest::newRow("development region without a match")
            << QStringList{QStringLiteral("ja")} << "Français";
        // The Italian file exists but does not parse. The choice stays with it and does not move
        // on to French, so the raw name shows.
        QTest::newRow("broken file means no localization") << QStringList{QStringLiteral("it")} << "Raw";
    }
    void localizationChoice()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, expected);
        QVariantMap info = appInfo(QStringLiteral("Raw"));
        info.insert(QStringLiteral("CFBundleDevelopmentRegion"), QStringLiteral("fr"));
        const QString app = path(QStringLiteral("L.app"));
        QVERIFY(makeApp(app, info));
        auto strings = [](const char* value) {
            return QStringLiteral("\"CFBundleName\" = \"%1\";").arg(QString::fromUtf8(value)).toUtf8();
        };
        QVERIFY(writeStrings(app, QStringLiteral("pt_BR"), strings("Brasil")));
        QVERIFY(writeStrings(app, QStringLiteral("de"), strings("Deutsch")));
        QVERIFY(writeStrings(app, QStringLiteral("fr"), strings("Français")));
        // The pair breaks off before its value, which makes the file invalid.
        QVERIFY(writeStrings(app, QStringLiteral("it"), "\"CFBundleName\" = "));

        const std::optional<BundleInfo::Bundle> bundle = LinuxBundleInfo(languages).bundle(app);
        QVERIFY(bundle);
        QCOMPARE(bundle->localizedValue(QStringLiteral("CFBundleName")).toString(), expected);
        // The raw dictionary stays as it is.
        QCOMPARE(bundle->info.value(QStringLiteral("CFBundleName")).toString(), QStringLiteral("Raw"));
    }

    // The development region names a folder inside Resources, so like the icon file name it
    // cannot lead anywhere else; such a region counts as none and English is used.
    void developmentRegionOutsideResourcesIsRefused_data()
    {
        QTest::addColumn<QString>("region");
        // Counted from Contents/Resources this gives Contents/Elsewhere.lproj, inside the bundle
        // but outside Resources.
        QTest::newRow("parent folder") << QStringLiteral("../Elsewhere");
        // Three steps up lead from Resources through Contents and L.app to the folder that holds
        // the app, and from there into a neighbouring bundle.
        QTest::newRow("another bundle") << QStringLiteral("../../../Other.app/Contents/Resources/fr");
        // This one stays inside Resources; the leading dot alone is enough to refuse it.
        QTest::newRow("hidden folder") << QStringLiteral(".Elsewhere");
    }
    void developmentRegionOutsideResourcesIsRefused()
    {
        QFETCH(QString, region);
        QVariantMap info = appInfo(QStringLiteral("Raw"));
        info.insert(QStringLiteral("CFBundleDevelopmentRegion"), region);
        const QString app = path(QStringLiteral("L.app"));
        QVERIFY(makeApp(app, info));
        // The system only follows ".." through a folder that exists. With Resources in place the
        // region's path really leads to the file, so the test cannot pass just because opening
        // failed.
        QVERIFY(QDir().mkpath(app + QStringLiteral("/Contents/Resources")));
        // cleanPath() folds the ".." steps, so the file lands exactly where following the region
        // would look. If the region were used, the name would be "Elsewhere".
        QVERIFY(writeFile(QDir::cleanPath(app + QStringLiteral("/Contents/Resources/") + region +
                                          QStringLiteral(".lproj/InfoPlist.strings")),
                          "\"CFBundleName\" = \"Elsewhere\";"));
        QVERIFY(writeStrings(app, QStringLiteral("en"), "\"CFBundleName\" = \"English\";"));

        // No folder is written for Japanese, so the reader has to turn to the development region,
        // which is the step under test.
        const std::optional<BundleInfo::Bundle> bundle = LinuxBundleInfo({QStringLiteral("ja")}).bundle(app);
        QVERIFY(bundle);
        QCOMPARE(bundle->localizedValue(QStringLiteral("CFBundleName")).toString(),
                 QStringLiteral("English"));
    }

    void garbageNeverParses_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("hello");
        QTest::newRow("truncated xml") << QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>");
        // A binary list ends with a trailer that tells where its objects are. The first 20 bytes
        // keep the header and lose that trailer.
        QTest::newRow("truncated binary")
            << propertyList(QVariantMap{{QStringLiteral("a"), qint64(1)}}, PlistFormat::binary).left(20);
    }
    void garbageNeverParses()
    {
        QFETCH(QByteArray, data);
        // Only a dictionary is ruled out. The parser may return an invalid value or one of another
        // type, which is why the type is compared and not validity.
        QVERIFY(LinuxBundleInfo::parsePropertyList(data).typeId() != QMetaType::QVariantMap);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included below it;
// without that the class would lack its meta-object at link time.
VANTOREL_TEST_MAIN(TestLinuxBundleInfo)
#include "tst_LinuxBundleInfo.moc"
