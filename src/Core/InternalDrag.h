#pragma once

#include <QString>

// What the launcher's own drags carry: plain text, a prefix and then a file path or a
// shortcut's identifier. Group cards accept both.
namespace InternalDrag {

inline const QString prefix = QStringLiteral("vantorel-path:");
inline const QString pinPrefix = QStringLiteral("vantorel-pin:");

inline QString pathPayload(const QString& path)
{
    return prefix + path;
}

} // namespace InternalDrag
