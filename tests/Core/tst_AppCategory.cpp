#include "Core/AppCategory.h"

#include "support/TestMain.h"

#include <QTranslator>

namespace {

// Translates two titles, one known and one that only the word rule makes, so a test can see
// which titles are looked up.
class GermanTitles : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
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
        auto row = [](const char* name, std::optional<QString> type, const char* title) {
            QTest::newRow(name) << type << QString::fromUtf8(title);
        };
        row("absent", std::nullopt, "Other");
        row("other prefix", QStringLiteral("custom.category"), "Other");
        row("prefix is case-sensitive", QStringLiteral("Public.app-category.productivity"), "Other");
        row("prefix only", QStringLiteral("public.app-category."), "Other");
        row("dashes only", QStringLiteral("public.app-category.---"), "Other");
        row("table row", QStringLiteral("public.app-category.developer-tools"), "Developer Tools");
        row("table title differs from words", QStringLiteral("public.app-category.social-networking"),
            "Social");
        row("table suffix is exact", QStringLiteral("public.app-category.SOCIAL-NETWORKING"),
            "Social Networking");
        row("two suffixes share News", QStringLiteral("public.app-category.magazines-newspapers"), "News");
        row("and in the table", QStringLiteral("public.app-category.food-and-drink"), "Food & Drink");
        row("games anywhere", QStringLiteral("public.app-category.action-games"), "Games");
        row("games alone", QStringLiteral("public.app-category.games"), "Games");
        row("games inside a word", QStringLiteral("public.app-category.minigamesx"), "Games");
        row("games is case-sensitive", QStringLiteral("public.app-category.GAMES-hall"), "Games Hall");
        row("word rule with and", QStringLiteral("public.app-category.kids-and-family"), "Kids & Family");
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
        for (const AppCategory::TitleRow& row : AppCategory::titles) {
            const QString suffix = QString::fromLatin1(row.suffix);
            QVERIFY2(!suffixes.contains(suffix), row.suffix);
            suffixes.insert(suffix);
            QCOMPARE(AppCategory::title(QLatin1String(AppCategory::prefix) + suffix),
                     QString::fromLatin1(row.title));
        }
        QCOMPARE(suffixes.size(), 25);
        QVERIFY(!suffixes.contains(QStringLiteral("games")));
    }

    void displayNameLooksUpKnownTitlesOnly()
    {
        QCOMPARE(AppCategory::displayName(QStringLiteral("Kids & Family")), QStringLiteral("Kids & Family"));
        QCOMPARE(AppCategory::displayName(QStringLiteral("Productivity")), QStringLiteral("Productivity"));

        GermanTitles german;
        QVERIFY(QCoreApplication::installTranslator(&german));
        const QString productivity = AppCategory::displayName(QStringLiteral("Productivity"));
        const QString kids = AppCategory::displayName(QStringLiteral("Kids & Family"));
        const QString games = AppCategory::displayName(QStringLiteral("Games"));
        QCoreApplication::removeTranslator(&german);

        QCOMPARE(productivity, QStringLiteral("Produktivität"));
        // A title made from the category's own words is shown as it is, even if a table has it.
        QCOMPARE(kids, QStringLiteral("Kids & Family"));
        QCOMPARE(games, QStringLiteral("Games"));
    }
};

VANTOREL_TEST_MAIN(TestAppCategory)
#include "tst_AppCategory.moc"
