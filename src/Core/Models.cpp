/*
 * Edits, orders, trims and checks the library value. Pins and groups are found by identifier
 * through linear searches that give an index or -1. Additions and moves between groups test the
 * limits before they change anything, so a refused one leaves the library as it was, and they end
 * in applyOrdering(), which sorts unless the order is manual. Launches go through
 * validHistoryURL() and sanitizeHistory(), which keep the history and the usage counts bounded.
 * validate() changes nothing and throws at the first broken rule.
 */
#include "Core/Models.h"

#include "Core/DesktopEntryName.h"
#include "Core/FoldedText.h"
#include "Core/LibraryError.h"
#include "Core/LocalizedCompare.h"
#include "Core/ParallelFor.h"
#include "Core/ScopedAccess.h"
#include "Core/UuidText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString favoritesName = QStringLiteral("Favorites");

// A web address the launcher may open: http or https (any case, as typed), with a host.
// A user name or password is refused where the address comes from the user or keys history.
bool isWebAddress(const Location& location, bool allowUserInfo)
{
    const QString scheme = location.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (location.url().host().isEmpty())
        return false;
    // validate() passes true, so a stored website pin with a user name does not make the whole
    // library invalid; typed addresses and history keys pass false.
    return allowUserInfo || (location.url().userName().isEmpty() && location.url().password().isEmpty());
}

// QFileInfo::exists() follows symbolic links, so a link whose target is gone counts as missing.
bool itemExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Whether the items are in the order sortByNameThenId() gives. A list saved sorted comes back
// sorted: comparing neighbours tells so for much less than the collation keys of a sort cost.
template<typename Item, typename Rank> bool isSortedByNameThenId(const QList<Item>& items, Rank rank)
{
    const auto inOrder = [&](const Item& a, const Item& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        const int order = LocalizedCompare::compare(a.name, b.name);
        // Equal identifiers count as in order; with a strict comparison such a pair would force a
        // sort that changes nothing.
        return order != 0 ? order < 0 : UuidText::text(a.id) <= UuidText::text(b.id);
    };
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (!inOrder(items.at(i - 1), items.at(i)))
            return false;
    }
    return true;
}

// Sorts by name in the localized order, then by identifier text so that the order is total and
// the same on every run. `rank` puts some items before all others (Favorites groups). Stable;
// a list in order already is not touched (nor copied, when it is shared).
template<typename Item, typename Rank> void sortByNameThenId(QList<Item>& items, Rank rank)
{
    if (isSortedByNameThenId(std::as_const(items), rank))
        return;
    // Holds what the comparison needs, computed once per item, and the item's old position, so
    // that sorting moves these small entries and not the items.
    struct Entry {
        int rank;
        QCollatorSortKey key;
        QString idText;
        qsizetype index;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& item = items.at(i);
        entries.push_back({rank(item), LocalizedCompare::sortKey(item.name), UuidText::text(item.id), i});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        const int order = a.key.compare(b.key);
        if (order != 0)
            return order < 0;
        return a.idText < b.idText;
    });
    // When the old positions still read 0, 1, 2 and so on, the sort changed nothing and the list
    // is left alone, without a detach.
    bool unchanged = true;
    for (size_t i = 0; i < entries.size() && unchanged; ++i)
        unchanged = entries[i].index == qsizetype(i);
    if (unchanged)
        return;
    QList<Item> sorted;
    sorted.reserve(items.size());
    // An old position occurs once among the entries, so no item is moved from twice.
    for (const Entry& entry : entries)
        sorted.append(std::move(items[entry.index]));
    items = std::move(sorted);
}

qsizetype indexOfGroup(const QList<PinGroup>& groups, const QUuid& groupID)
{
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i).id == groupID)
            return i;
    }
    return -1;
}

qsizetype indexOfPin(const PinGroup& group, const QUuid& pinID)
{
    for (qsizetype i = 0; i < group.pins.size(); ++i) {
        if (group.pins.at(i).id == pinID)
            return i;
    }
    return -1;
}

// The first group, in group order, holding the pin, and the pin's index in it.
std::pair<qsizetype, qsizetype> locatePin(const QList<PinGroup>& groups, const QUuid& pinID)
{
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const qsizetype p = indexOfPin(groups.at(g), pinID);
        if (p >= 0)
            return {g, p};
    }
    return {-1, -1};
}

// The duplicate rule: one target is pinned once per kind in a group.
bool holdsSameTarget(const PinGroup& group, const Pin& pin)
{
    return std::any_of(group.pins.cbegin(), group.pins.cend(), [&](const Pin& other) {
        return other.kind == pin.kind && other.target == pin.target;
    });
}

// A group with 999 pins takes one more, a group with 1000 takes none. The pin's identifier is not
// looked at here, only its kind and target.
bool canTake(const PinGroup& group, const Pin& pin)
{
    return group.pins.size() < Library::maximumPinsPerGroup && !holdsSameTarget(group, pin);
}

// Moves the element at `index` by `offset`, clamped to the list. False when it would not move.
template<typename Item> bool shift(QList<Item>& items, qsizetype index, int offset)
{
    // The index must be that of an existing item, since an empty list would give the clamp an
    // upper bound of -1. With three items, index 1 and offset 5 the wanted place is 6, clamped to
    // 2; index 0 with offset -1 stays at 0 and gives false. The sum is made in 64 bits so that a
    // large offset cannot overflow.
    const qsizetype last = items.size() - 1;
    const qsizetype wanted = std::clamp<qint64>(qint64(index) + offset, 0, last);
    if (wanted == index)
        return false;
    items.move(index, wanted);
    return true;
}

} // namespace

namespace PinKinds {

QString rawValue(PinKind kind)
{
    switch (kind) {
    case PinKind::application:
        return QStringLiteral("application");
    case PinKind::file:
        return QStringLiteral("file");
    case PinKind::folder:
        return QStringLiteral("folder");
    case PinKind::website:
        return QStringLiteral("website");
    }
    return QString();
}

// Compares with rawValue() so that reading and writing share one set of texts. A new kind must be
// added to this list too, or its stored text is not recognised.
std::optional<PinKind> fromRawValue(const QString& text)
{
    for (PinKind kind : {PinKind::application, PinKind::file, PinKind::folder, PinKind::website}) {
        if (text == rawValue(kind))
            return kind;
    }
    return std::nullopt;
}

QString title(PinKind kind)
{
    switch (kind) {
    case PinKind::application:
        return QCoreApplication::translate("PinKind", "Application");
    case PinKind::file:
        return QCoreApplication::translate("PinKind", "File");
    case PinKind::folder:
        return QCoreApplication::translate("PinKind", "Folder");
    case PinKind::website:
        return QCoreApplication::translate("PinKind", "Website");
    }
    return QString();
}

} // namespace PinKinds

std::optional<Location> Pin::resolvedURL() const
{
    if (kind == PinKind::website)
        return Location::parse(target);
    // A bookmark that does not resolve, or resolves to an item that is gone, is no failure yet:
    // the stored path below gets its turn.
    if (bookmark) {
        const std::optional<Location> found = ScopedAccess::shared().resolve(*bookmark);
        if (found && itemExists(found->path()))
            return found;
    }
    Location stored = Location::file(target);
    if (!itemExists(stored.path()))
        return std::nullopt;
    return stored;
}

Pin Pin::local(const Location& location, const std::optional<QString>& name)
{
    // A dropped or chosen folder's URL ends in "/" and may hold "." or "..": one item, one path.
    const Location standardized = Location::file(location.path());
    const QString path = standardized.path();
    // The root directory has an empty fileName(), so a pin for "/" is named "/".
    const QFileInfo info(path);
    Pin pin;
    // No file manager to ask for a display name here: the file name is what the user sees.
    pin.name = name ? *name : (info.fileName().isEmpty() ? path : info.fileName());
    // Tested before isDir() because an application bundle is itself a directory and would
    // otherwise become a folder pin.
    if (info.suffix().toLower() == QLatin1String("app"))
        pin.kind = PinKind::application;
    else if (info.isDir())
        pin.kind = PinKind::folder;
    else if (DesktopEntryName::matches(info.fileName()))
        pin.kind = PinKind::application; // the installed applications here are desktop entries
    else
        pin.kind = PinKind::file;
    pin.target = path;
    pin.bookmark = ScopedAccess::shared().makeBookmark(standardized);
    return pin;
}

bool PinGroup::isFavorites() const
{
    // Case and diacritics ignored, with no locale: the search's comparison form.
    return FoldedText::fold(name) == QLatin1String("favorites");
}

QString PinGroup::displayName() const
{
    // Compares exactly, unlike isFavorites(): a group typed as "favorites" is still sorted first
    // but keeps its own spelling on screen.
    if (name == favoritesName)
        return QCoreApplication::translate("PinGroup", "Favorites");
    return name;
}

namespace WebsiteAddress {

std::optional<Location> url(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The ends are trimmed by now, so this refuses white space inside the text, as in "two words".
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return std::nullopt;
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    std::optional<Location> location = Location::parse(text);
    if (!location || !isWebAddress(*location, false))
        return std::nullopt;
    return location;
}

} // namespace WebsiteAddress

// The group gets a fresh identifier on each call, so two default groups do not compare equal.
PinGroup Library::defaultFavorites()
{
    PinGroup group;
    group.name = favoritesName;
    return group;
}

// Names need not be unique: only an empty name or a library that already has 100 groups is
// refused.
bool Library::addGroup(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (groups.size() >= maximumGroups || trimmed.isEmpty())
        return false;
    PinGroup group;
    group.name = trimmed;
    groups.append(std::move(group));
    applyOrdering();
    return true;
}

bool Library::add(const Pin& pin, const QUuid& groupID)
{
    const qsizetype g = indexOfGroup(groups, groupID);
    if (g < 0 || !canTake(groups.at(g), pin))
        return false;
    groups[g].pins.append(pin);
    // Sorts the group's pins and maybe the groups too, so the index found above must not be used
    // after this call.
    applyOrdering();
    return true;
}

QList<bool> Library::add(const QList<Pin>& pins, const QUuid& groupID)
{
    QList<bool> added(pins.size(), false);
    const qsizetype g = indexOfGroup(groups, groupID);
    if (g < 0)
        return added;
    bool any = false;
    for (qsizetype i = 0; i < pins.size(); ++i) {
        // Tests against the group as it has grown so far, so a repeat within the batch is refused
        // as well: the targets A, A, B of one kind give true, false, true.
        if (canTake(groups.at(g), pins.at(i))) {
            groups[g].pins.append(pins.at(i));
            added[i] = any = true;
        }
    }
    // Ordering waits until the loop is done: it may reorder the groups, and then g would point at
    // another one.
    if (any)
        applyOrdering();
    return added;
}

// Does nothing when either identifier is unknown, when the pin is already in that group, or when
// the group cannot take it. In manual order the pin lands at the end of its new group.
void Library::move(const QUuid& pinID, const QUuid& groupID)
{
    const auto [source, index] = locatePin(groups, pinID);
    const qsizetype target = indexOfGroup(groups, groupID);
    if (source < 0 || target < 0 || source == target)
        return;
    if (!canTake(groups.at(target), groups.at(source).pins.at(index)))
        return;
    // Source and target differ here, so taking the pin out does not touch the list it is appended
    // to.
    groups[target].pins.append(groups[source].pins.takeAt(index));
    applyOrdering();
}

// Refused in alphabetical order, where the next applyOrdering() would undo the move. False also
// means an unknown pin or one already at the edge it is pushed towards.
bool Library::movePin(const QUuid& pinID, int offset)
{
    if (!isManualOrder())
        return false;
    const auto [g, index] = locatePin(groups, pinID);
    if (g < 0)
        return false;
    return shift(groups[g].pins, index, offset);
}

bool Library::moveGroup(const QUuid& groupID, int offset)
{
    if (!isManualOrder())
        return false;
    const qsizetype index = indexOfGroup(groups, groupID);
    if (index < 0)
        return false;
    return shift(groups, index, offset);
}

void Library::toggleGroupCollapsed(const QUuid& groupID)
{
    const qsizetype g = indexOfGroup(groups, groupID);
    if (g >= 0)
        groups[g].isCollapsed = !groups.at(g).isCollapsed;
}

void Library::setManualOrder(bool on)
{
    if (on) {
        manualOrder = true;
        return;
    }
    // Off is stored as no value, not as false. isManualOrder() treats both alike, but the
    // comparison of two libraries does not.
    manualOrder.reset();
    // Takes effect at once and overwrites the order made by hand; switching manual order on again
    // starts from the sorted lists.
    sortAlphabetically();
}

void Library::applyOrdering()
{
    if (!isManualOrder())
        sortAlphabetically();
}

void Library::sortAlphabetically()
{
    // Groups sort independently; a large library's take a thread each. Detached first, so that
    // no thread copies the list under another.
    PinGroup* const each = groups.data();
    parallelFor(groups.size(),
                [each](qsizetype g) { sortByNameThenId(each[g].pins, [](const Pin&) { return 0; }); });
    // Groups for which isFavorites() holds get rank 0 and come before the others, whatever their
    // names collate to.
    sortByNameThenId(groups, [](const PinGroup& group) { return group.isFavorites() ? 0 : 1; });
}

bool Library::validHistoryURL(const QString& key)
{
    const std::optional<Location> location = Location::parse(key);
    if (!location)
        return false;
    if (location->isFile()) {
        const QString host = location->typedHost();
        return location->url().path().startsWith(QLatin1Char('/')) &&
               (host.isEmpty() || host == QLatin1String("localhost"));
    }
    return isWebAddress(*location, false);
}

void Library::recordLaunch(const Location& url, const QString& name, const Date& date)
{
    const QString key = url.absoluteString();
    if (!validHistoryURL(key))
        return;
    // Drops the earlier record of this key first, so a repeated launch moves to the front and does
    // not appear twice.
    history.removeIf([&](const LaunchRecord& record) { return record.key == key; });
    history.prepend({key, name, date});
    if (history.size() > maximumHistory)
        history.resize(maximumHistory);

    QHash<QString, LaunchUsage> counts = usage.value_or(QHash<QString, LaunchUsage>());
    // A new key starts from a count of 0 and becomes 1 below.
    LaunchUsage& entry = counts[key];
    // Stops at the maximum, since sanitizeHistory() removes an entry whose count is above it.
    entry.count = entry.count < maximumUsageCount ? entry.count + 1 : maximumUsageCount;
    entry.lastOpened = date;
    usage = std::move(counts);
    sanitizeHistory();
}

// Keeps the first record of a key, which is the newest because recordLaunch() prepends. A record
// without a name is dropped from the history, while its usage count stays.
void Library::sanitizeHistory()
{
    QList<LaunchRecord> kept;
    QSet<QString> keys;
    for (const LaunchRecord& record : std::as_const(history)) {
        if (kept.size() == maximumHistory)
            break;
        if (record.name.isEmpty() || keys.contains(record.key) || !validHistoryURL(record.key))
            continue;
        keys.insert(record.key);
        kept.append(record);
    }
    history = std::move(kept);

    // Missing statistics stay missing and are not turned into an empty table.
    if (!usage)
        return;
    usage->removeIf([](const QHash<QString, LaunchUsage>::iterator& entry) {
        return entry->count < 1 || entry->count > maximumUsageCount || !validHistoryURL(entry.key());
    });
    if (usage->size() <= maximumUsageEntries)
        return;
    std::vector<std::pair<QString, LaunchUsage>> entries;
    entries.reserve(size_t(usage->size()));
    for (auto it = usage->cbegin(); it != usage->cend(); ++it)
        entries.emplace_back(it.key(), it.value());
    // Newest first; the key only makes equal dates come out the same way on every run.
    const auto newer = [](const auto& a, const auto& b) {
        if (a.second.lastOpened != b.second.lastOpened)
            return a.second.lastOpened > b.second.lastOpened;
        return a.first < b.first;
    };
    // The early return above ensures more than maximumUsageEntries entries, so the middle iterator
    // lies within the range. Only the part that is kept gets sorted.
    std::partial_sort(entries.begin(), entries.begin() + maximumUsageEntries, entries.end(), newer);
    entries.resize(maximumUsageEntries);
    QHash<QString, LaunchUsage> trimmed;
    trimmed.reserve(maximumUsageEntries);
    for (auto& [key, value] : entries)
        trimmed.insert(std::move(key), value);
    usage = std::move(trimmed);
}

void Library::validate() const
{
    const auto check = [](bool rule) {
        if (!rule)
            throw LibraryError::storage(StorageFailure::invalid);
    };
    check(version == 1);
    check(!groups.isEmpty() && groups.size() <= maximumGroups);
    QSet<QUuid> groupIDs;
    for (const PinGroup& group : groups) {
        check(!groupIDs.contains(group.id));
        groupIDs.insert(group.id);
    }
    qsizetype pinCount = 0;
    for (const PinGroup& group : groups)
        pinCount += group.pins.size();
    // One set for all groups: an identifier must be unique across the whole library, because
    // locatePin() stops at the first match.
    QSet<QUuid> pinIDs;
    pinIDs.reserve(pinCount);
    for (const PinGroup& group : groups) {
        check(!group.name.trimmed().isEmpty());
        check(group.pins.size() <= maximumPinsPerGroup);
        for (const Pin& pin : group.pins) {
            // An insert that leaves the size as it was met an identifier already present; this
            // needs one lookup instead of two.
            const qsizetype before = pinIDs.size();
            pinIDs.insert(pin.id);
            check(pinIDs.size() != before);
            check(!pin.name.trimmed().isEmpty());
            check(!pin.target.isEmpty());
            // Only website targets are examined further. A local target need not exist, so a
            // library stays valid when a pinned file is deleted.
            if (pin.kind == PinKind::website) {
                const std::optional<Location> address = Location::parse(pin.target);
                check(address && isWebAddress(*address, true));
            }
        }
    }
}
