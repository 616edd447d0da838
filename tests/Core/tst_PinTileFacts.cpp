// What a tile shows besides its icon and name: the favourite star and the missing-target badge,
// its tooltip and accessibility text; and the drag payloads of the launcher's own items.
#include "Core/FavoritePaths.h"
#include "Core/InternalDrag.h"
#include "Core/PinTileFacts.h"

#include "Core/LibraryFixtures.h"
#include "support/TestMain.h"

using namespace Fixtures;

using OptionalLocation = std::optional<Location>;
// A default-constructed OptionalLocation in a table row stands for a target that could not be
// found.
Q_DECLARE_METATYPE(OptionalLocation)

namespace {

const Location mail = Location::file(QStringLiteral("/Applications/Mail.app"));
const Location notes = Location::file(QStringLiteral("/home/u/notes.txt"));
// parse returns an optional that is dereferenced at once, so this text has to stay one that
// parses.
const Location site = *Location::parse(QStringLiteral("https://example.com/"));

} // namespace

// The two groups are built once with the test object and only read afterwards, so no test can
// change what another one sees.
class TestPinTileFacts : public QObject {
    Q_OBJECT

    // Favorites holds Mail (resolved), a website and a shortcut whose target is missing.
    PinGroup m_favorites =
        group(QStringLiteral("Favorites"),
              {app(QStringLiteral("Mail")),
               pin(QStringLiteral("Site"), PinKind::website, QStringLiteral("https://example.com/")),
               pin(QStringLiteral("Lost"), PinKind::file, QStringLiteral("/gone/lost.txt"))});
    // Has no pins on purpose: the star is decided from the location passed in, not from a pin
    // stored in the group.
    PinGroup m_work = group(QStringLiteral("Work"));

    // Gives the set of favourite paths that the star tests compare against. Lost is left out of
    // the resolved map, which is how a missing target looks to FavoritePaths::of.
    QSet<QString> favoritePaths() const
    {
        // The indexes follow the order of the pins in m_favorites. Reordering that list would
        // attach Mail's location to another pin.
        QHash<QUuid, Location> resolved{{m_favorites.pins.at(0).id, mail}, {m_favorites.pins.at(1).id, site}};
        return FavoritePaths::of(libraryWith({m_favorites, m_work}), resolved);
    }

private slots:
    void favoritePathsComeFromFavoritesGroupsOnly()
    {
        // The website's path ("/") would match every other site: only files take part.
        QCOMPARE(favoritePaths(), QSet<QString>{QStringLiteral("/Applications/Mail.app")});
        // Any group that the Favorites rule accepts counts.
        const PinGroup renamed =
            group(QStringLiteral("FAVORITES"), {pin(QStringLiteral("N"), PinKind::file, notes.path())});
        // Mail is resolved here too, so its absence from the result shows that the group decides,
        // not whether the target was found.
        const PinGroup other = group(QStringLiteral("Other"), {app(QStringLiteral("Mail"))});
        const QHash<QUuid, Location> resolved{{renamed.pins.at(0).id, notes}, {other.pins.at(0).id, mail}};
        QCOMPARE(FavoritePaths::of(libraryWith({renamed, other}), resolved),
                 QSet<QString>{QStringLiteral("/home/u/notes.txt")});
    }

    void star_data()
    {
        QTest::addColumn<bool>("inFavorites");
        QTest::addColumn<OptionalLocation>("location");
        QTest::addColumn<bool>("star");
        QTest::addColumn<bool>("badge");
        QTest::newRow("also a favourite, in another group")
            << false << OptionalLocation(mail) << true << false;
        // The doubled slash and the trailing one must not matter: this still has to match
        // /Applications/Mail.app.
        QTest::newRow("the same path written untidily")
            << false << OptionalLocation(*Location::parse(QStringLiteral("file:///Applications//Mail.app/")))
            << true << false;
        QTest::newRow("inside Favorites itself: no star") << true << OptionalLocation(mail) << false << false;
        QTest::newRow("not a favourite") << false << OptionalLocation(notes) << false << false;
        // The site is itself a resolved pin in Favorites, and still neither its address nor its
        // path earns a star.
        QTest::newRow("a website is never starred") << false << OptionalLocation(site) << false << false;
        QTest::newRow("missing target: the badge and never the star")
            << false << OptionalLocation() << false << true;
        QTest::newRow("missing inside Favorites: the badge") << true << OptionalLocation() << false << true;
    }
    void star()
    {
        QFETCH(bool, inFavorites);
        QFETCH(OptionalLocation, location);
        QFETCH(bool, star);
        QFETCH(bool, badge);
        // Within this body the name hides the fixture function group(), so no new group can be
        // built below this line.
        const PinGroup& group = inFavorites ? m_favorites : m_work;
        QCOMPARE(PinTileFacts::showsStar(group, location, favoritePaths()), star);
        QCOMPARE(PinTileFacts::showsMissingBadge(location), badge);
    }

    void texts_data()
    {
        // Stored as int, a type Qt's tables know without a declaration, and cast back to PinKind
        // in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<OptionalLocation>("location");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("accessible");
        QTest::newRow("a file: its path")
            << int(PinKind::file) << notes.path() << OptionalLocation(notes)
            << QStringLiteral("Thing\n/home/u/notes.txt") << QStringLiteral("Thing, File");
        QTest::newRow("a website: its address")
            << int(PinKind::website) << QStringLiteral("https://example.com/") << OptionalLocation(site)
            << QStringLiteral("Thing\nhttps://example.com/") << QStringLiteral("Thing, Website");
        // An empty location changes both texts: the tooltip becomes one line of advice ending in
        // the stored target, and the accessibility text gains "unavailable".
        QTest::newRow("a missing target: how to repair it")
            << int(PinKind::folder) << QStringLiteral("/Volumes/Disk/Work") << OptionalLocation()
            << QStringLiteral("Thing: missing target. Use Locate / Repair: /Volumes/Disk/Work")
            << QStringLiteral("Thing, Folder, unavailable");
    }
    void texts()
    {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(OptionalLocation, location);
        QFETCH(QString, tooltip);
        QFETCH(QString, accessible);
        const Pin shortcut = pin(QStringLiteral("Thing"), PinKind(kind), target);
        QCOMPARE(PinTileFacts::tooltip(shortcut, location), tooltip);
        QCOMPARE(PinTileFacts::accessibleText(shortcut, location), accessible);
        // A name with a placeholder of its own is shown as it is.
        const Pin odd = pin(QStringLiteral("50%1 off"), PinKind(kind), target);
        // Filling "%1, %2" by two chained arg() calls would break this name: the second call would
        // replace the name's own %1 and give "50File off, %2". Only the start is compared because
        // the rest differs from row to row.
        QVERIFY(PinTileFacts::accessibleText(odd, location).startsWith(QStringLiteral("50%1 off, ")));
    }

    void dragPayloads()
    {
        const QUuid id = uuid(7);
        QCOMPARE(InternalDrag::pinPayload(id),
                 QStringLiteral("vantorel-pin:00000000-0000-4000-8000-000000000007"));
        QCOMPARE(InternalDrag::pinID(InternalDrag::pinPayload(id)), std::optional<QUuid>(id));
        // The prefix alone is not enough; the rest must read as a UUID. The next two lines show
        // that the prefix is matched with its letter case and that a leading blank is not trimmed.
        QCOMPARE(InternalDrag::pinID(QStringLiteral("vantorel-pin:not-a-uuid")), std::nullopt);
        QCOMPARE(InternalDrag::pinID(QStringLiteral("Vantorel-pin:") + UuidText::text(id)), std::nullopt);
        QCOMPARE(InternalDrag::pinID(QStringLiteral(" vantorel-pin:") + UuidText::text(id)), std::nullopt);
        QCOMPARE(InternalDrag::path(InternalDrag::pathPayload(QStringLiteral("/Applications/A b.app"))),
                 std::optional<QString>(QStringLiteral("/Applications/A b.app")));
        // An empty path is still a path payload, so the result holds an empty text instead of
        // being nullopt.
        QCOMPARE(InternalDrag::path(QStringLiteral("vantorel-path:")), std::optional<QString>(QString()));
        // What follows the prefix is returned untouched: the blank stays and %20 is not decoded.
        QCOMPARE(InternalDrag::path(QStringLiteral("vantorel-path: %20x")),
                 std::optional<QString>(QStringLiteral(" %20x")));
        // The prefix keeps the two kinds of payload apart, so a dragged pin is never taken for a
        // file path.
        QCOMPARE(InternalDrag::path(InternalDrag::pinPayload(id)), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestPinTileFacts)

#include "tst_PinTileFacts.moc"
