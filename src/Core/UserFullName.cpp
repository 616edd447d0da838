/*
 * Reduces a GECOS text to a display name: "& Lovelace,Room 1" with login "ada" gives "Ada
 * Lovelace".
 */
#include "Core/UserFullName.h"

namespace UserFullName {

QString fromGecos(const QString& gecos, const QString& login)
{
    QString name = gecos.section(QLatin1Char(','), 0, 0).trimmed();
    if (name.contains(QLatin1Char('&')))
        name.replace(QLatin1Char('&'), login.left(1).toUpper() + login.mid(1));
    return name.isEmpty() ? login : name;
}

} // namespace UserFullName
