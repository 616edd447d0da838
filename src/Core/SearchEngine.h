#pragma once

#include "Core/Date.h"
#include "Core/Models.h"
#include "Core/SearchEntry.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Ranks applications and shortcuts for the search field. Pure functions of their arguments:
// every call scores every name afresh and nothing is kept between calls. A list whose entries
// carry its index (SearchIndex) is searched with the names folded and ordered once for it;
// any other list has its names folded on the fly, with the same result.
namespace SearchEngine {

// The comparison form of a text: case and diacritical marks folded away, independent of the
// user's locale ("Café" and "CAFE" both give "cafe"). White space, punctuation and digits stay.
QString normalize(const QString& text);

// How well a name matches a query, 0 (best) to 4, or none when it does not match.
std::optional<int> score(const QString& name, const QString& query);

// The entries matching the query, best first, one per key. The order within a match rank is
// by usage (launch count, weighing less with age), then by the latest launch in the history,
// then by name, then by id. Pass an empty history and usage when the history is off.
QList<SearchEntry> search(const QList<SearchEntry>& entries, const QString& query,
                          const QList<LaunchRecord>& history, const QHash<QString, LaunchUsage>& usage = {},
                          const Date& now = Date::now());

} // namespace SearchEngine
