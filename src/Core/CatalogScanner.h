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

// One record per application met below the roots (given in priority order), in catalog order:
// each *.app bundle and each *.desktop entry that is not left out (hidden, not for this desktop,
// nothing to start), named by its desktop file ID and masked by an earlier entry of the same
// ID. Never fails: a folder that cannot be read adds nothing. When a stop is requested it
// returns early with what it has found so far, still sorted.
QList<CatalogApp> scan(const QList<Location>& roots, const BundleInfo& reader, std::stop_token stop = {});

// Catalog order: names by localized standard comparison, equal names by path.
void sort(QList<CatalogApp>& apps);

} // namespace CatalogScanner
