/*
 * Builds the version line from two dictionary entries, each read through textValue() so that a
 * number counts as missing.
 */
#include "Core/VersionText.h"

#include "Core/VariantText.h"

namespace {

const QString unknown = QStringLiteral("?");

std::optional<QString> text(const QVariantMap& info, const QString& key)
{
    return textValue(info.value(key));
}

} // namespace

QString versionText(const std::optional<QVariantMap>& info)
{
    if (!info)
        return unknown;
    const QString shortVersion = text(*info, QStringLiteral("CFBundleShortVersionString")).value_or(unknown);
    const std::optional<QString> build = text(*info, QStringLiteral("CFBundleVersion"));
    // Equal texts are shown once: "1.2" twice gives "1.2", while a build "34" without a short
    // version gives "? (34)".
    if (build && *build != shortVersion)
        return shortVersion + QStringLiteral(" (") + *build + QLatin1Char(')');
    return shortVersion;
}
