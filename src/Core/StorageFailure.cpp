/*
 * Maps a storage failure to its localized message, with an empty string for a value outside the
 * enumerators.
 */
#include "Core/StorageFailure.h"

#include <QCoreApplication>

namespace StorageFailures {

QString message(StorageFailure failure)
{
    switch (failure) {
    case StorageFailure::invalid:
        return QCoreApplication::translate("StorageFailure",
                                           "The saved layout contains unsupported or invalid data.");
    case StorageFailure::tooLarge:
        // The 16 MB is plain text and does not follow LibraryDisk::maximumFileSize by itself.
        return QCoreApplication::translate(
            "StorageFailure",
            "The layout exceeds the 16 MB storage limit. Remove some shortcuts and try again.");
    }
    return QString();
}

} // namespace StorageFailures
