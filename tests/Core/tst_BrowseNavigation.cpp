/*
 * Checks the order in which the arrow keys walk through applications and shortcuts, and where each
 * key leads. World holds a small catalog, a library of shortcut groups and one mixed list of
 * entries; its walk() turns them into the browse list that LauncherNavigation works on. Selections
 * are entry ids, so the tests write names and translate them with idOf or namesOf. The ids must
 * come from the same World as the walk they are used with, since the shortcuts' ids belong to its
 * pins.
 */
#include "Core/BrowseOrder.h"
#include "Core/KeyCodes.h"
#include "Core/LauncherNavigation.h"

#include "Core/CatalogApps.h"
#include "support/TestMain.h"

namespace {

// An application's entry carries a URL and no pin id; pinEntry does the reverse.
SearchEntry appEntry(const CatalogApp& app)
{
    return {app.id(), app.name(), {}, app.url()};
}

SearchEntry pinEntry(const Pin& pin)
{
    // The entry's id is the pin's UUID as text without braces, and the last member holds the same
    // UUID as a value.
    return {pin.id.toString(QUuid::WithoutBraces), pin.name, {}, std::nullopt, pin.id};
}

QStringList namesOf(const QList<SearchEntry>& entries)
{
    QStringList names;
    for (const SearchEntry& entry : entries)
        names.append(entry.name);
    return names;
}

Pin pin(const QString& name)
{
    // The id is not set here and stays as Pin initialises it.
    Pin p;
    p.name = name;
    p.kind = PinKind::website;
    p.target = QStringLiteral("https://example.com/") + name;
    return p;
}

// Applications A–E in catalog order (C and D by category), shortcuts P1, P2 in an open group
// and H in a collapsed one.
struct World {
    QList<CatalogApp> apps = CatalogApps::apps({"Alpha:music", "Beta", "Cello:music", "Delta", "Echo"});
    Library library;
    QList<SearchEntry> entries;

    World()
    {
        // The groups are filled before the entries, because pinEntry copies the ids of these pins.
        // The library receives copies of the groups, so its pins and the entries agree on their
        // ids.
        PinGroup open;
        open.name = QStringLiteral("Work");
        open.pins = {pin(QStringLiteral("P1")), pin(QStringLiteral("P2"))};
        PinGroup closed;
        closed.name = QStringLiteral("Hidden");
        closed.isCollapsed = true;
        closed.pins = {pin(QStringLiteral("H"))};
        library.groups = {open, closed};
        // The store's order: shortcuts and applications mixed, applications not in catalog order.
        entries = {appEntry(apps.at(4)),        pinEntry(open.pins.at(0)), appEntry(apps.at(0)),
                   pinEntry(closed.pins.at(0)), appEntry(apps.at(3)),      appEntry(apps.at(2)),
                   pinEntry(open.pins.at(1)),   appEntry(apps.at(1))};
    }

    // As the application list shows the catalog with these applications running, then the
    // shortcuts.
    QList<SearchEntry> walk(const QStringList& running, bool byCategory) const
    {
        // Running applications are matched by name here, and their ids are then handed to build,
        // as for the real list.
        const QSet<QString> ids = AppListContent::runningIDs(
            apps, [running](const CatalogApp& app) { return running.contains(app.name()); });
        const AppListContent::Content content = AppListContent::build(apps, ids, byCategory, {});
        // The content's rows set the order of the applications; browse then adds the shortcuts. H
        // is in the entries but never reaches the walk, because its group is collapsed.
        return LauncherNavigation::browse(BrowseOrder::applications(entries, content.rows), entries, library);
    }
};

std::optional<QString> idOf(const QList<SearchEntry>& entries, const QString& name)
{
    // The first entry with the name wins, which is enough because the names in World are all
    // different.
    for (const SearchEntry& entry : entries) {
        if (entry.name == name)
            return entry.id;
    }
    // An empty name stands for no selection. A name that is not found gives an id that no entry
    // has, so "Zed" becomes "unknown:Zed" and plays a selection that has vanished.
    return name.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("unknown:") + name);
}

} // namespace

class TestBrowseNavigation : public QObject {
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<bool>("byCategory");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("A–Z, nothing running")
            << QStringList{} << false << QStringList{"Alpha", "Beta", "Cello", "Delta", "Echo", "P1", "P2"};
        // Echo is the first entry in World and Beta the last, so Echo leads although the alphabet
        // would put Beta first.
        QTest::newRow("running first, in the entries' order")
            << QStringList{"Echo", "Beta"} << false
            << QStringList{"Echo", "Beta", "Alpha", "Cello", "Delta", "P1", "P2"};
        // Alpha and Cello share the music category, so Cello moves ahead of Beta; the three
        // without a category follow.
        QTest::newRow("by category, as the list shows them")
            << QStringList{} << true << QStringList{"Alpha", "Cello", "Beta", "Delta", "Echo", "P1", "P2"};
        // Cello is listed once, among the running ones, which leaves Alpha alone in music.
        QTest::newRow("a running member leaves its category short")
            << QStringList{"Cello"} << true
            << QStringList{"Cello", "Alpha", "Beta", "Delta", "Echo", "P1", "P2"};
    }
    void order()
    {
        QFETCH(QStringList, running);
        QFETCH(bool, byCategory);
        QFETCH(QStringList, expected);
        QCOMPARE(namesOf(World().walk(running, byCategory)), expected);
    }

    void anEntryOutsideTheCatalogGoesLastAmongApplications()
    {
        World world;
        // The entry is put in front of all others to show that its place among the entries does
        // not matter: it has no row in the catalog's content and so comes after Echo.
        world.entries.prepend({QStringLiteral("/Volumes/Gone.app"), QStringLiteral("Gone")});
        QCOMPARE(namesOf(world.walk({}, false)),
                 (QStringList{"Alpha", "Beta", "Cello", "Delta", "Echo", "Gone", "P1", "P2"}));
    }

    void navigate_data()
    {
        QTest::addColumn<QString>("selection"); // empty: none
        QTest::addColumn<quint16>("key");
        QTest::addColumn<QString>("expected"); // empty: none
        // The key column is quint16 and QTest checks the type of each value streamed into a row,
        // so the key codes are held in variables of exactly that type.
        const quint16 up = KeyCodes::upArrowKey;
        const quint16 down = KeyCodes::downArrowKey;
        const quint16 left = KeyCodes::leftArrowKey;
        const quint16 right = KeyCodes::rightArrowKey;
        QTest::newRow("Down from none: the first application") << "" << down << "Alpha";
        // The walk ends with P2, so taking simply its last entry would be wrong here.
        QTest::newRow("Up from none: the last application, not a shortcut") << "" << up << "Echo";
        QTest::newRow("Down") << "Beta" << down << "Cello";
        QTest::newRow("Up") << "Beta" << up << "Alpha";
        // Applications and shortcuts are separate stretches for Up and Down: Echo is followed by
        // P1 in the walk, yet Down does not cross over. Only Right and Left do.
        QTest::newRow("Down on the last application stays") << "Echo" << down << "Echo";
        QTest::newRow("Up on the first stays") << "Alpha" << up << "Alpha";
        QTest::newRow("Right: the first shortcut") << "Cello" << right << "P1";
        QTest::newRow("Right from none") << "" << right << "P1";
        QTest::newRow("Left among applications does nothing") << "Cello" << left << "Cello";
        // Only browse is filled in these walks, so there are no tile positions to move between and
        // Left goes straight back to the applications.
        QTest::newRow("on a shortcut without tiles, Left: the first application") << "P2" << left << "Alpha";
        QTest::newRow("Down along the shortcuts") << "P1" << down << "P2";
        QTest::newRow("Down on the last shortcut stays") << "P2" << down << "P2";
        QTest::newRow("Up on the first shortcut stays") << "P1" << up << "P1";
        QTest::newRow("Right with no tile to the right") << "P1" << right << "P1";
        // H has an id among the entries but not in the walk, so Down starts afresh at Alpha.
        QTest::newRow("a collapsed group's shortcut counts as none") << "H" << down << "Alpha";
        QTest::newRow("a selection that is gone counts as none") << "Zed" << up << "Echo";
        QTest::newRow("another key moves nothing") << "Beta" << quint16(KeyCodes::returnKey) << "Beta";
    }
    void navigate()
    {
        QFETCH(QString, selection);
        QFETCH(quint16, key);
        QFETCH(QString, expected);
        World world;
        LauncherNavigation::Walk walk;
        walk.browse = world.walk({}, false);
        QList<SearchEntry> all = world.entries; // to name the hidden shortcut's id too
        const std::optional<QString> from = idOf(all, selection);
        // Both names are looked up in the full entries, and comparing optionals covers the rows
        // that expect no selection as well.
        QCOMPARE(LauncherNavigation::navigate(walk, from, key), idOf(all, expected));
    }

    void edgesOfAnEmptyWorld()
    {
        LauncherNavigation::Walk nothing;
        for (const quint16 key :
             {KeyCodes::upArrowKey, KeyCodes::downArrowKey, KeyCodes::leftArrowKey, KeyCodes::rightArrowKey})
            QCOMPARE(LauncherNavigation::navigate(nothing, std::nullopt, key), std::nullopt);

        // Shortcuts but no applications: Up and Down wait for Right.
        World world;
        LauncherNavigation::Walk onlyPins;
        // The walk is five applications followed by P1 and P2, so mid(5) keeps just the shortcuts
        // and mid(0, 5) further down just the applications.
        onlyPins.browse = world.walk({}, false).mid(5);
        QCOMPARE(LauncherNavigation::navigate(onlyPins, std::nullopt, KeyCodes::downArrowKey), std::nullopt);
        const std::optional<QString> first =
            LauncherNavigation::navigate(onlyPins, std::nullopt, KeyCodes::rightArrowKey);
        QCOMPARE(first, idOf(onlyPins.browse, QStringLiteral("P1")));
        // Left looks for the first application, and there is none to select.
        QCOMPARE(LauncherNavigation::navigate(onlyPins, first, KeyCodes::leftArrowKey), std::nullopt);

        // Applications but no shortcuts: Right clears the selection.
        LauncherNavigation::Walk onlyApps;
        onlyApps.browse = world.walk({}, false).mid(0, 5);
        QCOMPARE(LauncherNavigation::navigate(onlyApps, onlyApps.browse.first().id, KeyCodes::rightArrowKey),
                 std::nullopt);
    }

    void withoutAQueryNothingIsPreselected()
    {
        LauncherNavigation::Walk walk;
        walk.browse = World().walk({}, false);
        QCOMPARE(LauncherNavigation::resetSelection(walk), std::nullopt);
        QCOMPARE(LauncherNavigation::selectedEntry(walk, std::nullopt), std::nullopt);
        // The second entry of the walk is Beta, found again by its id alone.
        QCOMPARE(LauncherNavigation::selectedEntry(walk, walk.browse.at(1).id)->name, QStringLiteral("Beta"));
    }
};

VANTOREL_TEST_MAIN(TestBrowseNavigation)

#include "tst_BrowseNavigation.moc"
