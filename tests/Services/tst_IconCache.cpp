/*
 * Checks an icon cache that answers each request at once with a placeholder and delivers the real
 * icon later, announced by its changed signal. An empty symbolName tells a loaded icon from a
 * placeholder, and the tests rest on that difference. Some tests give the cache a loader that only
 * counts and paints, so repeats, bursts and eviction show up as numbers of loads. Others give it a
 * LinuxBundleInfo and compare pixels with images they wrote into a temporary folder. The signal
 * spy is set up before the first request, and the event loop has to run before a result can
 * arrive.
 */
#include "Services/IconCache.h"

#include "support/CatalogFixture.h"
#include "support/TestMain.h"
#include "support/hung/HungPath.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QStyle>

#include <QImageWriter>
#include <QSignalSpy>

#include <atomic>

using namespace CatalogFixture;
using namespace std::chrono_literals;

namespace {

QImage solid(QColor color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so the fill has to come before a pixel is read or
    // the image is saved.
    image.fill(color);
    return image;
}

// The middle is worked out from the image that came back, because QIcon may return a smaller
// pixmap than the one asked for. A null icon gives an invalid colour, which equals none of the
// expected ones.
QColor centreColour(const QIcon& icon)
{
    const QImage image = icon.pixmap(IconCache::iconSize, IconCache::iconSize).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestIconCache : public QObject {
    Q_OBJECT

    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }

    // Qt Test runs all tests on one object, so files written by one test or data row are still
    // there for the next.
    QTemporaryDir m_dir;
    // Atomic, so that the loader may count on another thread while a test reads the number on the
    // main thread.
    std::atomic<int> m_loads{0};

    // Counts its loads and paints every icon green.
    IconCache::ImageLoader countingLoader()
    {
        // The path is ignored, so the files asked for need not exist. The lambda keeps a pointer
        // to this test object, which must therefore outlive the cache that uses it.
        return [this](const QString&, int pixelSize) {
            ++m_loads;
            return solid(Qt::green, pixelSize);
        };
    }

private slots:
    // Runs before each test and each data row, so the expected load counts can be absolute
    // numbers.
    void init() { m_loads = 0; }

    void placeholders()
    {
        IconCache cache(countingLoader(), 50ms);
        const IconCache::Image missing = cache.icon(std::nullopt);
        QCOMPARE(missing.symbolName, QStringLiteral("exclamationmark.triangle"));
        QCOMPARE(missing.accessibilityDescription, QStringLiteral("Missing target"));
        QVERIFY(!missing.icon.isNull());

        const IconCache::Image website = cache.icon(Location::parse(QStringLiteral("https://example.com")));
        QCOMPARE(website.symbolName, QStringLiteral("globe"));
        QCOMPARE(website.accessibilityDescription, QStringLiteral("Website"));
        QVERIFY(!website.icon.isNull());

        const IconCache::Image loading = cache.icon(Location::file(path(QStringLiteral("a.txt"))));
        QCOMPARE(loading.symbolName, QStringLiteral("app"));
        QCOMPARE(loading.accessibilityDescription, QStringLiteral("Loading icon"));
        QVERIFY(!loading.icon.isNull());
        // Gives a load wrongly started for the missing target or the website time to show up in
        // the count.
        QTest::qWait(100);
        QCOMPARE(m_loads.load(), 1); // only the file location is loaded
    }

    void symbolsHaveADrawingWithoutATheme()
    {
        for (const char* name : {"exclamationmark.triangle", "globe", "app"}) {
            const QIcon icon = IconCache::symbolIcon(QString::fromLatin1(name));
            QVERIFY2(!icon.isNull(), name);
            // A QIcon can be non-null and still have nothing to draw at a given size, so the
            // pixmap is checked as well.
            QVERIFY2(!icon.pixmap(IconCache::iconSize).isNull(), name);
        }
    }

    void loadsOnceAndNotifies()
    {
        IconCache cache(countingLoader(), 50ms);
        QSignalSpy changed(&cache, &IconCache::changed);
        const Location file = Location::file(path(QStringLiteral("doc.txt")));
        QCOMPARE(cache.icon(file).symbolName, QStringLiteral("app"));
        QCOMPARE(cache.icon(file).symbolName, QStringLiteral("app")); // still loading: not queued again
        // wait() runs the event loop until the next emission. Nothing ran the loop since the
        // request, so the announcement cannot have been missed.
        QVERIFY(changed.wait(5000));

        const IconCache::Image loaded = cache.icon(file);
        QVERIFY(loaded.symbolName.isEmpty());
        QCOMPARE(centreColour(loaded.icon), QColor(Qt::green));
        // Asking for an icon that is already loaded must neither load nor announce it again: after
        // 100 ms, twice the cache's delay, both counts are still 1.
        cache.icon(file);
        QTest::qWait(100);
        QCOMPARE(m_loads.load(), 1);
        QCOMPARE(changed.count(), 1);
    }

    void oneNotificationPerBurst()
    {
        // The delay is long enough for all eight loads to finish within it, so that one
        // announcement can cover them.
        IconCache cache(countingLoader(), 300ms);
        QSignalSpy changed(&cache, &IconCache::changed);
        for (int i = 0; i < 8; ++i)
            cache.icon(Location::file(path(QStringLiteral("file%1").arg(i))));
        QVERIFY(changed.wait(5000));
        // Longer than the 300 ms delay, so a second announcement for the same burst would have
        // arrived by now.
        QTest::qWait(400);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_loads.load(), 8);
        for (int i = 0; i < 8; ++i)
            QVERIFY(cache.icon(Location::file(path(QStringLiteral("file%1").arg(i)))).symbolName.isEmpty());

        // A later arrival is announced again.
        cache.icon(Location::file(path(QStringLiteral("late"))));
        QVERIFY(changed.wait(5000));
        QCOMPARE(changed.count(), 2);
    }

    void keepsAtMostTheCountLimit()
    {
        IconCache cache(countingLoader(), 10ms);
        QSignalSpy changed(&cache, &IconCache::changed);
        // Ten more than the cache keeps, so the first ones asked for, f0 among them, have to make
        // room.
        const int total = IconCache::countLimit + 10;
        for (int i = 0; i < total; ++i)
            cache.icon(Location::file(path(QStringLiteral("f%1").arg(i))));
        QVERIFY(QTest::qWaitFor([&] { return m_loads.load() == total && changed.count() > 0; }, 10000));
        // The loader raises the count before it returns its image, so a short wait lets the last
        // images reach the cache.
        QTest::qWait(50);
        // The oldest were dropped and load again; the newest are still there.
        QVERIFY(cache.icon(Location::file(path(QStringLiteral("f%1").arg(total - 1)))).symbolName.isEmpty());
        // This request itself starts a load, which brings the count to total + 1. The one for the
        // newest file before it started none.
        QCOMPARE(cache.icon(Location::file(path(QStringLiteral("f0")))).symbolName, QStringLiteral("app"));
        QVERIFY(QTest::qWaitFor([&] { return m_loads.load() == total + 1; }, 5000));
    }

    void applicationIconFromItsBundle()
    {
        // The plug-in is needed twice: to write the test's icon file here and to read it back in
        // the code under test.
        if (!QImageWriter::supportedImageFormats().contains("icns"))
            QSKIP("No ICNS image plug-in installed (qt6-image-formats-plugins).");
        const QString app = path(QStringLiteral("Painter.app"));
        QVariantMap info = appInfo(QStringLiteral("Painter"));
        info.insert(QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon"));
        QVERIFY(makeApp(app, info));
        QVERIFY(makeFolder(app + QStringLiteral("/Contents/Resources")));
        QImageWriter writer(app + QStringLiteral("/Contents/Resources/AppIcon.icns"), "icns");
        // ICNS stores only certain square sizes, and 128 is one of them.
        QVERIFY2(writer.write(solid(Qt::red, 128)), qPrintable(writer.errorString()));

        const LinuxBundleInfo reader;
        const QImage image = IconCache::bundleIconImage(reader, app, 40);
        // The 128 pixel source must come back at exactly the 40 pixels asked for.
        QCOMPARE(image.size(), QSize(40, 40));
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));

        // Through the shared-style cache with its own loader and the real delay.
        IconCache cache(std::make_shared<LinuxBundleInfo>());
        QSignalSpy changed(&cache, &IconCache::changed);
        cache.icon(Location::file(app));
        QVERIFY(changed.wait(5000));
        QCOMPARE(centreColour(cache.icon(Location::file(app)).icon), QColor(Qt::red));
    }

    void bundleIconNamesOnlyFilesInsideResources_data()
    {
        QTest::addColumn<QVariant>("iconFile");
        QTest::addColumn<bool>("found");
        QTest::newRow("png with its extension") << QVariant(QStringLiteral("icon.png")) << true;
        // Resources does hold an icon.png, but a bare name is not completed with that extension.
        QTest::newRow("name without extension, no icns") << QVariant(QStringLiteral("icon")) << false;
        QTest::newRow("path out of the bundle") << QVariant(QStringLiteral("../../../outside.png")) << false;
        QTest::newRow("not text") << QVariant(qint64(5)) << false;
        QTest::newRow("absent") << QVariant() << false;
    }
    void bundleIconNamesOnlyFilesInsideResources()
    {
        QFETCH(QVariant, iconFile);
        QFETCH(bool, found);
        const QString app = path(QStringLiteral("Icons.app"));
        QVariantMap info = appInfo(QStringLiteral("Icons"));
        // The invalid QVariant of the "absent" row leaves the key out altogether instead of
        // storing an empty value.
        if (iconFile.isValid())
            info.insert(QStringLiteral("CFBundleIconFile"), iconFile);
        QVERIFY(makeApp(app, info));
        QVERIFY(makeFolder(app + QStringLiteral("/Contents/Resources")));
        QVERIFY(solid(Qt::blue, 16).save(app + QStringLiteral("/Contents/Resources/icon.png")));
        // From Icons.app/Contents/Resources the name ../../../outside.png climbs over Contents and
        // Icons.app to the temporary folder and so names this very file. That row finds nothing
        // because the path is refused, not because the file is absent.
        QVERIFY(solid(Qt::blue, 16).save(path(QStringLiteral("outside.png"))));
        const QImage image = IconCache::bundleIconImage(LinuxBundleInfo(), app, 32);
        QCOMPARE(!image.isNull(), found);
        // The stored image is 16 pixels wide, so this also shows that a small one is scaled up.
        if (found)
            QCOMPARE(image.size(), QSize(32, 32));
        // A readable image that is not inside a bundle gives no bundle icon either.
        QVERIFY(
            IconCache::bundleIconImage(LinuxBundleInfo(), path(QStringLiteral("outside.png")), 32).isNull());
    }

    void desktopEntryIcons_data()
    {
        QTest::addColumn<QByteArray>("iconLine");
        QTest::addColumn<QColor>("colour"); // invalid: the generic application icon
        // The %1 is replaced with the temporary folder's path in the test body, as the icon line
        // needs an absolute path.
        QTest::newRow("absolute path") << QByteArray("Icon=%1/drawn.png\n") << QColor(Qt::red);
        QTest::newRow("theme name") << QByteArray("Icon=vantorel-test-icon\n") << QColor(Qt::blue);
        QTest::newRow("unknown theme name") << QByteArray("Icon=vantorel-no-such-icon\n") << QColor();
        QTest::newRow("missing file") << QByteArray("Icon=%1/missing.png\n") << QColor();
        QTest::newRow("no icon") << QByteArray() << QColor();
    }
    void desktopEntryIcons()
    {
        QFETCH(QByteArray, iconLine);
        QFETCH(QColor, colour);
        // A theme of the test's own holding one blue icon.
        const QString themes = path(QStringLiteral("icons"));
        QVERIFY(writeFile(themes + QStringLiteral("/testtheme/index.theme"),
                          "[Icon Theme]\nName=Test\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\n"));
        QVERIFY(makeFolder(themes + QStringLiteral("/testtheme/48x48/apps")));
        QVERIFY(solid(Qt::blue, 48)
                    .save(themes + QStringLiteral("/testtheme/48x48/apps/vantorel-test-icon.png")));
        // Both settings belong to the whole application and are not put back, so the tests that
        // run after this one see this theme too.
        QIcon::setThemeSearchPaths({themes});
        QIcon::setThemeName(QStringLiteral("testtheme"));
        QVERIFY(solid(Qt::red, 64).save(path(QStringLiteral("drawn.png"))));
        const QString entry = path(QStringLiteral("app.desktop"));
        QVERIFY(makeDesktopEntry(entry, QStringLiteral("App"),
                                 iconLine.replace("%1", QFile::encodeName(m_dir.path()))));

        IconCache cache(std::make_shared<LinuxBundleInfo>());
        QSignalSpy changed(&cache, &IconCache::changed);
        QCOMPARE(cache.icon(Location::file(entry)).symbolName, QStringLiteral("app")); // while loading
        QVERIFY(changed.wait(5000));
        const IconCache::Image image = cache.icon(Location::file(entry));
        // An entry whose icon cannot be found still counts as loaded: its symbolName is empty
        // although its picture equals that of the "app" placeholder.
        QVERIFY(image.symbolName.isEmpty());
        if (colour.isValid())
            QCOMPARE(centreColour(image.icon), colour);
        else
            QCOMPARE(image.icon.pixmap(IconCache::iconSize).toImage(),
                     IconCache::symbolIcon(QStringLiteral("app")).pixmap(IconCache::iconSize).toImage());
    }

    void plainFilesGetTheProviderIcon()
    {
        QVERIFY(writeFile(path(QStringLiteral("notes.txt")), "hello"));
        QVERIFY(makeFolder(path(QStringLiteral("Folder"))));
        IconCache cache(std::make_shared<LinuxBundleInfo>());
        QSignalSpy changed(&cache, &IconCache::changed);
        // All three are requested before the event loop runs, so their results can share the one
        // announcement waited for below.
        for (const char* name : {"notes.txt", "Folder", "missing.bin"})
            cache.icon(Location::file(path(QString::fromLatin1(name))));
        QVERIFY(changed.wait(5000));
        const QFileIconProvider provider;
        for (const char* name : {"notes.txt", "Folder", "missing.bin"}) {
            const IconCache::Image image = cache.icon(Location::file(path(QString::fromLatin1(name))));
            QVERIFY2(image.symbolName.isEmpty() && !image.icon.isNull(), name);
            // The icon the file-icon provider gives (or the style's, where it has none), found
            // without the main thread touching the file.
            const QFileInfo info(path(QString::fromLatin1(name)));
            QIcon expected = provider.icon(info);
            if (expected.isNull())
                expected = QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon
                                                                            : QStyle::SP_FileIcon);
            // QIcon has no comparison of its own, so the drawn pixels are compared.
            QVERIFY2(image.icon.pixmap(32).toImage() == expected.pixmap(32).toImage(), name);
        }
    }

    // A file on a mount that hangs (a dead network share): its icon is looked up in the
    // background, and the main thread goes on; the icon comes once the mount answers.
    void aFileOnAHungMountNeverStallsTheMainThread()
    {
        QVERIFY(makeFolder(path(QStringLiteral("mount"))));
        QVERIFY(writeFile(path(QStringLiteral("mount/report.txt")), "hello"));
        IconCache cache(std::make_shared<LinuxBundleInfo>());
        QSignalSpy changed(&cache, &IconCache::changed);
        // Set up only after the folder and file are written, so that the test's own writing is not
        // held up.
        HungPath hung(path(QStringLiteral("mount")));
        const Location file = Location::file(path(QStringLiteral("mount/report.txt")));
        QCOMPARE(cache.icon(file).symbolName, QStringLiteral("app"));

        // The event loop runs on while the look-up waits for the mount.
        QTRY_VERIFY(hung.waiting() > 0);
        QCOMPARE(cache.icon(file).symbolName, QStringLiteral("app"));
        QVERIFY(!hung.touchedOnMainThread());

        hung.release();
        QVERIFY(changed.wait(5000));
        QVERIFY(cache.icon(file).symbolName.isEmpty());
        // Checked again because fetching the finished icon must not touch the file on the main
        // thread either.
        QVERIFY(!hung.touchedOnMainThread());
    }

    void sharedIsOneInstanceUntilReplaced()
    {
        IconCache& first = IconCache::shared();
        QCOMPARE(&IconCache::shared(), &first);
        IconCache mine(countingLoader(), 10ms);
        IconCache::setShared(&mine);
        QCOMPARE(&IconCache::shared(), &mine);
        // Must happen before mine goes out of scope, as setShared() was given the address of a
        // local object. The instance from before has to come back, not a new one.
        IconCache::setShared(nullptr);
        QCOMPARE(&IconCache::shared(), &first);
    }
};

VANTOREL_TEST_MAIN(TestIconCache)
#include "tst_IconCache.moc"
