#include "Services/LegacyImport.h"

#include "Core/BuildInfo.h"
#include "Core/KeyValueStore.h"
#include "Core/LibraryDisk.h"
#include "Core/Logging.h"
#include "Core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString LegacyImport::previousDomain()
{
    return previousDomain(QString::fromUtf8(BuildInfo::bundleIdentifier));
}

QString LegacyImport::previousDomain(const QString& bundleIdentifier)
{
    const qsizetype dot = bundleIdentifier.lastIndexOf(QLatin1Char('.'));
    return bundleIdentifier.left(dot + 1) + QStringLiteral("quorrel");
}

std::optional<QString> LegacyImport::applicationSupportFolder()
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (folders.isEmpty())
        return std::nullopt;
    return folders.first();
}

bool LegacyImport::isDone(const KeyValueStore& defaults)
{
    return defaults.boolean(doneKey);
}

void LegacyImport::runIfNeeded(KeyValueStore& defaults)
{
    // Checked before the folder is looked up: a finished import touches nothing.
    if (isDone(defaults))
        return;
    runIfNeeded(defaults, applicationSupportFolder());
}

void LegacyImport::runIfNeeded(KeyValueStore& defaults, const std::optional<QString>& applicationSupport)
{
    if (isDone(defaults))
        return;
    if (applicationSupport) {
        importLibraryFile(*applicationSupport);
        importSettings(defaults);
    }
    defaults.set(doneKey, true);
}

void LegacyImport::importLibraryFile(const QString& applicationSupport)
{
    const QDir folder(applicationSupport);
    const QString newFile = folder.filePath(LibraryDisk::relativePath);
    const QString oldFile = folder.filePath(previousLibraryPath);
    if (QFileInfo::exists(newFile) || !QFileInfo::exists(oldFile))
        return;
    // QFile::copy writes into a temporary file and renames it, so a failure leaves no partial
    // library behind; the old file stays in place either way.
    if (QDir().mkpath(QFileInfo(newFile).path()) && QFile::copy(oldFile, newFile))
        qCInfo(lcLegacyImport, "Imported layout from the previous app name");
    else
        qCCritical(lcLegacyImport, "Could not import layout: %s", Logging::privateValue);
}

void LegacyImport::importSettings(KeyValueStore& defaults)
{
    const std::optional<QVariantMap> previous = defaults.persistentDomain(previousDomain());
    if (!previous)
        return;
    for (const QString& key : SettingKeys::all()) {
        if (defaults.object(key).isValid())
            continue;
        const auto found = previous->constFind(key);
        if (found != previous->constEnd())
            defaults.set(key, *found);
    }
    qCInfo(lcLegacyImport, "Imported settings from the previous app name");
}
