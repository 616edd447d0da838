/*
 * Sets up an AppState over fakes and a temporary folder tree, and gives tests helpers to fill and
 * inspect that tree. environment() hands out pointers to the fixture's own members, construct()
 * builds the store from them, and settle() drives thread pool and event loop until results have
 * arrived. Files and settings go in before the store is built. Teardown runs in a fixed order,
 * because pool tasks can outlive the store and still use the shared ScopedAccess.
 */
#include "support/AppStateFixture.h"

#include "Core/LibraryCodec.h"
#include "Core/LibraryDisk.h"
#include "Platform/Linux/LinuxBundleInfo.h"
#include "support/CatalogFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThreadPool>

using namespace std::chrono_literals;

namespace {

// A folder inside the temporary folder, named by its canonical path, so that paths compare as
// the scan gives them.
QString canonicalTemplate()
{
    return QFileInfo(QDir::tempPath()).canonicalFilePath() + QStringLiteral("/vantorel-state-XXXXXX");
}

} // namespace

AppStateFixture::AppStateFixture()
    : m_root(canonicalTemplate()),
      m_bundleInfo(std::make_shared<LinuxBundleInfo>(QStringList{QStringLiteral("en")}))
{
    ScopedAccess::setShared(&m_access);
}

AppStateFixture::~AppStateFixture()
{
    // The store goes first so that it starts no more work. Then the pool is drained, and only
    // after that is the shared access taken away.
    destroy();
    // Background resolutions may still be reading bookmarks through the shared instance.
    QThreadPool::globalInstance()->waitForDone();
    // m_access is a member and dies right after this body, so the shared pointer must not be left
    // pointing at it.
    ScopedAccess::setShared(nullptr);
}

QString AppStateFixture::path(const QString& relative) const
{
    return m_root.path() + QLatin1Char('/') + relative;
}

AppEnvironment AppStateFixture::environment()
{
    // The fakes are passed by address, so the environment must not be used after the fixture is
    // gone.
    AppEnvironment environment;
    environment.defaults = &defaults;
    environment.activation = &activation;
    environment.workspace = &workspace;
    environment.chooser = &chooser;
    environment.hotKeys = &hotKeys;
    environment.loginItems = &loginItems;
    environment.powerChannel = &powerChannel;
    environment.alerts = &alerts;
    environment.catalog.bundleInfo = m_bundleInfo;
    environment.catalog.makeStream = streams.factory();
    environment.catalog.standardFolders = {applications(), path(QStringLiteral("System/Applications")),
                                           path(QStringLiteral("home/Applications"))};
    environment.catalog.latency = 20ms;
    environment.catalog.debounce = 100ms;
    environment.applicationSupport = support();
    environment.realHome = Location::file(path(QStringLiteral("home")));
    return environment;
}

AppState& AppStateFixture::construct()
{
    // The new store is built before the assignment destroys the old one. To imitate a restart,
    // call destroy() first, or two stores exist at once for a moment.
    m_state = std::make_unique<AppState>(environment());
    return *m_state;
}

AppState& AppStateFixture::make()
{
    construct();
    settle();
    return *m_state;
}

void AppStateFixture::destroy()
{
    m_state.reset();
}

bool AppStateFixture::settle()
{
    // A finished task reports through the event loop, and what it publishes may start more.
    for (int round = 0; round < 5; ++round) {
        // The limit holds for each round, so five slow rounds can take up to 150 seconds before
        // this gives up.
        if (!QThreadPool::globalInstance()->waitForDone(30000))
            return false;
        // Delivers results queued by the finished tasks. Tasks started by the handlers are awaited
        // in the next round.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The last round's events may have started work again; then the answer is false.
    return QThreadPool::globalInstance()->activeThreadCount() == 0;
}

void AppStateFixture::writeLibrary(const Library& library) const
{
    LibraryDisk(libraryPath()).write(library);
}

Library AppStateFixture::readLibrary() const
{
    return LibraryDisk(libraryPath()).read();
}

QByteArray AppStateFixture::fileBytes() const
{
    QFile file(libraryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray AppStateFixture::encoded(const Library& library)
{
    // Works on a copy, because sanitizeHistory() changes the library it is called on and the
    // caller's must stay as it was.
    Library trimmed = library;
    trimmed.sanitizeHistory();
    return LibraryCodec::encode(trimmed);
}

bool AppStateFixture::makeApp(const QString& name, const QString& identifier, const QString& path)
{
    // A path that is given is used as it stands, and the name then only goes into the bundle's
    // information.
    const QString bundle =
        path.isEmpty() ? applications() + QLatin1Char('/') + name + QStringLiteral(".app") : path;
    return CatalogFixture::makeApp(bundle, CatalogFixture::appInfo(name, identifier));
}

bool AppStateFixture::makeFile(const QString& path) const
{
    return CatalogFixture::writeFile(path, "content");
}

Pin AppStateFixture::websitePin(const QString& name, const QString& address)
{
    // Each call makes a new id, so two pins from equal arguments still differ. Keep the pin to
    // compare with it later.
    return Pin{QUuid::createUuid(), name, PinKind::website, address, std::nullopt};
}

Pin AppStateFixture::localPin(const QString& name, const QString& path, PinKind kind)
{
    return Pin{QUuid::createUuid(), name, kind, path, std::nullopt};
}

PinGroup AppStateFixture::group(const QString& name, const QList<Pin>& pins)
{
    PinGroup group;
    group.name = name;
    group.pins = pins;
    return group;
}

Library AppStateFixture::library(const QList<PinGroup>& groups, bool manualOrder)
{
    Library library;
    library.groups = groups;
    // Without manual order the field keeps its default instead of being assigned false.
    if (manualOrder)
        library.manualOrder = true;
    return library;
}
