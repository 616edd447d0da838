/*
 * Checks that FavoritePaths::of gathers the standardized local paths of pins in favorites groups,
 * and that standardized() tidies a path as text.
 */
#include "Core/FavoritePaths.h"

#include "support/TestMain.h"

namespace {

// The id is not set here; the tests rely on a new Pin having one of its own, since targets are
// keyed by it.
Pin pin(const QString& name)
{
    Pin p;
    p.name = name;
    p.kind = PinKind::application;
    p.target = QStringLiteral("/Applications/") + name + QStringLiteral(".app");
    return p;
}

PinGroup group(const QString& name, const QList<Pin>& pins)
{
    PinGroup g;
    g.name = name;
    g.pins = pins;
    return g;
}

} // namespace

class TestFavoritePaths : public QObject {
    Q_OBJECT
private slots:
    void everyFavoritesGroupCounts()
    {
        const Pin editor = pin(QStringLiteral("Editor"));
        const Pin player = pin(QStringLiteral("Player"));
        const Pin viewer = pin(QStringLiteral("Viewer"));
        const Pin unresolved = pin(QStringLiteral("Gone"));
        const Pin site = pin(QStringLiteral("Site"));
        Library library;
        library.groups = {
            group(QStringLiteral("Favorites"), {editor, unresolved, site}),
            group(QStringLiteral("Work"), {player}),
            group(QString::fromUtf8("fávorites"), {viewer})}; // the rule ignores case and accents
        // Player has a target but sits in Work, so it is left out. Gone has no entry here and adds
        // nothing, and Site is a web address whose path merely looks like an application.
        const QHash<QUuid, Location> targets{
            {editor.id, Location::file(QStringLiteral("/Applications/./Editor.app/"))},
            {player.id, Location::file(QStringLiteral("/Applications/Player.app"))},
            {viewer.id, Location::file(QStringLiteral("/Applications/Viewer.app"))},
            {site.id, *Location::parse(QStringLiteral("https://example.com/Applications/Site.app"))},
        };
        QCOMPARE(FavoritePaths::of(library, targets),
                 (QSet<QString>{QStringLiteral("/Applications/Editor.app"),
                                QStringLiteral("/Applications/Viewer.app")}));
    }

    // Removes the doubled slash, resolves "x/.." and drops the trailing slash.
    void standardized()
    {
        QCOMPARE(FavoritePaths::standardized(QStringLiteral("/Applications//x/../Editor.app/")),
                 QStringLiteral("/Applications/Editor.app"));
    }
};

VANTOREL_TEST_MAIN(TestFavoritePaths)

#include "tst_FavoritePaths.moc"
