/*
 * Lists and controls running applications, opens and reveals items, and tells of launches, exits
 * and mounts. list() joins bundles, desktop entry launches and X11 windows into one view of the
 * user's processes, on which both the queries and the launch notices rest. Observation follows the
 * signal connections: updateObservation() takes a starting state, and noticeApplications() and
 * noticeVolumes() compare later states with it and emit the differences. Process ids are paired
 * with start times throughout, because the system reuses the ids. The outcome of an open goes
 * through deliver(), so it reaches the caller from the event loop and not from inside the call.
 */
#include "Platform/Linux/LinuxWorkspace.h"

#include "Core/BuildInfo.h"
#include "Core/DesktopEntryName.h"
#include "Core/Logging.h"
#include "Platform/Linux/DesktopEntryFolders.h"
#include "Platform/Linux/DesktopEntryLauncher.h"
#include "Platform/Linux/MountTableWatcher.h"
#include "Platform/Linux/ProcessAncestry.h"
#include "Platform/Linux/X11ClientListWatcher.h"
#include "Platform/Linux/X11Windows.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QProcess>
#include <QSet>
#include <QUrl>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <memory>

#include <signal.h>

namespace {

// A logging category keeps the pointer it is given, so the name lives in a constant that lasts as
// long as the program.
const QByteArray workspaceCategory = QByteArray(BuildInfo::bundleIdentifier) + ".Workspace";
Q_LOGGING_CATEGORY(lcWorkspace, workspaceCategory.constData())

constexpr qint64 maximumMountTableSize = 16 * 1024 * 1024;

// Gives null when the program has no QGuiApplication or Qt runs on a platform other than X11.
Display* applicationDisplay()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// mountinfo writes blanks, tabs, newlines and backslashes in paths as octal escapes.
QString unescapeMountPath(const QByteArray& field)
{
    QByteArray path;
    path.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three characters after the backslash: in "/mnt/my\040disk" the octal 040
        // is 32, a blank, giving "/mnt/my disk". Anything else is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            // Three octal digits reach 511, but a path byte ends at 255; "\777" therefore stays
            // plain text.
            if (ok && value < 256) {
                path.append(char(value));
                // Skips the three digits; the loop's own step passes the backslash.
                i += 3;
                continue;
            }
        }
        path.append(field[i]);
    }
    return QFile::decodeName(path);
}

} // namespace

LinuxWorkspace::LinuxWorkspace(QObject* parent) : LinuxWorkspace(Options(), parent) {}

LinuxWorkspace::LinuxWorkspace(Options options, QObject* parent)
    : Workspace(parent), m_options(std::move(options))
{
    if (m_options.applicationFolders.isEmpty())
        m_options.applicationFolders = defaultApplicationFolders();
    if (!m_options.display)
        m_options.display = applicationDisplay();
    // Made only here, since it takes the folders after the defaults have been filled in.
    m_entries.emplace(m_options.applicationFolders);
    // The timer is only prepared; updateObservation() starts it when nothing else tells of
    // launches.
    m_poll.setInterval(m_options.pollInterval);
    connect(&m_poll, &QTimer::timeout, this, &LinuxWorkspace::noticeApplications);
}

LinuxWorkspace::~LinuxWorkspace()
{
    // An opener still running is stopped here, before this object stops being one: its end
    // must not reach a completion of a workspace half torn down.
    const QList<QProcess*> openers = findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
    for (QProcess* opener : openers) {
        // Waiting for the process makes it emit finished(), so the connections have to go before
        // the kill.
        opener->disconnect(this);
        opener->kill();
        opener->waitForFinished(1000);
        delete opener;
    }
}

// The order matters: applicationForBundleIdentifier() searches bundles folder by folder and takes
// the first match.
QStringList LinuxWorkspace::defaultApplicationFolders()
{
    return DesktopEntryFolders::applicationFolders() +
           QStringList{QDir::homePath() + QStringLiteral("/Applications"), QStringLiteral("/Applications")};
}

namespace {

// Fills in what the entry knows and leaves the process identifier to the caller. The entry's own
// file stands where a bundle's folder would.
void describe(RunningApplication& application, const DesktopEntryMatcher::Entry& entry)
{
    application.bundleURL = Location::file(entry.path);
    application.bundleIdentifier = entry.id;
    application.localizedName = entry.name;
    application.activationPolicy = ActivationPolicy::regular;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Running applications

AppBundle::Info LinuxWorkspace::bundleInfo(const QString& bundlePath) const
{
    // A cached dictionary holds as long as the file's modification time is the same. A missing
    // Info.plist has an invalid time, and invalid times compare equal, so that outcome is cached
    // too.
    const QDateTime modified = QFileInfo(bundlePath + QStringLiteral("/Contents/Info.plist")).lastModified();
    const auto cached = m_infoCache.constFind(bundlePath);
    if (cached != m_infoCache.constEnd() && cached->modified == modified)
        return cached->info;
    AppBundle::Info info = AppBundle::readInfo(bundlePath);
    m_infoCache.insert(bundlePath, {modified, info});
    return info;
}

std::optional<RunningApplication>
LinuxWorkspace::bundleApplication(const ProcessTable::Process& process) const
{
    // A program outside any bundle gives none, and list() then tries the desktop entries.
    const std::optional<QString> bundle = AppBundle::bundleOfExecutable(process.program);
    if (!bundle)
        return std::nullopt;
    const AppBundle::Info info = bundleInfo(*bundle);
    RunningApplication application;
    application.processIdentifier = process.pid;
    application.bundleURL = Location::file(*bundle);
    application.bundleIdentifier = info.identifier;
    application.localizedName = info.displayName.value_or(AppBundle::baseName(*bundle));
    // A bundle marked as both background-only and a UI element counts as background-only, because
    // that is asked first.
    application.activationPolicy = info.backgroundOnly ? ActivationPolicy::prohibited
                                   : info.uiElement    ? ActivationPolicy::accessory
                                                       : ActivationPolicy::regular;
    return application;
}

// Takes bundles and desktop entry launches from the process table first, then adds processes known
// only by their windows. Each process is listed once, under the first of these that recognises it,
// and the result is ordered by process identifier.
QList<LinuxWorkspace::Listed> LinuxWorkspace::list() const
{
    // Showing the panel asks several times in a row (the frontmost application, the catch-up, the
    // running sets), and so does start-up: one look at the processes serves until the event loop
    // runs again.
    if (m_thisTurn)
        return *m_thisTurn;
    QList<Listed> listed;
    m_entries->refresh();
    // Holds the processes that are not listed as well, since a window may yet show one of them to
    // be an application.
    QHash<qint64, ProcessTable::Process> own;
    QSet<QString> bundlesInUse;
    for (const ProcessTable::Process& process : m_processes.ownProcesses()) {
        own.insert(process.pid, process);
        if (std::optional<RunningApplication> application = bundleApplication(process)) {
            bundlesInUse.insert(application->bundleURL->path());
            listed.append({std::move(*application), process.startTime});
        } else if (const std::optional<DesktopEntryMatcher::Entry> entry =
                       m_entries->launchedEntry(process)) {
            // Launched from a desktop entry: an application even before it has a window.
            RunningApplication application;
            application.processIdentifier = process.pid;
            describe(application, *entry);
            listed.append({std::move(application), process.startTime});
        }
    }
    m_entries->keepProcesses(QSet<qint64>(own.keyBegin(), own.keyEnd()));
    // Dictionaries of bundles nothing runs from any more are not kept.
    m_infoCache.removeIf([&](const auto& entry) { return !bundlesInUse.contains(entry.key()); });

    // Starts with what the process table gave, so that windows of those applications add nothing;
    // it also keeps a process with several windows to one entry.
    QSet<qint64> seen;
    for (const Listed& entry : std::as_const(listed))
        seen.insert(entry.application.processIdentifier);
    for (const X11Windows::Client& client : X11Windows(m_options.display).clients()) {
        const auto process = own.constFind(client.pid);
        // Windows of other users or other machines name processes that are not ours.
        if (process == own.constEnd() || seen.contains(client.pid))
            continue;
        seen.insert(client.pid);
        RunningApplication application;
        application.processIdentifier = client.pid;
        // A first name from the window class or, failing that, the command. describe() replaces it
        // when a desktop entry matches the window.
        application.localizedName =
            client.applicationClass.isEmpty() ? process->command : client.applicationClass;
        application.activationPolicy = ActivationPolicy::regular;
        if (const std::optional<DesktopEntryMatcher::Entry> entry =
                m_entries->windowEntry(client.applicationClass, process->program))
            describe(application, *entry);
        listed.append({std::move(application), process->startTime});
    }

    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.application.processIdentifier < b.application.processIdentifier;
    });
    // Remembered for isListedProcess(), which compares them with the process that has the number
    // at that later time.
    for (const Listed& entry : std::as_const(listed))
        m_startTimes.insert(entry.application.processIdentifier, entry.startTime);
    m_thisTurn = listed;
    // The queued call runs when control is back in the event loop, so calls made in one go share
    // the result and the next turn looks afresh. The cast is needed because the method is const
    // while the call needs a plain object.
    QMetaObject::invokeMethod(
        const_cast<LinuxWorkspace*>(this), [this] { m_thisTurn.reset(); }, Qt::QueuedConnection);
    return listed;
}

QList<RunningApplication> LinuxWorkspace::runningApplications() const
{
    QList<RunningApplication> applications;
    // list() returns a list of its own; moving entries out of it leaves the one kept in m_thisTurn
    // whole.
    for (Listed& entry : list())
        applications.append(std::move(entry.application));
    return applications;
}

std::optional<RunningApplication> LinuxWorkspace::frontmostApplication() const
{
    // The X server names only a process. When that process is not in the list, for instance
    // because it belongs to another user, there is no frontmost application.
    const std::optional<qint64> pid = X11Windows(m_options.display).activeProcess();
    if (!pid)
        return std::nullopt;
    for (Listed& entry : list()) {
        if (entry.application.processIdentifier == *pid)
            return std::move(entry.application);
    }
    return std::nullopt;
}

qint64 LinuxWorkspace::currentProcessIdentifier() const
{
    return QCoreApplication::applicationPid();
}

// Guards signals against a reused process id. If pid 4711 was listed with start time 1000 and now
// belongs to a process started at 2500, the times differ and the answer is no. A pid that was
// never listed has nothing to compare with and is accepted.
bool LinuxWorkspace::isListedProcess(const RunningApplication& application) const
{
    const qint64 pid = application.processIdentifier;
    // kill() reads 0 and negative numbers as whole process groups.
    if (pid <= 0 || application.isTerminated)
        return false;
    const auto known = m_startTimes.constFind(pid);
    return known == m_startTimes.constEnd() || ProcessTable::startTime(pid) == std::optional<quint64>(*known);
}

bool LinuxWorkspace::sendSignal(const RunningApplication& application, int signal)
{
    // The check comes first, so kill() is not reached for a process that fails it. A refusal by
    // the system also gives false.
    return isListedProcess(application) && ::kill(pid_t(application.processIdentifier), signal) == 0;
}

bool LinuxWorkspace::closeWindows(const RunningApplication& application)
{
    const X11Windows windows(m_options.display);
    bool asked = false;
    for (const X11Windows::Client& client : windows.clients()) {
        if (client.pid == application.processIdentifier)
            asked = windows.requestClose(client.window) || asked;
    }
    return asked;
}

void LinuxWorkspace::terminate(const RunningApplication& application, TerminateCompletion completion)
{
    const qint64 pid = application.processIdentifier;
    // Taken before anything is asked, to recognise this very process after the wait.
    const std::optional<quint64> started =
        isListedProcess(application) ? ProcessTable::startTime(pid) : std::nullopt;
    // The application may ask the user about unsaved work, and may refuse.
    const bool asked = started && (closeWindows(application) || sendSignal(application, SIGTERM));
    if (!asked) {
        // Queued, so that the completion does not run before terminate() has returned.
        QMetaObject::invokeMethod(
            this, [completion = std::move(completion)] { completion(false); }, Qt::QueuedConnection);
        return;
    }
    // Looks once, after quitWait. The application has quit when the pid has no start time or
    // another one, so a new process under the same number does not pass for a refusal. If the
    // workspace is destroyed first, the completion is not called.
    QTimer::singleShot(m_options.quitWait, this, [pid, started, completion = std::move(completion)] {
        completion(ProcessTable::startTime(pid) != started);
    });
}

// True means that the signal was sent, not that the process is gone by now.
bool LinuxWorkspace::forceTerminate(const RunningApplication& application)
{
    return sendSignal(application, SIGKILL);
}

bool LinuxWorkspace::activate(const RunningApplication& application)
{
    const X11Windows windows(m_options.display);
    for (const X11Windows::Client& client : windows.clients()) {
        // With several windows, the first in the client list is the one activated.
        if (client.pid == application.processIdentifier)
            return windows.activate(client.window);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Opening and revealing

void LinuxWorkspace::deliver(OpenCompletion completion, std::optional<QString> error)
{
    QMetaObject::invokeMethod(
        this,
        [completion = std::move(completion), error = std::move(error)] {
            // A caller that does not care about the outcome may pass an empty completion.
            if (completion)
                completion(error);
        },
        Qt::QueuedConnection);
}

// Files are tried as a desktop entry, then as a bundle, and what is left goes to the opener; other
// locations go to the opener as their full text. Each path ends in one answer, with no error
// meaning success.
void LinuxWorkspace::open(const Location& location, bool activates, OpenCompletion completion)
{
    // A started application takes the front as the desktop gives it; X11 offers no way to
    // start one behind the others.
    Q_UNUSED(activates);
    if (location.isFile()) {
        const QString path = location.path();
        // A relative path would depend on the working directory, and one that starts with a dash
        // could be read as an option by the opener.
        if (!path.startsWith(QLatin1Char('/'))) {
            deliver(std::move(completion),
                    tr("The location “%1” is not a file path.").arg(location.absoluteString()));
            return;
        }
        // The name alone is not enough: a folder whose name matches is not launched and goes on to
        // the next tests.
        if (DesktopEntryName::matches(path) && QFileInfo(path).isFile())
            deliver(std::move(completion), DesktopEntryLauncher::launch(path));
        else if (AppBundle::isBundle(path))
            openBundle(path, std::move(completion));
        else
            runOpener(path, std::move(completion));
        return;
    }
    // A scheme starts with a letter, so the text can never pass for one of the opener's options.
    if (location.scheme().isEmpty()) {
        deliver(std::move(completion),
                tr("The location “%1” cannot be opened.").arg(location.absoluteString()));
        return;
    }
    runOpener(location.absoluteString(), std::move(completion));
}

// The executable is checked before the start so that the user learns what is wrong, as a failed
// start gives only yes or no.
void LinuxWorkspace::openBundle(const QString& bundlePath, OpenCompletion completion)
{
    const QString name = AppBundle::baseName(bundlePath);
    const std::optional<QString> executable = AppBundle::executablePath(bundlePath, bundleInfo(bundlePath));
    const QFileInfo file(executable.value_or(QString()));
    if (!executable || !file.isFile()) {
        deliver(std::move(completion), tr("The application “%1” has no executable.").arg(name));
        return;
    }
    if (!file.isExecutable()) {
        deliver(std::move(completion),
                tr("The application “%1” cannot be started because its executable is not "
                   "marked as executable.")
                    .arg(name));
        return;
    }
    // Started detached, the application is not tied to our lifetime. Success says that it was
    // started, not that it keeps running.
    if (!QProcess::startDetached(*executable, {}, QDir::homePath())) {
        deliver(std::move(completion), tr("The application “%1” could not be started.").arg(name));
        return;
    }
    deliver(std::move(completion), std::nullopt);
}

namespace {

// Code 0 does not come here, as runOpener() takes it for success. The texts go through
// LinuxWorkspace::tr() because a free function has no translation context of its own.
QString describeOpenerExit(int code)
{
    // The exit statuses xdg-open documents.
    switch (code) {
    case 1:
        return LinuxWorkspace::tr("The request to open the item was not understood.");
    case 2:
        return LinuxWorkspace::tr("The item does not exist or cannot be read.");
    case 3:
        return LinuxWorkspace::tr("A program needed to open the item is not installed.");
    case 4:
        return LinuxWorkspace::tr("No application could open the item.");
    default:
        return LinuxWorkspace::tr("The item could not be opened (error %1).").arg(code);
    }
}

} // namespace

// Up to four things can settle the request: a failed start, the opener's exit, the grace period,
// or a window from the opener or its descendants. They all call finish(), and the first one
// decides. An early answer leaves the opener running.
void LinuxWorkspace::runOpener(const QString& argument, OpenCompletion completion)
{
    struct Pending {
        OpenCompletion completion;
        bool done = false;
    };
    // Each connection below holds its own copy of finish, so the flag and the completion have to
    // be shared for the first call to silence the others.
    auto pending = std::make_shared<Pending>();
    pending->completion = std::move(completion);
    auto finish = [this, pending](std::optional<QString> error) {
        if (pending->done)
            return;
        // The completion is moved away in the next step, so a second call must not get that far.
        pending->done = true;
        deliver(std::move(pending->completion), std::move(error));
    };

    auto* process = new QProcess(this);
    process->setProgram(m_options.opener);
    process->setArguments({argument});
    // What the opener or the application it starts prints is not ours to show, and a pipe
    // left behind with it would break that application's output once we let go of it.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    connect(process, &QProcess::errorOccurred, this, [this, process, finish](QProcess::ProcessError error) {
        // A crash is also followed by finished(), which answers for it. A failed start is not, so
        // that case has to answer and delete the process here.
        if (error != QProcess::FailedToStart)
            return;
        finish(tr("The program “%1” that opens items could not be started.").arg(m_options.opener));
        process->deleteLater();
    });
    connect(process, &QProcess::finished, this,
            [this, process, finish](int code, QProcess::ExitStatus status) {
                // The status is asked first, because the exit code means nothing after a crash.
                if (status == QProcess::CrashExit)
                    finish(tr("The program “%1” that opens items ended unexpectedly.").arg(m_options.opener));
                else if (code != 0)
                    finish(describeOpenerExit(code));
                else
                    finish(std::nullopt);
                process->deleteLater();
            });
    // An opener still running by then counts as having opened the item, and a failing exit code
    // after that is ignored. The timer is tied to the process object and lapses when that is
    // deleted.
    QTimer::singleShot(m_options.openerGracePeriod, process, [finish] { finish(std::nullopt); });
    if (m_options.display) {
        // xdg-open on a desktop it does not know runs the application in the foreground: its
        // window says the item is open, long before the opener ends.
        auto* windowCheck = new QTimer(process);
        windowCheck->setInterval(m_options.openerWindowCheck);
        connect(windowCheck, &QTimer::timeout, process, [this, process, windowCheck, pending, finish] {
            if (pending->done) { // answered already: its exit or its time
                windowCheck->stop();
                return;
            }
            // Is 0 when the opener is not running, and then no window can be traced to it.
            const qint64 opener = process->processId();
            const QList<X11Windows::Client> clients = X11Windows(m_options.display).clients();
            if (opener > 0 && std::any_of(clients.cbegin(), clients.cend(), [opener](const auto& client) {
                    return ProcessAncestry::descendsFrom(client.pid, opener);
                })) {
                windowCheck->stop();
                finish(std::nullopt);
            }
        });
        // The check needs the opener's process id, so it begins once the process has started.
        connect(process, &QProcess::started, windowCheck, qOverload<>(&QTimer::start));
    }
    // Comes last, when the connections are in place, so that no signal of the process is missed.
    process->start();
}

void LinuxWorkspace::openParentFolders(const QList<Location>& items)
{
    QStringList folders;
    for (const Location& item : items) {
        const QString folder = QFileInfo(item.path()).absolutePath();
        // Each folder is opened once, in the order of the items: "/a/x", "/a/y" and "/b/z" open
        // "/a" and "/b".
        if (!folders.contains(folder))
            folders.append(folder);
    }
    for (const QString& folder : std::as_const(folders)) {
        // Revealing has no completion to report to, so a failure is only logged, without the path.
        runOpener(folder, [](const std::optional<QString>& error) {
            if (error)
                qCWarning(lcWorkspace, "Could not show a folder: %s", Logging::privateValue);
        });
    }
}

// Asks the desktop's file manager over D-Bus to select the items and falls back to opening their
// folders. Items that are not files with an absolute path are skipped, and nothing is sent when
// none are left.
void LinuxWorkspace::reveal(const QList<Location>& items)
{
    QList<Location> files;
    QStringList uris;
    for (const Location& item : items) {
        if (!item.isFile() || !item.path().startsWith(QLatin1Char('/')))
            continue;
        files.append(item);
        uris.append(QString::fromUtf8(QUrl::fromLocalFile(item.path()).toEncoded()));
    }
    if (files.isEmpty())
        return;

    QDBusConnection bus = m_options.fileManagerBus.value_or(QDBusConnection::sessionBus());
    if (!bus.isConnected()) {
        openParentFolders(files);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // The call does not block, so a file manager that is slow to answer does not hold up the main
    // thread. The files are copied into the handler for the fallback.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, files](QDBusPendingCallWatcher* finished) {
                // Without a file manager that takes the request, its folder is the next best thing.
                if (finished->isError())
                    openParentFolders(files);
                finished->deleteLater();
            });
}

// Bundles directly inside the application folders come before desktop entries. Within a folder
// they are sorted by name, so that of two bundles with the same identifier the same one is picked
// each time.
std::optional<Location> LinuxWorkspace::applicationForBundleIdentifier(const QString& bundleIdentifier) const
{
    for (const QString& folder : m_options.applicationFolders) {
        const QFileInfoList bundles = QDir(folder).entryInfoList(
            {QStringLiteral("*.app")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& bundle : bundles) {
            if (AppBundle::readInfo(bundle.absoluteFilePath()).identifier == bundleIdentifier)
                return Location::file(bundle.absoluteFilePath());
        }
    }
    m_entries->refresh();
    if (const std::optional<DesktopEntryMatcher::Entry> entry = m_entries->entryForID(bundleIdentifier))
        return Location::file(entry->path);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Notifications

bool LinuxWorkspace::observesApplications() const
{
    // One connected signal of the pair is enough, since noticeApplications() works out both from
    // one comparison.
    return isSignalConnected(QMetaMethod::fromSignal(&Workspace::applicationLaunched)) ||
           isSignalConnected(QMetaMethod::fromSignal(&Workspace::applicationTerminated));
}

bool LinuxWorkspace::observesVolumes() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&Workspace::volumeMounted)) ||
           isSignalConnected(QMetaMethod::fromSignal(&Workspace::volumeUnmounted));
}

void LinuxWorkspace::connectNotify(const QMetaMethod& signal)
{
    Workspace::connectNotify(signal);
    // Done at once, so that the starting state dates from the moment of connecting.
    updateObservation();
}

void LinuxWorkspace::disconnectNotify(const QMetaMethod& signal)
{
    Workspace::disconnectNotify(signal);
    // A receiver that is being destroyed disconnects with Qt's connection lock held, and asking
    // about connections then would wait for that lock for ever: look again once it is done.
    QMetaObject::invokeMethod(this, &LinuxWorkspace::updateObservation, Qt::QueuedConnection);
}

// Brings the watchers in line with the connections. It acts on the change from the flags of the
// last call, so calling it again with nothing changed does not take a new starting state.
void LinuxWorkspace::updateObservation()
{
    const bool applications = observesApplications();
    const bool volumes = observesVolumes();
    // What is there when listening starts is the starting point, not news.
    if (applications && !m_watchingApplications) {
        // Keyed like the lists noticeApplications() builds, by process id and start time, so that
        // the two can be compared.
        m_lastApplications.clear();
        for (Listed& entry : list())
            m_lastApplications.insert({entry.application.processIdentifier, entry.startTime},
                                      std::move(entry.application));
        m_clientList = std::make_unique<X11ClientListWatcher>(m_options.display);
        connect(m_clientList.get(), &X11ClientListWatcher::changed, this,
                &LinuxWorkspace::noticeApplications);
    }
    if (!applications)
        m_clientList.reset();
    if (volumes && !m_watchingVolumes) {
        // The watcher is made before the first reading, so that a mount in between is either part
        // of the starting state or reported as a change.
        m_mountTable = std::make_unique<MountTableWatcher>(m_options.mountTable);
        connect(m_mountTable.get(), &MountTableWatcher::changed, this, &LinuxWorkspace::noticeVolumes);
        m_lastMountPoints = mountPoints();
    }
    if (!volumes)
        m_mountTable.reset();
    // Set only after the blocks above, which need the previous values to tell a start from a
    // continuation.
    m_watchingApplications = applications;
    m_watchingVolumes = volumes;
    // Windows come and go as the X server reports them, and whatever else runs is looked at
    // when the panel or the force-quit window is about to show (catchUp()). Only without X11
    // is there nothing that tells of launches: then a look every so often stands in.
    if (applications && !m_clientList->isWatching()) {
        // Starting a running timer would begin its interval again, and noticeApplications() passes
        // here on each poll.
        if (!m_poll.isActive())
            m_poll.start();
    } else {
        m_poll.stop();
    }
}

void LinuxWorkspace::catchUp()
{
    // Without observers there is no current starting state to compare with.
    if (m_watchingApplications)
        noticeApplications();
}

void LinuxWorkspace::noticeApplications()
{
    // A receiver that went away takes its connection with it without telling us.
    updateObservation();
    if (!m_watchingApplications)
        return;
    // With the start time in the key, a reused id counts as two applications: (300, 10) replaced
    // by (300, 50) gives one exit and one launch.
    QHash<QPair<qint64, quint64>, RunningApplication> current;
    for (Listed& entry : list())
        current.insert({entry.application.processIdentifier, entry.startTime}, std::move(entry.application));
    QList<RunningApplication> ended;
    QList<RunningApplication> started;
    for (auto it = m_lastApplications.cbegin(); it != m_lastApplications.cend(); ++it) {
        if (!current.contains(it.key())) {
            ended.append(it.value());
            // Marks the copy handed to receivers, which isListedProcess() then refuses, so that no
            // signal goes to whatever has the number next.
            ended.last().isTerminated = true;
        }
    }
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (!m_lastApplications.contains(it.key()))
            started.append(it.value());
    }
    // Stored before the signals go out, so that a receiver that calls catchUp() does not have the
    // same changes announced again.
    m_lastApplications = std::move(current);
    const auto byPid = [](const RunningApplication& a, const RunningApplication& b) {
        return a.processIdentifier < b.processIdentifier;
    };
    // A hash has no fixed order; sorting makes the order of the signals predictable.
    std::sort(ended.begin(), ended.end(), byPid);
    std::sort(started.begin(), started.end(), byPid);
    // Exits come before launches, so that an application that restarted is seen to leave before it
    // returns.
    for (const RunningApplication& application : std::as_const(ended))
        emit applicationTerminated(application);
    for (const RunningApplication& application : std::as_const(started))
        emit applicationLaunched(application);
}

void LinuxWorkspace::noticeVolumes()
{
    updateObservation();
    if (!m_watchingVolumes)
        return;
    const QStringList current = mountPoints();
    QStringList mounted;
    QStringList unmounted;
    // Needs both lists sorted, as mountPoints() returns them. From "/", "/mnt/a" to "/", "/mnt/b"
    // it finds "/mnt/b" mounted, and the second call finds "/mnt/a" unmounted. Repeated paths are
    // counted, so a second mount on the same point is reported as well.
    std::set_difference(current.cbegin(), current.cend(), m_lastMountPoints.cbegin(),
                        m_lastMountPoints.cend(), std::back_inserter(mounted));
    std::set_difference(m_lastMountPoints.cbegin(), m_lastMountPoints.cend(), current.cbegin(),
                        current.cend(), std::back_inserter(unmounted));
    // Replaced before the signals, so that a receiver that leads back here finds the new state.
    m_lastMountPoints = current;
    for (const QString& path : std::as_const(unmounted))
        emit volumeUnmounted(path);
    for (const QString& path : std::as_const(mounted))
        emit volumeMounted(path);
}

QStringList LinuxWorkspace::mountPoints() const
{
    QFile table(m_options.mountTable);
    if (!table.open(QIODevice::ReadOnly))
        return {};
    // /proc files report no size; they are read to the end.
    const QByteArray content = table.read(maximumMountTableSize);
    QStringList points;
    for (const QByteArray& line : content.split('\n')) {
        // "<id> <parent> <major:minor> <root> <mount point> ..."
        const QList<QByteArray> fields = line.split(' ');
        // The mount point is the fifth field: "36 25 0:31 / /mnt/my\040disk rw" gives "/mnt/my
        // disk". The empty piece after the last newline has a single field and is passed over.
        if (fields.size() > 4)
            points.append(unescapeMountPath(fields[4]));
    }
    // Sorted after the escapes are resolved, because noticeVolumes() compares the readable paths
    // and their order can differ from that of the raw text.
    std::sort(points.begin(), points.end());
    return points;
}
