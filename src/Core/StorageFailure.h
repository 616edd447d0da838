#pragma once

#include <QString>

// The two ways a library can be refused by the file store itself.
enum class StorageFailure {
    invalid,  // the library breaks a rule of Library::validate()
    tooLarge, // the file holds, or would hold, more than LibraryDisk::maximumFileSize bytes
};

namespace StorageFailures {
// The localized message shown to the user; the whole description of the failure.
QString message(StorageFailure failure);
} // namespace StorageFailures
