#pragma once

#include "Core/KeyValueStore.h"
#include "Platform/Linux/PlistValues.h"

// The settings of one domain in a property list, "<folder>/<domain>.plist"; the folder is the
// user's configuration folder unless a test names another. The domain is read once and kept
// in memory; every set (also of an unchanged value) and every remove of a present key rewrites
// the whole file atomically, as XML. XML and binary lists both read.
//
// File values read as PlistValues reads them (integers as qint64, an unsigned integer beyond
// the qint64 range as a double, a uid as qint64), a date as a double, its seconds since
// 2001-01-01 00:00:00 UTC, as the library file counts time. Entries this program does not
// change are written back as they were, dates included.
//
// A file that cannot be read, is larger than 16 MiB, nests deeper than 100 levels or whose top
// level is not a dictionary reads as an empty domain. It is left as it is until the first
// write, which first renames it to "<domain>.plist.corrupt-<UUID>" beside itself (and writes
// nothing when it cannot), so what it held is never lost.
//
// Used from the main thread only.
class PlistKeyValueStore : public KeyValueStore {
public:
    // A domain name that could leave the folder ("", ".", "..", or one with "/") gives a store
    // that keeps values in memory and writes nothing.
    explicit PlistKeyValueStore(const QString& domain, const QString& folder = QString());
    ~PlistKeyValueStore() override;

    // An invalid value removes the key. Values of other types than those KeyValueStore names
    // are stored in its form: other integer types as qint64, float as double, QStringList as a
    // list of texts, QVariantHash as a map; anything else, and a key or map key holding a NUL
    // character, is refused with a warning and changes nothing.
    void set(const QString& key, const QVariant& value) override;
    // Removing a key that is not there changes nothing and writes nothing.
    void remove(const QString& key) override;
    QVariant object(const QString& key) const override;
    // The own domain from memory; another one read from its file at each call, none when there
    // is no such file or it cannot be read.
    std::optional<QVariantMap> persistentDomain(const QString& domain) const override;

    QString filePath() const { return m_filePath; }
    static bool isValidDomainName(const QString& domain);

private:
    using Plist = PlistValues::Node;

    enum class FileState { missing, unreadable, read };
    struct Contents {
        FileState state;
        Plist root;
        QVariantMap values;
    };
    static Contents read(const QString& path);
    QString fileOfDomain(const QString& domain) const;
    void write();
    bool setAsideUnreadableFile();

    QString m_domain;
    QString m_folder;     // empty when nothing is written
    QString m_filePath;   // empty when nothing is written
    Plist m_root;         // the domain as it will be written
    QVariantMap m_values; // the same, as it reads
    bool m_exists = false;
    bool m_unreadableFileInPlace = false;
};
