#include "Core/VersionText.h"

namespace {

const QString unknown = QStringLiteral("?");

std::optional<QString> text(const QVariantMap& info, const QString& key)
{
    const QVariant value = info.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

QString versionText(const std::optional<QVariantMap>& info)
{
    if (!info)
        return unknown;
    const QString shortVersion = text(*info, QStringLiteral("CFBundleShortVersionString")).value_or(unknown);
    const std::optional<QString> build = text(*info, QStringLiteral("CFBundleVersion"));
    if (build && *build != shortVersion)
        return shortVersion + QStringLiteral(" (") + *build + QLatin1Char(')');
    return shortVersion;
}
