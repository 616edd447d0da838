#include "Core/LibraryError.h"
#include "Core/Models.h"
#include "Core/ScopedAccess.h"

#include "Core/LibraryFixtures.h"
#include "support/FakeBookmarkFacility.h"
#include "support/FakeKeyValueStore.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

using namespace Fixtures;

namespace {

QStringList names(const QList<Pin>& pins)
{
    QStringList result;
    for (const Pin& p : pins)
        result.append(p.name);
    return result;
}

QStringList names(const QList<PinGroup>& groups)
{
    QStringList result;
    for (const PinGroup& g : groups)
        result.append(g.name);
    return result;
}

Location file(const QString& path)
{
    return Location::file(path);
}

Location web(const QString& text)
{
    return *Location::parse(text);
}

Library manualLibrary()
{
    Library library;
    library.setManualOrder(true);
    return library;
}

} // namespace

class TestModels : public QObject {
    Q_OBJECT

    FakeBookmarkFacility m_bookmarks;
    FakeKeyValueStore m_defaults;
    ScopedAccess m_access{&m_bookmarks, &m_defaults};

private slots:
    void init() { ScopedAccess::setShared(&m_access); }
    void cleanup() { ScopedAccess::setShared(nullptr); }

    void defaultLibrary()
    {
        const Library library;
        QCOMPARE(library.version, 1);
        QCOMPARE(library.groups.size(), 1);
        QCOMPARE(library.groups[0].name, QStringLiteral("Favorites"));
        QVERIFY(library.groups[0].pins.isEmpty());
        QVERIFY(!library.groups[0].isCollapsed);
        QVERIFY(library.history.isEmpty());
        QVERIFY(!library.usage.has_value());
        QVERIFY(!library.manualOrder.has_value());
        QVERIFY(!library.isManualOrder());
        QVERIFY(Library().groups[0].id != library.groups[0].id);
        library.validate();
    }

    void equalityTellsAbsentFromEmpty()
    {
        Library a;
        Library b = a;
        QCOMPARE(a, b);
        b.usage = QHash<QString, LaunchUsage>();
        QVERIFY(a != b);
        b = a;
        b.manualOrder = false;
        QVERIFY(a != b);
        b = a;
        b.groups[0].pins.append(app("Mail"));
        QVERIFY(a != b);
        QVERIFY(a.groups[0].pins.isEmpty());
    }

    void pinKinds()
    {
        for (PinKind kind : {PinKind::application, PinKind::file, PinKind::folder, PinKind::website})
            QCOMPARE(PinKinds::fromRawValue(PinKinds::rawValue(kind)), kind);
        QCOMPARE(PinKinds::rawValue(PinKind::application), QStringLiteral("application"));
        QVERIFY(!PinKinds::fromRawValue(QStringLiteral("Application")));
        QVERIFY(!PinKinds::fromRawValue(QStringLiteral(" file")));
        QVERIFY(!PinKinds::fromRawValue(QString()));

        BracketTranslator translator({QStringLiteral("PinKind")});
        QCoreApplication::installTranslator(&translator);
        QCOMPARE(PinKinds::title(PinKind::website), QStringLiteral("[Website]"));
        QCOMPARE(PinKinds::rawValue(PinKind::website), QStringLiteral("website"));
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(PinKinds::title(PinKind::folder), QStringLiteral("Folder"));
    }

    void favoritesRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isFavorites");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("default name") << "Favorites" << true << "[Favorites]";
        QTest::newRow("lower case") << "favorites" << true << "favorites";
        QTest::newRow("upper case") << "FAVORITES" << true << "FAVORITES";
        QTest::newRow("precomposed accent") << "Favorités" << true << "Favorités";
        QTest::newRow("combining accent") << "Favorite\u0301s" << true << "Favorite\u0301s";
        QTest::newRow("many accents") << "FÀVÖRÎTÉS" << true << "FÀVÖRÎTÉS";
        QTest::newRow("British spelling") << "Favourites" << false << "Favourites";
        QTest::newRow("leading blank") << " Favorites" << false << " Favorites";
        QTest::newRow("trailing blank") << "Favorites " << false << "Favorites ";
        QTest::newRow("singular") << "Favorite" << false << "Favorite";
        QTest::newRow("other") << "Work" << false << "Work";
    }
    void favoritesRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, isFavorites);
        QFETCH(QString, displayName);
        BracketTranslator translator({QStringLiteral("PinGroup")});
        QCoreApplication::installTranslator(&translator);
        const PinGroup g = group(name);
        QCOMPARE(g.isFavorites(), isFavorites);
        QCOMPARE(g.displayName(), displayName);
        QCoreApplication::removeTranslator(&translator);
    }

    void websiteAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: none
        QTest::newRow("bare host") << "example.com"
                                   << "https://example.com";
        QTest::newRow("blanks around") << "  example.com \n"
                                       << "https://example.com";
        QTest::newRow("typed case kept") << "HTTP://Example.com/Path"
                                         << "HTTP://Example.com/Path";
        QTest::newRow("http") << "http://example.com"
                              << "http://example.com";
        QTest::newRow("port") << "localhost:8080"
                              << "https://localhost:8080";
        QTest::newRow("query kept") << "example.com/a?b=C"
                                    << "https://example.com/a?b=C";
        QTest::newRow("scheme without host") << "https://"
                                             << "";
        QTest::newRow("ftp") << "ftp://example.com"
                             << "";
        QTest::newRow("user and password") << "https://user:secret@example.com"
                                           << "";
        QTest::newRow("user name") << "https://user@example.com"
                                   << "";
        QTest::newRow("mail address") << "mailto:someone@example.com"
                                      << "";
        QTest::newRow("inner space") << "exa mple.com"
                                     << "";
        QTest::newRow("inner tab") << "example.com/a\tb"
                                   << "";
        QTest::newRow("inner no-break space") << "example.com/a\u00a0b"
                                              << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks only") << " \t\n"
                                     << "";
        QTest::newRow("not a URL") << "https://exa%zz.com"
                                   << "";
    }
    void websiteAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const std::optional<Location> url = WebsiteAddress::url(typed);
        QCOMPARE(url.has_value(), !expected.isEmpty());
        if (url)
            QCOMPARE(url->absoluteString(), expected);
    }

    void validHistoryURL_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("valid");
        QTest::newRow("file") << "file:///Users/x/a.txt" << true;
        QTest::newRow("file on localhost") << "file://localhost/Users/x" << true;
        QTest::newRow("file on a server") << "file://server/x" << false;
        QTest::newRow("file on LOCALHOST") << "file://LOCALHOST/x" << false;
        QTest::newRow("file with relative path") << "file:a.txt" << false;
        QTest::newRow("https") << "https://example.com" << true;
        QTest::newRow("typed case") << "HTTP://Example.com/A" << true;
        QTest::newRow("https with user") << "https://user@example.com" << false;
        QTest::newRow("https with password") << "https://:pw@example.com" << false;
        QTest::newRow("https without host") << "https://" << false;
        QTest::newRow("ftp") << "ftp://example.com" << false;
        QTest::newRow("no scheme") << "example.com" << false;
        QTest::newRow("mailto") << "mailto:a@example.com" << false;
        QTest::newRow("empty") << "" << false;
    }
    void validHistoryURL()
    {
        QFETCH(QString, key);
        QFETCH(bool, valid);
        QCOMPARE(Library::validHistoryURL(key), valid);
    }

    void addGroupTrimsAndRefuses()
    {
        Library library;
        QVERIFY(library.addGroup(QStringLiteral("  Work  ")));
        QCOMPARE(names(library.groups), QStringList({"Favorites", "Work"}));
        QVERIFY(library.groups[1].pins.isEmpty());
        QVERIFY(!library.groups[1].isCollapsed);

        const Library before = library;
        QVERIFY(!library.addGroup(QStringLiteral(" \t\n ")));
        QVERIFY(!library.addGroup(QString()));
        QCOMPARE(library, before);
    }

    void addGroupLimit()
    {
        Library library = libraryWith(numberedGroups(99));
        QVERIFY(library.addGroup(QStringLiteral("Last")));
        QCOMPARE(library.groups.size(), 100);
        const Library full = library;
        QVERIFY(!library.addGroup(QStringLiteral("One more")));
        QCOMPARE(library, full);
    }

    void groupOrder()
    {
        Library library;
        QVERIFY(library.addGroup(QStringLiteral("beta")));
        QVERIFY(library.addGroup(QStringLiteral("Alpha")));
        QCOMPARE(names(library.groups), QStringList({"Favorites", "Alpha", "beta"}));
        QVERIFY(library.addGroup(QStringLiteral("favorites")));
        QCOMPARE(library.groups[2].name, QStringLiteral("Alpha"));
        QVERIFY(library.groups[0].isFavorites() && library.groups[1].isFavorites());

        Library manual = manualLibrary();
        QVERIFY(manual.addGroup(QStringLiteral("beta")));
        QVERIFY(manual.addGroup(QStringLiteral("Alpha")));
        QCOMPARE(names(manual.groups), QStringList({"Favorites", "beta", "Alpha"}));
    }

    void renamedFavoritesSortsFirst()
    {
        Library library = libraryWith({group("Alpha"), group("FAVORITES"), group("Zed")});
        library.sortAlphabetically();
        QCOMPARE(names(library.groups), QStringList({"FAVORITES", "Alpha", "Zed"}));
        QCOMPARE(library.groups[0].displayName(), QStringLiteral("FAVORITES"));
    }

    void pinOrderIsNumericAndCaseInsensitive()
    {
        Library library;
        const QUuid favorites = library.groups[0].id;
        for (const char* name : {"Item 10", "item 2", "Item 1", "Zed", "alpha"})
            QVERIFY(library.add(app(QString::fromLatin1(name)), favorites));
        QCOMPARE(names(library.groups[0].pins), QStringList({"alpha", "Item 1", "item 2", "Item 10", "Zed"}));
    }

    void equalNamesOrderByIdentifier()
    {
        const Pin low = pin("Mail", PinKind::application, "/a/Mail.app", uuid(1));
        const Pin high = pin("mail", PinKind::application, "/b/Mail.app", uuid(2));
        for (const QList<Pin>& order : {QList<Pin>{low, high}, QList<Pin>{high, low}}) {
            Library library = libraryWith({group("A", order, uuid(20)), group("A", {}, uuid(10))});
            library.sortAlphabetically();
            QCOMPARE(library.groups[0].id, uuid(10));
            QCOMPARE(library.groups[1].pins[0].id, low.id);
            QCOMPARE(library.groups[1].pins[1].id, high.id);
        }
    }

    void sortingKeepsContents()
    {
        PinGroup collapsed = group("B", {app("Zed"), app("Alpha")});
        collapsed.isCollapsed = true;
        Library library = libraryWith({collapsed, group("A")});
        library.sortAlphabetically();
        QCOMPARE(names(library.groups), QStringList({"A", "B"}));
        QVERIFY(library.groups[1].isCollapsed);
        QCOMPARE(names(library.groups[1].pins), QStringList({"Alpha", "Zed"}));
    }

    void addDuplicateRule()
    {
        Library library = libraryWith({group("A"), group("B")});
        const QUuid a = library.groups[0].id;
        const QUuid b = library.groups[1].id;
        const QString mail = QStringLiteral("/Applications/Mail.app");
        QVERIFY(library.add(pin("Mail", PinKind::application, mail), a));

        const Library before = library;
        QVERIFY(!library.add(pin("Other name", PinKind::application, mail), a));
        QCOMPARE(library, before);

        QVERIFY(library.add(pin("Mail", PinKind::application, mail), b));
        QVERIFY(library.add(pin("Mail folder", PinKind::folder, mail), a));
        QVERIFY(library.add(pin("Mail lower", PinKind::application, mail.toLower()), a));
        QCOMPARE(library.groups[0].pins.size(), 3);
    }

    void addRefusals()
    {
        Library library = libraryWith({group("Full", numberedPins(1000))});
        const Library before = library;
        QVERIFY(!library.add(app("Mail"), library.groups[0].id));
        QVERIFY(!library.add(app("Mail"), QUuid::createUuid()));
        QCOMPARE(library, before);
    }

    // Several pins at once end as one add() each would leave them, sorted once.
    void addSeveral()
    {
        Library library = libraryWith({group("A", numberedPins(997)), group("B")});
        const QUuid a = library.groups[0].id;
        const QList<Pin> pins{app("Zed"),   app("Zed"),  library.groups[0].pins.first(),
                              app("Alpha"), app("Beta"), app("Gamma")};
        Library oneByOne = library;
        QList<bool> expected;
        for (const Pin& p : pins)
            expected.append(oneByOne.add(p, a));
        QCOMPARE(expected, (QList<bool>{true, false, false, true, true, false})); // full after Beta
        QCOMPARE(library.add(pins, a), expected);
        QCOMPARE(library, oneByOne);
        QCOMPARE(library.groups[0].pins.size(), 1000);

        const Library before = library;
        QCOMPARE(library.add(pins, QUuid::createUuid()), QList<bool>(pins.size(), false));
        QCOMPARE(library, before);
    }

    void addKeepsPinAndAppendsInManualOrder()
    {
        Library library = manualLibrary();
        const QUuid favorites = library.groups[0].id;
        Pin first = app("Zed");
        first.bookmark = QByteArray("data");
        QVERIFY(library.add(first, favorites));
        QVERIFY(library.add(app("Alpha"), favorites));
        QCOMPARE(library.groups[0].pins[0], first);
        QCOMPARE(names(library.groups[0].pins), QStringList({"Zed", "Alpha"}));
    }

    void moveRefusals()
    {
        const Pin mail = app("Mail");
        Library library =
            libraryWith({group("A", {mail}), group("B", {pin("Mail", PinKind::application, mail.target)}),
                         group("Full", numberedPins(1000)), group("C")});
        const Library before = library;
        library.move(mail.id, library.groups[0].id);             // own group
        library.move(mail.id, QUuid::createUuid());              // no such group
        library.move(QUuid::createUuid(), library.groups[3].id); // no such pin
        library.move(mail.id, library.groups[1].id);             // same target and kind there
        library.move(mail.id, library.groups[2].id);             // full
        QCOMPARE(library, before);
    }

    void moveAppendsAndSorts()
    {
        const Pin zed = app("Zed");
        const Pin alpha = app("Alpha");
        Library manual = libraryWith({group("A", {alpha, zed}), group("B", {app("Mail")})});
        manual.setManualOrder(true);
        manual.move(alpha.id, manual.groups[1].id);
        QCOMPARE(names(manual.groups[0].pins), QStringList({"Zed"}));
        QCOMPARE(names(manual.groups[1].pins), QStringList({"Mail", "Alpha"}));
        QCOMPARE(manual.groups[1].pins[1], alpha);

        Library sorted = libraryWith({group("A", {alpha, zed}), group("B", {app("Mail")})});
        sorted.move(alpha.id, sorted.groups[1].id);
        QCOMPARE(names(sorted.groups[1].pins), QStringList({"Alpha", "Mail"}));
    }

    void movePinWithinGroup()
    {
        const QList<Pin> pins = {app("One"), app("Two"), app("Three")};
        Library alphabetical = libraryWith({group("A", pins)});
        QVERIFY(!alphabetical.movePin(pins[1].id, 1));

        Library library = libraryWith({group("A", pins)});
        library.setManualOrder(true);
        const Library before = library;
        QVERIFY(!library.movePin(pins[0].id, -1));
        QVERIFY(!library.movePin(pins[2].id, 1));
        QVERIFY(!library.movePin(pins[1].id, 0));
        QVERIFY(!library.movePin(QUuid::createUuid(), 1));
        QCOMPARE(library, before);

        QVERIFY(library.movePin(pins[1].id, 5));
        QCOMPARE(names(library.groups[0].pins), QStringList({"One", "Three", "Two"}));
        QVERIFY(library.movePin(pins[1].id, std::numeric_limits<int>::min()));
        QCOMPARE(names(library.groups[0].pins), QStringList({"Two", "One", "Three"}));
        QVERIFY(library.movePin(pins[1].id, std::numeric_limits<int>::max()));
        QCOMPARE(names(library.groups[0].pins), QStringList({"One", "Three", "Two"}));
    }

    void moveGroupInManualOrder()
    {
        Library alphabetical = libraryWith({group("A"), group("B")});
        QVERIFY(!alphabetical.moveGroup(alphabetical.groups[0].id, 1));

        Library library = libraryWith({group("A"), group("B"), group("C")});
        library.setManualOrder(true);
        QVERIFY(!library.moveGroup(library.groups[0].id, -1));
        QVERIFY(!library.moveGroup(QUuid::createUuid(), 1));
        QVERIFY(library.moveGroup(library.groups[0].id, 1));
        QCOMPARE(names(library.groups), QStringList({"B", "A", "C"}));
        QVERIFY(library.moveGroup(library.groups[2].id, -7));
        QCOMPARE(names(library.groups), QStringList({"C", "B", "A"}));
    }

    void toggleCollapsedKeepsOrder()
    {
        Library library = libraryWith({group("Zed"), group("Alpha")});
        library.toggleGroupCollapsed(library.groups[0].id);
        QVERIFY(library.groups[0].isCollapsed);
        QCOMPARE(library.groups[0].name, QStringLiteral("Zed"));
        library.toggleGroupCollapsed(library.groups[0].id);
        QVERIFY(!library.groups[0].isCollapsed);
        const Library before = library;
        library.toggleGroupCollapsed(QUuid::createUuid());
        QCOMPARE(library, before);
    }

    void manualOrderSwitch()
    {
        Library library = libraryWith({group("Zed", {app("b"), app("a")}), group("Alpha")});
        library.setManualOrder(true);
        QCOMPARE(library.manualOrder, std::optional<bool>(true));
        QCOMPARE(names(library.groups), QStringList({"Zed", "Alpha"}));
        library.applyOrdering();
        QCOMPARE(names(library.groups), QStringList({"Zed", "Alpha"}));

        library.setManualOrder(false);
        QVERIFY(!library.manualOrder.has_value());
        QCOMPARE(names(library.groups), QStringList({"Alpha", "Zed"}));
        QCOMPARE(names(library.groups[1].pins), QStringList({"a", "b"}));

        Library stored = libraryWith({group("Zed"), group("Alpha")});
        stored.manualOrder = false;
        QVERIFY(!stored.isManualOrder());
        stored.applyOrdering();
        QCOMPARE(names(stored.groups), QStringList({"Alpha", "Zed"}));
        QCOMPARE(stored.manualOrder, std::optional<bool>(false));
    }

    void recordLaunchTwice()
    {
        Library library;
        const Location mail = file("/Applications/Mail.app");
        library.recordLaunch(mail, QStringLiteral("Mail"), Date{100});
        library.recordLaunch(web("https://example.com"), QStringLiteral("Example"), Date{150});
        library.recordLaunch(mail, QStringLiteral("Mail 2"), Date{200});
        QCOMPARE(library.history.size(), 2);
        QCOMPARE(library.history[0], (LaunchRecord{mail.absoluteString(), "Mail 2", Date{200}}));
        QCOMPARE(library.history[1].key, QStringLiteral("https://example.com"));
        QVERIFY(library.usage);
        QCOMPARE(library.usage->value(mail.absoluteString()), (LaunchUsage{2, Date{200}}));
        QCOMPARE(library.usage->value("https://example.com").count, 1);
    }

    void recordLaunchKeepsTwentyNewest()
    {
        Library library;
        for (int i = 0; i < 21; ++i)
            library.recordLaunch(file(QStringLiteral("/f/%1").arg(i)), QStringLiteral("F%1").arg(i),
                                 Date{double(i)});
        QCOMPARE(library.history.size(), 20);
        QCOMPARE(library.history.first().name, QStringLiteral("F20"));
        QCOMPARE(library.history.last().name, QStringLiteral("F1"));
        QCOMPARE(library.usage->size(), 21);
    }

    void recordLaunchCapsCount()
    {
        Library library;
        const Location mail = file("/Applications/Mail.app");
        library.usage =
            QHash<QString, LaunchUsage>{{mail.absoluteString(), {Library::maximumUsageCount, Date{1}}}};
        library.recordLaunch(mail, QStringLiteral("Mail"), Date{2});
        QCOMPARE(library.usage->value(mail.absoluteString()),
                 (LaunchUsage{Library::maximumUsageCount, Date{2}}));
    }

    void recordLaunchIgnoresInvalidKeys()
    {
        Library library;
        const Library before = library;
        library.recordLaunch(web("mailto:someone@example.com"), QStringLiteral("Mail"), Date{1});
        library.recordLaunch(web("https://user@example.com"), QStringLiteral("Site"), Date{1});
        QCOMPARE(library, before);
        QVERIFY(!library.usage);
    }

    void recordLaunchWithEmptyName()
    {
        Library library;
        library.recordLaunch(file("/a"), QString(), Date{5});
        QVERIFY(library.history.isEmpty());
        QCOMPARE(library.usage->value("file:///a"), (LaunchUsage{1, Date{5}}));
    }

    void sanitizeHistoryRecords()
    {
        Library library;
        library.history = {
            {"file:///a", "", Date{10}}, // empty name: dropped, does not block the older one
            {"file:///b", "B new", Date{9}}, {"mailto:x@example.com", "M", Date{8}}, // not a history key
            {"file:///a", "A", Date{7}},     {"file:///b", "B old", Date{6}},        // older duplicate
            {"file:///c", "  ", Date{5}},                                            // blanks are a name
        };
        library.sanitizeHistory();
        QCOMPARE(library.history, (QList<LaunchRecord>{{"file:///b", "B new", Date{9}},
                                                       {"file:///a", "A", Date{7}},
                                                       {"file:///c", "  ", Date{5}}}));
        QVERIFY(!library.usage);
    }

    void sanitizeHistoryKeepsTwenty()
    {
        Library library;
        for (int i = 0; i < 30; ++i)
            library.history.append(
                {QStringLiteral("file:///%1").arg(i), QStringLiteral("N"), Date{double(-i)}});
        library.sanitizeHistory();
        QCOMPARE(library.history.size(), 20);
        QCOMPARE(library.history.last().key, QStringLiteral("file:///19"));
    }

    void sanitizeUsageRange()
    {
        Library library;
        library.usage = QHash<QString, LaunchUsage>{
            {"file:///zero", {0, Date{1}}},      {"file:///one", {1, Date{1}}},
            {"file:///max", {1000000, Date{1}}}, {"file:///over", {1000001, Date{1}}},
            {"file:///negative", {-3, Date{1}}}, {"ftp://example.com", {4, Date{1}}},
        };
        library.sanitizeHistory();
        QCOMPARE(library.usage->keys().size(), 2);
        QVERIFY(library.usage->contains("file:///one"));
        QVERIFY(library.usage->contains("file:///max"));

        library.usage = QHash<QString, LaunchUsage>{{"file:///zero", {0, Date{1}}}};
        library.sanitizeHistory();
        QVERIFY(library.usage.has_value());
        QVERIFY(library.usage->isEmpty());
    }

    void sanitizeUsageKeepsNewestThousand()
    {
        Library library;
        QHash<QString, LaunchUsage> usage;
        // Dates shuffled against the keys, so that neither key nor insertion order gives the answer.
        for (int i = 0; i < 1500; ++i)
            usage.insert(QStringLiteral("file:///f%1").arg(i), {1, Date{double((i * 7919) % 1500)}});
        library.usage = usage;
        library.sanitizeHistory();
        QCOMPARE(library.usage->size(), 1000);
        for (auto it = library.usage->cbegin(); it != library.usage->cend(); ++it)
            QVERIFY2(it->lastOpened.secondsSinceReference >= 500, qPrintable(it.key()));
    }

    void resolvedURLOfFilePins()
    {
        QTemporaryDir dir;
        const QString original = dir.filePath("report.txt");
        const QString moved = dir.filePath("renamed.txt");
        QVERIFY(QFile(original).open(QIODevice::WriteOnly));

        Pin p = Pin::local(file(original));
        QVERIFY(p.bookmark);
        QCOMPARE(p.resolvedURL(), file(original));

        // Moved: the bookmark finds the new place.
        QVERIFY(QFile::rename(original, moved));
        m_bookmarks.moveItem(original, moved);
        QCOMPARE(p.resolvedURL(), file(moved));

        // The bookmark's item is gone, the stored path exists again: the stored path wins.
        QVERIFY(QFile::remove(moved));
        m_bookmarks.deleteItem(moved);
        QVERIFY(QFile(original).open(QIODevice::WriteOnly));
        QCOMPARE(p.resolvedURL(), file(original));

        // The bookmark resolves to a path where nothing is: the stored path again.
        Pin other = Pin::local(file(original));
        m_bookmarks.moveItem(original, dir.filePath("nothing-here"));
        QCOMPARE(other.resolvedURL(), file(original));

        QVERIFY(QFile::remove(original));
        QVERIFY(!p.resolvedURL());
        Pin noBookmark = pin("x", PinKind::file, original);
        QVERIFY(!noBookmark.resolvedURL());
    }

    void resolvedURLOfWebsites()
    {
        QCOMPARE(pin("x", PinKind::website, "HTTP://Example.com/A").resolvedURL()->absoluteString(),
                 QStringLiteral("HTTP://Example.com/A"));
        QVERIFY(!pin("x", PinKind::website, "https://exa mple.com").resolvedURL());
        const int resolves = m_bookmarks.resolveCount();
        Pin site = pin("x", PinKind::website, "https://example.com");
        site.bookmark = QByteArray("fake-bookmark:0");
        QCOMPARE(site.resolvedURL()->absoluteString(), QStringLiteral("https://example.com"));
        QCOMPARE(m_bookmarks.resolveCount(), resolves);
    }

    void localPins_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("create"); // "file", "folder" or "" for a missing item
        QTest::addColumn<int>("kind");
        QTest::newRow("application bundle") << "Safari.app"
                                            << "folder" << int(PinKind::application);
        QTest::newRow("upper-case extension") << "Tool.APP"
                                              << "folder" << int(PinKind::application);
        QTest::newRow("missing application") << "Gone.app"
                                             << "" << int(PinKind::application);
        QTest::newRow("desktop entry") << "org.example.Gallery.desktop"
                                       << "file" << int(PinKind::application);
        QTest::newRow("missing desktop entry") << "gone.desktop"
                                               << "" << int(PinKind::application);
        QTest::newRow("folder named like a desktop entry") << "old.desktop"
                                                           << "folder" << int(PinKind::folder);
        QTest::newRow("hidden file that is no entry") << ".desktop"
                                                      << "file" << int(PinKind::file);
        QTest::newRow("folder") << "Documents"
                                << "folder" << int(PinKind::folder);
        QTest::newRow("file") << "notes.txt"
                              << "file" << int(PinKind::file);
        QTest::newRow("missing item") << "missing folder"
                                      << "" << int(PinKind::file);
    }
    void localPins()
    {
        QFETCH(QString, relative);
        QFETCH(QString, create);
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(relative);
        if (create == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (create == QLatin1String("file"))
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));

        const Pin p = Pin::local(file(path));
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.name, relative);
        QCOMPARE(p.target, path);
        QVERIFY(p.bookmark);
        QCOMPARE(m_bookmarks.madeFor().last(), path);
        QVERIFY(Pin::local(file(path)).id != p.id);
    }

    // Dropped and chosen items arrive as URLs; a folder's ends in "/", and may hold "." or "..".
    void localPinsOfUnstandardizedURLs_data()
    {
        QTest::addColumn<QString>("written"); // the path as the URL writes it
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("kind");
        QTest::newRow("application with a trailing slash") << "Safari.app/"
                                                           << "Safari.app" << int(PinKind::application);
        QTest::newRow("folder with a trailing slash") << "Documents/"
                                                      << "Documents" << int(PinKind::folder);
        QTest::newRow("repeated slashes and a dot") << "Documents//./"
                                                    << "Documents" << int(PinKind::folder);
        QTest::newRow("a step up and back") << "Documents/../Safari.app/"
                                            << "Safari.app" << int(PinKind::application);
    }
    void localPinsOfUnstandardizedURLs()
    {
        QFETCH(QString, written);
        QFETCH(QString, relative);
        QFETCH(int, kind);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Safari.app"))));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Documents"))));
        const std::optional<Location> dropped =
            Location::parse(QUrl::fromLocalFile(dir.path()).toString() + QLatin1Char('/') + written);
        QVERIFY(dropped);

        const Pin p = Pin::local(*dropped);
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.name, relative);
        QCOMPARE(p.target, dir.filePath(relative));
        QCOMPARE(m_bookmarks.madeFor().last(), dir.filePath(relative));
    }

    void localPinNameAndMissingBookmark()
    {
        const QString path = QStringLiteral("/nowhere/Report Final.txt");
        m_bookmarks.makeUnavailable(path);
        const Pin named = Pin::local(file(path), QStringLiteral("Report"));
        QCOMPARE(named.name, QStringLiteral("Report"));
        QCOMPARE(named.target, path);
        QVERIFY(!named.bookmark);

        ScopedAccess::setShared(nullptr);
        QVERIFY(!Pin::local(file("/nowhere/x")).bookmark);
    }

    void validateAcceptsEdges()
    {
        Library library =
            libraryWith({group(" A ", {pin("One", PinKind::file, " "),
                                       pin("Site", PinKind::website, "https://user:pw@example.com"),
                                       pin("Typed", PinKind::website, "HTTP://Example.com")})});
        library.groups.append(group("Full", numberedPins(1000)));
        library.history.append({"not a key", "", Date{}});
        library.usage = QHash<QString, LaunchUsage>{{"bad", {-1, Date{}}}};
        library.validate();
        libraryWith(numberedGroups(100)).validate();
    }

    void validateRefuses_data()
    {
        QTest::addColumn<Library>("library");
        addInvalidLibraryRows();
    }
    void validateRefuses()
    {
        QFETCH(Library, library);
        const Library before = library;
        try {
            library.validate();
            QFAIL("validate() accepted the library");
        } catch (const LibraryError& error) {
            QCOMPARE(error.kind(), LibraryError::Kind::storage);
            QCOMPARE(error.storageFailure(), StorageFailure::invalid);
            QCOMPARE(error.description(),
                     QStringLiteral("The saved layout contains unsupported or invalid data."));
        }
        QCOMPARE(library, before);
    }
};

VANTOREL_TEST_MAIN(TestModels)
#include "tst_Models.moc"
