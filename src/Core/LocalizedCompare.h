#pragma once

#include <QCollatorSortKey>
#include <QString>

// Finder-style ordering of names shown in lists: case-insensitive, runs of digits by numeric
// value, current locale (English when the locale is C, which has no collation rules).
// Safe to call from any thread; each thread keeps its own collator.
namespace LocalizedCompare {

// Negative, zero or positive like QString::compare.
int compare(const QString& a, const QString& b);

inline bool lessThan(const QString& a, const QString& b)
{
    return compare(a, b) < 0;
}

// A key whose compare() orders like compare() above; compute it once per name when a long list
// is sorted, rather than collating on every comparison. Keys from different threads or
// locales must not be compared with each other.
QCollatorSortKey sortKey(const QString& name);

} // namespace LocalizedCompare
