#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The value when it is a text; none for anything else (a number is not read as its text). For
// the entries of an information dictionary, which bundles fill with whatever they like.
inline std::optional<QString> textValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}
