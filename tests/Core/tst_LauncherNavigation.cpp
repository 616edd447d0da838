/*
 * Checks how arrow keys move the selection through the launcher's entries, which entry counts as
 * chosen and where the selection starts afresh. A Walk carries two lists, results and browse, and
 * hasQuery decides which of them is walked. The selection is an id and not a position, so it can
 * name an entry that is no longer in the list; several rows cover that case.
 */
#include "Core/KeyCodes.h"
#include "Core/LauncherNavigation.h"

#include "support/TestMain.h"

using namespace LauncherNavigation;

using Selection = std::optional<QString>;
// Lets std::optional<QString> travel in a test data column. The macro specializes a Qt template,
// so it has to stand outside any other namespace.
Q_DECLARE_METATYPE(Selection)

namespace {

// The type has to match the key column below, which is quint16 as well.
constexpr quint16 up = KeyCodes::upArrowKey;
constexpr quint16 down = KeyCodes::downArrowKey;
constexpr quint16 left = KeyCodes::leftArrowKey;
constexpr quint16 right = KeyCodes::rightArrowKey;

SearchEntry entry(const QString& id)
{
    // The second field is the id in capitals, so a mix-up of the two shows: it would give A where
    // a is expected.
    return SearchEntry{id, id.toUpper()};
}

// Three ranked results while a query is typed.
Walk results(QList<SearchEntry> entries = {entry(QStringLiteral("a")), entry(QStringLiteral("b")),
                                           entry(QStringLiteral("c"))})
{
    Walk walk;
    walk.hasQuery = true;
    walk.results = std::move(entries);
    return walk;
}

const Selection none = std::nullopt;
Selection id(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

class TestLauncherNavigation : public QObject {
    Q_OBJECT
private slots:
    void arrowsOverResults_data()
    {
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<quint16>("key");
        QTest::addColumn<Selection>("expected");
        QTest::newRow("down from none takes the first") << none << down << id("a");
        QTest::newRow("up from none takes the last") << none << up << id("c");
        QTest::newRow("down moves one on") << id("a") << down << id("b");
        QTest::newRow("up moves one back") << id("c") << up << id("b");
        // Both ends stop the selection instead of wrapping round: down on c does not go on to a.
        QTest::newRow("down on the last stays") << id("c") << down << id("c");
        QTest::newRow("up on the first stays") << id("a") << up << id("a");
        QTest::newRow("a selection not among them: down takes the first") << id("gone") << down << id("a");
        QTest::newRow("a selection not among them: up takes the last") << id("gone") << up << id("c");
        QTest::newRow("left moves nothing") << id("b") << left << id("b");
        QTest::newRow("right moves nothing") << none << right << none;
        QTest::newRow("return is no arrow") << id("b") << KeyCodes::returnKey << id("b");
    }
    void arrowsOverResults()
    {
        QFETCH(Selection, selection);
        QFETCH(quint16, key);
        QFETCH(Selection, expected);
        QCOMPARE(navigate(results(), selection, key), expected);
    }

    void nothingToWalkKeepsTheSelection()
    {
        QCOMPARE(navigate(results({}), none, down), none);
        // The empty list does not contain a, yet the selection stays; an unknown id is replaced
        // only when there are entries to move to.
        QCOMPARE(navigate(results({}), id("a"), up), id("a"));
        // Without a query the walk is the lists', which bring no entries here.
        Walk empty;
        QCOMPARE(navigate(empty, none, down), none);
    }

    void theWalkIsTheResultsOnlyWhileAQueryIsTyped()
    {
        Walk walk = results();
        walk.browse = {entry(QStringLiteral("x"))};
        // Three and not four: the browse entry is not added to the results.
        QCOMPARE(navigable(walk).size(), 3);
        walk.hasQuery = false;
        // The three results are still in the walk; clearing the flag alone switches the list.
        QCOMPARE(navigable(walk), QList<SearchEntry>{entry(QStringLiteral("x"))});
    }

    void selectedEntry_data()
    {
        QTest::addColumn<bool>("hasQuery");
        QTest::addColumn<int>("resultCount");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<Selection>("expected");
        QTest::newRow("the selection") << true << 3 << id("b") << id("b");
        QTest::newRow("no selection: the top result") << true << 3 << none << id("a");
        QTest::newRow("a stale selection: the top result") << true << 3 << id("gone") << id("a");
        QTest::newRow("no results: nothing") << true << 0 << none << none;
        QTest::newRow("no query: nothing") << false << 3 << none << none;
    }
    void selectedEntry()
    {
        QFETCH(bool, hasQuery);
        QFETCH(int, resultCount);
        QFETCH(Selection, selection);
        QFETCH(Selection, expected);
        Walk walk = results(results().results.mid(0, resultCount));
        walk.hasQuery = hasQuery;
        // The namespace is needed: inside this class the plain name finds the slot itself.
        const std::optional<SearchEntry> chosen = LauncherNavigation::selectedEntry(walk, selection);
        QCOMPARE(chosen ? std::optional<QString>(chosen->id) : std::nullopt, expected);
    }

    void theSelectionResetsToTheTopResult()
    {
        QCOMPARE(resetSelection(results()), id("a"));
        QCOMPARE(resetSelection(results({})), none);
        Walk noQuery;
        noQuery.browse = {entry(QStringLiteral("x"))};
        // There is an entry to browse, yet it is not selected: the reset picks a top result only
        // while a query is typed.
        QCOMPARE(resetSelection(noQuery), none);
    }
};

VANTOREL_TEST_MAIN(TestLauncherNavigation)

#include "tst_LauncherNavigation.moc"
