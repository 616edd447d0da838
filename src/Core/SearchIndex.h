#pragma once

#include "Core/FoldedText.h"
#include "Core/SearchEntry.h"
#include "Core/TextTable.h"

#include <QList>

#include <atomic>
#include <memory>
#include <span>
#include <vector>

// What every search over one list of entries would otherwise work out again on each keystroke,
// worked out once when the list is built: every name and alias folded into one block with its
// character boundaries, the place of each entry in name order (localized comparison, then id),
// and which entries share a key. Searching such a list compares integers instead of collating
// names, and reads the folded names from one place instead of folding them.
//
// An index describes exactly one list: it keeps that list, and serves a search only while the
// list searched is that one (a changed copy is another list and is searched without it). It is
// reached from the entries themselves, through the slot every entry of the list shares.
// Immutable once built; safe to use from any thread.
class SearchIndex {
public:
    struct Name {
        quint32 offset; // of its units in the block
        quint32 size;   // code units
        quint32 starts; // of its character starts, or noStarts when each unit is one character
        quint32 count;  // characters
        quint64 units;  // unitBit() of every unit it holds
    };
    static constexpr quint32 noStarts = 0xFFFFFFFF;

    // One bit of 64 for a code unit: a name can hold a query only when it holds all its bits.
    static quint64 unitBit(char16_t unit) { return quint64(1) << ((quint32(unit) * 0x9E3779B1u) >> 26); }

    // Gives every entry the same new slot; until an index is installed in it, searches over the
    // list fold its names on the fly.
    static std::shared_ptr<SearchIndexSlot> attachSlot(QList<SearchEntry>& entries);
    // The index of this list, or none when `cancelled` turned true before it was done.
    static std::shared_ptr<const SearchIndex> build(const QList<SearchEntry>& entries,
                                                    const std::atomic_bool* cancelled = nullptr);
    // attachSlot(), build() and install at once, for a list searched by whoever made it. The list
    // is searched with the index as long as the returned pointer (or a copy) is kept, and as long
    // as it is only read: any non-const access (a range-for over a non-const list too) copies it
    // away from the index.
    static std::shared_ptr<const SearchIndex> prepare(QList<SearchEntry>& entries);
    // The index installed for exactly this list, if any.
    static std::shared_ptr<const SearchIndex> of(const QList<SearchEntry>& entries);

    qsizetype size() const { return m_entries.size(); }
    // The entry's name, then each alias that differs from it.
    std::span<const Name> names(qsizetype entry) const
    {
        return {m_names.data() + m_firstName[size_t(entry)], m_names.data() + m_firstName[size_t(entry) + 1]};
    }
    FoldedView view(const Name& name) const
    {
        return name.starts == noStarts ? FoldedView(m_units.data() + name.offset, name.size)
                                       : FoldedView(m_units.data() + name.offset, name.size,
                                                    m_starts.data() + name.starts, name.count);
    }
    // The entry's place in name order, and the entries in that order.
    quint32 order(qsizetype entry) const { return m_order[size_t(entry)]; }
    const std::vector<quint32>& byOrder() const { return m_byOrder; }
    // Entries whose key other entries have too share a group number; -1 for a key of its own.
    qint32 keyGroup(qsizetype entry) const { return m_keyGroup[size_t(entry)]; }
    qsizetype keyGroupCount() const { return m_keyGroupCount; }
    // Calls visit(entry) for every entry with this key.
    template<typename Visit> void forEachWithKey(const QString& key, Visit visit) const
    {
        for (qsizetype entry = m_keys.find(qHash(QStringView(key), 0), key, keyOf()); entry >= 0;
             entry = m_nextWithKey[size_t(entry)])
            visit(entry);
    }

private:
    struct KeyOf {
        const QList<SearchEntry>& entries;
        QStringView operator()(qsizetype index) const { return entries[index].key(); }
    };
    KeyOf keyOf() const { return {m_entries}; }

    explicit SearchIndex(const QList<SearchEntry>& entries);
    bool foldNames(const std::atomic_bool* cancelled);
    bool orderNames(const std::atomic_bool* cancelled);
    void groupKeys();
    void addName(FoldedText& scratch, const QString& text);

    // Const: a change would copy it away from the list it describes.
    const QList<SearchEntry> m_entries;
    std::vector<char16_t> m_units;
    std::vector<qint32> m_starts;
    std::vector<Name> m_names;
    std::vector<quint32> m_firstName;
    std::vector<quint32> m_order;
    std::vector<quint32> m_byOrder;
    TextTable m_keys;
    std::vector<qint32> m_nextWithKey;
    std::vector<qint32> m_keyGroup;
    qsizetype m_keyGroupCount = 0;
};

// Shared by the entries of one list: where their index is found once it has been built. Holds
// the index weakly, since the index holds the list.
class SearchIndexSlot {
public:
    std::shared_ptr<const SearchIndex> index() const { return m_index.load().lock(); }
    void install(const std::shared_ptr<const SearchIndex>& index) const { m_index.store(index); }

private:
    mutable std::atomic<std::weak_ptr<const SearchIndex>> m_index;
};
