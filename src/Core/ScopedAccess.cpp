/*
 * Keeps folder grants as bookmark data under string keys in the key-value store and turns them
 * back into locations through the bookmark facility. Storing makes a bookmark and adds it to the
 * dictionary; looking up reads the dictionary and resolves the entry. Without a facility or store
 * the operations that need it do nothing or return none, which is how the fallback shared instance
 * works.
 */
#include "Core/ScopedAccess.h"

#include "Core/BookmarkFacility.h"
#include "Core/KeyValueStore.h"

#include <QDir>
#include <QVariantMap>

#include <atomic>
#include <vector>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace {

// Not owned: whoever installs an instance must keep it alive while shared() can return it. Null
// brings back the inert one.
std::atomic<ScopedAccess*> installed{nullptr};

// The grant store as written: a dictionary of bookmark data. Anything else reads as empty, so
// that the next change writes a sound dictionary over it.
QVariantMap readGrants(const KeyValueStore& defaults)
{
    const QVariant stored = defaults.object(ScopedAccess::defaultsKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap grants = stored.toMap();
    for (const QVariant& value : grants) {
        // One value of another type discards the whole dictionary, not just that entry.
        if (value.typeId() != QMetaType::QByteArray)
            return {};
    }
    return grants;
}

QString passwordDatabaseHome()
{
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no suggestion, hence the fallback size.
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : 16384);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int status = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        // Doubles the buffer while the entry does not fit, up to 1 MiB: from 16384 that is six
        // doublings.
        if (status == ERANGE && buffer.size() < (size_t(1) << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A user without an entry yields status 0 with a null result, so both are checked.
        if (status != 0 || !found || !found->pw_dir)
            return {};
        // pw_dir points into the buffer, so the text is copied out before that is freed.
        return QString::fromLocal8Bit(found->pw_dir);
    }
}

} // namespace

ScopedAccess::ScopedAccess(const BookmarkFacility* facility, KeyValueStore* defaults)
    : m_facility(facility), m_defaults(defaults)
{
}

ScopedAccess& ScopedAccess::shared()
{
    // Function-local statics are created once even when first uses race.
    static ScopedAccess inert(nullptr, nullptr);
    // Pairs with the release store, so a thread that sees the pointer also sees the object as it
    // was built.
    ScopedAccess* instance = installed.load(std::memory_order_acquire);
    return instance ? *instance : inert;
}

void ScopedAccess::setShared(ScopedAccess* instance)
{
    installed.store(instance, std::memory_order_release);
}

std::optional<QByteArray> ScopedAccess::makeBookmark(const Location& fileLocation) const
{
    if (!m_facility || !fileLocation.isFile())
        return std::nullopt;
    return m_facility->makeBookmark(fileLocation.path());
}

std::optional<Location> ScopedAccess::resolve(const QByteArray& bookmark) const
{
    if (!m_facility)
        return std::nullopt;
    const std::optional<QString> path = m_facility->resolve(bookmark);
    if (!path || path->isEmpty())
        return std::nullopt;
    return Location::file(*path);
}

void ScopedAccess::storeGrant(const Location& folder, const QString& key)
{
    if (!m_defaults)
        return;
    // Made before the store is touched, so a failure leaves an earlier grant for the key in place.
    const std::optional<QByteArray> bookmark = makeBookmark(folder);
    if (!bookmark)
        return;
    QVariantMap grants = readGrants(*m_defaults);
    grants.insert(key, *bookmark);
    m_defaults->set(defaultsKey, grants);
}

void ScopedAccess::removeGrant(const QString& key)
{
    if (!m_defaults)
        return;
    QVariantMap grants = readGrants(*m_defaults);
    grants.remove(key);
    m_defaults->set(defaultsKey, grants);
}

std::optional<Location> ScopedAccess::grantedURL(const QString& key) const
{
    if (!m_defaults)
        return std::nullopt;
    const QVariantMap grants = readGrants(*m_defaults);
    const auto found = grants.constFind(key);
    if (found == grants.cend())
        return std::nullopt;
    return resolve(found->toByteArray());
}

Location ScopedAccess::realHome()
{
    // The password database comes first because QDir::homePath() follows the HOME variable, which
    // can be set to another folder.
    const QString home = passwordDatabaseHome();
    return Location::file(home.isEmpty() ? QDir::homePath() : home);
}
