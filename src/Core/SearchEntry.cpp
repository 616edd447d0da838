/*
 * Works out an entry's key and compares entries by value, ignoring the shared index slot.
 */
#include "Core/SearchEntry.h"

const QString& SearchEntry::key() const
{
    return url ? url->absoluteString() : id;
}

bool operator==(const SearchEntry& a, const SearchEntry& b)
{
    return a.id == b.id && a.name == b.name && a.detail == b.detail && a.url == b.url && a.pinID == b.pinID &&
           a.aliases == b.aliases;
}
