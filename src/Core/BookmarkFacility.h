#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Makes opaque data from which an item can be found again after it was moved or renamed.
// Both operations may run on any thread and never ask the user or mount anything.
class BookmarkFacility {
public:
    virtual ~BookmarkFacility() = default;

    // Data for the item at an absolute path; none when no item is there.
    virtual std::optional<QByteArray> makeBookmark(const QString& path) const = 0;
    // The item's current absolute path; none when it cannot be found or the data is not ours.
    virtual std::optional<QString> resolve(const QByteArray& bookmark) const = 0;
};
