// The one place where the Linux implementations of the platform are chosen and wired together.
#include "AppDelegate.h"
#include "Core/BuildInfo.h"
#include "Core/LibraryPrefetch.h"
#include "Core/ScopedAccess.h"
#include "Platform/KeyLayout.h"
#include "Platform/Linux/DesktopActivationPolicy.h"
#include "Platform/Linux/DesktopEntryFolders.h"
#include "Platform/Linux/DesktopPowerChannel.h"
#include "Platform/Linux/DesktopSession.h"
#include "Platform/Linux/DialogFileChooser.h"
#include "Platform/Linux/LinuxBookmarkFacility.h"
#include "Platform/Linux/LinuxBundleInfo.h"
#include "Platform/Linux/LinuxEventMonitors.h"
#include "Platform/Linux/LinuxFileEventStream.h"
#include "Platform/Linux/LinuxLaunchContext.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/LocalSocketInstanceChannel.h"
#include "Platform/Linux/LogindPowerChannel.h"
#include "Platform/Linux/MessageBoxAlerts.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "Platform/Linux/PortalHotKeyRegistrar.h"
#include "Platform/Linux/QtScreens.h"
#include "Platform/Linux/TerminationSignals.h"
#include "Platform/Linux/TrayStatusBar.h"
#include "Platform/Linux/X11HotKeyRegistrar.h"
#include "Platform/Linux/X11KeyLayout.h"
#include "Platform/Linux/XdgAutostartRegistrar.h"
#include "Platform/Linux/XdgUserPlaces.h"
#include "Platform/SystemScheduler.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Services/IconCache.h"
#include "Services/LegacyImport.h"

#include <QApplication>
#include <QDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Where installed applications are found, in priority order: the desktop entry folders (the
// user's first, so that the user's entry of an application overrides the system's), then the
// application bundle folders.
QStringList applicationFolders()
{
    return DesktopEntryFolders::applicationFolders() +
           AppCatalog::standardFolders(ScopedAccess::realHome().path());
}

LinuxWorkspace::Options workspaceOptions()
{
    LinuxWorkspace::Options options;
    options.applicationFolders = applicationFolders();
    return options;
}

// The Linux implementation of every platform facility, built once the application object exists
// and taken down in the reverse order after its event loop has ended. The process-wide
// instances (the key layout, the bookmark service, the icon cache) are installed here and
// nowhere else.
// Two seconds in, the first catalog scan has published and the entries it rebuilt are being
// indexed; from then on, looks again every half second while the pool is still busy, at most
// sixteen times: a start-up step, not a poll that lasts.
void trimWhenStartUpWorkIsDone(std::chrono::milliseconds delay = std::chrono::seconds(2), int triesLeft = 16)
{
    QTimer::singleShot(delay, [triesLeft] {
        if (QThreadPool::globalInstance()->activeThreadCount() > 0 && triesLeft > 1)
            trimWhenStartUpWorkIsDone(std::chrono::milliseconds(500), triesLeft - 1);
        else
            ::malloc_trim(0);
    });
}

QString applicationSupport()
{
    return LegacyImport::applicationSupportFolder().value_or(QDir::homePath() +
                                                             QStringLiteral("/.local/share"));
}

struct LinuxPlatform {
    LibraryPrefetch* libraryPrefetch = nullptr;
    LocalSocketInstanceChannel instanceChannel;
    PlistKeyValueStore defaults{QString::fromLatin1(BuildInfo::bundleIdentifier)};
    DesktopActivationPolicy activation;
    LinuxWorkspace workspace{workspaceOptions()};
    DialogFileChooser chooser;
    // Under Wayland an X grab only sees keys while one of XWayland's own windows has the focus.
    std::unique_ptr<HotKeyRegistrar> hotKeys =
        DesktopSession::isWayland(QProcessEnvironment::systemEnvironment())
            ? std::unique_ptr<HotKeyRegistrar>(std::make_unique<PortalHotKeyRegistrar>())
            : std::unique_ptr<HotKeyRegistrar>(std::make_unique<X11HotKeyRegistrar>());
    X11KeyLayout keyLayout;
    XdgAutostartRegistrar loginItems;
    MessageBoxAlerts alerts;
    LogindPowerChannel logind;
    DesktopPowerChannel powerChannel{logind, std::nullopt, &alerts};
    XdgUserPlaces places;
    LinuxBookmarkFacility bookmarks;
    ScopedAccess access{&bookmarks, &defaults};
    std::shared_ptr<LinuxBundleInfo> bundleInfo = std::make_shared<LinuxBundleInfo>();
    TrayStatusBar statusBar;
    QtScreens screens;
    LinuxEventMonitors monitors;
    SystemScheduler scheduler;

    LinuxPlatform()
    {
        KeyLayout::setCurrent(&keyLayout);
        ScopedAccess::setShared(&access);
    }
    ~LinuxPlatform()
    {
        // Background scans and resolutions read bookmarks through the shared instance.
        QThreadPool::globalInstance()->waitForDone();
        ScopedAccess::setShared(nullptr);
        KeyLayout::setCurrent(nullptr);
    }

    AppEnvironment environment(const LaunchContext& launchContext)
    {
        const Location home = ScopedAccess::realHome();
        AppEnvironment environment;
        environment.defaults = &defaults;
        environment.activation = &activation;
        environment.workspace = &workspace;
        environment.chooser = &chooser;
        environment.hotKeys = hotKeys.get();
        environment.loginItems = &loginItems;
        environment.powerChannel = &powerChannel;
        environment.alerts = &alerts;
        environment.places = &places;
        environment.catalog.bundleInfo = bundleInfo;
        environment.catalog.makeStream = LinuxFileEventStream::factory();
        environment.catalog.standardFolders = applicationFolders();
        environment.applicationSupport = applicationSupport();
        environment.libraryPrefetch = libraryPrefetch;
        environment.realHome = home;
        environment.instanceChannel = &instanceChannel;
        environment.statusBar = &statusBar;
        environment.launchContext = &launchContext;
        environment.screens = &screens;
        environment.monitors = &monitors;
        environment.scheduler = &scheduler;
        return environment;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Vantorel needs a graphical desktop session, but no display is available.\n");
        return 1;
    }
    // The programs we start inherit our working folder: they start in the home folder, as from the
    // desktop's own menu, and the folder we were started in stays free to be unmounted.
    if (const QByteArray home = qgetenv("HOME"); !home.isEmpty()) {
        if (::chdir(home.constData()) == 0)
            qputenv("PWD", home);
        else
            std::fprintf(stderr, "Vantorel could not change to the home folder: %s\n", std::strerror(errno));
    }
    // Before anything can start a process that would inherit the session's startup identifier.
    const LinuxLaunchContext launchContext = LinuxLaunchContext::fromProcess();

    // The library is read while the application object and the services come up.
    LibraryPrefetch library(LibraryDisk(AppState::libraryPath(applicationSupport())));

    // A platform chosen on the command line rather than in the environment, so that the programs
    // we launch still start on the session's own display server.
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray platformFlag = QByteArrayLiteral("-platform");
    QByteArray platformName;
    const bool platformOnCommandLine = std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return qstrcmp(argument, "-platform") == 0 || qstrcmp(argument, "--platform") == 0;
    });
    if (const std::optional<QString> platform =
            DesktopSession::preferredPlatform(QProcessEnvironment::systemEnvironment());
        platform && !platformOnCommandLine) {
        platformName = platform->toLatin1();
        arguments.insert(arguments.begin() + 1, {platformFlag.data(), platformName.data()});
    }
    int argumentCount = int(arguments.size());
    arguments.push_back(nullptr);

    QApplication app(argumentCount, arguments.data());
    QApplication::setApplicationName(QString::fromLatin1(BuildInfo::productName));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::version));
    QApplication::setDesktopFileName(QString::fromLatin1(BuildInfo::bundleIdentifier));
    // The panel comes and goes; the program lives on in the tray.
    QApplication::setQuitOnLastWindowClosed(false);

    int result = 0;
    {
        LinuxPlatform platform;
        platform.libraryPrefetch = &library;
        IconCache icons(platform.bundleInfo);
        IconCache::setShared(&icons);
        {
            AppDelegate delegate(platform.environment(launchContext));
            if (delegate.applicationDidFinishLaunching()) {
                TerminationSignals terminations;
                QObject::connect(&terminations, &TerminationSignals::terminationRequested, &delegate,
                                 &AppDelegate::quit);
                // Reading and ordering a large library, resolving its targets and indexing its
                // names leave malloc holding tens of megabytes that nothing uses any more. Once
                // that background work has ended, they go back to the system.
                trimWhenStartUpWorkIsDone();
                result = QApplication::exec();
            }
        }
        IconCache::setShared(nullptr);
    }
    return result;
}
