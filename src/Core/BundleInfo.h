#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// What the application catalog reads from the file system: the entries of a folder with the
// four properties the scan needs, and the information dictionary of an application bundle.
//
// Dictionary values are QVariants of these types: bool, qint64, double, QString, QByteArray,
// QDateTime, QVariantList and QVariantMap. Implementations keep no state between calls and
// may be called from several threads at once.
class BundleInfo {
public:
    struct Entry {
        QString name;
        // False when the file system reported nothing about the entry; the flags are then false.
        bool propertiesRead = false;
        bool isDirectory = false; // the entry itself, a symbolic link is not followed
        bool isSymbolicLink = false;
        bool isHidden = false;
        // A directory the file manager presents as one item (an application, a framework...).
        bool isPackage = false;
    };

    struct Bundle {
        // The bundle's Contents/Info.plist; empty when it is missing or cannot be read.
        QVariantMap info;
        // The values of the bundle's information strings for the current language.
        QVariantMap localizedInfo;
        std::optional<QString> identifier;

        // The localized value when the strings have one, else the dictionary's own value.
        QVariant localizedValue(const QString& key) const
        {
            const auto localized = localizedInfo.constFind(key);
            return localized != localizedInfo.cend() ? *localized : info.value(key);
        }
    };

    virtual ~BundleInfo() = default;

    // The folder's entries in the order the file system lists them, "." and ".." left out; none
    // when the folder cannot be listed.
    virtual std::optional<QList<Entry>> entries(const QString& folder) const = 0;
    // The absolute path with every symbolic link resolved and no "." or ".." left; the path
    // standardized but otherwise unchanged when it cannot be resolved.
    virtual QString resolvedPath(const QString& path) const = 0;
    // Whether the path, following symbolic links, is a directory; false when it cannot be read.
    virtual bool isDirectory(const QString& path) const = 0;
    // The bundle at the path; none when it is not a directory that can be opened as a bundle.
    virtual std::optional<Bundle> bundle(const QString& path) const = 0;
};
