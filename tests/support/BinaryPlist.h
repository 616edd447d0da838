/*
 * Builds the bytes of a binary property list from objects the caller encodes one at a time. The
 * encoding methods return an object's bytes, add() appends them and gives the number other objects
 * refer to, and bytes() puts header, objects, offset table and trailer together. References are
 * plain numbers that nobody checks, so an object may name itself, a later one, or one that does
 * not exist.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Binary property lists put together object by object, for shapes that no writer makes: keys
// holding U+0000, repeated keys, nesting a million deep, shared and looping references.
class BinaryPlist {
public:
    // Object references and offsets take this many bytes each.
    explicit BinaryPlist(int referenceSize = 1, int offsetSize = 4)
        : m_referenceSize(referenceSize), m_offsetSize(offsetSize)
    {
    }

    // Appends an object and gives its number.
    quint64 add(const QByteArray& object)
    {
        // Counted from the start of the body; bytes() adds the 8 bytes of "bplist00" in front of
        // it.
        m_offsets.append(quint64(m_body.size()));
        m_body += object;
        return quint64(m_offsets.size() - 1);
    }

    // The type sits in the high half of the marker and the length in the low half: "abc" becomes
    // 53 61 62 63.
    QByteArray ascii(const QByteArray& text) const { return marker(0x50, quint64(text.size())) + text; }
    QByteArray utf16(const QList<char16_t>& units) const
    {
        QByteArray object = marker(0x60, quint64(units.size()));
        for (const char16_t unit : units)
            object += bigEndian(unit, 2);
        return object;
    }
    QByteArray integer(quint8 value) const { return QByteArray("\x10", 1) + char(value); }
    QByteArray array(const QList<quint64>& items) const
    {
        QByteArray object = marker(0xA0, quint64(items.size()));
        for (const quint64 item : items)
            object += bigEndian(item, m_referenceSize);
        return object;
    }
    QByteArray dictionary(const QList<quint64>& keys, const QList<quint64>& values) const
    {
        // The count comes from the keys alone, so a well-formed dictionary needs as many values.
        // All key references come before the first value reference.
        QByteArray object = marker(0xD0, quint64(keys.size()));
        for (const quint64 key : keys)
            object += bigEndian(key, m_referenceSize);
        for (const quint64 value : values)
            object += bigEndian(value, m_referenceSize);
        return object;
    }

    QByteArray bytes(quint64 root = 0) const
    {
        QByteArray data = "bplist00" + m_body;
        const quint64 table = quint64(data.size());
        for (const quint64 offset : m_offsets)
            data += bigEndian(offset + 8, m_offsetSize);
        // The trailer is 32 bytes: six zeros, two sizes, and three 8-byte numbers.
        data += QByteArray(6, '\0') + char(m_offsetSize) + char(m_referenceSize);
        data += bigEndian(quint64(m_offsets.size()), 8) + bigEndian(root, 8) + bigEndian(table, 8);
        return data;
    }

    // A list of `levels` arrays, each holding the next: the top is object 0.
    static QByteArray nested(int levels)
    {
        // Two-byte references end at 65,535, too few for a million levels. With three bytes each
        // level takes 4 bytes, so offsets fit up to about four million levels.
        BinaryPlist list(3, 3);
        for (int level = 0; level + 1 < levels; ++level)
            list.add(list.array({quint64(level + 1)}));
        list.add(list.array({}));
        return list.bytes();
    }

    static QByteArray bigEndian(quint64 value, int size)
    {
        // Fills from the last byte backwards; 0x0102 in two bytes gives 01 02. Higher bytes that
        // do not fit are dropped without notice, so 300 in one byte becomes 2C.
        QByteArray bytes(size, '\0');
        for (int i = size - 1; i >= 0; --i, value >>= 8)
            bytes[i] = char(value & 0xFF);
        return bytes;
    }

private:
    static QByteArray marker(quint8 type, quint64 count)
    {
        if (count < 15)
            return QByteArray(1, char(type | count));
        // A low half of 15 says that the count follows as an integer object, here of 8 bytes (13).
        // An array of 20 items starts with AF 13 and ends its count with 14.
        return QByteArray(1, char(type | 0x0F)) + char(0x13) + bigEndian(count, 8);
    }

    int m_referenceSize;
    int m_offsetSize;
    QByteArray m_body;
    QList<quint64> m_offsets;
};
