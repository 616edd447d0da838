#pragma once

#include <QStringView>
#include <QtGlobal>

#include <limits>
#include <vector>

// A flat hash table from texts to indices, for callers that compute each text's hash once and
// keep the texts themselves: a probe compares stored hashes and reads a text only when they are
// equal, so looking up many texts scattered over the heap mostly stays inside this one array.
// textOf(index) gives the text stored under an index.
class TextTable {
public:
    // Room for at most `capacity` texts.
    explicit TextTable(qsizetype capacity)
    {
        size_t slotCount = 16;
        while (slotCount < size_t(capacity) * 2)
            slotCount *= 2;
        m_slots.resize(slotCount);
        m_mask = slotCount - 1;
    }

    // The index stored for the text, or -1.
    template<typename TextOf> qsizetype find(size_t hash, QStringView text, TextOf textOf) const
    {
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.index < 0)
                return -1;
            if (slot.hash == quint32(hash) && textOf(slot.index) == text)
                return slot.index;
        }
    }

    // Stores the index unless the text is there already; gives the index stored before, or -1.
    template<typename TextOf> qsizetype insert(size_t hash, QStringView text, qsizetype index, TextOf textOf)
    {
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot& slot = m_slots[i];
            if (slot.index < 0) {
                Q_ASSERT(index >= 0 && index <= std::numeric_limits<qint32>::max());
                slot = {quint32(hash), qint32(index)};
                return -1;
            }
            if (slot.hash == quint32(hash) && textOf(slot.index) == text)
                return slot.index;
        }
    }

private:
    struct Slot {
        quint32 hash = 0;
        qint32 index = -1;
    };
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};
