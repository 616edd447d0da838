#pragma once

#include "Core/BookmarkFacility.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>

// Bookmarks in memory. Every bookmark names an item the fake keeps track of; moving or
// deleting that item (moveItem, deleteItem) changes what the bookmark resolves to, as a
// rename or removal would on disk. The fake never looks at the file system: tests that need
// an item to exist create it themselves. Safe to use from a background thread.
class FakeBookmarkFacility : public BookmarkFacility {
public:
    std::optional<QByteArray> makeBookmark(const QString& path) const override
    {
        QMutexLocker lock(&m_mutex);
        m_madeFor.append(path);
        if (m_unavailable.contains(path))
            return std::nullopt;
        const qsizetype item = m_items.size();
        m_items.append(path);
        return QByteArray(prefix) + QByteArray::number(item);
    }

    std::optional<QString> resolve(const QByteArray& bookmark) const override
    {
        QMutexLocker lock(&m_mutex);
        ++m_resolveCount;
        if (!bookmark.startsWith(prefix))
            return std::nullopt;
        bool ok = false;
        const qsizetype item = bookmark.mid(qsizetype(sizeof(prefix) - 1)).toLongLong(&ok);
        if (!ok || item < 0 || item >= m_items.size() || m_items.at(item).isNull())
            return std::nullopt;
        return m_items.at(item);
    }

    // Bookmarks of the item at `from` now resolve to `to`.
    void moveItem(const QString& from, const QString& to)
    {
        QMutexLocker lock(&m_mutex);
        for (QString& path : m_items) {
            if (path == from)
                path = to;
        }
    }
    // Bookmarks of the item at `path` no longer resolve.
    void deleteItem(const QString& path)
    {
        QMutexLocker lock(&m_mutex);
        for (QString& item : m_items) {
            if (item == path)
                item = QString();
        }
    }
    // makeBookmark gives none for this path from now on (an item the platform cannot bookmark).
    void makeUnavailable(const QString& path)
    {
        QMutexLocker lock(&m_mutex);
        m_unavailable.insert(path);
    }

    QStringList madeFor() const
    {
        QMutexLocker lock(&m_mutex);
        return m_madeFor;
    }
    int resolveCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_resolveCount;
    }

private:
    static constexpr char prefix[] = "fake-bookmark:";

    mutable QMutex m_mutex;
    mutable QStringList m_items; // by bookmark number; a null text for a deleted item
    mutable QStringList m_madeFor;
    mutable int m_resolveCount = 0;
    QSet<QString> m_unavailable;
};
