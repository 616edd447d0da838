#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// What the application catalog reads from the file system: the entries of a folder with the
// four properties the scan needs, the information dictionary of an application bundle, and what
// a desktop entry (a *.desktop file, the installed application of a Linux desktop) says.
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

    // The keys of a desktop entry as the desktop reads them; which of them leave the application
    // out of the catalog is the scan's rule.
    struct DesktopEntry {
        // Name in the current locale; none when the entry has no readable one.
        std::optional<QString> name;
        QStringList categories;
        // A theme icon name or an absolute path; none without an Icon key.
        std::optional<QString> icon;
        bool hidden = false; // Hidden=true: the entry counts as deleted
        bool noDisplay = false;
        // OnlyShowIn and NotShowIn allow it in the current desktop (XDG_CURRENT_DESKTOP).
        bool shownInCurrentDesktop = true;
        bool hasExec = false;
        bool dbusActivatable = false;
        std::optional<QString> startupWMClass;
        // The program the Exec line starts, as written there ("firefox", "/opt/x/bin/x").
        std::optional<QString> program;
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
    // The desktop entry in the file at the path; none when it is not a regular file holding an
    // application entry that the desktop would load: unreadable or broken, a Type other than
    // Application, or a TryExec or Exec program that is not installed.
    virtual std::optional<DesktopEntry> desktopEntry(const QString& path) const = 0;
};
