#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// Identifiers are written, compared and tie-broken as canonical upper-case 8-4-4-4-12 text.
namespace UuidText {

inline QString text(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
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
