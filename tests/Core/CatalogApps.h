/*
 * Turns short text specs into CatalogApp values and back into names, so a table row can state a
 * whole catalog as strings. apps() runs app() on each spec and keeps order and duplicates.
 */
#pragma once

#include "Core/CatalogApp.h"

#include <QList>
#include <QStringList>

// Catalog applications written compactly for tables: "Name" or "Name:category-suffix"
// ("Xcode:developer-tools"), in /Applications unless a folder is given with "folder/Name".
namespace CatalogApps {

inline CatalogApp app(const QString& spec)
{
    const QString nameAndFolder = spec.section(QLatin1Char(':'), 0, 0);
    const QString category = spec.section(QLatin1Char(':'), 1);
    // The split is at the last slash, so "/Users/ada/Applications/Notes" gives the folder
    // "/Users/ada/Applications". Without a slash the index is -1, and mid(0) takes the whole text
    // as the name.
    const qsizetype slash = nameAndFolder.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? nameAndFolder.left(slash) : QStringLiteral("/Applications");
    const QString name = nameAndFolder.mid(slash + 1);
    std::optional<QString> type;
    if (!category.isEmpty())
        type = QStringLiteral("public.app-category.") + category;
    return CatalogApp(Location::file(folder + QLatin1Char('/') + name + QStringLiteral(".app")), name,
                      QStringLiteral("org.example.") + name, type);
}

inline QList<CatalogApp> apps(const QStringList& specs)
{
    QList<CatalogApp> list;
    for (const QString& spec : specs)
        list.append(app(spec));
    return list;
}

inline QStringList names(const QList<CatalogApp>& apps)
{
    QStringList list;
    for (const CatalogApp& app : apps)
        list.append(app.name());
    return list;
}

} // namespace CatalogApps
