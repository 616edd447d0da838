/*
 * Checks how category types become titles, how desktop categories become category types, and which
 * titles are looked up for translation. The title rows cover the fixed table, the games rule, the
 * rule that builds a title from the suffix's words, and the fallback "Other". The desktop test
 * feeds the type it gets into title(), so both steps have to agree. The last test installs
 * GermanTitles for a few calls to tell looked-up titles from those shown as they are.
 */
#include "Core/AppCategory.h"

#include "support/TestMain.h"

#include <QTranslator>

namespace {

// Translates two titles, one known and one that only the word rule makes, so a test can see
// which titles are looked up.
class GermanTitles : public QTranslator {
public:
    // A QTranslator with no loaded file counts as empty, and installTranslator() returns false for
    // an empty one. Without this override the QVERIFY on the installation would fail.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // Wrapping the pointer in a QByteArray makes the comparison look at the text; two plain
        // char pointers would be compared by address.
        if (QByteArray(context) != "AppCategory")
            return {};
        if (QByteArray(source) == "Productivity")
            return QStringLiteral("Produktivität");
        if (QByteArray(source) == "Kids & Family")
            return QStringLiteral("Kinder & Familie");
        return {};
    }
};

} // namespace

class TestAppCategory : public QObject {
    Q_OBJECT
private slots:
    void title_data()
    {
        QTest::addColumn<std::optional<QString>>("categoryType");
        QTest::addColumn<QString>("title");
        // Titles go through fromUtf8() and types through an optional, so a row can pass
        // std::nullopt for an application that states no category at all.
        auto row = [](const char* name, std::optional<QString> type, const char* title) {
            QTest::newRow(name) << type << QString::fromUtf8(title);
        };
        row("absent", std::nullopt, "Other");
        row("other prefix", QStringLiteral("custom.category"), "Other");
        row("prefix is case-sensitive", QStringLiteral("Public.app-category.productivity"), "Other");
        row("prefix only", QStringLiteral("public.app-category."), "Other");
        // Splitting at the dashes leaves no words, and the result is "Other" instead of an empty
        // title.
        row("dashes only", QStringLiteral("public.app-category.---"), "Other");
        row("table row", QStringLiteral("public.app-category.developer-tools"), "Developer Tools");
        // The word rule would give "Social Networking" here, so "Social" proves that the table is
        // asked first.
        row("table title differs from words", QStringLiteral("public.app-category.social-networking"),
            "Social");
        // The capitals miss the table, and the word rule then lowers and capitalizes each word.
        // The longer title shows which path was taken.
        row("table suffix is exact", QStringLiteral("public.app-category.SOCIAL-NETWORKING"),
            "Social Networking");
        row("two suffixes share News", QStringLiteral("public.app-category.magazines-newspapers"), "News");
        row("and in the table", QStringLiteral("public.app-category.food-and-drink"), "Food & Drink");
        row("games anywhere", QStringLiteral("public.app-category.action-games"), "Games");
        row("games alone", QStringLiteral("public.app-category.games"), "Games");
        // The match is on the bare text "games" anywhere in the suffix, with no regard for word
        // borders.
        row("games inside a word", QStringLiteral("public.app-category.minigamesx"), "Games");
        // Capitals miss the games rule, so the words make the title: "GAMES-hall" becomes "Games
        // Hall" and not "Games".
        row("games is case-sensitive", QStringLiteral("public.app-category.GAMES-hall"), "Games Hall");
        row("word rule with and", QStringLiteral("public.app-category.kids-and-family"), "Kids & Family");
        // Only a lower-case "and" turns into "&"; "AND" is treated like any other word and becomes
        // "And".
        row("only exact and", QStringLiteral("public.app-category.rock-AND-roll"), "Rock And Roll");
        row("words capitalized", QStringLiteral("public.app-category.mIxED-cASE"), "Mixed Case");
        row("empty words dropped", QStringLiteral("public.app-category.--a--b-"), "A B");
    }
    void title()
    {
        QFETCH(std::optional<QString>, categoryType);
        QFETCH(QString, title);
        QCOMPARE(AppCategory::title(categoryType), title);
    }

    void tableHasEveryKnownSuffixOnce()
    {
        QSet<QString> suffixes;
        // Each table row is also sent through title(), so a row whose suffix another rule catches
        // first with a different title would fail here.
        for (const AppCategory::TitleRow& row : AppCategory::titles) {
            const QString suffix = QString::fromLatin1(row.suffix);
            QVERIFY2(!suffixes.contains(suffix), row.suffix);
            suffixes.insert(suffix);
            QCOMPARE(AppCategory::title(QLatin1String(AppCategory::prefix) + suffix),
                     QString::fromLatin1(row.title));
        }
        // The exact count makes adding or removing a table row a deliberate change that has to be
        // repeated here.
        QCOMPARE(suffixes.size(), 25);
        // "games" has its title from the rule that searches the suffix, so it needs no row of its
        // own.
        QVERIFY(!suffixes.contains(QStringLiteral("games")));
    }

    void desktopCategories_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<QString>("title");
        auto row = [](const char* name, const char* categories, const char* suffix, const char* title) {
            // Skipping empty parts makes "" an empty list; otherwise it would be a list holding
            // one empty string. A null suffix stands for a row that expects no type.
            QTest::newRow(name) << QString::fromLatin1(categories).split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                << (suffix ? std::optional<QString>(QLatin1String(AppCategory::prefix) +
                                                                    QLatin1String(suffix))
                                           : std::nullopt)
                                << QString::fromUtf8(title);
        };
        row("AudioVideo", "AudioVideo", "music", "Music");
        row("Audio", "Audio", "music", "Music");
        row("Video", "Video", "video", "Video");
        row("Development", "Development", "developer-tools", "Developer Tools");
        row("Education", "Education", "education", "Education");
        row("Science", "Science", "education", "Education");
        row("Game", "Game", "games", "Games");
        row("Graphics", "Graphics", "graphics-design", "Graphics & Design");
        row("Network", "Network", "internet", "Internet");
        row("Office", "Office", "productivity", "Productivity");
        row("Settings", "Settings", "utilities", "Utilities");
        row("System", "System", "utilities", "Utilities");
        row("Utility", "Utility", "utilities", "Utilities");
        row("no categories", "", nullptr, "Other");
        row("only categories without a row", "GTK;GNOME;TerminalEmulator", nullptr, "Other");
        // The order of the list decides: GTK has no row and is passed over, then Video is found
        // before AudioVideo. In the next row AudioVideo comes first, and the result is music.
        row("first with a row wins", "GTK;Video;AudioVideo;Player", "video", "Video");
        row("main and additional category", "AudioVideo;Video;Player", "music", "Music");
        row("categories are case-sensitive", "utility;Office", "productivity", "Productivity");
    }
    void desktopCategories()
    {
        QFETCH(QStringList, categories);
        QFETCH(std::optional<QString>, type);
        QFETCH(QString, title);
        QCOMPARE(AppCategory::desktopCategoryType(categories), type);
        // Feeding the type back into title() also covers the empty case, where no type has to end
        // as "Other".
        QCOMPARE(AppCategory::title(AppCategory::desktopCategoryType(categories)), title);
    }

    void displayNameLooksUpKnownTitlesOnly()
    {
        QCOMPARE(AppCategory::displayName(QStringLiteral("Kids & Family")), QStringLiteral("Kids & Family"));
        QCOMPARE(AppCategory::displayName(QStringLiteral("Productivity")), QStringLiteral("Productivity"));

        GermanTitles german;
        // The three names must be read between installing and removing the translator. They are
        // kept in variables and compared afterwards, when the translator is no longer active.
        QVERIFY(QCoreApplication::installTranslator(&german));
        const QString productivity = AppCategory::displayName(QStringLiteral("Productivity"));
        const QString kids = AppCategory::displayName(QStringLiteral("Kids & Family"));
        const QString games = AppCategory::displayName(QStringLiteral("Games"));
        QCoreApplication::removeTranslator(&german);

        QCOMPARE(productivity, QStringLiteral("Produktivität"));
        // A title made from the category's own words is shown as it is, even if a table has it.
        QCOMPARE(kids, QStringLiteral("Kids & Family"));
        // GermanTitles has no entry for this title and returns a null string, so the source text
        // comes back.
        QCOMPARE(games, QStringLiteral("Games"));
    }
};

VANTOREL_TEST_MAIN(TestAppCategory)
#include "tst_AppCategory.moc"
