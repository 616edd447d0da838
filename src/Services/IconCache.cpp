/*
 * Hands out icons by location without making the caller wait: icon() answers from the cache or
 * with a placeholder symbol, and queues a load for a path not seen yet. The load runs on a single
 * worker thread, where the loader reads a bundle's or desktop entry's icon and FileIconLook covers
 * the other files. finishLoad() then makes the QIcon back on the cache's own thread, stores it and
 * schedules changed(), after which asking again finds the icon. The cache, the pending set and the
 * symbols are touched on that thread alone and so need no lock.
 */
#include "Services/IconCache.h"

#include "Core/BuildInfo.h"
#include "Core/DesktopEntryName.h"
#include "Services/FileIconLook.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace {

// Not owned: the destructor of the installed cache clears it, so shared() cannot return a dead
// one.
IconCache* installedCache = nullptr;

// Freedesktop names standing in for the system symbols, best first.
QStringList themeNames(const QString& symbol)
{
    if (symbol == QLatin1String("exclamationmark.triangle"))
        return {QStringLiteral("dialog-warning")};
    if (symbol == QLatin1String("globe"))
        return {QStringLiteral("web-browser"), QStringLiteral("applications-internet")};
    // Every other name ends here, "app" among them.
    return {QStringLiteral("application-x-executable"), QStringLiteral("application-x-generic")};
}

void drawSymbol(QPainter& painter, const QString& symbol, qreal size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by the pen's width so that strokes along its edge are not cut off. At size
    // 64 the pen is 4 and the box runs from 4 to 60; below size 24 the pen stays at 1.5.
    const qreal pen = std::max<qreal>(1.5, size / 16);
    painter.setPen(QPen(QColor(0x6e, 0x6e, 0x73), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF box(pen, pen, size - 2 * pen, size - 2 * pen);
    if (symbol == QLatin1String("exclamationmark.triangle")) {
        QPainterPath triangle;
        triangle.moveTo(box.center().x(), box.top());
        triangle.lineTo(box.right(), box.bottom());
        triangle.lineTo(box.left(), box.bottom());
        triangle.closeSubpath();
        painter.setBrush(QColor(0xff, 0xcc, 0x00));
        painter.drawPath(triangle);
        const qreal x = box.center().x();
        painter.drawLine(QPointF(x, box.top() + box.height() * 0.35),
                         QPointF(x, box.top() + box.height() * 0.7));
        painter.drawPoint(QPointF(x, box.top() + box.height() * 0.85));
    } else if (symbol == QLatin1String("globe")) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        painter.drawEllipse(box.adjusted(box.width() * 0.3, 0, -box.width() * 0.3, 0));
        painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    } else {
        painter.setBrush(QColor(0xe5, 0xe5, 0xea));
        painter.drawRoundedRect(box, box.width() * 0.22, box.height() * 0.22);
        const QRectF inner =
            box.adjusted(box.width() * 0.3, box.height() * 0.3, -box.width() * 0.3, -box.height() * 0.3);
        painter.drawRect(inner);
    }
}

QPixmap symbolDrawing(const QString& symbol, int pixels)
{
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawSymbol(painter, symbol, pixels);
    return pixmap;
}

// Icon files hold one picture per size: the smallest that is large enough, scaled to the size.
QImage readIconFile(const QString& file, int pixelSize)
{
    // The reader would otherwise try other extensions on a name that does not exist.
    if (!QFileInfo(file).isFile())
        return {};
    QImageReader imageReader(file);
    if (!imageReader.canRead())
        return {};
    int best = -1;
    int bestSide = 0;
    // A format that cannot tell its number of pictures reports 0, so at least the first is looked
    // at. The reader already stands on it, hence no jump for index 0.
    for (int index = 0; index < std::max(1, imageReader.imageCount()); ++index) {
        if (index > 0 && !imageReader.jumpToImage(index))
            break;
        const int side = std::max(imageReader.size().width(), imageReader.size().height());
        // While the best is too small, a larger picture wins; once it is large enough, only a
        // smaller one that still suffices does. For 64 pixels and sides 16, 32, 128 and 256 the
        // choice goes 16, 32, 128 and stays there; for 512 pixels it ends at 256, which is scaled
        // up.
        const bool better =
            best < 0 || (bestSide < pixelSize ? side > bestSide : side >= pixelSize && side < bestSide);
        if (better) {
            best = index;
            bestSide = side;
        }
    }
    // A fresh reader, because the first has moved on through the pictures while measuring them.
    QImageReader chosen(file);
    if (best > 0)
        chosen.jumpToImage(best);
    const QImage image = chosen.read();
    if (image.isNull())
        return {};
    return image.scaled(pixelSize, pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A name without an extension is tried with ".icns" first and then bare: "AppIcon" gives
// AppIcon.icns and AppIcon, while "AppIcon.png" gives only itself.
QStringList iconFileCandidates(const QString& resources, const QString& name)
{
    QStringList candidates{resources + name};
    if (QFileInfo(name).suffix().isEmpty())
        candidates.prepend(resources + name + QStringLiteral(".icns"));
    return candidates;
}

} // namespace

IconCache& IconCache::shared()
{
    if (installedCache)
        return *installedCache;
    // The application object owns this cache and deletes it; the QPointer then turns null, and a
    // later call makes a new one. Having no bundle reader, it shows files by their FileIconLook
    // alone.
    static QPointer<IconCache> made;
    if (!made)
        made = new IconCache(std::shared_ptr<const BundleInfo>(), QCoreApplication::instance());
    return *made;
}

void IconCache::setShared(IconCache* cache)
{
    installedCache = cache;
}

// Leaves the image null, which is how finishLoad() knows to turn to the name.
IconCache::LoadedImage IconCache::LoadedImage::themed(QString name)
{
    LoadedImage loaded;
    loaded.themeName = std::move(name);
    return loaded;
}

// The loader runs on the worker thread; its copy of the shared pointer keeps the reader alive for
// as long as the loader exists.
IconCache::IconCache(std::shared_ptr<const BundleInfo> bundleInfo, QObject* parent)
    : IconCache(
          [bundleInfo](const QString& path, int pixelSize) -> LoadedImage {
              if (!bundleInfo)
                  return {};
              if (DesktopEntryName::matches(path))
                  return desktopEntryImage(*bundleInfo, path, pixelSize);
              return bundleIconImage(*bundleInfo, path, pixelSize);
          },
          defaultPublicationDelay, parent)
{
}

IconCache::IconCache(ImageLoader loader, std::chrono::milliseconds publicationDelay, QObject* parent)
    : QObject(parent), m_loader(std::move(loader)), m_publicationDelay(publicationDelay)
{
    // One thread: icons load one at a time, in the order they were asked for.
    m_iconQueue.setMaxThreadCount(1);
    m_iconQueue.setThreadPriority(QThread::LowPriority);
    m_iconQueue.setObjectName(QString::fromLatin1(BuildInfo::bundleIdentifier) + QStringLiteral(".icons"));
}

IconCache::~IconCache()
{
    // A job that is still running must not post to a cache that is gone.
    m_iconQueue.clear();
    // The wait covers the job already running, which clear() does not remove. Results it has
    // posted by then are dropped by Qt together with their receiver.
    m_iconQueue.waitForDone();
    if (installedCache == this)
        installedCache = nullptr;
}

IconCache::Image IconCache::icon(const std::optional<Location>& location)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (!location)
        return symbol(QStringLiteral("exclamationmark.triangle"), tr("Missing target"));
    if (!location->isFile())
        return symbol(QStringLiteral("globe"), tr("Website"));

    const QString path = location->path();
    // The cache owns the object and may evict it at a later insert, so the caller gets a copy.
    if (const QIcon* cached = m_cache.object(path))
        return Image{*cached, QString(), QString()};

    // Marked as pending until finishLoad() runs, so repeated requests, as from a repaint, queue
    // one load per path.
    if (!m_pending.contains(path)) {
        m_pending.insert(path);
        const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        // Read here because the worker should not ask the application object. An icon size of 32
        // at ratio 1.5 would load 48 pixels, and the ratio set on the image makes it count as 32
        // again.
        const qreal ratio = gui ? gui->devicePixelRatio() : 1.0;
        const int pixels = int(std::lround(iconSize * ratio));
        m_iconQueue.start([this, path, pixels, ratio] {
            LoadedImage loaded = m_loader ? m_loader(path, pixels) : LoadedImage();
            FileIconLook look;
            if (!loaded.image.isNull())
                loaded.image.setDevicePixelRatio(ratio);
            else if (!DesktopEntryName::matches(path))
                look = FileIconLook::of(path); // here, not on the main thread: the file may hang
            // The worker passes on only a QImage and plain values; pixmaps and theme icons are
            // made on the main thread.
            QMetaObject::invokeMethod(
                this, [this, path, loaded, look] { finishLoad(path, loaded, look); }, Qt::QueuedConnection);
        });
    }
    return symbol(QStringLiteral("app"), tr("Loading icon"));
}

void IconCache::finishLoad(const QString& path, const LoadedImage& loaded, const FileIconLook& look)
{
    QIcon icon;
    if (!loaded.image.isNull()) {
        icon = QIcon(QPixmap::fromImage(loaded.image));
    } else if (DesktopEntryName::matches(path)) {
        // The theme's icon, else the generic application: the entry's file icon would be a text
        // document's.
        if (!loaded.themeName.isEmpty())
            icon = QIcon::fromTheme(loaded.themeName);
        if (icon.isNull())
            icon = symbolIcon(QStringLiteral("app"));
    } else {
        icon = look.icon();
    }
    // The cache takes ownership. An icon that came out null is stored as well, so a path without a
    // picture is not loaded again on each request.
    m_cache.insert(path, new QIcon(icon));
    m_pending.remove(path);
    // The first finished load starts the timer and later ones share it. With a delay of 100 ms,
    // loads ending at 0, 30 and 90 ms give one changed() at about 100 ms; as the timer is never
    // restarted, a steady flow of loads cannot hold it back.
    if (m_publicationScheduled)
        return;
    m_publicationScheduled = true;
    QTimer::singleShot(m_publicationDelay, this, [this] {
        // Cleared before the signal, so that a load finishing while the slots run can schedule the
        // next one.
        m_publicationScheduled = false;
        emit changed();
    });
}

IconCache::Image IconCache::symbol(const QString& name, const QString& description)
{
    // Kept by name alone, since the description comes from the caller and does not affect the
    // picture.
    auto found = m_symbols.constFind(name);
    if (found == m_symbols.cend())
        found = m_symbols.insert(name, symbolIcon(name));
    return Image{*found, name, description};
}

QIcon IconCache::symbolIcon(const QString& name)
{
    for (const QString& themeName : themeNames(name)) {
        const QIcon themed = QIcon::fromTheme(themeName);
        if (!themed.isNull())
            return themed;
    }
    // Drawn at one and two times the icon size, so that a screen with a doubled ratio has a sharp
    // picture to take.
    QIcon drawn;
    drawn.addPixmap(symbolDrawing(name, iconSize));
    drawn.addPixmap(symbolDrawing(name, iconSize * 2));
    return drawn;
}

// Each way out without a picture gives a null image, upon which the job falls back to the file's
// look.
QImage IconCache::bundleIconImage(const BundleInfo& reader, const QString& path, int pixelSize)
{
    if (!path.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
        return {};
    const std::optional<BundleInfo::Bundle> bundle = reader.bundle(path);
    if (!bundle)
        return {};
    // The type is checked first because toString() would also turn a number into text.
    const QVariant iconFile = bundle->info.value(QStringLiteral("CFBundleIconFile"));
    if (iconFile.typeId() != QMetaType::QString || iconFile.toString().isEmpty())
        return {};
    const QString name = iconFile.toString();
    // The name is the bundle's own text: it must stay a file inside Resources.
    if (name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return {};

    for (const QString& candidate : iconFileCandidates(path + QStringLiteral("/Contents/Resources/"), name)) {
        QImage image = readIconFile(candidate, pixelSize);
        if (!image.isNull())
            return image;
    }
    return {};
}

// An absolute path is read right here on the worker; anything else is taken as a theme name and
// only handed on, to be looked up in finishLoad(). An unreadable file leaves both image and name
// empty, which ends in the generic application symbol.
IconCache::LoadedImage IconCache::desktopEntryImage(const BundleInfo& reader, const QString& path,
                                                    int pixelSize)
{
    const std::optional<BundleInfo::DesktopEntry> entry = reader.desktopEntry(path);
    if (!entry || !entry->icon)
        return {};
    if (entry->icon->startsWith(QLatin1Char('/')))
        return readIconFile(*entry->icon, pixelSize);
    return LoadedImage::themed(*entry->icon);
}
