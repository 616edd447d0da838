#pragma once

#include "Core/Location.h"

#include <QByteArray>
#include <QString>

#include <optional>

class BookmarkFacility;
class KeyValueStore;

// The process-wide bookmark service: plain bookmarks for shortcut targets, the folder grants
// kept under "scopedGrants", and the user's real home folder.
//
// The program installs the one instance at start (setShared); until then shared() is an
// instance that makes and resolves no bookmarks and keeps no grants, so a library can always
// be built and read. makeBookmark and resolve may run on any thread; the grant operations
// run on the main thread.
class ScopedAccess {
public:
    ScopedAccess(const BookmarkFacility* facility, KeyValueStore* defaults);

    static ScopedAccess& shared();
    // Not owned; must outlive every use. Pass nullptr to return to the inert instance.
    static void setShared(ScopedAccess* instance);

    static inline const QString defaultsKey = QStringLiteral("scopedGrants");

    std::optional<QByteArray> makeBookmark(const Location& fileLocation) const;
    std::optional<Location> resolve(const QByteArray& bookmark) const;

    void storeGrant(const Location& folder, const QString& key);
    void removeGrant(const QString& key);
    std::optional<Location> grantedURL(const QString& key) const;

    // The home folder in the user database for the current user id, not $HOME.
    static Location realHome();

private:
    const BookmarkFacility* m_facility;
    KeyValueStore* m_defaults;
};
