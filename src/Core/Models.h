#pragma once

#include "Core/Date.h"
#include "Core/Location.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The library: groups of shortcuts ("pins"), the launch history and the usage statistics.
// Plain values; every operation is a pure transformation of one value in memory.

enum class PinKind { application, file, folder, website };

namespace PinKinds {
QString rawValue(PinKind kind);
// Exactly the four stored texts, case-sensitive.
std::optional<PinKind> fromRawValue(const QString& text);
// The localized title shown in the interface; never stored.
QString title(PinKind kind);
} // namespace PinKinds

struct Pin {
    QUuid id = QUuid::createUuid();
    QString name;
    PinKind kind = PinKind::file;
    QString target;
    std::optional<QByteArray> bookmark;

    // The location to open: a website as written; otherwise the bookmark's item when it still
    // exists, else the stored path when an item exists there; none otherwise.
    std::optional<Location> resolvedURL() const;
    // A new pin for a local item, named after its display name unless a name is given.
    static Pin local(const Location& location, const std::optional<QString>& name = std::nullopt);

    friend bool operator==(const Pin&, const Pin&) = default;
};

struct PinGroup {
    QUuid id = QUuid::createUuid();
    QString name;
    QList<Pin> pins;
    bool isCollapsed = false;

    // Named "Favorites" with case and diacritics ignored.
    bool isFavorites() const;
    // The localized "Favorites" for the untouched default name, the name as typed otherwise.
    QString displayName() const;

    friend bool operator==(const PinGroup&, const PinGroup&) = default;
};

struct LaunchRecord {
    QString key;
    QString name;
    Date date;

    friend bool operator==(const LaunchRecord&, const LaunchRecord&) = default;
};

struct LaunchUsage {
    qint64 count = 0;
    Date lastOpened;

    friend bool operator==(const LaunchUsage&, const LaunchUsage&) = default;
};

namespace WebsiteAddress {
// The normalised web address for typed text ("example.com" gives "https://example.com"), or none.
std::optional<Location> url(const QString& typed);
} // namespace WebsiteAddress

struct Library {
    static constexpr int maximumGroups = 100;
    static constexpr int maximumPinsPerGroup = 1000;
    static constexpr int maximumHistory = 20;
    static constexpr int maximumUsageEntries = 1000;
    static constexpr qint64 maximumUsageCount = 1000000;

    int version = 1;
    QList<PinGroup> groups = {defaultFavorites()};
    QList<LaunchRecord> history;
    std::optional<QHash<QString, LaunchUsage>> usage;
    std::optional<bool> manualOrder;

    static PinGroup defaultFavorites();

    bool isManualOrder() const { return manualOrder == true; }

    bool addGroup(const QString& name);
    bool add(const Pin& pin, const QUuid& groupID);
    // As add() of each pin in turn, ordered once: which of them were added.
    QList<bool> add(const QList<Pin>& pins, const QUuid& groupID);
    void move(const QUuid& pinID, const QUuid& groupID);
    bool movePin(const QUuid& pinID, int offset);
    bool moveGroup(const QUuid& groupID, int offset);
    void toggleGroupCollapsed(const QUuid& groupID);
    void setManualOrder(bool on);
    void applyOrdering();
    void sortAlphabetically();
    void recordLaunch(const Location& url, const QString& name, const Date& date = Date::now());
    void sanitizeHistory();
    static bool validHistoryURL(const QString& key);

    // Checks the rules a library must meet before it is used or written; throws
    // LibraryError::storage(StorageFailure::invalid) at the first rule that fails.
    void validate() const;

    friend bool operator==(const Library&, const Library&) = default;
};
