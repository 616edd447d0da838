#pragma once

#include "Core/BookmarkFacility.h"

// Bookmarks as a small record of where an item was and which file-system object it was:
//
//   offset  size  field (little-endian)
//        0     4  magic "VNBK"
//        4     4  version (1)
//        8     8  device of the item
//       16     8  inode of the item
//       24     4  file type (the S_IFMT bits of its mode)
//       28     4  length N of the path in bytes
//       32     N  the absolute path, in the file-name encoding, as it was bookmarked
//
// The record describes the item the path leads to (links followed), since that is what the
// user meant. Resolving trusts the path while it still leads to that same object; otherwise
// it looks for the object among the entries of the path's folder, which finds an item that
// was renamed in place. An item moved to another folder, or deleted and replaced by a new
// file of the same name, does not resolve. Resolving only stats and reads one folder: it
// never mounts a volume, and data that is not such a record resolves to none.
class LinuxBookmarkFacility : public BookmarkFacility {
public:
    LinuxBookmarkFacility() = default;

    std::optional<QByteArray> makeBookmark(const QString& path) const override;
    std::optional<QString> resolve(const QByteArray& bookmark) const override;
};
