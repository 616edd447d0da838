/*
 * Loads and saves the library file, with LibraryCodec between bytes and library. Reading goes from
 * the check of the path through a bounded read and decoding to validation, then trimming. Saving
 * validates, creates the folder, trims a copy, encodes it and checks the size, and replaces the
 * old file only in the last step. A step that fails throws, so later steps see only what earlier
 * ones accepted.
 */
#include "Core/LibraryDisk.h"

#include "Core/AtomicFile.h"
#include "Core/LibraryCodec.h"
#include "Core/LibraryError.h"
#include "Core/UuidText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LibraryDisk", text);
}

LibraryError readError(const QString& path, const QString& reason)
{
    return LibraryError::fileSystem(path, tr("The file “%1” could not be read: %2").arg(path, reason));
}

LibraryError writeError(const QString& path, const QString& reason)
{
    return LibraryError::fileSystem(path, tr("The file “%1” could not be written: %2").arg(path, reason));
}

void createFolder(const QString& folder)
{
    std::error_code error;
    const std::filesystem::path native(QFile::encodeName(folder).toStdString());
    // The result is not used, as it is also false for a folder that already exists; what counts is
    // that a folder is there afterwards.
    std::filesystem::create_directories(native, error);
    if (!error && std::filesystem::is_directory(native, error))
        return;
    const QString reason = error ? QString::fromLocal8Bit(error.message()) : tr("Not a folder");
    throw LibraryError::fileSystem(folder,
                                   tr("The folder “%1” could not be created: %2").arg(folder, reason));
}

} // namespace

Library LibraryDisk::read() const
{
    const QFileInfo info(m_path);
    // exists() follows links, so a link to a missing target looks absent; asking for the link as
    // well makes it an error below instead of an empty library.
    if (!info.exists() && !info.isSymLink())
        return Library();
    // A folder, socket or pipe at the path is no file to read (and a pipe would never end).
    if (!info.isFile())
        throw readError(m_path, tr("It is not a regular file"));

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw readError(m_path, file.errorString());
    // One byte past the limit is enough to know it is too large; a huge file is never loaded whole.
    // Read straight into one buffer of the file's size: a 16 MB file is not copied chunk by chunk.
    QByteArray data(qsizetype(std::min(file.size(), maximumFileSize) + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    // For a file of 1000 bytes the buffer holds 1001: once 1000 are filled, the next read gives 0
    // and ends the loop. If the file has grown meanwhile, the full buffer goes to 6098 bytes, and
    // so on up to one past the limit.
    for (;;) {
        if (filled == data.size()) {
            if (filled > maximumFileSize)
                break;
            data.resize(qsizetype(std::min<qint64>(2 * qint64(filled) + 4096, maximumFileSize + 1)));
        }
        const qint64 got = file.read(data.data() + filled, data.size() - filled);
        if (got <= 0)
            break;
        filled += qsizetype(got);
    }
    data.truncate(filled);
    // The loop ends alike at the end of the file and on a failed read; only the error state tells
    // which it was.
    if (file.error() != QFileDevice::NoError)
        throw readError(m_path, file.errorString());
    if (data.size() > maximumFileSize)
        throw LibraryError::storage(StorageFailure::tooLarge);

    Library library = LibraryCodec::decode(data);
    library.validate();
    library.sanitizeHistory();
    return library;
}

void LibraryDisk::write(const Library& library) const
{
    library.validate();
    createFolder(QFileInfo(m_path).absolutePath());

    Library trimmed = library;
    trimmed.sanitizeHistory();
    const QByteArray data = LibraryCodec::encode(trimmed);
    if (data.size() > maximumFileSize)
        throw LibraryError::storage(StorageFailure::tooLarge);

    if (const std::optional<QString> reason = AtomicFile::replace(m_path, data))
        throw writeError(m_path, *reason);
}

QStringList LibraryDisk::removeStraySaves() const
{
    return AtomicFile::removeLeftovers(m_path);
}

QString LibraryDisk::preserveCorrupt() const
{
    const QFileInfo info(m_path);
    // QFile::copy() refuses to overwrite, so a fresh UUID in the name lets a new copy be made
    // beside earlier ones.
    const QString copy = info.dir().filePath(info.completeBaseName() + QLatin1String(".corrupt-") +
                                             UuidText::text(QUuid::createUuid()) + QLatin1String(".json"));
    QFile file(m_path);
    if (!file.copy(copy)) {
        throw LibraryError::fileSystem(
            m_path,
            tr("The file “%1” could not be copied to “%2”: %3").arg(m_path, copy, file.errorString()));
    }
    return copy;
}
