#pragma once

#include "Core/Models.h"

#include <QByteArray>

// The library as a JSON document: UTF-8, one object at the top, keys sorted, indented. Dates are
// seconds since 2001-01-01 UTC, bookmarks standard Base64 with padding, identifiers upper-case
// UUID text. Unknown keys are ignored; an optional member that is missing or null is absent.
namespace LibraryCodec {

// Throws LibraryError::encoding when a date is not a finite number (JSON has no such number).
QByteArray encode(const Library& library);

// Throws LibraryError::decoding for anything that is not a library document: a syntax error, a
// missing required member, a wrong type, an unknown kind, a bad UUID or Base64 text. The result
// is not validated.
Library decode(const QByteArray& data);

} // namespace LibraryCodec
