#pragma once

#include "Core/CatalogApp.h"
#include "Core/Location.h"

#include <QList>

#include <stop_token>

class BundleInfo;

// Finds the installed applications below a list of folders. Touches nothing but the file
// system (through the reader) and keeps no state, so it runs on background threads.
namespace CatalogScanner {

// Folders up to this many levels below a root are listed.
inline constexpr int maximumDepth = 10;

// One record per application bundle met below the roots (given in priority order), in catalog
// order. Never fails: a folder that cannot be read adds nothing. When a stop is requested it
// returns early with what it has found so far, still sorted.
QList<CatalogApp> scan(const QList<Location>& roots, const BundleInfo& reader, std::stop_token stop = {});

// Catalog order: names by localized standard comparison, equal names by path.
void sort(QList<CatalogApp>& apps);

} // namespace CatalogScanner
