#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The version as the About section shows it, from an information dictionary: the short version
// ("?" when it is missing or not a text), followed by the build version in parentheses when
// that is a text of its own ("1.2 (34)"); "?" without a dictionary.
QString versionText(const std::optional<QVariantMap>& info);
