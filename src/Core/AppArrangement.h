#pragma once

#include "Core/CatalogApp.h"

#include <QList>
#include <QString>

// The order of the application list below its running section, and the section each
// application stands in. The keyboard walks the applications in this same order.
namespace AppArrangement {

struct Arranged {
    QList<CatalogApp> apps; // in display order
    QStringList keys;       // keys[i] is the section key of apps[i]
};

// Alphabetical (byCategory false): the given order, each application under its initial
// (CatalogApp::section). By category: each application under its category when at least two of
// the given applications share it, else under "Other"; sorted stably by the categories' shown
// names, "Other" last. The count is over the list given, so the caller decides who counts.
Arranged arranged(const QList<CatalogApp>& apps, bool byCategory);

} // namespace AppArrangement
