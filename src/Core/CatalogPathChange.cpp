#include "Core/CatalogPathChange.h"

#include "Core/DesktopEntryName.h"

#include <optional>

namespace {

std::optional<bool> decide(const QString& path, const QString& root, bool isDirectory)
{
    const QLatin1Char slash('/');
    if (path == root)
        return true;
    // The change is to a folder that holds the root: the root itself may have come or gone.
    if (root.startsWith(path + slash))
        return true;
    if (!path.startsWith(root + slash))
        return std::nullopt;

    const QStringList components = path.mid(root.size() + 1).split(slash, Qt::SkipEmptyParts);
    for (const QString& component : components) {
        if (component.startsWith(QLatin1Char('.')))
            return std::nullopt;
    }
    if (components.isEmpty())
        return isDirectory;

    for (qsizetype i = 0; i < components.size(); ++i) {
        // A desktop entry is one file; the scan enters no folder that is named like one.
        if (DesktopEntryName::matches(components.at(i)))
            return i == components.size() - 1;
        if (!components.at(i).endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            continue;
        // Inside an application only its information file matters.
        const QStringList inside = components.mid(i + 1);
        return inside.isEmpty() ||
               inside == QStringList{QStringLiteral("Contents"), QStringLiteral("Info.plist")};
    }
    // A folder that came, went or was renamed may hold applications; a plain file does not.
    return isDirectory;
}

} // namespace

namespace CatalogPathChange {

bool affectsCatalog(const QString& path, const QStringList& roots, bool isDirectory)
{
    for (const QString& root : roots) {
        if (const std::optional<bool> answer = decide(path, root, isDirectory))
            return *answer;
    }
    return false;
}

} // namespace CatalogPathChange
