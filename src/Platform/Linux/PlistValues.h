#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <plist/plist.h>

#include <memory>
#include <optional>

// Property lists (XML or binary) read into QVariants, the one way this program reads them:
// bundle information dictionaries, information strings and settings files alike.
//
// How nodes read:
//   Boolean    -> bool
//   integer    -> qint64; an unsigned value beyond the qint64 range -> double (it stays a
//                 number of about the same size; libplist keeps both kinds in 64 bits without
//                 a sign, and only the written form tells -1 from 2^64 - 1)
//   uid        -> qint64 (double beyond the qint64 range)
//   real       -> double
//   string     -> QString
//   data       -> QByteArray
//   date       -> as the caller asks (DateForm)
//   array      -> QVariantList
//   dictionary -> QVariantMap
// A node of any other type reads as an invalid QVariant and is left out of its list or
// dictionary.
namespace PlistValues {

// Nesting deeper than this is no real property list; refusing it keeps the conversion's
// stack small.
inline constexpr int maximumDepth = 100;

enum class DateForm {
    dateTime,         // a QDateTime in UTC, to the millisecond (bundle information)
    referenceSeconds, // a double, seconds since 2001-01-01 00:00:00 UTC (as settings count time)
};

struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// The tree the data holds; null when it is empty or does not parse, and also when it nests far
// deeper than maximumDepth or, in binary form, has a dictionary key holding U+0000: libplist
// would overflow its stack or abort on those (PlistShape).
Node parse(const QByteArray& data);

// The node and everything below it; none when it nests deeper than maximumDepth.
std::optional<QVariant> toVariant(plist_t node, DateForm dates);

// The dictionary at the top of the data; none when the data does not parse, holds something
// else at its top or nests too deep.
std::optional<QVariantMap> dictionary(const QByteArray& data, DateForm dates);

// The whole contents of a regular file (a symbolic link to one is followed) of at most
// maximumSize bytes; none for anything else, which is not read at all: a FIFO would block, a
// device might never end.
std::optional<QByteArray> readFile(const QString& path, qint64 maximumSize);

} // namespace PlistValues
