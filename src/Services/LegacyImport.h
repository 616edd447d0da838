#pragma once

#include <QString>

#include <optional>

class KeyValueStore;

// The one-time import of what the product left behind under its previous name, Quorrel: the
// library file and the twelve settings. Runs on the main thread before anything reads either.
//
// Runs at most once per user: the "legacyImportDone" flag is set whatever happened, so a copy
// that failed is not retried. It never overwrites an existing library file or setting, and
// it leaves the old file and the old settings where they are.
class LegacyImport {
public:
    static inline const QString doneKey = QStringLiteral("legacyImportDone");
    // The previous product's library file below the Application Support folder; ours is
    // LibraryDisk::relativePath.
    static inline const QString previousLibraryPath = QStringLiteral("Quorrel/library-v1.json");

    // The previous product's settings domain: our bundle identifier with its last component
    // replaced by "quorrel".
    static QString previousDomain();
    static QString previousDomain(const QString& bundleIdentifier);

    // The first generic data folder, none when there is none.
    static std::optional<QString> applicationSupportFolder();

    // Imports into the given store, with the library file under the Application Support folder.
    static void runIfNeeded(KeyValueStore& defaults);
    static void runIfNeeded(KeyValueStore& defaults, const std::optional<QString>& applicationSupport);

private:
    static bool isDone(const KeyValueStore& defaults);
    static void importLibraryFile(const QString& applicationSupport);
    static void importSettings(KeyValueStore& defaults);
};
