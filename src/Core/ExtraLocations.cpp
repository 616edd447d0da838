/*
 * Both list functions change a copy and compare paths as exact text, so "/a" and "/a/" count as
 * two different locations.
 */
#include "Core/ExtraLocations.h"

namespace ExtraLocations {

QString grantKey(const QString& path)
{
    return QStringLiteral("location:") + path;
}

std::optional<QStringList> adding(const QStringList& locations, const QString& path)
{
    if (locations.contains(path, Qt::CaseSensitive))
        return std::nullopt;
    QStringList added = locations;
    added.append(path);
    return added;
}

QStringList removing(const QStringList& locations, const QString& path)
{
    QStringList rest = locations;
    rest.removeAll(path);
    return rest;
}

} // namespace ExtraLocations
