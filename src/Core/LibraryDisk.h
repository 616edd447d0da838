#pragma once

#include "Core/Models.h"

#include <QString>
#include <QStringList>

// The library file at one path. Keeps no other state and holds no open file, so copies may be
// used on any thread. Every failure is thrown as a LibraryError (LibraryError.h):
//
//   read()             fileSystem (cannot be read), storage tooLarge, decoding, storage invalid
//   write()            storage invalid (nothing touched), fileSystem (folder or file), encoding,
//                      storage tooLarge (previous file untouched)
//   preserveCorrupt()  fileSystem
class LibraryDisk {
public:
    // The most bytes the file may hold, both when read and when about to be written.
    static constexpr qint64 maximumFileSize = 16'000'000;
    // Where the library lives below the Application Support folder.
    static inline const QString relativePath = QStringLiteral("Vantorel/library-v1.json");

    explicit LibraryDisk(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // The stored library, validated and with its history trimmed; Library() when nothing is at
    // the path. Never writes anything.
    Library read() const;
    // Validates, creates the folder, trims a copy's history and usage, and replaces the file
    // atomically: a reader, or a crash at any moment, sees either the old or the new file, and
    // a failed write (a full disk) throws and leaves the old file whole.
    void write(const Library& library) const;
    // Removes the temporary files that saves killed before their rename left beside the file
    // ("library-v1.json.saving-XXXXXX") and gives their names; the file itself is never touched.
    QStringList removeStraySaves() const;
    // Copies the file to "<name without extension>.corrupt-<UUID>.json" beside it and gives
    // the copy's path. The file itself stays where it is.
    QString preserveCorrupt() const;

private:
    QString m_path;
};
