/*
 * Pins down how SearchEngine folds text, ranks a name against a query and orders the matches.
 * Tables check normalize() and score() alone; the later tests pass small hand-made lists to
 * search(), where rank, usage, recency, name and id decide in that order and one entry per key is
 * kept. Finally a large random library is compared with plainSearch(), which sorts by the same
 * rules but shares score() and LocalizedCompare with the engine, so it checks the ordering and not
 * the ranks. Ages are measured from the fixed date now, not from the clock.
 */
#include "Core/LocalizedCompare.h"
#include "Core/SearchEngine.h"
#include "Core/UuidText.h"

#include "support/TestMain.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Fixed, so that ages come out exact and ties such as 14 days against none can be built on
// purpose.
const Date now{700000000.0};
constexpr double day = 86400;
// Stands for an empty result in the score table. Ranks start at 0, so it cannot be mistaken for
// one.
constexpr int noMatch = -1;

// The path serves as the id as well as the location, so results compared by id read as paths.
SearchEntry application(const QString& name, const QString& path, const QStringList& aliases = {})
{
    return SearchEntry{path, name, path, Location::file(path), std::nullopt, aliases};
}

// The text must be a valid UUID, since the parsed value is dereferenced unchecked. Without a url
// the entry is keyed by its id.
SearchEntry shortcut(const QString& name, const std::optional<Location>& url, const QString& uuid)
{
    const QUuid id = *UuidText::parse(uuid);
    return SearchEntry{UuidText::text(id), name, QStringLiteral("Shortcut"), url, id, {}};
}

// Listed in name order: a result in another order shows that usage or recency was at work.
QList<SearchEntry> alphaBetaGamma()
{
    return {application(QStringLiteral("Alpha"), QStringLiteral("/A/Alpha.app")),
            application(QStringLiteral("Beta"), QStringLiteral("/A/Beta.app")),
            application(QStringLiteral("Gamma"), QStringLiteral("/A/Gamma.app"))};
}

// Builds the same text that SearchEntry::key() gives for an application at this path, which is
// what usage and history are looked up by.
QString fileKey(const QString& path)
{
    return Location::file(path).absoluteString();
}

// Takes a pointer to the member to read, so that names() and ids() share one loop.
QStringList column(const QList<SearchEntry>& entries, QString SearchEntry::*field)
{
    QStringList result;
    for (const SearchEntry& entry : entries)
        result.append(entry.*field);
    return result;
}

QStringList names(const QList<SearchEntry>& entries)
{
    return column(entries, &SearchEntry::name);
}

QStringList ids(const QList<SearchEntry>& entries)
{
    return column(entries, &SearchEntry::id);
}

// The ordering spelled out plainly, one comparison at a time, to hold the engine's against.
QList<SearchEntry> plainSearch(const QList<SearchEntry>& entries, const QString& query,
                               const QList<LaunchRecord>& history, const QHash<QString, LaunchUsage>& usage)
{
    // Holds what the sort compares, worked out once per entry; the fields after the entry stand in
    // order of weight.
    struct Candidate {
        SearchEntry entry;
        int rank;
        double usage;
        double recency;
    };
    QList<Candidate> candidates;
    for (const SearchEntry& entry : entries) {
        // Lower is better. An alias can improve the rank but never worsen it, and an entry is
        // dropped only if neither its name nor an alias matches.
        std::optional<int> best = SearchEngine::score(entry.name, query);
        for (const QString& alias : entry.aliases) {
            const std::optional<int> rank = SearchEngine::score(alias, query);
            if (rank && (!best || *rank < *best))
                best = rank;
        }
        if (!best)
            continue;
        // Stays 0 for an entry without usage, which puts it behind one with even a single old
        // launch.
        double score = 0;
        if (usage.contains(entry.key())) {
            const LaunchUsage stats = usage.value(entry.key());
            // A launch dated after now would give negative days and a divisor below 1, so it is
            // held at 0.
            const double days = std::max(0.0, now.secondsSince(stats.lastOpened) / 86400);
            // Three launches 14 days ago give log2(4) / (1 + 1) = 1, the same as one launch now:
            // log2(2) / (0 + 1) = 1.
            score = std::log2(double(stats.count) + 1) / (days / 14 + 1);
        }
        // Entries without a record sort behind all dated ones, and two of them compare equal, so
        // the name decides.
        double recency = -std::numeric_limits<double>::infinity();
        for (const LaunchRecord& record : history) {
            // Takes the latest date, so the order of the history does not matter.
            if (record.key == entry.key())
                recency = std::max(recency, record.date.secondsSinceReference);
        }
        candidates.append({entry, *best, score, recency});
    }
    // Stable, so entries that tie even on their id keep the order they came in.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        // Compared exactly, without a tolerance: only truly equal scores go on to recency.
        if (a.usage != b.usage)
            return a.usage > b.usage;
        if (a.recency != b.recency)
            return a.recency > b.recency;
        // Zero means equal to the comparison, not the same text: "Notes" and "NOTES" tie here and
        // go on to the id.
        if (const int byName = LocalizedCompare::compare(a.entry.name, b.entry.name))
            return byName < 0;
        return a.entry.id < b.entry.id;
    });
    QList<SearchEntry> results;
    QSet<QString> keys;
    // Duplicates go only after sorting, so the best placed entry of a key survives and not the one
    // listed first.
    for (const Candidate& candidate : candidates) {
        if (!keys.contains(candidate.entry.key())) {
            keys.insert(candidate.entry.key());
            results.append(candidate.entry);
        }
    }
    return results;
}

} // namespace

class TestSearchEngine : public QObject {
    Q_OBJECT
private slots:
    void normalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accent") << QStringLiteral("Café") << QStringLiteral("cafe");
        QTest::newRow("upper case") << QStringLiteral("CAFE") << QStringLiteral("cafe");
        QTest::newRow("upper case accent") << QStringLiteral("CAFÉ") << QStringLiteral("cafe");
        // An e followed by a combining accent must fold like the single character é.
        QTest::newRow("decomposed accent") << QStringLiteral("Cafe\u0301") << QStringLiteral("cafe");
        QTest::newRow("several marks")
            << QStringLiteral("Ångström Ñandú") << QStringLiteral("angstrom nandu");
        // Folding can lengthen the text: one character becomes two here, so positions in the
        // folded text need not match those in the name.
        QTest::newRow("sharp s folds to ss") << QStringLiteral("Straße") << QStringLiteral("strasse");
        QTest::newRow("ligature folds") << QStringLiteral("ﬁle") << QStringLiteral("file");
        QTest::newRow("dotted capital I") << QStringLiteral("İstanbul") << QStringLiteral("istanbul");
        // These letters are only lowered, as there is no accent to split off.
        QTest::newRow("letters without decomposition stay")
            << QStringLiteral("Œuvre Øre") << QStringLiteral("œuvre øre");
        QTest::newRow("greek") << QStringLiteral("Ελληνικά") << QStringLiteral("ελληνικα");
        QTest::newRow("latin then greek") << QStringLiteral("Crème Ελ") << QStringLiteral("creme ελ");
        // Hangul syllables come apart under canonical decomposition, so this row checks that they
        // are whole again in the result.
        QTest::newRow("hangul stays composed") << QStringLiteral("한국어") << QStringLiteral("한국어");
        // Normalizing does not trim. Blanks around a query are dropped by the scoring instead.
        QTest::newRow("blanks punctuation digits stay")
            << QStringLiteral(" Hello,  World!\t42\n") << QStringLiteral(" hello,  world!\t42\n");
        QTest::newRow("empty") << QString() << QString();
    }
    void normalize()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SearchEngine::normalize(text), expected);
    }

    // Names are folded by a quick table where they can be (and passed over unfolded when they
    // cannot hold the query's first letter); queries are always folded the full way.
    void namesFoldLikeQueries()
    {
        // Covers the code units from U+0001 to U+07FF, once inside a name, where a combining mark
        // has a letter to sit on, and once at its start, where the first letter matters.
        for (char16_t unit = 1; unit < 0x0800; ++unit) {
            for (const QString& name : {QStringLiteral("a") + QChar(unit) + QStringLiteral("b"),
                                        QString(QChar(unit)) + QStringLiteral("b")}) {
                const QString folded = SearchEngine::normalize(name);
                // Queries are trimmed and names are not, so a name whose fold begins or ends with
                // a blank could not score 0 against itself.
                if (folded.trimmed() != folded || QChar(unit).isSurrogate())
                    continue;
                const QList<SearchEntry> entries = {SearchEntry{.id = name, .name = name}};
                // The fully folded name used as the query must count as equal. search() is asked
                // as well, so that passing over a name too early would show up as an empty result.
                if (SearchEngine::score(name, folded) != 0 ||
                    SearchEngine::search(entries, folded, {}).isEmpty())
                    QFAIL(qPrintable(QStringLiteral("U+%1 folds differently in %2")
                                         .arg(int(unit), 4, 16, QLatin1Char('0'))
                                         .arg(name)));
            }
        }
    }

    void normalizeIgnoresTheUsersLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QString folded = SearchEngine::normalize(QStringLiteral("ILIK"));
        // Restored before the comparison, because a failing QCOMPARE returns and would leave the
        // later tests in Turkish.
        QLocale::setDefault(saved);
        QCOMPARE(folded, QStringLiteral("ilik"));
    }

    // The ranks run from best to worst: 0 for an equal name or a blank query, 1 for a name that
    // begins with the query, 2 for matches at words or initials, 3 for text contained in the name,
    // and 4 for a near match. A query that fits several kinds must get the best one.
    void score_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("expected");
        const QString safari = QStringLiteral("Safari");
        const QString photo = QStringLiteral("Photo Studio Pro");
        const QString letters = QStringLiteral("abcdefgh");
        // Empty query.
        QTest::newRow("empty query") << safari << QString() << 0;
        QTest::newRow("blank query") << safari << QStringLiteral("   ") << 0;
        QTest::newRow("tab and newline query") << safari << QStringLiteral("\t\n") << 0;
        // Equal.
        QTest::newRow("Safari safari") << safari << QStringLiteral("safari") << 0;
        QTest::newRow("Safari SAFARI trailing blank") << safari << QStringLiteral("SAFARI ") << 0;
        // The blank at the end of the name counts, so the query is only its beginning and no
        // longer equal.
        QTest::newRow("name is not trimmed") << QStringLiteral("Safari ") << QStringLiteral("safari") << 1;
        QTest::newRow("several tokens equal") << photo << QStringLiteral("photo studio pro") << 0;
        QTest::newRow("decomposed name equals")
            << QStringLiteral("Cafe\u0301") << QStringLiteral("CAFÉ") << 0;
        QTest::newRow("sharp s equals ss") << QStringLiteral("Straße") << QStringLiteral("STRASSE") << 0;
        // Beginning.
        QTest::newRow("Safari saf") << safari << QStringLiteral("saf") << 1;
        QTest::newRow("Cafe Menu cafe") << QStringLiteral("Café Menu") << QStringLiteral("cafe") << 1;
        QTest::newRow("Cafe Menu CAFE M") << QStringLiteral("Café Menu") << QStringLiteral("CAFÉ M") << 1;
        QTest::newRow("TextEdit te") << QStringLiteral("TextEdit") << QStringLiteral("te") << 1;
        // Both tokens also begin words, which would give 2, but the beginning of the whole name is
        // the better rank.
        QTest::newRow("beginning before tokens") << photo << QStringLiteral("photo stu") << 1;
        // Several tokens.
        QTest::newRow("studio pro") << photo << QStringLiteral("studio pro") << 2;
        QTest::newRow("tokens in any order") << photo << QStringLiteral("pro photo") << 2;
        QTest::newRow("tokens split at any blank") << photo << QStringLiteral("st\t p") << 2;
        // The text does occur in "photo studio pro", but a query of several tokens needs a word
        // beginning with each of them, and no word begins with "dio".
        QTest::newRow("dio pr contained but not words") << photo << QStringLiteral("dio pr") << noMatch;
        // Tokens claim words in query order: "a" takes "Ab", which leaves only "Ac" for "ab". The
        // other way round is not tried.
        QTest::newRow("Ab Ac a ab") << QStringLiteral("Ab Ac") << QStringLiteral("a ab") << noMatch;
        QTest::newRow("Ab Ac a a") << QStringLiteral("Ab Ac") << QStringLiteral("a a") << 2;
        // Only "Photo" begins with either token, and a word serves one token at most.
        QTest::newRow("one word for two tokens") << photo << QStringLiteral("pho ph") << noMatch;
        QTest::newRow("more tokens than words") << photo << QStringLiteral("p s p p") << noMatch;
        // "pht" alone is a near match for this name, as a later row shows, but several tokens must
        // begin words exactly.
        QTest::newRow("tokens never near-match") << photo << QStringLiteral("pht sto") << noMatch;
        // A word begins with it.
        QTest::newRow("Photo Studio Pro pro") << photo << QStringLiteral("pro") << 2;
        // A hyphen ends a word just as a blank does, so "studio" stands at a beginning and gets 2
        // instead of 3.
        QTest::newRow("words split at punctuation")
            << QStringLiteral("Visual-Studio Code") << QStringLiteral("studio") << 2;
        QTest::newRow("words split at symbols")
            << QStringLiteral("iTunes & App Store") << QStringLiteral("store") << 2;
        QTest::newRow("accented word") << QStringLiteral("Le Café") << QStringLiteral("cafe") << 2;
        // Initials.
        QTest::newRow("Photo Studio Pro psp") << photo << QStringLiteral("psp") << 2;
        QTest::newRow("initials across punctuation")
            << QStringLiteral("Visual-Studio Code") << QStringLiteral("vsc") << 2;
        QTest::newRow("initials of a short prefix") << photo << QStringLiteral("ps") << 2;
        QTest::newRow("initials longer than words") << photo << QStringLiteral("pspx") << noMatch;
        // Contained.
        QTest::newRow("Safari afar") << safari << QStringLiteral("afar") << 3;
        QTest::newRow("Photo Studio Pro hoto") << photo << QStringLiteral("hoto") << 3;
        QTest::newRow("TextEdit ed") << QStringLiteral("TextEdit") << QStringLiteral("ed") << 3;
        // A digit after a letter does not start a new word: "office365" is one word, so "365" is
        // merely contained in it.
        QTest::newRow("digits stay in words") << QStringLiteral("Office365") << QStringLiteral("365") << 3;
        QTest::newRow("contained across punctuation")
            << QStringLiteral("Visual-Studio") << QStringLiteral("l-s") << 3;
        // Short queries are never near matches.
        QTest::newRow("Safari xy") << safari << QStringLiteral("xy") << noMatch;
        // The letters occur in order, but two characters are too few for a near match; "sri" with
        // three is enough.
        QTest::newRow("Safari sf") << safari << QStringLiteral("sf") << noMatch;
        // Near matches.
        QTest::newRow("Safari sfri") << safari << QStringLiteral("sfri") << 4;
        QTest::newRow("Safari sri") << safari << QStringLiteral("sri") << 4;
        QTest::newRow("Photo Studio Pro pht") << photo << QStringLiteral("pht") << 4;
        // Reaching the s means skipping "hoto" and the blank, 5 characters, which is too many.
        QTest::newRow("Photo Studio Pro pst") << photo << QStringLiteral("pst") << noMatch;
        QTest::newRow("TextEdit txe") << QStringLiteral("TextEdit") << QStringLiteral("txe") << 4;
        // Up to 4 characters may be skipped in all. "afh" skips b, c, d, e and then g, which makes
        // 5; "aeg" below skips b, c, d and then f, which makes 4.
        QTest::newRow("abcdefgh afh") << letters << QStringLiteral("afh") << noMatch;
        QTest::newRow("abcdefgh aeg") << letters << QStringLiteral("aeg") << 4;
        QTest::newRow("abcdefgh aef") << letters << QStringLiteral("aef") << 4;
        QTest::newRow("leading characters are skipped too")
            << QStringLiteral("xxxxabc") << QStringLiteral("abd") << noMatch;
        QTest::newRow("order matters") << safari << QStringLiteral("irs") << noMatch;
        // Works on the folded "creme brulee": c, r, skip e, m, skip e and the blank, b. That is 3
        // skipped.
        QTest::newRow("near match ignores accents")
            << QStringLiteral("Crème Brûlée") << QStringLiteral("crmb") << 4;
        QTest::newRow("query longer than name") << safari << QStringLiteral("safarix") << noMatch;
        // Whole characters: a flag is two code points, a letter with a spacing vowel sign one character.
        QTest::newRow("flags are skipped as one character each")
            << QStringLiteral("a🇩🇪🇫🇷🇮🇹🇪🇸bc") << QStringLiteral("abc") << 4;
        // The query is made of the second half of one flag and the first half of the next. Its
        // code points stand side by side in the name, yet they match no whole character.
        QTest::newRow("half of two flags is not contained")
            << QStringLiteral("🇩🇪🇫🇷") << QStringLiteral("🇪🇫") << noMatch;
        QTest::newRow("half a flag does not begin a name")
            << QStringLiteral("🇩🇪 Berlin") << QStringLiteral("🇩") << noMatch;
        QTest::newRow("whole flag begins a name") << QStringLiteral("🇩🇪 Berlin") << QStringLiteral("🇩🇪") << 1;
        // By code points the query begins the name. By characters it does not: the second one is
        // the bare letter in the query, but the letter with its vowel sign in the name.
        QTest::newRow("vowel sign belongs to its letter")
            << QStringLiteral("किताब") << QStringLiteral("कित") << noMatch;
        // Three code points but only two characters, which is below the length a near match needs.
        QTest::newRow("two characters with vowel signs are short")
            << QStringLiteral("किताब") << QStringLiteral("किब") << noMatch;
        QTest::newRow("whole characters begin a name")
            << QStringLiteral("किताब") << QStringLiteral("किता") << 1;
        // The three pairs count as 3 skipped characters. Counted as single code points they would
        // be 6 and exceed the limit.
        QTest::newRow("line ending pairs are skipped as one character each")
            << QStringLiteral("a\r\n\r\n\r\nbc") << QStringLiteral("abc") << 4;
        // An accented letter in front must not change how the pairs are counted.
        QTest::newRow("line ending pairs after an accent are one character each")
            << QStringLiteral("é\r\n\r\n\r\nbc") << QStringLiteral("ebc") << 4;
    }
    void score()
    {
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(int, expected);
        const std::optional<int> score = SearchEngine::score(name, query);
        QCOMPARE(score.value_or(noMatch), expected);
    }

    void keyIsTheLocationTextElseTheID()
    {
        const SearchEntry app =
            application(QStringLiteral("Photo Booth"), QStringLiteral("/Applications/Photo Booth.app"));
        // The key is the location as encoded text, so the blank appears as %20. Usage and history
        // must use this form to be found.
        QCOMPARE(app.key(), QStringLiteral("file:///Applications/Photo%20Booth.app"));
        const SearchEntry unresolved = shortcut(QStringLiteral("Gone"), std::nullopt,
                                                QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001"));
        QCOMPARE(unresolved.key(), QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001"));
        const SearchEntry website =
            shortcut(QStringLiteral("Example"), Location::parse(QStringLiteral("HTTPS://Example.com/A")),
                     QStringLiteral("0A1B2C3D-0000-4000-8000-000000000002"));
        // The address is kept as written: neither scheme nor host is lowered, so spellings that
        // differ in case are different keys.
        QCOMPARE(website.key(), QStringLiteral("HTTPS://Example.com/A"));
    }

    void ranksByTheBestOfNameAndAliases()
    {
        // For "saf", "Safe Notes" and "Safety" begin with it (1), "Web Browser" gets 1 through its
        // second alias, and "Unsafe" only contains it (3). "Calendar" matches by neither name nor
        // alias and drops out. The weaker alias of "Safety" does not pull it down.
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Unsafe"), QStringLiteral("/A/Unsafe.app")),
            application(QStringLiteral("Web Browser"), QStringLiteral("/A/Web.app"),
                        {QStringLiteral("Zebra"), QStringLiteral("Safari")}),
            application(QStringLiteral("Safe Notes"), QStringLiteral("/A/Safe.app")),
            application(QStringLiteral("Calendar"), QStringLiteral("/A/Calendar.app"),
                        {QStringLiteral("Dates")}),
            application(QStringLiteral("Safety"), QStringLiteral("/A/Safety.app"),
                        {QStringLiteral("Unsafe things")}),
        };
        const QList<SearchEntry> results = SearchEngine::search(entries, QStringLiteral("saf"), {}, {}, now);
        // The alias gives rank 1, but the entry still sorts by its own name.
        QCOMPARE(names(results), (QStringList{QStringLiteral("Safe Notes"), QStringLiteral("Safety"),
                                              QStringLiteral("Web Browser"), QStringLiteral("Unsafe")}));
    }

    void rankComesBeforeUsage()
    {
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Notes"), QStringLiteral("/A/Notes.app")),
            application(QStringLiteral("Keynote"), QStringLiteral("/A/Keynote.app")),
        };
        // "Keynote" only contains "note" (3) while "Notes" begins with it (1). Not even a thousand
        // launches made just now can outweigh that.
        const QHash<QString, LaunchUsage> usage = {{fileKey(QStringLiteral("/A/Keynote.app")), {1000, now}}};
        const QList<LaunchRecord> history = {
            {fileKey(QStringLiteral("/A/Keynote.app")), QStringLiteral("Keynote"), now}};
        QCOMPARE(names(SearchEngine::search(entries, QStringLiteral("note"), history, usage, now)),
                 (QStringList{QStringLiteral("Notes"), QStringLiteral("Keynote")}));
    }

    void usageOrdersWithinARank_data()
    {
        // A count of 0 means that Alpha gets no usage entry at all; its age is then ignored.
        QTest::addColumn<qint64>("alphaCount");
        QTest::addColumn<double>("alphaAgeDays");
        QTest::addColumn<qint64>("betaCount");
        QTest::addColumn<double>("betaAgeDays");
        QTest::addColumn<QStringList>("expected");
        const QStringList alphaFirst = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
        const QStringList betaFirst = {QStringLiteral("Beta"), QStringLiteral("Alpha")};
        QTest::newRow("more launches first") << qint64(2) << 0.0 << qint64(5) << 0.0 << betaFirst;
        // Equal counts, so age decides: 2 / (20/14 + 1) is about 0.82 and 2 / (1/14 + 1) about
        // 1.87.
        QTest::newRow("fresher launch first") << qint64(3) << 20.0 << qint64(3) << 1.0 << betaFirst;
        // log2(4) = 2 beats log2(9) / (14.5/14 + 1), about 1.56. With plain counts, 3 would lose
        // to 8 / 2.04, about 3.9.
        QTest::newRow("count weighs logarithmically") << qint64(3) << 0.0 << qint64(8) << 14.5 << alphaFirst;
        // log2(4) / 2 = 1 = log2(2) / 1: the names decide.
        QTest::newRow("14-day-old launch weighs half") << qint64(3) << 14.0 << qint64(1) << 0.0 << alphaFirst;
        QTest::newRow("14-day-old launch weighs half, reversed")
            << qint64(1) << 0.0 << qint64(3) << 14.0 << alphaFirst;
        // A launch dated in the future counts as made now, not as fresher than now.
        QTest::newRow("future counts as now") << qint64(1) << 0.0 << qint64(1) << -7.0 << alphaFirst;
        // One launch 400 days ago still scores about 0.03, which is more than the 0 of an entry
        // never opened.
        QTest::newRow("usage beats no usage") << qint64(0) << -1.0 << qint64(1) << 400.0 << betaFirst;
    }
    void usageOrdersWithinARank()
    {
        QFETCH(qint64, alphaCount);
        QFETCH(double, alphaAgeDays);
        QFETCH(qint64, betaCount);
        QFETCH(double, betaAgeDays);
        QFETCH(QStringList, expected);
        // Beta is listed first, so where the scores tie, Alpha in front proves that the name
        // decided and not the input order.
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Beta"), QStringLiteral("/A/Beta.app")),
            application(QStringLiteral("Alpha"), QStringLiteral("/A/Alpha.app")),
        };
        // Usage under a key that belongs to no entry must neither add a result nor disturb the
        // order.
        QHash<QString, LaunchUsage> usage = {{QStringLiteral("file:///Elsewhere"), {50, now}}};
        if (alphaCount > 0)
            usage.insert(fileKey(QStringLiteral("/A/Alpha.app")),
                         {alphaCount, now.addingSeconds(-alphaAgeDays * day)});
        usage.insert(fileKey(QStringLiteral("/A/Beta.app")),
                     {betaCount, now.addingSeconds(-betaAgeDays * day)});
        // An empty query gives all entries rank 0, which leaves usage as the first thing that can
        // differ.
        QCOMPARE(names(SearchEngine::search(entries, QString(), {}, usage, now)), expected);
    }

    void equalUsageIsDecidedByRecency()
    {
        const QList<SearchEntry> entries = alphaBetaGamma();
        const QString alpha = fileKey(QStringLiteral("/A/Alpha.app"));
        const QString beta = fileKey(QStringLiteral("/A/Beta.app"));
        // Both score 1.0: three launches two weeks ago, one launch now.
        const QHash<QString, LaunchUsage> usage = {{alpha, {3, now.addingSeconds(-14 * day)}},
                                                   {beta, {1, now}}};
        // Recency comes from these records alone, not from the last opening in the usage: by usage
        // Beta was opened now, by history two days ago. Gamma has neither and comes last.
        const QList<LaunchRecord> history = {
            {alpha, QStringLiteral("Alpha"), now.addingSeconds(-3 * day)},
            {beta, QStringLiteral("Beta"), now.addingSeconds(-2 * day)},
        };
        QCOMPARE(names(SearchEngine::search(entries, QString(), history, usage, now)),
                 (QStringList{QStringLiteral("Beta"), QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
    }

    void brokenStatisticsCountAsNone()
    {
        const QList<SearchEntry> entries = alphaBetaGamma();
        // A count of -3 would lead to log2(-2), which is not a number. Such a value compares as
        // neither greater, less nor equal, so sorting by it would give no consistent order. It has
        // to count as no usage, and the date below as no record, which leaves Alpha and Beta to
        // their names.
        const QHash<QString, LaunchUsage> usage = {{fileKey(QStringLiteral("/A/Alpha.app")), {-3, now}},
                                                   {fileKey(QStringLiteral("/A/Gamma.app")), {1, now}}};
        const QList<LaunchRecord> history = {
            {fileKey(QStringLiteral("/A/Beta.app")), QStringLiteral("Beta"), Date{std::nan("")}}};
        QCOMPARE(names(SearchEngine::search(entries, QString(), history, usage, now)),
                 (QStringList{QStringLiteral("Gamma"), QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    }

    void latestRecordOfAKeyIsItsRecency()
    {
        const QList<SearchEntry> entries = alphaBetaGamma();
        const QString alpha = fileKey(QStringLiteral("/A/Alpha.app"));
        const QString gamma = fileKey(QStringLiteral("/A/Gamma.app"));
        // Alpha has the oldest record and also the newest one of the listed entries. Taking its
        // first record would put Gamma in front. The last record belongs to no entry and must not
        // show up in the results.
        const QList<LaunchRecord> history = {
            {alpha, QStringLiteral("Alpha"), now.addingSeconds(-9 * day)},
            {gamma, QStringLiteral("Gamma"), now.addingSeconds(-5 * day)},
            {alpha, QStringLiteral("Alpha"), now.addingSeconds(-1 * day)},
            {QStringLiteral("file:///Elsewhere"), QStringLiteral("Other"), now},
        };
        QCOMPARE(names(SearchEngine::search(entries, QString(), history, {}, now)),
                 (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma"), QStringLiteral("Beta")}));
    }

    void namesOrderLikeTheFinder()
    {
        // Digits compare as numbers, so 2 comes before 10, and case is ignored. By plain character
        // codes "Banana" would come before "apple" and "Item 10" before "item 2".
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Item 10"), QStringLiteral("/A/1.app")),
            application(QStringLiteral("item 2"), QStringLiteral("/A/2.app")),
            application(QStringLiteral("Banana"), QStringLiteral("/A/3.app")),
            application(QStringLiteral("apple"), QStringLiteral("/A/4.app")),
            application(QStringLiteral("Item 1"), QStringLiteral("/A/5.app")),
        };
        QCOMPARE(names(SearchEngine::search(entries, QString(), {}, {}, now)),
                 (QStringList{QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("Item 1"),
                              QStringLiteral("item 2"), QStringLiteral("Item 10")}));
    }

    void equalNamesAreOrderedByID()
    {
        // The four names tie, capitals included. Ids compare by character code, where a slash
        // comes before letters, so the paths precede the UUIDs.
        const QList<SearchEntry> entries = {
            shortcut(QStringLiteral("Notes"), std::nullopt,
                     QStringLiteral("C0000000-0000-4000-8000-000000000000")),
            application(QStringLiteral("Notes"), QStringLiteral("/System/Notes.app")),
            shortcut(QStringLiteral("Notes"), std::nullopt,
                     QStringLiteral("A0000000-0000-4000-8000-000000000000")),
            application(QStringLiteral("NOTES"), QStringLiteral("/Applications/Notes.app")),
        };
        QCOMPARE(ids(SearchEngine::search(entries, QStringLiteral("notes"), {}, {}, now)),
                 (QStringList{QStringLiteral("/Applications/Notes.app"), QStringLiteral("/System/Notes.app"),
                              QStringLiteral("A0000000-0000-4000-8000-000000000000"),
                              QStringLiteral("C0000000-0000-4000-8000-000000000000")}));
    }

    void oneEntryPerKey()
    {
        const QString path = QStringLiteral("/Applications/Safari.app");
        // The first two entries share a location and therefore a key. The shortcut equals the
        // query (0) and the application only begins with it (1), so the shortcut stays although it
        // is listed second.
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Safari Browser"), path),
            shortcut(QStringLiteral("Safari"), Location::file(path),
                     QStringLiteral("B0000000-0000-4000-8000-000000000000")),
            // Unresolved: keyed by its own id, so it never collides with the application.
            shortcut(QStringLiteral("Safari Old"), std::nullopt,
                     QStringLiteral("D0000000-0000-4000-8000-000000000000")),
        };
        const QList<SearchEntry> results =
            SearchEngine::search(entries, QStringLiteral("safari"), {}, {}, now);
        QCOMPARE(ids(results), (QStringList{QStringLiteral("B0000000-0000-4000-8000-000000000000"),
                                            QStringLiteral("D0000000-0000-4000-8000-000000000000")}));
        // Compares the whole entry, since the surviving one must be returned unaltered and not
        // merged with the one dropped.
        QCOMPARE(results.first(), entries[1]);

        // Only a matching entry claims its key.
        QCOMPARE(names(SearchEngine::search(entries, QStringLiteral("brow"), {}, {}, now)),
                 QStringList{QStringLiteral("Safari Browser")});
    }

    void blankQueryListsEverything_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("tab and newline") << QStringLiteral("\t \n");
    }
    void blankQueryListsEverything()
    {
        QFETCH(QString, query);
        const QString zed = QStringLiteral("/A/Zed.app");
        const QString mail = QStringLiteral("/A/Mail.app");
        // Zed leads by usage and Mail follows by its history record. The rest go by name, and the
        // two Betas by id.
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Alpha"), QStringLiteral("/A/Alpha.app")),
            application(QStringLiteral("Zed"), zed),
            application(QStringLiteral("Mail"), mail),
            shortcut(QStringLiteral("Mail shortcut"), Location::file(mail),
                     QStringLiteral("E0000000-0000-4000-8000-000000000000")),
            application(QStringLiteral("Beta"), QStringLiteral("/B/Beta.app")),
            application(QStringLiteral("Beta"), QStringLiteral("/A/Beta.app")),
        };
        const QHash<QString, LaunchUsage> usage = {{fileKey(zed), {2, now}}};
        // "Mail shortcut" has the same key and so the same recency as "Mail". The name puts "Mail"
        // first, and the shortcut is dropped as a duplicate.
        const QList<LaunchRecord> history = {{fileKey(mail), QStringLiteral("Mail"), now}};
        QCOMPARE(ids(SearchEngine::search(entries, query, history, usage, now)),
                 (QStringList{zed, mail, QStringLiteral("/A/Alpha.app"), QStringLiteral("/A/Beta.app"),
                              QStringLiteral("/B/Beta.app")}));
    }

    void historyOffOrdersByRankNameAndID()
    {
        // For "tex", both "Text" and "TextEdit" begin with it (1), "Plain Text" has it at a word
        // (2), "Context" contains it (3), and "Tab Explorer" is a near match (4): t, skip a, b and
        // the blank, e, x. "Terminal" has no x and is left out.
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Terminal"), QStringLiteral("/A/Terminal.app")),
            application(QStringLiteral("Text"), QStringLiteral("/B/Text.app")),
            application(QStringLiteral("Tab Explorer"), QStringLiteral("/A/Tab.app")),
            application(QStringLiteral("Plain Text"), QStringLiteral("/A/Plain.app")),
            application(QStringLiteral("TextEdit"), QStringLiteral("/A/TextEdit.app")),
            application(QStringLiteral("Text"), QStringLiteral("/A/Text.app")),
            application(QStringLiteral("Context"), QStringLiteral("/A/Context.app")),
        };
        QCOMPARE(ids(SearchEngine::search(entries, QStringLiteral("tex"), {}, {}, now)),
                 (QStringList{QStringLiteral("/A/Text.app"), QStringLiteral("/B/Text.app"),
                              QStringLiteral("/A/TextEdit.app"), QStringLiteral("/A/Plain.app"),
                              QStringLiteral("/A/Context.app"), QStringLiteral("/A/Tab.app")}));
    }

    void largeLibraryOrdersLikeThePlainRules_data()
    {
        QTest::addColumn<QString>("query");
        // The queries range from one that lists everything to one that finds nothing, with accents
        // and several tokens in between. An empty text would make a nameless row, so that row is
        // called "empty".
        for (const char* query : {"", "a", "st", "cafe", "mon 2", "tra", "e m", "zzz"})
            QTest::newRow(query[0] ? query : "empty") << QString::fromUtf8(query);
    }
    void largeLibraryOrdersLikeThePlainRules()
    {
        // Few words, so that names, ranks, usage and keys often tie.
        const QStringList words = {
            QStringLiteral("Café"), QStringLiteral("Studio"), QStringLiteral("Monitor"),
            QStringLiteral("Tram"), QStringLiteral("Écran"),  QStringLiteral("mail"),
            QStringLiteral("2"),    QStringLiteral("10"),     QStringLiteral("Straße")};
        // A fixed seed gives the same library on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        // Joins one to three words; a word may occur twice in a name.
        const auto name = [&] {
            QStringList parts;
            for (int i = 0, count = 1 + random.bounded(3); i < count; ++i)
                parts.append(words[random.bounded(int(words.size()))]);
            return parts.join(QLatin1Char(' '));
        };
        QList<SearchEntry> entries;
        QHash<QString, LaunchUsage> usage;
        QList<LaunchRecord> history;
        for (int i = 0; i < 3000; ++i) {
            // Several entries share each location; some have none and go by their id.
            const QString path = QStringLiteral("/Items/%1").arg(random.bounded(2200));
            // About one entry in six has no location. Ids are drawn from fewer numbers than there
            // are entries, so keys can repeat among these as well.
            const bool located = random.bounded(6) != 0;
            const QStringList aliases = random.bounded(5) == 0 ? QStringList{name()} : QStringList{};
            entries.append(SearchEntry{QStringLiteral("id-%1").arg(random.bounded(2900)), name(), QString(),
                                       located ? std::optional(Location::file(path)) : std::nullopt,
                                       std::nullopt, aliases});
            // Counts of 1 to 4 and ages of 0, 7 or 14 days make equal scores likely, such as 3
            // launches at 14 days and 1 now. A later insert for the same key replaces the earlier
            // one.
            if (located && random.bounded(10) == 0)
                usage.insert(entries.last().key(),
                             {1 + random.bounded(4), now.addingSeconds(-7 * day * random.bounded(3))});
            // Records are appended, so a key can have several with different dates, of which the
            // latest must count.
            if (located && random.bounded(40) == 0)
                history.append(
                    {entries.last().key(), QStringLiteral("x"), now.addingSeconds(-day * random.bounded(4))});
        }
        QFETCH(QString, query);
        // Compares the full sequence of ids, so a missing, extra or misplaced entry fails.
        QCOMPARE(ids(SearchEngine::search(entries, query, history, usage, now)),
                 ids(plainSearch(entries, query, history, usage)));
    }

    void noEntriesGiveNoResults()
    {
        // An empty list must be accepted as well as a list in which nothing matches.
        QVERIFY(SearchEngine::search({}, QStringLiteral("a"), {}, {}, now).isEmpty());
        const QList<SearchEntry> entries = {
            application(QStringLiteral("Mail"), QStringLiteral("/A/Mail.app"))};
        QVERIFY(SearchEngine::search(entries, QStringLiteral("zzz"), {}, {}, now).isEmpty());
    }
};

VANTOREL_TEST_MAIN(TestSearchEngine)
#include "tst_SearchEngine.moc"
