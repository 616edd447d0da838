#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Replaces a file as a whole: the data goes to a new file beside it, "<name>.saving-XXXXXX" (six
// letters or digits), is synced to the disk and then renamed over the old one, so the path
// always holds either the previous file or the new one. Every write, the sync, the close and
// the rename are checked; when one fails (a full disk, a quota, a read-only folder) the
// temporary file is removed and the previous file is left exactly as it was.
//
// A process killed between creating the temporary file and the rename leaves it behind;
// removeLeftovers() takes those away.
namespace AtomicFile {

// None when the file now holds the data; otherwise the system's reason, as it words it
// ("No space left on device"). An existing file's permissions carry over to the new one; a
// symbolic link stays, and the file it points to is replaced.
std::optional<QString> replace(const QString& path, const QByteArray& data);

// Whether a file name is one that replace() of the given file name uses for its temporary file.
bool isTemporaryName(const QString& fileName, const QString& candidate);

// Removes the regular files beside `path` whose names replace() uses for its temporary files,
// and gives their names. The file itself, anything with another name and anything that is not
// a regular file (a folder, a link) stay.
QStringList removeLeftovers(const QString& path);

} // namespace AtomicFile
