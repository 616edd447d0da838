#include "Core/CatalogScanner.h"

#include "Core/AppCategory.h"
#include "Core/BundleInfo.h"
#include "Core/DesktopEntryName.h"
#include "Core/KeyValueStore.h"
#include "Core/LocalizedCompare.h"
#include "Core/VariantText.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QString childPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool isApplicationName(const QString& name)
{
    return name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

QString nameWithoutExtension(const QString& path)
{
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

// A number counts as it does in the settings; a text only when it says "true" in any case, so
// "YES" and "1" do not hide an application.
bool isBackgroundOnly(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().toLower() == QLatin1String("true");
    return KeyValueStore::booleanValue(value);
}

// What leaves a desktop entry out, as a background-only bundle is left out: the user or the
// desktop hid it, or there is nothing to start.
bool isLeftOut(const BundleInfo::DesktopEntry& entry)
{
    return entry.hidden || entry.noDisplay || !entry.shownInCurrentDesktop ||
           (!entry.hasExec && !entry.dbusActivatable);
}

class Walk {
public:
    Walk(const BundleInfo& reader, std::stop_token stop) : m_reader(reader), m_stop(std::move(stop)) {}

    // resolved: the folder's path with links resolved, when the caller already knows it;
    // below: the folder's path under the root, ending in "/" unless it is the root.
    void visit(const QString& folder, QString resolved, int depth, const QString& below = QString());
    QList<CatalogApp> takeResult() { return std::move(m_result); }

private:
    // The candidate's path with links resolved, when it is of the kind asked for.
    std::optional<QString> resolvedCandidate(const QString& path, const BundleInfo::Entry& entry,
                                             const QString& resolvedFolder, bool directory) const;
    void candidate(const QString& path, const BundleInfo::Entry& entry, const QString& resolvedFolder);
    void desktopCandidate(const QString& path, const BundleInfo::Entry& entry, const QString& resolvedFolder,
                          const QString& below);

    const BundleInfo& m_reader;
    std::stop_token m_stop;
    QSet<QString> m_listedFolders;
    QSet<QString> m_recordedApps;
    // Desktop file IDs already met: the first root that holds an ID masks the later ones.
    QSet<QString> m_recordedIDs;
    QList<CatalogApp> m_result;
};

void Walk::visit(const QString& folder, QString resolved, int depth, const QString& below)
{
    if (depth > CatalogScanner::maximumDepth || m_stop.stop_requested())
        return;
    if (resolved.isEmpty())
        resolved = m_reader.resolvedPath(folder);
    if (m_listedFolders.contains(resolved))
        return;
    m_listedFolders.insert(resolved);

    const std::optional<QList<BundleInfo::Entry>> entries = m_reader.entries(folder);
    if (!entries)
        return;
    for (const BundleInfo::Entry& entry : *entries) {
        if (m_stop.stop_requested())
            return;
        if (entry.name.startsWith(QLatin1Char('.')))
            continue;
        const QString path = childPath(folder, entry.name);
        if (isApplicationName(entry.name)) {
            candidate(path, entry, resolved);
            continue;
        }
        if (DesktopEntryName::matches(entry.name)) {
            desktopCandidate(path, entry, resolved, below);
            continue;
        }
        // Links, hidden folders and packages are never entered. A real folder inside a resolved
        // folder is resolved by its name alone, which saves resolving every level again.
        if (entry.propertiesRead && entry.isDirectory && !entry.isSymbolicLink && !entry.isHidden &&
            !entry.isPackage)
            visit(path, childPath(resolved, entry.name), depth + 1, below + entry.name + QLatin1Char('/'));
    }
}

std::optional<QString> Walk::resolvedCandidate(const QString& path, const BundleInfo::Entry& entry,
                                               const QString& resolvedFolder, bool directory) const
{
    QString resolved;
    bool isDirectory = false;
    if (entry.propertiesRead && !entry.isSymbolicLink) {
        resolved = childPath(resolvedFolder, entry.name);
        isDirectory = entry.isDirectory;
    } else {
        resolved = m_reader.resolvedPath(path);
        isDirectory = m_reader.isDirectory(resolved);
    }
    if (isDirectory != directory)
        return std::nullopt;
    return resolved;
}

void Walk::candidate(const QString& path, const BundleInfo::Entry& entry, const QString& resolvedFolder)
{
    const std::optional<QString> found = resolvedCandidate(path, entry, resolvedFolder, true);
    if (!found || m_recordedApps.contains(*found))
        return;
    const QString& resolved = *found;
    // The first way to an application wins, also when it turns out not to be one.
    m_recordedApps.insert(resolved);

    const std::optional<BundleInfo::Bundle> bundle = m_reader.bundle(resolved);
    if (!bundle || bundle->info.isEmpty() ||
        !textValue(bundle->info.value(QStringLiteral("CFBundleExecutable"))))
        return;
    if (isBackgroundOnly(bundle->info.value(QStringLiteral("LSBackgroundOnly"))))
        return;

    std::optional<QString> name = textValue(bundle->localizedValue(QStringLiteral("CFBundleDisplayName")));
    if (!name)
        name = textValue(bundle->localizedValue(QStringLiteral("CFBundleName")));
    if (!name)
        name = nameWithoutExtension(resolved);
    m_result.append(CatalogApp(Location::file(resolved), *name, bundle->identifier,
                               textValue(bundle->info.value(QStringLiteral("LSApplicationCategoryType")))));
}

void Walk::desktopCandidate(const QString& path, const BundleInfo::Entry& entry,
                            const QString& resolvedFolder, const QString& below)
{
    const std::optional<QString> found = resolvedCandidate(path, entry, resolvedFolder, false);
    if (!found)
        return;
    // The ID comes from where the entry lies, not from where a link points. Whatever the first
    // entry of an ID says wins: a user's Hidden=true entry removes the system's from the menu.
    const QString id = DesktopEntryName::fileID(below + entry.name);
    if (m_recordedIDs.contains(id))
        return;
    m_recordedIDs.insert(id);
    // Two IDs linked to one file are one application.
    if (m_recordedApps.contains(*found))
        return;
    m_recordedApps.insert(*found);

    const std::optional<BundleInfo::DesktopEntry> desktop = m_reader.desktopEntry(*found);
    if (!desktop || isLeftOut(*desktop))
        return;
    m_result.append(CatalogApp(Location::file(*found), desktop->name.value_or(nameWithoutExtension(*found)),
                               id, AppCategory::desktopCategoryType(desktop->categories)));
}

} // namespace

namespace CatalogScanner {

QList<CatalogApp> scan(const QList<Location>& roots, const BundleInfo& reader, std::stop_token stop)
{
    Walk walk(reader, std::move(stop));
    for (const Location& root : roots)
        walk.visit(root.path(), QString(), 0);
    QList<CatalogApp> apps = walk.takeResult();
    sort(apps);
    return apps;
}

void sort(QList<CatalogApp>& apps)
{
    // One collation key per name instead of collating both names on every comparison.
    std::vector<QCollatorSortKey> keys;
    std::vector<QString> ids;
    keys.reserve(apps.size());
    ids.reserve(apps.size());
    for (const CatalogApp& app : apps) {
        keys.push_back(LocalizedCompare::sortKey(app.name()));
        ids.push_back(app.id());
    }
    std::vector<qsizetype> order(apps.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int byName = keys[a].compare(keys[b]);
        if (byName != 0)
            return byName < 0;
        return ids[a] < ids[b];
    });
    QList<CatalogApp> sorted;
    sorted.reserve(apps.size());
    for (const qsizetype index : order)
        sorted.append(std::move(apps[index]));
    apps = std::move(sorted);
}

} // namespace CatalogScanner
