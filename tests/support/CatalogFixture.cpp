/*
 * Writes application bundles, strings files, desktop entries and links for tests to scan. Property
 * lists are built as a libplist tree from a QVariant, serialized, and copied into a QByteArray.
 * Everything that makes a regular file goes through writeFile(), which creates missing parent
 * folders and replaces an existing file. The functions that touch the disk report failure by
 * returning false, and may leave behind what they had already made.
 */
#include "support/CatalogFixture.h"

#include <QDateTime>

#include <plist/plist.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Converts recursively. The caller owns the result until it is put into an array or dictionary,
// which then owns it.
plist_t toPlist(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return plist_new_data(data.constData(), uint64_t(data.size()));
    }
    case QMetaType::QDateTime: {
        constexpr qint64 referenceMSecs = 978307200000;
        // Property list dates count from the start of 2001. The rest is split into seconds and
        // microseconds: 1500 ms becomes 1 and 500000. Before 2001 both parts are zero or negative.
        const qint64 msecs = value.toDateTime().toMSecsSinceEpoch() - referenceMSecs;
        return plist_new_date(int32_t(msecs / 1000), int32_t(msecs % 1000) * 1000);
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList())
            plist_array_append_item(array, toPlist(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toPlist(it.value()));
        return dict;
    }
    default:
        // Every other type is written as its string form, which is empty for a type QVariant
        // cannot turn into a string.
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

} // namespace

namespace CatalogFixture {

QByteArray propertyList(const QVariant& value, PlistFormat format)
{
    plist_t root = toPlist(value);
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::xml)
        plist_to_xml(root, &bytes, &length);
    else
        plist_to_bin(root, &bytes, &length);
    // Copies the bytes, so that libplist's buffer can be freed on the next line.
    const QByteArray data(bytes, qsizetype(length));
    std::free(bytes);
    // Frees the nested nodes too, since each belongs to its container.
    plist_free(root);
    return data;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // A short write also counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QVariantMap appInfo(const QString& name, const QString& identifier)
{
    QVariantMap info{{QStringLiteral("CFBundleExecutable"), QStringLiteral("main")},
                     {QStringLiteral("CFBundleName"), name}};
    // Without an identifier the key is left out, not written as an empty string.
    if (!identifier.isEmpty())
        info.insert(QStringLiteral("CFBundleIdentifier"), identifier);
    return info;
}

bool makeApp(const QString& path, const QVariantMap& info, PlistFormat format)
{
    if (!writeFile(path + QStringLiteral("/Contents/Info.plist"), propertyList(info, format)))
        return false;
    const QString executable = info.value(QStringLiteral("CFBundleExecutable")).toString();
    // Information without an executable still makes a bundle, just one with no binary.
    if (executable.isEmpty())
        return true;
    const QString binary = path + QStringLiteral("/Contents/MacOS/") + executable;
    // A newly written file is not executable, so the owner's bit is added to the permissions it
    // has.
    return writeFile(binary, "#!/bin/sh\n") &&
           QFile::setPermissions(binary, QFile::permissions(binary) | QFile::ExeOwner);
}

bool writeStrings(const QString& appPath, const QString& language, const QByteArray& data)
{
    // The data is written as it is, so a test can pass any encoding or broken content.
    return writeFile(appPath + QStringLiteral("/Contents/Resources/") + language +
                         QStringLiteral(".lproj/InfoPlist.strings"),
                     data);
}

QByteArray desktopEntryText(const QString& name, const QByteArray& extraLines)
{
    // The extra lines land in the same group unless they open another one, and must bring their
    // own line ends.
    return "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=true\n" + extraLines;
}

bool makeDesktopEntry(const QString& path, const QString& name, const QByteArray& extraLines)
{
    return writeFile(path, desktopEntryText(name, extraLines));
}

bool makeFolder(const QString& path)
{
    return QDir().mkpath(path);
}

bool makeLink(const QString& target, const QString& linkPath)
{
    // The target is stored as given and need not exist, so dangling links and loops can be made.
    // An existing file at the link's path makes this fail.
    return QDir().mkpath(QFileInfo(linkPath).absolutePath()) &&
           ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()) == 0;
}

} // namespace CatalogFixture
