#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// The plain-text payloads of drags that start inside the launcher: an application row carries
// "vantorel-path:" and a file-system path, a shortcut tile "vantorel-pin:" and the shortcut's
// identifier text. A text matches when it begins with the prefix exactly; the rest is taken
// unchanged (no trimming, no decoding).
namespace InternalDrag {

inline const QString prefix = QStringLiteral("vantorel-path:");
inline const QString pinPrefix = QStringLiteral("vantorel-pin:");

inline QString pathPayload(const QString& path)
{
    return prefix + path;
}
QString pinPayload(const QUuid& pinID);

// The path after the prefix (possibly empty); none for any other text.
std::optional<QString> path(const QString& text);
// The identifier after the prefix; none for any other text or one that does not parse.
std::optional<QUuid> pinID(const QString& text);

} // namespace InternalDrag
