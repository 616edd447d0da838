/*
 * Writes and reads the drag texts by their prefixes. pinID undoes pinPayload and path undoes
 * pathPayload; neither accepts the other's text, as the prefixes differ.
 */
#include "Core/InternalDrag.h"

#include "Core/UuidText.h"

namespace InternalDrag {

QString pinPayload(const QUuid& pinID)
{
    return pinPrefix + UuidText::text(pinID);
}

std::optional<QString> path(const QString& text)
{
    if (!text.startsWith(prefix, Qt::CaseSensitive))
        return std::nullopt;
    return text.mid(prefix.size());
}

std::optional<QUuid> pinID(const QString& text)
{
    if (!text.startsWith(pinPrefix, Qt::CaseSensitive))
        return std::nullopt;
    return UuidText::parse(text.mid(pinPrefix.size()));
}

} // namespace InternalDrag
