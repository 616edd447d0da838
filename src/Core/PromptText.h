#pragma once

#include <QString>

#include <optional>

// The launcher's one-line text prompt hands on what was typed without the white space and
// line breaks around it, and never an empty text.
namespace PromptText {

inline std::optional<QString> submittable(const QString& typed)
{
    QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace PromptText
