#pragma once

#include <QString>

// The name a person goes by, as the password database holds it.
namespace UserFullName {

// The first field of the GECOS text ("Ada Lovelace,Room 1,..."), with "&" standing for the
// login name capitalised; the login name when that field is empty.
QString fromGecos(const QString& gecos, const QString& login);

} // namespace UserFullName
