#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// Identifiers are written, compared and tie-broken as canonical upper-case 8-4-4-4-12 text.
namespace UuidText {

// Written digit by digit: start-up, the search entries' rebuild and every sort of a large
// library spell out tens of thousands of identifiers, and formatting then upper-casing costs
// two allocations each.
inline QString text(const QUuid& id)
{
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString result(36, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    const auto put = [&out, &digits](quint64 value, int count) {
        for (int shift = 4 * (count - 1); shift >= 0; shift -= 4)
            *out++ = digits[(value >> shift) & 0xF];
    };
    put(id.data1, 8);
    *out++ = u'-';
    put(id.data2, 4);
    *out++ = u'-';
    put(id.data3, 4);
    *out++ = u'-';
    put(quint64(id.data4[0]) << 8 | id.data4[1], 4);
    *out++ = u'-';
    for (int i = 2; i < 8; ++i)
        put(id.data4[i], 2);
    return result;
}

// Accepts either case of hexadecimal digits, nothing else: no braces, no surrounding blanks.
inline std::optional<QUuid> parse(const QString& text)
{
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

} // namespace UuidText
