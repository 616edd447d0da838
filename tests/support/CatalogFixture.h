#pragma once

#include "Platform/Linux/LinuxBundleInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <mutex>

// A temporary folder named by its path with links resolved, the way the scan reports paths.
class ResolvedTemporaryDir {
public:
    bool isValid() const { return m_dir.isValid() && !m_path.isEmpty(); }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path = QFileInfo(m_dir.path()).canonicalFilePath();
};

// Application bundles laid out as on macOS, written into a test's temporary folder.
namespace CatalogFixture {

enum class PlistFormat { xml, binary };

// The value as a property list written in the given format.
QByteArray propertyList(const QVariant& value, PlistFormat format = PlistFormat::xml);

bool writeFile(const QString& path, const QByteArray& data);

// The information a runnable bundle declares: its executable, name and identifier.
QVariantMap appInfo(const QString& name, const QString& identifier = QString());

// A bundle at path (a folder named *.app) with the information file and its executable.
bool makeApp(const QString& path, const QVariantMap& info, PlistFormat format = PlistFormat::xml);

// The bundle's Contents/Resources/<language>.lproj/InfoPlist.strings.
bool writeStrings(const QString& appPath, const QString& language, const QByteArray& data);

// An application desktop entry named name that starts "true", followed by the extra lines.
QByteArray desktopEntryText(const QString& name, const QByteArray& extraLines = {});
bool makeDesktopEntry(const QString& path, const QString& name, const QByteArray& extraLines = {});

bool makeFolder(const QString& path);
bool makeLink(const QString& target, const QString& linkPath);

} // namespace CatalogFixture

// A real bundle reader that lets a test see, and hold up, every folder listing.
class ObservedBundleInfo : public BundleInfo {
public:
    explicit ObservedBundleInfo(QStringList languages = {QStringLiteral("en")}) : m_real(std::move(languages))
    {
    }

    // Called, on the scanning thread, before each folder is listed.
    void setBeforeListing(std::function<void(const QString& folder)> hook)
    {
        const std::lock_guard lock(m_mutex);
        m_beforeListing = std::move(hook);
    }
    int listings() const
    {
        const std::lock_guard lock(m_mutex);
        return m_listings;
    }

    std::optional<QList<Entry>> entries(const QString& folder) const override
    {
        std::function<void(const QString&)> hook;
        {
            const std::lock_guard lock(m_mutex);
            ++m_listings;
            hook = m_beforeListing;
        }
        if (hook)
            hook(folder);
        return m_real.entries(folder);
    }
    QString resolvedPath(const QString& path) const override { return m_real.resolvedPath(path); }
    bool isDirectory(const QString& path) const override { return m_real.isDirectory(path); }
    std::optional<Bundle> bundle(const QString& path) const override { return m_real.bundle(path); }
    std::optional<DesktopEntry> desktopEntry(const QString& path) const override
    {
        return m_real.desktopEntry(path);
    }

private:
    LinuxBundleInfo m_real;
    mutable std::mutex m_mutex;
    mutable int m_listings = 0;
    std::function<void(const QString&)> m_beforeListing;
};
