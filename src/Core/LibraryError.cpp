/*
 * Builds the four kinds of error, each through its own factory that fills in only the detail its
 * kind has, so the other details stay empty.
 */
#include "Core/LibraryError.h"

// The UTF-8 copy is made here because what() hands out a pointer, which has to stay valid as long
// as the exception does.
LibraryError::LibraryError(Kind kind, const QString& description)
    : m_kind(kind), m_description(description), m_utf8(description.toUtf8())
{
}

LibraryError LibraryError::storage(StorageFailure failure)
{
    LibraryError error(Kind::storage, StorageFailures::message(failure));
    error.m_failure = failure;
    return error;
}

LibraryError LibraryError::fileSystem(const QString& path, const QString& description)
{
    LibraryError error(Kind::fileSystem, description);
    error.m_path = path;
    return error;
}

LibraryError LibraryError::decoding(const QString& keyPath, const QString& description)
{
    LibraryError error(Kind::decoding, description);
    error.m_keyPath = keyPath;
    return error;
}

LibraryError LibraryError::encoding(const QString& keyPath, const QString& description)
{
    LibraryError error(Kind::encoding, description);
    error.m_keyPath = keyPath;
    return error;
}
