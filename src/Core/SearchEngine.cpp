#include "Core/SearchEngine.h"

#include "Core/FoldedText.h"
#include "Core/LocalizedCompare.h"

#include <QCollatorSortKey>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int exactRank = 0;
constexpr int prefixRank = 1;
constexpr int wordRank = 2;
constexpr int containsRank = 3;
constexpr int nearRank = 4;
// A near match may pass over at most this many characters of the name.
constexpr qsizetype maximumSkipped = 4;
// Shorter queries are not tried as near matches: two letters are found almost anywhere.
constexpr qsizetype shortestNearQuery = 3;

constexpr double secondsPerDay = 86400;
// A launch this many days old counts half as much as one made now.
constexpr double usageHalfWeightDays = 14;
constexpr double distantPast = -std::numeric_limits<double>::infinity();

// The query folded and trimmed once per search, with its white-space separated tokens.
class Query {
public:
    explicit Query(const QString& typed)
    {
        m_text.assignFolded(FoldedText::fold(typed).trimmed());
        const qsizetype count = m_text.count();
        qsizetype i = 0;
        while (i < count) {
            while (i < count && m_text.isSpace(i))
                ++i;
            if (i == count)
                break;
            const qsizetype first = i;
            while (i < count && !m_text.isSpace(i))
                ++i;
            m_tokens.append(m_text.text().sliced(m_text.start(first), m_text.start(i) - m_text.start(first)));
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const FoldedText& text() const { return m_text; }
    // Views into text(): valid as long as this query lives.
    const QVarLengthArray<QStringView, 8>& tokens() const { return m_tokens; }

private:
    FoldedText m_text;
    QVarLengthArray<QStringView, 8> m_tokens;
};

// Calls visit(first code unit, end code unit, first character) for each word of the name in
// order until it returns true; gives whether it did.
template<typename Visit>
bool anyWord(const FoldedText& name, Visit visit)
{
    const qsizetype count = name.count();
    qsizetype i = 0;
    while (i < count) {
        while (i < count && !name.isWordCharacter(i))
            ++i;
        if (i == count)
            return false;
        const qsizetype first = i;
        while (i < count && name.isWordCharacter(i))
            ++i;
        if (visit(name.start(first), name.start(i), first))
            return true;
    }
    return false;
}

// The part of the name from `begin` up to `end` begins with `prefix`, ending on a whole character.
bool beginsWith(const FoldedText& name, qsizetype begin, qsizetype end, QStringView prefix)
{
    return prefix.size() <= end - begin && name.text().sliced(begin, prefix.size()) == prefix &&
           name.isBoundary(begin + prefix.size());
}

// Each token in turn takes the first word not yet taken that begins with it.
bool tokensTakeWords(const FoldedText& name, const Query& query)
{
    struct Word {
        qsizetype begin;
        qsizetype end;
        bool taken;
    };
    QVarLengthArray<Word, 32> words;
    anyWord(name, [&](qsizetype begin, qsizetype end, qsizetype) {
        words.append({begin, end, false});
        return false;
    });
    for (QStringView token : query.tokens()) {
        const auto word = std::find_if(words.begin(), words.end(), [&](const Word& candidate) {
            return !candidate.taken && beginsWith(name, candidate.begin, candidate.end, token);
        });
        if (word == words.end())
            return false;
        word->taken = true;
    }
    return true;
}

// Some word begins with the query, or the words' first characters, joined, do.
bool wordOrInitialsBeginWith(const FoldedText& name, const FoldedText& query)
{
    const QStringView text = query.text();
    const qsizetype wanted = query.count();
    qsizetype initials = 0;
    bool initialsDiffer = false;
    return anyWord(name, [&](qsizetype begin, qsizetype end, qsizetype first) {
        if (beginsWith(name, begin, end, text))
            return true;
        if (!initialsDiffer) {
            if (name.sameCharacter(first, query, initials))
                ++initials;
            else
                initialsDiffer = true;
        }
        return initials == wanted;
    });
}

bool containsWholeCharacters(const FoldedText& name, QStringView query)
{
    const QStringView text = name.text();
    for (qsizetype at = text.indexOf(query); at >= 0; at = text.indexOf(query, at + 1)) {
        if (name.isBoundary(at) && name.isBoundary(at + query.size()))
            return true;
    }
    return false;
}

// The query's characters appear in order in the name, with few characters of the name passed
// over before the last of them.
bool nearlyMatches(const FoldedText& name, const FoldedText& query)
{
    const qsizetype wanted = query.count();
    const qsizetype count = name.count();
    qsizetype matched = 0;
    qsizetype skipped = 0;
    for (qsizetype i = 0; i < count && matched < wanted; ++i) {
        if (name.sameCharacter(i, query, matched))
            ++matched;
        else if (++skipped > maximumSkipped)
            return false;
    }
    return matched == wanted;
}

std::optional<int> rank(const FoldedText& name, const Query& query)
{
    const FoldedText& folded = query.text();
    const QStringView q = folded.text();
    const QStringView n = name.text();
    if (q.isEmpty() || n == q)
        return exactRank;
    if (n.startsWith(q) && name.isBoundary(q.size()))
        return prefixRank;
    if (query.tokens().size() >= 2)
        return tokensTakeWords(name, query) ? std::optional(wordRank) : std::nullopt;
    if (wordOrInitialsBeginWith(name, folded))
        return wordRank;
    if (containsWholeCharacters(name, q))
        return containsRank;
    if (folded.count() < shortestNearQuery)
        return std::nullopt;
    return nearlyMatches(name, folded) ? std::optional(nearRank) : std::nullopt;
}

double usageScore(const QHash<QString, LaunchUsage>& usage, const QString& key, const Date& now)
{
    const auto found = usage.constFind(key);
    if (found == usage.cend())
        return 0;
    double days = now.secondsSince(found->lastOpened) / secondsPerDay;
    if (!(days > 0)) // a launch "in the future" counts as made now
        days = 0;
    const double score = std::log2(double(found->count) + 1) / (days / usageHalfWeightDays + 1);
    // Counts below zero have no score; a NaN would break the order.
    return std::isnan(score) ? 0 : score;
}

// The latest launch date of every key in the history.
QHash<QString, double> recencies(const QList<LaunchRecord>& history)
{
    QHash<QString, double> latest;
    latest.reserve(history.size());
    for (const LaunchRecord& record : history) {
        const double date = std::isnan(record.date.secondsSinceReference) ? distantPast
                                                                          : record.date.secondsSinceReference;
        const auto found = latest.find(record.key);
        if (found == latest.end())
            latest.insert(record.key, date);
        else if (date > *found)
            *found = date;
    }
    return latest;
}

struct Ranked {
    qsizetype entry;
    int rank;
    double usage;
    double recency;
};

} // namespace

namespace SearchEngine {

QString normalize(const QString& text)
{
    return FoldedText::fold(text);
}

std::optional<int> score(const QString& name, const QString& query)
{
    return rank(FoldedText(name), Query(query));
}

QList<SearchEntry> search(const QList<SearchEntry>& entries, const QString& query,
                          const QList<LaunchRecord>& history, const QHash<QString, LaunchUsage>& usage,
                          const Date& now)
{
    const Query prepared(query);
    const bool matchesEverything = prepared.text().size() == 0;
    const QHash<QString, double> recency = recencies(history);

    std::vector<Ranked> ranked;
    ranked.reserve(size_t(entries.size()));
    FoldedText name;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SearchEntry& entry = entries[i];
        std::optional<int> best = exactRank;
        if (!matchesEverything) {
            name.assign(entry.name);
            best = rank(name, prepared);
            for (const QString& alias : entry.aliases) {
                if (best == exactRank)
                    break;
                name.assign(alias);
                const std::optional<int> aliasRank = rank(name, prepared);
                if (aliasRank && (!best || *aliasRank < *best))
                    best = aliasRank;
            }
        }
        if (!best)
            continue;
        const QString& key = entry.key();
        ranked.push_back({i, *best, usage.isEmpty() ? 0 : usageScore(usage, key, now),
                          recency.isEmpty() ? distantPast : recency.value(key, distantPast)});
    }

    // Collating is by far the dearest comparison, so each name is collated once, not per comparison.
    std::vector<QCollatorSortKey> nameKeys;
    nameKeys.reserve(ranked.size());
    for (const Ranked& candidate : ranked)
        nameKeys.push_back(LocalizedCompare::sortKey(entries[candidate.entry].name));

    std::vector<qsizetype> order(ranked.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
        const Ranked& a = ranked[size_t(left)];
        const Ranked& b = ranked[size_t(right)];
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.usage != b.usage)
            return a.usage > b.usage;
        if (a.recency != b.recency)
            return a.recency > b.recency;
        if (const int byName = nameKeys[size_t(left)].compare(nameKeys[size_t(right)]))
            return byName < 0;
        return entries[a.entry].id < entries[b.entry].id;
    });

    // The best placed entry of each key stands for it.
    QSet<QStringView> keys;
    keys.reserve(qsizetype(order.size()));
    QList<SearchEntry> results;
    results.reserve(qsizetype(order.size()));
    for (qsizetype index : order) {
        const SearchEntry& entry = entries[ranked[size_t(index)].entry];
        const qsizetype before = keys.size();
        keys.insert(QStringView(entry.key()));
        if (keys.size() != before)
            results.append(entry);
    }
    return results;
}

} // namespace SearchEngine
