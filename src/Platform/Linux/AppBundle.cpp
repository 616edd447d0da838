#include "Platform/Linux/AppBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <plist/plist.h>

#include <memory>

namespace {

// An information dictionary is a few kilobytes; anything far larger is not one.
constexpr qint64 maximumInfoSize = 4 * 1024 * 1024;

const QString macOSFolder = QStringLiteral("/Contents/MacOS/");

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPointer = std::unique_ptr<void, PlistDeleter>;

std::optional<QString> stringValue(plist_t dict, const char* key)
{
    plist_t node = plist_dict_get_item(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text, qsizetype(length));
}

// Bundles in the wild write these flags as a Boolean, a number or the text "YES" / "1".
bool flagValue(plist_t dict, const char* key)
{
    plist_t node = plist_dict_get_item(dict, key);
    if (!node)
        return false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return value != 0;
    }
    case PLIST_STRING: {
        const QString text = stringValue(dict, key).value_or(QString()).trimmed();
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
    QFile file(bundlePath + QStringLiteral("/Contents/Info.plist"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumInfoSize)
        return {};
    const QByteArray data = file.read(maximumInfoSize);
    if (data.isEmpty())
        return {};
    plist_t parsed = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &parsed);
    const PlistPointer root(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT)
        return {};

    Info info;
    info.executable = stringValue(parsed, "CFBundleExecutable");
    info.identifier = stringValue(parsed, "CFBundleIdentifier");
    info.displayName = stringValue(parsed, "CFBundleDisplayName");
    if (!info.displayName || info.displayName->isEmpty())
        info.displayName = stringValue(parsed, "CFBundleName");
    if (info.displayName && info.displayName->isEmpty())
        info.displayName.reset();
    info.uiElement = flagValue(parsed, "LSUIElement");
    info.backgroundOnly = flagValue(parsed, "LSBackgroundOnly");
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
