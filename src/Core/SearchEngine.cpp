#include "Core/SearchEngine.h"

#include "Core/FoldedText.h"
#include "Core/LocalizedCompare.h"
#include "Core/SearchIndex.h"
#include "Core/TextTable.h"

#include <QCollatorSortKey>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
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
        m_folded.assignFolded(FoldedText::fold(typed).trimmed());
        m_text = m_folded.view();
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
        for (qsizetype k = 0; k < count; ++k)
            m_isWord = m_isWord && m_text.isWordCharacter(k);
        for (QStringView token : m_tokens) {
            for (QChar unit : token)
                m_units |= SearchIndex::unitBit(unit.unicode());
        }
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const FoldedView& text() const { return m_text; }
    // Every character is a word character, as a query must be to begin a word or match initials.
    bool isWord() const { return m_isWord; }
    // Views into text(): valid as long as this query lives.
    const QVarLengthArray<QStringView, 8>& tokens() const { return m_tokens; }
    // The bits of the tokens' units: every rule but the empty query's finds all of them in a name.
    quint64 units() const { return m_units; }

private:
    FoldedText m_folded;
    FoldedView m_text;
    QVarLengthArray<QStringView, 8> m_tokens;
    bool m_isWord = true;
    quint64 m_units = 0;
};

bool sameUnits(const char16_t* a, const char16_t* b, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// A folded text as the rules see it: a row of characters. Nearly every name and query has one
// code unit per character; for them (oneUnitEach) the rules compile to plain loops over units.
template<bool oneUnitEach> class Characters {
public:
    explicit Characters(const FoldedView& text) : m_text(text) {}

    const char16_t* units() const { return m_text.units(); }
    qsizetype size() const { return m_text.size(); }
    qsizetype count() const { return oneUnitEach ? m_text.size() : m_text.count(); }
    qsizetype start(qsizetype i) const { return oneUnitEach ? i : m_text.start(i); }
    bool isBoundary(qsizetype position) const { return oneUnitEach || m_text.isBoundary(position); }
    bool isWord(qsizetype i) const
    {
        if constexpr (oneUnitEach)
            return FoldedView::isWordCodePoint(m_text.units()[i]);
        else
            return m_text.isWordCharacter(i);
    }
    // The index of the character that holds this unit.
    qsizetype indexAt(qsizetype position) const
    {
        return oneUnitEach ? position : m_text.characterAt(position);
    }
    // The character just before this unit is a word character.
    bool wordEndsAt(qsizetype position) const { return position > 0 && isWord(indexAt(position - 1)); }
    bool same(qsizetype i, const Characters& other, qsizetype j) const
    {
        if constexpr (oneUnitEach)
            return m_text.units()[i] == other.m_text.units()[j];
        else
            return m_text.sameCharacter(i, other.m_text, j);
    }

private:
    FoldedView m_text;
};

// The units from `begin` up to `end` begin with those of `prefix`, which ends on a whole character.
template<typename Chars>
bool beginsWith(const Chars& name, qsizetype begin, qsizetype end, QStringView prefix)
{
    return prefix.size() <= end - begin && sameUnits(name.units() + begin, prefix.utf16(), prefix.size()) &&
           name.isBoundary(begin + prefix.size());
}

// Calls visit(first unit, end unit, first character) for each word of the name in order until it
// returns true; gives whether it did.
template<typename Chars, typename Visit> bool anyWord(const Chars& name, Visit visit)
{
    const qsizetype count = name.count();
    qsizetype i = 0;
    while (i < count) {
        while (i < count && !name.isWord(i))
            ++i;
        if (i == count)
            return false;
        const qsizetype first = i;
        while (i < count && name.isWord(i))
            ++i;
        if (visit(name.start(first), name.start(i), first))
            return true;
    }
    return false;
}

bool containsUnit(const char16_t* units, qsizetype size, char16_t unit)
{
    return std::find(units, units + size, unit) != units + size;
}

// Each token in turn takes the first word not yet taken that begins with it.
template<typename Chars>
bool tokensTakeWords(const Chars& name, const QVarLengthArray<QStringView, 8>& tokens)
{
    for (QStringView token : tokens) {
        if (!containsUnit(name.units(), name.size(), token.front().unicode()))
            return false;
    }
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
    for (QStringView token : tokens) {
        const auto word = std::find_if(words.begin(), words.end(), [&](const Word& candidate) {
            return !candidate.taken && beginsWith(name, candidate.begin, candidate.end, token);
        });
        if (word == words.end())
            return false;
        word->taken = true;
    }
    return true;
}

// The words' first characters, joined, begin with the query.
template<typename Chars> bool initialsBeginWith(const Chars& name, const Chars& query)
{
    const qsizetype wanted = query.count();
    qsizetype initials = 0;
    bool differ = false;
    anyWord(name, [&](qsizetype, qsizetype, qsizetype first) {
        differ = !name.same(first, query, initials);
        return differ || ++initials == wanted;
    });
    return !differ && initials == wanted;
}

// The query's characters appear in order in the name from character `from` on, with few
// characters of the name passed over before the last of them; the `from` before it count too.
template<typename Chars> bool nearlyMatches(const Chars& name, const Chars& query, qsizetype from)
{
    const qsizetype wanted = query.count();
    const qsizetype count = name.count();
    qsizetype matched = 0;
    qsizetype skipped = from;
    for (qsizetype i = from; i < count; ++i) {
        if (name.same(i, query, matched)) {
            if (++matched == wanted)
                return true;
        } else if (++skipped > maximumSkipped) {
            return false;
        }
    }
    return false;
}

// The rules for a query of one token after the name neither equals nor begins with it: a word
// begins with it, the initials do, the name contains it, or nearly. They go by where the query's
// first unit occurs in the name, which is seldom or never for most names, so few are walked
// word by word.
template<typename Chars>
std::optional<int> rankOneToken(const Chars& name, const Chars& query, const Query& typed)
{
    const QStringView q = typed.text().text();
    const char16_t first = q.front().unicode();
    const char16_t* const units = name.units();
    const qsizetype size = name.size();
    const auto occurrence = [&](qsizetype from) {
        return qsizetype(std::find(units + from, units + size, first) - units);
    };

    const qsizetype firstAt = occurrence(0);
    if (firstAt == size)
        return std::nullopt;
    bool contained = false;
    for (qsizetype at = firstAt; at + q.size() <= size; at = occurrence(at + 1)) {
        if (!sameUnits(units + at, q.utf16(), q.size()) || !name.isBoundary(at) ||
            !name.isBoundary(at + q.size()))
            continue;
        if (typed.isWord() && !name.wordEndsAt(at))
            return wordRank; // a word begins with the query
        contained = true;
    }
    if (typed.isWord() && initialsBeginWith(name, query))
        return wordRank;
    if (contained)
        return containsRank;
    if (query.count() < shortestNearQuery)
        return std::nullopt;
    // Characters before the first one that can match are all passed over.
    const qsizetype before = name.indexAt(firstAt);
    if (before > maximumSkipped)
        return std::nullopt;
    return nearlyMatches(name, query, before) ? std::optional(nearRank) : std::nullopt;
}

template<bool oneUnitEach> std::optional<int> rankAs(const FoldedView& folded, const Query& query)
{
    const Characters<oneUnitEach> name(folded);
    const Characters<oneUnitEach> q(query.text());
    const QStringView text = query.text().text();
    if (beginsWith(name, 0, name.size(), text))
        return name.size() == text.size() ? exactRank : prefixRank;
    if (query.tokens().size() >= 2)
        return tokensTakeWords(name, query.tokens()) ? std::optional(wordRank) : std::nullopt;
    return rankOneToken(name, q, query);
}

std::optional<int> rank(const FoldedView& name, const Query& query)
{
    if (query.text().size() == 0)
        return exactRank;
    if (name.isOneUnitEach() && query.text().isOneUnitEach())
        return rankAs<true>(name, query);
    return rankAs<false>(name, query);
}

double usageScore(const LaunchUsage& usage, const Date& now)
{
    double days = now.secondsSince(usage.lastOpened) / secondsPerDay;
    if (!(days > 0)) // a launch "in the future" counts as made now
        days = 0;
    const double score = std::log2(double(usage.count) + 1) / (days / usageHalfWeightDays + 1);
    // Never below zero for a real count; a broken one (negative) scores nothing rather than a
    // NaN, which would leave the order undefined.
    return score > 0 ? score : 0;
}

size_t hashOf(QStringView text)
{
    return qHash(text, 0);
}

// The usage score and the latest launch of a key. The latest launch of every key in the
// history is worked out once per search; the usage map is looked up as given.
class KeyStatistics {
public:
    KeyStatistics(const QList<LaunchRecord>& history, const QHash<QString, LaunchUsage>& usage,
                  const Date& now)
        : m_usage(usage), m_now(now), m_table(history.size())
    {
        m_latest.reserve(size_t(history.size()));
        for (const LaunchRecord& record : history) {
            const double date = std::isnan(record.date.secondsSinceReference)
                                    ? distantPast
                                    : record.date.secondsSinceReference;
            const size_t hash = hashOf(record.key);
            const qsizetype known = m_table.insert(hash, record.key, qsizetype(m_latest.size()), keyOf());
            if (known < 0)
                m_latest.push_back({record.key, date});
            else if (date > m_latest[size_t(known)].date)
                m_latest[size_t(known)].date = date;
        }
    }

    double usage(const QString& key) const
    {
        if (m_usage.isEmpty())
            return 0;
        const auto found = m_usage.constFind(key);
        return found == m_usage.cend() ? 0 : usageScore(*found, m_now);
    }

    double recency(size_t hash, QStringView key) const
    {
        if (m_latest.empty())
            return distantPast;
        const qsizetype known = m_table.find(hash, key, keyOf());
        return known < 0 ? distantPast : m_latest[size_t(known)].date;
    }

private:
    struct Latest {
        QStringView key;
        double date;
    };
    struct KeyOf {
        const std::vector<Latest>& latest;
        QStringView operator()(qsizetype index) const { return latest[size_t(index)].key; }
    };
    KeyOf keyOf() const { return {m_latest}; }

    const QHash<QString, LaunchUsage>& m_usage;
    const Date m_now;
    std::vector<Latest> m_latest;
    TextTable m_table;
};

// How far ahead of the entry at hand its successors' texts are asked for: they live all over
// the heap, and without this the walk waits on memory at nearly every entry.
constexpr size_t prefetchDistance = 8;

inline void prefetch(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

struct Ranked {
    qsizetype entry;
    int rank;
    double usage = 0;
    double recency = distantPast;
    size_t keyHash = 0;
    size_t nameKey = 0;
};

// The best rank among the entry's name and aliases.
std::optional<int> rankEntry(const SearchEntry& entry, const Query& query, const FoldedUnitFilter& filter,
                             FoldedText& scratch)
{
    const auto rankOf = [&](const QString& name) -> std::optional<int> {
        if (!filter.mayContain(name))
            return std::nullopt;
        scratch.assign(name);
        return rank(scratch.view(), query);
    };
    std::optional<int> best = rankOf(entry.name);
    for (const QString& alias : entry.aliases) {
        if (best == exactRank)
            break;
        if (alias == entry.name)
            continue;
        const std::optional<int> aliasRank = rankOf(alias);
        if (aliasRank && (!best || *aliasRank < *best))
            best = aliasRank;
    }
    return best;
}

// The search over a list with an index: the same rules and the same order, but the names are
// read folded from one block, the order within a rank is an integer compare, and the entries
// are referred to by their place until the results are copied out.
class IndexedSearch {
public:
    IndexedSearch(const SearchIndex& index, const QList<SearchEntry>& entries, const Query& query)
        : m_index(index), m_entries(entries), m_query(query)
    {
    }

    QList<SearchEntry> run(const QList<LaunchRecord>& history, const QHash<QString, LaunchUsage>& usage,
                           const Date& now)
    {
        noteStatistics(history, usage, now);
        rankAll();
        orderPlain();
        std::sort(m_special.begin(), m_special.end(), [](const Special& a, const Special& b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            if (a.usage != b.usage)
                return a.usage > b.usage;
            if (a.recency != b.recency)
                return a.recency > b.recency;
            return a.order < b.order;
        });
        return collect();
    }

private:
    // An entry whose key has a usage score or a launch in the history. Few entries have one;
    // all others of a rank are ordered by name (and id) alone, after these.
    struct Special {
        quint32 entry = 0;
        int rank = -1; // none until it matches
        double usage = 0;
        double recency = distantPast;
        quint32 order = 0;
    };
    static constexpr int rankCount = nearRank + 1;
    static constexpr quint8 unranked = 0xFF;

    bool isSpecial(qsizetype entry) const { return m_specialBits[size_t(entry) / 64] >> (entry % 64) & 1; }
    Special& special(qsizetype entry)
    {
        const auto [found, added] = m_specialOf.try_emplace(quint32(entry), m_special.size());
        if (added) {
            m_specialBits[size_t(entry) / 64] |= quint64(1) << (entry % 64);
            m_special.push_back({quint32(entry), -1, 0, distantPast, m_index.order(entry)});
        }
        return m_special[found->second];
    }

    void noteStatistics(const QList<LaunchRecord>& history, const QHash<QString, LaunchUsage>& usage,
                        const Date& now)
    {
        m_specialBits.assign((size_t(m_entries.size()) + 63) / 64, 0);
        for (auto it = usage.cbegin(); it != usage.cend(); ++it) {
            const double score = usageScore(*it, now);
            if (score > 0)
                m_index.forEachWithKey(it.key(), [&](qsizetype entry) { special(entry).usage = score; });
        }
        for (const LaunchRecord& record : history) {
            const double date = std::isnan(record.date.secondsSinceReference)
                                    ? distantPast
                                    : record.date.secondsSinceReference;
            if (date > distantPast) {
                m_index.forEachWithKey(record.key, [&](qsizetype entry) {
                    Special& found = special(entry);
                    found.recency = std::max(found.recency, date);
                });
            }
        }
    }

    // The best rank among the entry's names, or `unranked`. A plain number rather than an
    // optional: this runs for every entry on every keystroke.
    int rankEntry(qsizetype entry) const
    {
        if (m_query.text().size() == 0)
            return exactRank;
        const quint64 wanted = m_query.units();
        int best = unranked;
        for (const SearchIndex::Name& name : m_index.names(entry)) {
            if ((name.units & wanted) != wanted)
                continue;
            if (const std::optional<int> found = rank(m_index.view(name), m_query); found && *found < best) {
                best = *found;
                if (best == exactRank)
                    break;
            }
        }
        return best;
    }

    void rankAll()
    {
        const qsizetype count = m_entries.size();
        m_rankOf.assign(size_t(count), unranked);
        for (qsizetype entry = 0; entry < count; ++entry) {
            const int found = rankEntry(entry);
            if (found == unranked)
                continue;
            if (isSpecial(entry)) {
                m_special[m_specialOf.at(quint32(entry))].rank = found;
                continue;
            }
            m_rankOf[size_t(entry)] = quint8(found);
            ++m_plainCount;
        }
        std::erase_if(m_special, [](const Special& candidate) { return candidate.rank < 0; });
    }

    // The plain matches of each rank in name order: by walking the entries in that order when
    // they are many, by sorting their places when they are few.
    void orderPlain()
    {
        const std::vector<quint32>& byOrder = m_index.byOrder();
        if (m_plainCount * 16 >= byOrder.size()) {
            for (const quint32 entry : byOrder) {
                const quint8 rank = m_rankOf[entry];
                if (rank != unranked)
                    m_plain[rank].push_back(entry);
            }
            return;
        }
        std::vector<quint64> places;
        places.reserve(m_plainCount);
        for (size_t entry = 0; entry < m_rankOf.size(); ++entry) {
            if (m_rankOf[entry] != unranked)
                places.push_back(quint64(m_rankOf[entry]) << 32 | m_index.order(qsizetype(entry)));
        }
        std::sort(places.begin(), places.end());
        for (const quint64 place : places)
            m_plain[place >> 32].push_back(byOrder[place & 0xFFFFFFFF]);
    }

    // The best placed entry of each key stands for it.
    QList<SearchEntry> collect() const
    {
        std::vector<bool> keyTaken(size_t(m_index.keyGroupCount()));
        std::vector<quint32> kept;
        kept.reserve(m_plainCount + m_special.size());
        const auto keep = [&](quint32 entry) {
            const qint32 group = m_index.keyGroup(entry);
            if (group >= 0) {
                if (keyTaken[size_t(group)])
                    return;
                keyTaken[size_t(group)] = true;
            }
            kept.push_back(entry);
        };
        auto special = m_special.cbegin();
        for (int rank = 0; rank < rankCount; ++rank) {
            for (; special != m_special.cend() && special->rank == rank; ++special)
                keep(special->entry);
            for (const quint32 entry : m_plain[rank])
                keep(entry);
        }
        // Copying an entry counts one more user of each of its texts, which live all over the
        // heap, in name order rather than in the order they were made: the entries, then their
        // texts, are asked for well before they are copied.
        QList<SearchEntry> results;
        results.reserve(qsizetype(kept.size()));
        for (size_t i = 0; i < kept.size(); ++i) {
            if (i + 2 * prefetchDistance < kept.size())
                prefetch(&m_entries[kept[i + 2 * prefetchDistance]]);
            if (i + prefetchDistance < kept.size())
                prefetchTexts(m_entries[kept[i + prefetchDistance]]);
            results.append(m_entries[kept[i]]);
        }
        return results;
    }

    static void prefetchTexts(const SearchEntry& entry)
    {
        prefetch(entry.id.constData());
        prefetch(entry.name.constData());
        prefetch(entry.detail.constData());
        prefetch(entry.aliases.constData());
        if (entry.url)
            prefetch(entry.url->absoluteString().constData());
    }

    const SearchIndex& m_index;
    const QList<SearchEntry>& m_entries;
    const Query& m_query;
    std::vector<quint64> m_specialBits;
    std::vector<Special> m_special;
    std::unordered_map<quint32, size_t> m_specialOf;
    std::vector<quint8> m_rankOf;
    size_t m_plainCount = 0;
    std::array<std::vector<quint32>, rankCount> m_plain;
};

} // namespace

namespace SearchEngine {

QString normalize(const QString& text)
{
    return FoldedText::fold(text);
}

std::optional<int> score(const QString& name, const QString& query)
{
    return rank(FoldedText(name).view(), Query(query));
}

QList<SearchEntry> search(const QList<SearchEntry>& entries, const QString& query,
                          const QList<LaunchRecord>& history, const QHash<QString, LaunchUsage>& usage,
                          const Date& now)
{
    const Query prepared(query);
    if (const std::shared_ptr<const SearchIndex> index = SearchIndex::of(entries))
        return IndexedSearch(*index, entries, prepared).run(history, usage, now);
    const size_t count = size_t(entries.size());

    std::vector<Ranked> ranked;
    ranked.reserve(count);
    if (prepared.text().size() == 0) {
        for (size_t i = 0; i < count; ++i)
            ranked.push_back({qsizetype(i), exactRank});
    } else {
        // Every rule needs the query's first unit somewhere in the name.
        const FoldedUnitFilter filter(prepared.text().units()[0]);
        FoldedText scratch;
        for (size_t i = 0; i < count; ++i) {
            if (i + prefetchDistance < count)
                prefetch(entries[qsizetype(i + prefetchDistance)].name.constData());
            if (const std::optional<int> best = rankEntry(entries[qsizetype(i)], prepared, filter, scratch))
                ranked.push_back({qsizetype(i), *best});
        }
    }

    const KeyStatistics statistics(history, usage, now);
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (i + prefetchDistance < ranked.size())
            prefetch(entries[ranked[i + prefetchDistance].entry].key().constData());
        Ranked& candidate = ranked[i];
        const QString& key = entries[candidate.entry].key();
        candidate.keyHash = hashOf(key);
        candidate.usage = statistics.usage(key);
        candidate.recency = statistics.recency(candidate.keyHash, key);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.usage != b.usage)
            return a.usage > b.usage;
        return a.recency > b.recency;
    });

    // Only entries alike in all of that are told apart by name and id. Collating is by far the
    // dearest step, so each of their names is collated once, not per comparison.
    std::vector<QCollatorSortKey> nameKeys;
    const auto alike = [](const Ranked& a, const Ranked& b) {
        return a.rank == b.rank && a.usage == b.usage && a.recency == b.recency;
    };
    for (auto first = ranked.begin(); first != ranked.end();) {
        const auto last =
            std::find_if_not(first + 1, ranked.end(), [&](const Ranked& r) { return alike(*first, r); });
        if (last - first > 1) {
            nameKeys.clear();
            nameKeys.reserve(size_t(last - first));
            for (auto it = first; it != last; ++it) {
                if (last - it > qsizetype(prefetchDistance))
                    prefetch(entries[(it + qsizetype(prefetchDistance))->entry].name.constData());
                it->nameKey = nameKeys.size();
                nameKeys.push_back(LocalizedCompare::sortKey(entries[it->entry].name));
            }
            std::stable_sort(first, last, [&](const Ranked& a, const Ranked& b) {
                if (const int byName = nameKeys[a.nameKey].compare(nameKeys[b.nameKey]))
                    return byName < 0;
                return entries[a.entry].id < entries[b.entry].id;
            });
        }
        first = last;
    }

    // The best placed entry of each key stands for it.
    TextTable kept(qsizetype(ranked.size()));
    const auto keptKey = [&](qsizetype index) {
        return QStringView(entries[ranked[size_t(index)].entry].key());
    };
    QList<SearchEntry> results;
    results.reserve(qsizetype(ranked.size()));
    for (size_t i = 0; i < ranked.size(); ++i) {
        const SearchEntry& entry = entries[ranked[i].entry];
        if (kept.insert(ranked[i].keyHash, entry.key(), qsizetype(i), keptKey) < 0)
            results.append(entry);
    }
    return results;
}

} // namespace SearchEngine
