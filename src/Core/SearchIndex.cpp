/*
 * Builds the per-list search data in three passes over the index's own copy of the list: names are
 * folded into shared blocks, entries are ranked by sort key, and equal keys are chained. Qt's
 * implicit sharing lets that copy point at the caller's data, and of() relies on this by comparing
 * data pointers. The slot must therefore be attached before build(), since writing to the entries
 * afterwards would detach the caller's list from the index.
 */
#include "Core/SearchIndex.h"

#include "Core/LocalizedCompare.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

namespace {

// How many entries are done between two looks at the cancellation flag.
constexpr qsizetype cancellationStride = 1024;

// A null flag means the build cannot be cancelled. Relaxed order is enough because only the flag
// itself matters; nothing here reads other data on the strength of it.
bool isCancelled(const std::atomic_bool* cancelled)
{
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

} // namespace

// The table gets at least twice as many slots as there are entries, so a probe always meets an
// empty slot and ends.
SearchIndex::SearchIndex(const QList<SearchEntry>& entries) : m_entries(entries), m_keys(entries.size()) {}

std::shared_ptr<SearchIndexSlot> SearchIndex::attachSlot(QList<SearchEntry>& entries)
{
    auto slot = std::make_shared<SearchIndexSlot>();
    for (SearchEntry& entry : entries)
        entry.indexSlot = slot;
    return slot;
}

std::shared_ptr<const SearchIndex> SearchIndex::build(const QList<SearchEntry>& entries,
                                                      const std::atomic_bool* cancelled)
{
    std::shared_ptr<SearchIndex> index(new SearchIndex(entries));
    if (!index->foldNames(cancelled) || !index->orderNames(cancelled))
        return nullptr;
    index->groupKeys();
    return index;
}

std::shared_ptr<const SearchIndex> SearchIndex::prepare(QList<SearchEntry>& entries)
{
    const std::shared_ptr<SearchIndexSlot> slot = attachSlot(entries);
    std::shared_ptr<const SearchIndex> index = build(entries);
    slot->install(index);
    return index;
}

std::shared_ptr<const SearchIndex> SearchIndex::of(const QList<SearchEntry>& entries)
{
    if (entries.isEmpty() || !entries.front().indexSlot)
        return nullptr;
    std::shared_ptr<const SearchIndex> index = entries.front().indexSlot->index();
    // The index holds its list, so a list that was changed since has been copied away from it:
    // sharing the data means being the very list described.
    if (!index || index->m_entries.constData() != entries.constData() || index->size() != entries.size())
        return nullptr;
    return index;
}

void SearchIndex::addName(FoldedText& scratch, const QString& text)
{
    scratch.assign(text);
    const FoldedView folded = scratch.view();
    Name name{quint32(m_units.size()), quint32(folded.size()), noStarts, quint32(folded.count()), 0};
    for (qsizetype i = 0; i < folded.size(); ++i) {
        m_units.push_back(folded.units()[i]);
        name.units |= unitBit(folded.units()[i]);
    }
    // Boundaries are stored only when units and characters do not match one to one: count + 1 of
    // them, counted from the name's own start.
    if (!folded.isOneUnitEach()) {
        name.starts = quint32(m_starts.size());
        for (qsizetype i = 0; i <= folded.count(); ++i)
            m_starts.push_back(qint32(folded.start(i)));
    }
    m_names.push_back(name);
}

bool SearchIndex::foldNames(const std::atomic_bool* cancelled)
{
    const qsizetype count = m_entries.size();
    // One extra element closes the last range: names A and B for entry 0 and C for entry 1 give 0,
    // 2, 3.
    m_firstName.reserve(size_t(count) + 1);
    m_names.reserve(size_t(count));
    FoldedText scratch;
    for (qsizetype i = 0; i < count; ++i) {
        if (i % cancellationStride == 0 && isCancelled(cancelled))
            return false;
        const SearchEntry& entry = m_entries.at(i);
        m_firstName.push_back(quint32(m_names.size()));
        addName(scratch, entry.name);
        for (const QString& alias : entry.aliases) {
            // Searching skips an alias equal to the name as well: it cannot rank differently.
            if (alias != entry.name)
                addName(scratch, alias);
        }
    }
    m_firstName.push_back(quint32(m_names.size()));
    return true;
}

bool SearchIndex::orderNames(const std::atomic_bool* cancelled)
{
    const qsizetype count = m_entries.size();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (i % cancellationStride == 0 && isCancelled(cancelled))
            return false;
        keys.push_back(LocalizedCompare::sortKey(m_entries.at(i).name));
    }
    m_byOrder.resize(size_t(count));
    std::iota(m_byOrder.begin(), m_byOrder.end(), 0u);
    // Stable, so that entries alike in name and id keep the order of the list, as a search's
    // own stable sort would.
    std::stable_sort(m_byOrder.begin(), m_byOrder.end(), [&](quint32 a, quint32 b) {
        if (const int byName = keys[a].compare(keys[b]))
            return byName < 0;
        return m_entries.at(a).id < m_entries.at(b).id;
    });
    // The inverse of m_byOrder: 2, 0, 1 there gives 1, 2, 0 here.
    m_order.resize(size_t(count));
    for (size_t place = 0; place < m_byOrder.size(); ++place)
        m_order[m_byOrder[place]] = quint32(place);
    // A cancellation during the sort is noticed only here.
    return !isCancelled(cancelled);
}

// The table stores only the first entry of each key; later ones are linked behind it in list
// order. Keys a, b, a, a give next 2, -1, 3, -1 and groups 0, -1, 0, 0.
void SearchIndex::groupKeys()
{
    const qsizetype count = m_entries.size();
    m_nextWithKey.assign(size_t(count), -1);
    m_keyGroup.assign(size_t(count), -1);
    std::vector<qint32> lastInGroup;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& key = m_entries.at(i).key();
        // The seed 0 must match the one in forEachWithKey(), or lookups would miss stored keys.
        const qsizetype first = m_keys.insert(qHash(QStringView(key), 0), key, i, keyOf());
        if (first < 0)
            continue;
        qint32& group = m_keyGroup[size_t(first)];
        if (group < 0) {
            group = qint32(m_keyGroupCount++);
            lastInGroup.push_back(qint32(first));
        }
        m_keyGroup[size_t(i)] = group;
        m_nextWithKey[size_t(lastInGroup[size_t(group)])] = qint32(i);
        lastInGroup[size_t(group)] = qint32(i);
    }
}
