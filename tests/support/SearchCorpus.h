#pragma once

#include "Core/Models.h"
#include "Core/SearchEntry.h"

#include <QHash>
#include <QList>

#include <memory>

class SearchIndex;

// Search entries as the launcher builds them, over made-up names (RandomNames): the installed
// applications in catalog order (by name), then the shortcuts group by group, each group sorted
// by name; with a full history (20 records) and usage map (1000 keys).
struct SearchCorpus {
    enum class Names { mixed, nonLatin };

    QList<SearchEntry> entries;
    QList<LaunchRecord> history;
    QHash<QString, LaunchUsage> usage;
    // Set by prepared().
    std::shared_ptr<const SearchIndex> index;

    static const Date now;
    static SearchCorpus make(Names names, int size);
    // Made once per process for each list and size, with its index.
    static const SearchCorpus& prepared(Names names, int size);
};
