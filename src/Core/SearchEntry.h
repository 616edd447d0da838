#pragma once

#include "Core/Location.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

class SearchIndexSlot;

// One searchable item: an installed application or a shortcut.
struct SearchEntry {
    // An application's bundle path or a shortcut's UUID text: identity in lists and the selection.
    QString id;
    // Matched against the query and shown.
    QString name;
    // The second line under the name; never searched.
    QString detail = {};
    // What opening the entry opens; absent when a shortcut's target cannot be found.
    std::optional<Location> url = {};
    // The shortcut's id for shortcut entries; absent for applications.
    std::optional<QUuid> pinID = {};
    // Further names matched against the query, never shown.
    QStringList aliases = {};
    // Where the search finds what was worked out once for the whole list this entry was built
    // into (SearchIndex): derived data, not part of the value. Empty for entries made one by one.
    std::shared_ptr<const SearchIndexSlot> indexSlot = {};

    // The text the library keys history and usage by: the location's absolute text, else the id.
    // Two entries with the same key are one item to the search.
    const QString& key() const;

    // The six fields above; the index slot is left out.
    friend bool operator==(const SearchEntry& a, const SearchEntry& b);
};
