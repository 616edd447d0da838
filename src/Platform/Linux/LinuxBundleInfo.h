#pragma once

#include "Core/BundleInfo.h"

#include <QStringList>

// Bundles as macOS lays them out, read on Linux: Contents/Info.plist (XML or binary property
// list) and Contents/Resources/<language>.lproj/InfoPlist.strings for the localized values.
// Desktop entries are read through GLib (DesktopEntryFile), in GLib's idea of the current
// locale and desktop.
class LinuxBundleInfo : public BundleInfo {
public:
    // The languages to look for in bundles, most preferred first ("de-DE", "de", ...); the
    // current locale's interface languages when none are given.
    explicit LinuxBundleInfo(QStringList preferredLanguages = {});

    // Directory extensions (lower case) that the file manager on macOS shows as a single item.
    static const QStringList& packageExtensions();
    static bool isPackageName(const QString& name);

    std::optional<QList<Entry>> entries(const QString& folder) const override;
    QString resolvedPath(const QString& path) const override;
    bool isDirectory(const QString& path) const override;
    std::optional<Bundle> bundle(const QString& path) const override;
    std::optional<DesktopEntry> desktopEntry(const QString& path) const override;

    // The bundle's Contents/Info.plist, values as PlistValues reads them with dates as
    // QDateTime; empty when it is missing, unreadable or holds no dictionary. Every reader of
    // an information dictionary goes through here.
    static QVariantMap infoDictionary(const QString& bundlePath);

    // A property list in memory (XML or binary) as a QVariant, read the same way; invalid when
    // it does not parse or nests too deep.
    static QVariant parsePropertyList(const QByteArray& data);
    // An information strings file: UTF-8, or UTF-16 with a byte-order mark, in the "key" =
    // "value"; form, or a property list holding a dictionary. None when it is broken.
    static std::optional<QVariantMap> parseStrings(const QByteArray& data);

private:
    QStringList localizationFolders(const QVariantMap& info) const;

    QStringList m_languages;
};
