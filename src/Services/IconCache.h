#pragma once

#include "Core/BundleInfo.h"
#include "Core/Location.h"

#include <QCache>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct FileIconLook;

// The process-wide cache of file icons drawn by the launcher's rows and tiles. Answers at once
// with a cached icon or a placeholder symbol, loads what is missing on one background queue
// and, coalesced, tells its observers when new icons have arrived. Main thread only.
class IconCache : public QObject {
    Q_OBJECT
public:
    struct Image {
        QIcon icon;
        // The placeholder symbol shown ("app", "globe", "exclamationmark.triangle"); empty for
        // a file's own icon.
        QString symbolName;
        QString accessibilityDescription;
    };

    // What the icon queue found for a file: its image, or the name of a theme icon (the icon
    // theme is only read on the main thread), or neither when the file's icon comes from its
    // kind and content type (looked up on the same queue).
    struct LoadedImage {
        LoadedImage(QImage image = {}) : image(std::move(image)) {}
        static LoadedImage themed(QString name);

        QImage image;
        QString themeName;
    };

    // Runs on the icon queue: what shows the file at the path at the given pixel size.
    using ImageLoader = std::function<LoadedImage(const QString& path, int pixelSize)>;

    static constexpr int iconSize = 40;    // points
    static constexpr int countLimit = 256; // icons kept
    static constexpr std::chrono::milliseconds defaultPublicationDelay{80};

    // The one cache of the process. The program installs it with setShared at start; used
    // before that, a cache without a bundle reader is made (every bundle then shows the
    // provider's icon for its folder).
    static IconCache& shared();
    // Not owned; must outlive every use. nullptr returns to the one made on first use.
    static void setShared(IconCache* cache);

    explicit IconCache(std::shared_ptr<const BundleInfo> bundleInfo, QObject* parent = nullptr);
    IconCache(ImageLoader loader, std::chrono::milliseconds publicationDelay, QObject* parent = nullptr);
    ~IconCache() override;

    Image icon(const std::optional<Location>& location);

    // The icon an application bundle names in its "CFBundleIconFile", when an image reader
    // can read it; a null image for anything else. Safe on any thread.
    static QImage bundleIconImage(const BundleInfo& reader, const QString& path, int pixelSize);
    // The icon a desktop entry names in its Icon key: an absolute path is read here, a name is
    // left to the icon theme. Nothing for anything else. Safe on any thread.
    static LoadedImage desktopEntryImage(const BundleInfo& reader, const QString& path, int pixelSize);

    // The placeholder symbol: the icon theme's counterpart or, without one, a drawing of our own.
    static QIcon symbolIcon(const QString& name);

signals:
    // At most one per publication delay, after icons have arrived.
    void changed();

private:
    void finishLoad(const QString& path, const LoadedImage& loaded, const FileIconLook& look);
    Image symbol(const QString& name, const QString& description);

    ImageLoader m_loader;
    std::chrono::milliseconds m_publicationDelay;
    QCache<QString, QIcon> m_cache{countLimit};
    QSet<QString> m_pending;
    bool m_publicationScheduled = false;
    QHash<QString, QIcon> m_symbols;
    QThreadPool m_iconQueue;
};
