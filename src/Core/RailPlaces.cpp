/*
 * Resolves each rail place to a location from the facts in Sources. Folders must pass the supplied
 * directory check, and settings are looked up in the catalog. A place that resolves to nothing
 * still gets its button, with an empty target, so the rail keeps its order and length.
 */
#include "Core/RailPlaces.h"

#include <QCoreApplication>

namespace RailPlaces {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("RailPlaces", text);
}

std::optional<Location> folder(const std::optional<QString>& path, const Sources& sources)
{
    // Calling an empty std::function throws, so a missing check is tested first and counts as "not
    // a directory".
    if (!path || path->isEmpty() || !sources.isDirectory || !sources.isDirectory(*path))
        return std::nullopt;
    return Location::file(*path);
}

std::optional<Location> trash(const Sources& sources)
{
    // The scheme takes precedence, and the trash folder is then not checked at all.
    if (sources.opensTrashScheme)
        return Location::parse(QStringLiteral("trash:///"));
    return folder(sources.trashFolder, sources);
}

std::optional<Location> applications(const Sources& sources)
{
    for (const QString& path : sources.applicationFolders) {
        if (std::optional<Location> target = folder(path, sources))
            return target;
    }
    return std::nullopt;
}

QString withoutDesktopSuffix(const QString& id)
{
    // Lets "org.gnome.Settings.desktop" match the listed "org.gnome.Settings"; IDs without the
    // suffix pass unchanged.
    const QLatin1String suffix(".desktop");
    return id.endsWith(suffix) ? id.chopped(suffix.size()) : id;
}

} // namespace

std::optional<CatalogApp> settingsApplication(const QList<CatalogApp>& apps)
{
    // The wanted IDs form the outer loop so that their order decides, not the catalog's:
    // "org.gnome.Settings" wins even if "systemsettings" comes earlier in the catalog.
    for (const char* wanted : settingsApplicationIDs) {
        const QString id = QString::fromLatin1(wanted);
        for (const CatalogApp& app : apps) {
            if (app.bundleID() && withoutDesktopSuffix(*app.bundleID()) == id)
                return app;
        }
    }
    return std::nullopt;
}

QList<Button> buttons(const Sources& sources)
{
    const std::optional<CatalogApp> settings = settingsApplication(sources.apps);
    return {
        {Place::home, tr("Home"), QStringLiteral("house"), folder(sources.home, sources)},
        {Place::documents, tr("Documents"), QStringLiteral("doc"), folder(sources.documents, sources)},
        {Place::downloads, tr("Downloads"), QStringLiteral("arrow.down.circle"),
         folder(sources.downloads, sources)},
        {Place::applications, tr("Applications"), QStringLiteral("square.grid.2x2"), applications(sources)},
        {Place::trash, tr("Trash"), QStringLiteral("trash"), trash(sources)},
        {Place::systemSettings, tr("System Settings"), QStringLiteral("gearshape"),
         settings ? std::optional<Location>(settings->url()) : std::nullopt},
    };
}

} // namespace RailPlaces
