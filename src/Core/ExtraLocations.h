#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The extra application folders the user adds: the list kept in the "locations" setting and
// the grant kept for each under "location:" followed by its path.
namespace ExtraLocations {

QString grantKey(const QString& path);

// The list with the path at its end; none when the list already holds exactly that path, in
// which case nothing is to be stored at all.
std::optional<QStringList> adding(const QStringList& locations, const QString& path);
// The list without every entry equal to the path, the rest in their order.
QStringList removing(const QStringList& locations, const QString& path);

} // namespace ExtraLocations
