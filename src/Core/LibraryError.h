#pragma once

#include "Core/StorageFailure.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// Everything that reading, validating or writing the library file can fail with, thrown as one
// exception type so that a caller needs one catch and one readable text (description()).
//
// - storage: the library itself was refused (StorageFailure); the description is its message.
// - fileSystem: an item could not be read, written, copied or created; path() names it and
//   the description carries the system's reason.
// - decoding: the file is not a library document; keyPath() names the value that was wrong
//   ("groups[2].pins[0].kind"; empty for the document as a whole).
// - encoding: a value of the library cannot be written as JSON (a date that is not a finite
//   number); keyPath() names it.
//
// Descriptions are localized, carry no final period and may name paths and shortcut names:
// they go into the user's message, and into the log only as a private value.
class LibraryError : public std::exception {
public:
    enum class Kind { storage, fileSystem, decoding, encoding };

    static LibraryError storage(StorageFailure failure);
    static LibraryError fileSystem(const QString& path, const QString& description);
    static LibraryError decoding(const QString& keyPath, const QString& description);
    static LibraryError encoding(const QString& keyPath, const QString& description);

    Kind kind() const { return m_kind; }
    // Set exactly for Kind::storage.
    std::optional<StorageFailure> storageFailure() const { return m_failure; }
    const QString& path() const { return m_path; }
    const QString& keyPath() const { return m_keyPath; }
    const QString& description() const { return m_description; }

    const char* what() const noexcept override { return m_utf8.constData(); }

    bool operator==(StorageFailure failure) const { return m_failure == failure; }

private:
    LibraryError(Kind kind, const QString& description);

    Kind m_kind;
    std::optional<StorageFailure> m_failure;
    QString m_path;
    QString m_keyPath;
    QString m_description;
    QByteArray m_utf8;
};
