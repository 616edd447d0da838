#include "Platform/Linux/AppBundle.h"

#include "Core/VariantText.h"
#include "Platform/Linux/LinuxBundleInfo.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString macOSFolder = QStringLiteral("/Contents/MacOS/");

std::optional<QString> stringValue(const QVariantMap& info, const QString& key)
{
    return textValue(info.value(key));
}

// Bundles in the wild write these flags as a Boolean, a number or the text "YES" / "1".
bool flagValue(const QVariantMap& info, const QString& key)
{
    const QVariant value = info.value(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double: // an integer beyond the qint64 range reads as one
        return value.toDouble() != 0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        return text == QLatin1String("1") || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    default:
        return false;
    }
}

bool hasBundleSuffix(const QString& name)
{
    return name.size() > 4 && name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

} // namespace

namespace AppBundle {

bool isBundle(const QString& path)
{
    const QFileInfo info(path);
    return hasBundleSuffix(info.fileName()) && info.isDir();
}

QString baseName(const QString& bundlePath)
{
    QString name = QFileInfo(QDir::cleanPath(bundlePath)).fileName();
    if (hasBundleSuffix(name))
        name.chop(4);
    return name;
}

Info readInfo(const QString& bundlePath)
{
    const QVariantMap dictionary = LinuxBundleInfo::infoDictionary(bundlePath);
    Info info;
    info.executable = stringValue(dictionary, QStringLiteral("CFBundleExecutable"));
    info.identifier = stringValue(dictionary, QStringLiteral("CFBundleIdentifier"));
    info.displayName = stringValue(dictionary, QStringLiteral("CFBundleDisplayName"));
    if (!info.displayName || info.displayName->isEmpty())
        info.displayName = stringValue(dictionary, QStringLiteral("CFBundleName"));
    if (info.displayName && info.displayName->isEmpty())
        info.displayName.reset();
    info.uiElement = flagValue(dictionary, QStringLiteral("LSUIElement"));
    info.backgroundOnly = flagValue(dictionary, QStringLiteral("LSBackgroundOnly"));
    return info;
}

std::optional<QString> bundleOfExecutable(const QString& executablePath)
{
    // Searching from the right finds a helper bundle nested inside another one.
    qsizetype at = executablePath.lastIndexOf(macOSFolder);
    while (at > 0) {
        const QString bundle = executablePath.left(at);
        if (hasBundleSuffix(bundle.mid(bundle.lastIndexOf(QLatin1Char('/')) + 1)))
            return bundle;
        at = executablePath.lastIndexOf(macOSFolder, at - 1);
    }
    return std::nullopt;
}

std::optional<QString> executablePath(const QString& bundlePath, const Info& info)
{
    if (!info.executable)
        return std::nullopt;
    const QString& name = *info.executable;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return std::nullopt;
    return QDir::cleanPath(bundlePath) + macOSFolder + name;
}

} // namespace AppBundle
