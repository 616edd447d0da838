/*
 * Compares searching through a prepared index with searching the same entries without one, where
 * both must return the same results in the same order. Seeded random names and queries supply the
 * broad comparison, and small handwritten lists cover changed entries, shared keys, multi-unit
 * characters and cancellation. A list has to be prepared before it is searched, and the caller
 * must hold the returned pointer for as long as the index is to be used, since the entries do not
 * keep it alive. SearchIndex::of() tells whether a list still has its index, which the tests check
 * so that a silent fall back to plain searching cannot pass for success.
 */
#include "Core/SearchEngine.h"
#include "Core/SearchIndex.h"
#include "Core/UuidText.h"

#include "support/RandomNames.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

namespace {

// A fixed moment passed to each search that uses launch statistics, so the ranking by age does not
// depend on the clock.
const Date now{700000000.0};
constexpr double day = 86400;

using RandomNames::Script;

// A copy without the index slot: searched by folding every name on the fly.
QList<SearchEntry> unprepared(const QList<SearchEntry>& entries)
{
    QList<SearchEntry> copy;
    // Iterates by value, so resetting the slot changes the copy and leaves the caller's entries
    // prepared.
    for (SearchEntry entry : entries) {
        entry.indexSlot.reset();
        copy.append(entry);
    }
    return copy;
}

QStringList ids(const QList<SearchEntry>& entries)
{
    QStringList result;
    for (const SearchEntry& entry : entries)
        result.append(entry.id);
    return result;
}

// Names in one script as a launcher holds them: applications with aliases, shortcuts, repeated
// names, entries that open the same location, and launch statistics for some of them.
struct Sample {
    // The statistics are filed under entry keys, not ids, so entries that open the same location
    // share them.
    QList<SearchEntry> entries;
    QList<LaunchRecord> history;
    QHash<QString, LaunchUsage> usage;
};

// The same script and seed give the same sample again, ids included, so a failing query can be
// reproduced.
Sample sample(Script script, quint32 seed)
{
    QRandomGenerator random(seed);
    Sample made;
    QStringList names;
    for (int i = 0; i < 400; ++i)
        names.append(RandomNames::name(random, script));
    // Draws only from the first 400 names and brings the total to 500, which gives ties that
    // cannot be decided by the name.
    for (int i = 0; i < 100; ++i) // the same name again, under another id
        names.append(names[random.bounded(400)]);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = QStringLiteral("/Applications/App %1.app").arg(i);
        if (i % 3 == 0) {
            // Every third entry is an application. An odd index repeats its own name as alias (i =
            // 3), an even one takes a name drawn from the list (i = 6), so an alias can equal
            // another entry's name.
            const QStringList aliases = {i % 2 ? names[i] : names[random.bounded(int(names.size()))]};
            made.entries.append({path, names[i], QStringLiteral("/Applications"), Location::file(path),
                                 std::nullopt, aliases});
            continue;
        }
        // Derived from seed and index, so it is the same in each run, unlike a random UUID.
        const QUuid id = QUuid::createUuidV5(QUuid(), QString::number(seed) + QString::number(i));
        std::optional<Location> url;
        // This test comes before the one for 5. For i = 22 the location is that of application 21,
        // so both entries have one key; i = 50 gets a location too although it is a multiple of 5,
        // while i = 5 ends up with none.
        if (i % 7 == 1) // opens an application listed already
            url = Location::file(QStringLiteral("/Applications/App %1.app").arg(i - 1));
        else if (i % 5 != 0)
            url = Location::file(QStringLiteral("/Files/%1.txt").arg(i));
        made.entries.append({UuidText::text(id), names[i], QStringLiteral("File · Work"), url, id, {}});
    }
    for (int i = 0; i < 60; ++i) {
        // The same entry can be drawn more than once. A repeated insert into usage replaces the
        // earlier count, while history keeps both records.
        const SearchEntry& entry = made.entries[random.bounded(int(made.entries.size()))];
        // Between 0 and 29 whole days before now, as bounded() leaves out its upper limit.
        const Date opened = now.addingSeconds(-random.bounded(30) * day);
        if (i % 3 == 0)
            made.history.append({entry.key(), entry.name, opened});
        else
            made.usage.insert(entry.key(), {1 + random.bounded(4), opened});
    }
    return made;
}

// Queries the names can answer in every way the rules rank (equal, beginning, a word, the
// initials, inside, nearly) and some they cannot.
QStringList queries(const QList<SearchEntry>& entries, quint32 seed)
{
    QRandomGenerator random(seed);
    // The fixed queries cover an empty text, blanks only, a single letter, letters unlikely to
    // match and two one-letter words.
    QStringList made = {QString(), QStringLiteral("  "), QStringLiteral("e"), QStringLiteral("xqzj"),
                        QStringLiteral("a b")};
    for (int i = 0; i < 40; ++i) {
        const QString name = entries[random.bounded(int(entries.size()))].name;
        const qsizetype length = name.size();
        // bounded() needs a positive limit, so names must not be empty. Both numbers are drawn for
        // every query, even where the case does not use them.
        const qsizetype from = random.bounded(length);
        // Keeps the piece inside the name: with length 8 and from 6 the limit is min(5, 2), so
        // take is 1 or 2. Lengths count UTF-16 units, so a piece may cut through a character made
        // of several.
        const qsizetype take = 1 + random.bounded(std::min<qsizetype>(5, length - from));
        switch (i % 6) {
        case 0:
            made.append(name);
            break;
        case 1:
            made.append(name.left(take).toUpper());
            break;
        case 2:
            made.append(name.mid(from, take));
            break;
        // "Mail notes" becomes "Ma n"; a name of one word is used whole.
        case 3: { // the first letters of two words
            const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            made.append(words.size() >= 2 ? words[0].left(2) + QLatin1Char(' ') + words[1].left(1) : name);
            break;
        }
        // "Mail notes" gives "Mn". Skipping empty parts guarantees that front() has a character to
        // return.
        case 4: { // initials
            QString initials;
            for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                initials += word.front();
            made.append(initials);
            break;
        }
        // "Notes" gives "Nts", whose letters are in the right order but not adjacent.
        default: { // every other character: a near match
            QString near;
            for (qsizetype k = 0; k < length; k += 2)
                near += name[k];
            made.append(near);
        }
        }
    }
    return made;
}

} // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT

private slots:
    void preparedSearchRanksAsFoldingOnTheFly_data()
    {
        QTest::addColumn<int>("script");
        for (Script script : RandomNames::scripts())
            QTest::newRow(RandomNames::scriptName(script)) << int(script);
    }
    void preparedSearchRanksAsFoldingOnTheFly()
    {
        QFETCH(int, script);
        for (quint32 seed : {1u, 2u, 3u}) {
            // The factor keeps the samples of different seeds and scripts apart: seed 2 with
            // script 1 gives 201.
            Sample made = sample(Script(script), seed * 100 + quint32(script));
            const QList<SearchEntry> reference = unprepared(made.entries);
            // Has to be held in a variable for the whole loop. If the pointer were dropped, both
            // searches below would run without an index and agree trivially.
            const std::shared_ptr<const SearchIndex> index = SearchIndex::prepare(made.entries);
            QVERIFY(index);
            // Confirms that the two lists really take different routes before their results are
            // compared.
            QCOMPARE(SearchIndex::of(made.entries), index);
            QCOMPARE(SearchIndex::of(reference), nullptr);
            for (const QString& query : queries(made.entries, seed)) {
                for (bool withHistory : {false, true}) {
                    const QList<LaunchRecord> history = withHistory ? made.history : QList<LaunchRecord>();
                    const QHash<QString, LaunchUsage> usage =
                        withHistory ? made.usage : QHash<QString, LaunchUsage>();
                    const QList<SearchEntry> expected =
                        SearchEngine::search(reference, query, history, usage, now);
                    const QList<SearchEntry> found =
                        SearchEngine::search(made.entries, query, history, usage, now);
                    // Comparing ids first gives a readable message with the query and both counts;
                    // the full comparison below then covers the other fields.
                    QVERIFY2(ids(found) == ids(expected),
                             qPrintable(QStringLiteral("query “%1”, %2 results instead of %3")
                                            .arg(query)
                                            .arg(found.size())
                                            .arg(expected.size())));
                    // The found entries come from the list with index slots and the expected ones
                    // from the list without, so equality must not hinge on the slot.
                    QCOMPARE(found, expected);
                }
            }
        }
    }

    void aChangedListIsSearchedWithoutTheIndex()
    {
        QList<SearchEntry> entries = {{QStringLiteral("a"), QStringLiteral("Alpha")},
                                      {QStringLiteral("b"), QStringLiteral("Beta")}};
        const std::shared_ptr<const SearchIndex> index = SearchIndex::prepare(entries);
        // The copy carries the slots over from the prepared list, so a slot alone must not be
        // enough for of() to accept it.
        QList<SearchEntry> changed = entries;
        changed[1].name = QStringLiteral("Zebra");
        QCOMPARE(SearchIndex::of(changed), nullptr);
        QCOMPARE(ids(SearchEngine::search(changed, QStringLiteral("zeb"), {})),
                 QStringList{QStringLiteral("b")});
        // The index still holds "Beta" for this position. An empty result shows that the old name
        // is not answered from it.
        QVERIFY(SearchEngine::search(changed, QStringLiteral("beta"), {}).isEmpty());
        // The list it was built for still has it.
        QCOMPARE(SearchIndex::of(entries), index);
        QCOMPARE(ids(SearchEngine::search(entries, QStringLiteral("beta"), {})),
                 QStringList{QStringLiteral("b")});
    }

    void aListIsSearchedWithoutAnIndexNobodyKeeps()
    {
        QList<SearchEntry> entries = {{QStringLiteral("a"), QStringLiteral("Alpha")}};
        // The result is dropped at once, which releases the index although the entries have been
        // prepared. The search must still find the entry by folding the names itself.
        SearchIndex::prepare(entries);
        QCOMPARE(SearchIndex::of(entries), nullptr);
        QCOMPARE(ids(SearchEngine::search(entries, QStringLiteral("al"), {})),
                 QStringList{QStringLiteral("a")});
    }

    void entriesSharingAKeyAreListedOnce()
    {
        const Location mail = Location::file(QStringLiteral("/Applications/Mail.app"));
        QList<SearchEntry> entries = {
            {QStringLiteral("/Applications/Mail.app"), QStringLiteral("Mail"), {}, mail},
            {QStringLiteral("00000000-0000-0000-0000-000000000001"),
             QStringLiteral("Mail shortcut"),
             {},
             mail},
            {QStringLiteral("00000000-0000-0000-0000-000000000002"), QStringLiteral("Mail notes")},
        };
        const std::shared_ptr<const SearchIndex> index = SearchIndex::prepare(entries);
        // Only keys shared by several entries form a group. The first two open the same location
        // and get one number; the third has no location in common with them and gets -1.
        QCOMPARE(index->keyGroupCount(), 1);
        QCOMPARE(index->keyGroup(0), index->keyGroup(1));
        QCOMPARE(index->keyGroup(2), -1);
        // Without launch statistics the application stands for the shared location and the
        // shortcut is left out, although both names match.
        QCOMPARE(ids(SearchEngine::search(entries, QStringLiteral("mail"), {})),
                 (QStringList{QStringLiteral("/Applications/Mail.app"),
                              QStringLiteral("00000000-0000-0000-0000-000000000002")}));
        // Launched as the shortcut: the shortcut now stands for the location.
        const QHash<QString, LaunchUsage> usage = {{mail.absoluteString(), {3, now}}};
        // The usage is stored under the location that both entries share. "mail s" fits "Mail
        // shortcut" but not "Mail", so the shortcut can only appear if it is the one listed for
        // that location.
        QCOMPARE(ids(SearchEngine::search(entries, QStringLiteral("mail s"), {}, usage, now)),
                 QStringList{QStringLiteral("00000000-0000-0000-0000-000000000001")});
    }

    void charactersOfSeveralUnitsKeepTheirBoundaries()
    {
        // "e" with a combining acute folds to "e"; a Devanagari consonant with its vowel sign stays
        // one character, so the consonant alone neither begins nor is inside the name.
        QList<SearchEntry> entries = {{QStringLiteral("1"), QString::fromUtf8("Cafe\u0301")},
                                      {QStringLiteral("2"), QString::fromUtf8("\u0915\u093e\u092e")}};
        const std::shared_ptr<const SearchIndex> index = SearchIndex::prepare(entries);
        QCOMPARE(index->view(index->names(0).front()).text(), QStringLiteral("cafe"));
        const FoldedView work = index->view(index->names(1).front());
        // Three UTF-16 units but two characters: the consonant with its vowel sign counts as one,
        // the last consonant as the other.
        QCOMPARE(work.size(), 3);
        QCOMPARE(work.count(), 2);
        // The accent in the query is folded away like the one in the name, however the two are
        // composed.
        QCOMPARE(ids(SearchEngine::search(entries, QStringLiteral("café"), {})),
                 QStringList{QStringLiteral("1")});
        QVERIFY(SearchEngine::search(entries, QString::fromUtf8("\u0915"), {}).isEmpty());
        QCOMPARE(ids(SearchEngine::search(entries, QString::fromUtf8("\u0915\u093e"), {})),
                 QStringList{QStringLiteral("2")});
    }

    void buildingStopsWhenCancelled()
    {
        QList<SearchEntry> entries;
        for (int i = 0; i < 5000; ++i)
            entries.append({QString::number(i), QStringLiteral("Name %1").arg(i)});
        // The flag is set before the build begins, so a cancelled build must return null instead
        // of a partly filled index. The same list with the flag clear builds normally, which rules
        // out the list as the cause.
        const std::atomic_bool cancelled{true};
        QCOMPARE(SearchIndex::build(entries, &cancelled), nullptr);
        const std::atomic_bool goOn{false};
        QVERIFY(SearchIndex::build(entries, &goOn));
    }
};

VANTOREL_TEST_MAIN(TestSearchIndex)
#include "tst_SearchIndex.moc"
