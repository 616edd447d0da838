/*
 * Builds the dictionary anew on each call from the build's constants, decoded as UTF-8.
 */
#include "Core/ProgramInfo.h"

#include "Core/BuildInfo.h"

namespace ProgramInfo {

QVariantMap infoDictionary()
{
    QVariantMap info{
        {QStringLiteral("CFBundleIdentifier"), QString::fromUtf8(BuildInfo::bundleIdentifier)},
        {QStringLiteral("CFBundleName"), QString::fromUtf8(BuildInfo::productName)},
        {QStringLiteral("CFBundleShortVersionString"), QString::fromUtf8(BuildInfo::version)},
    };
    const QString build = QString::fromUtf8(BuildInfo::buildVersion);
    // Leaving the key out lets a reader tell that no build version was named.
    if (!build.isEmpty())
        info.insert(QStringLiteral("CFBundleVersion"), build);
    return info;
}

} // namespace ProgramInfo
