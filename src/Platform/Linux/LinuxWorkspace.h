#pragma once

#include "Platform/Linux/AppBundle.h"
#include "Platform/Linux/DesktopEntryMatcher.h"
#include "Platform/Linux/ProcessTable.h"
#include "Platform/Workspace.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>

typedef struct _XDisplay Display;

class MountTableWatcher;
class QProcess;
class X11ClientListWatcher;

// The workspace of a Linux desktop. Desktop entries are launched through GLib; application
// bundles are started from their Contents/MacOS; everything else is handed to the desktop's
// opener (xdg-open) as one argument, never through a shell. Running applications are this
// user's processes that run from a bundle or were launched from a desktop entry, and those
// owning top-level X11 windows, shown as the desktop entry they match (DesktopEntryMatcher).
// While someone listens, launches and ends are noticed as the window manager's client list
// changes and whenever catchUp() is called (without X11, by looking again about once a second
// instead), mounts and unmounts as the kernel reports them: nothing is polled while the launcher
// waits hidden. Asked to quit, an application's windows get a close request, as their close
// buttons would send; a process without such windows gets SIGTERM.
class LinuxWorkspace : public Workspace {
    Q_OBJECT
public:
    struct Options {
        // The program that opens documents, folders and web addresses; found through PATH
        // unless it is a path.
        QString opener = QStringLiteral("xdg-open");
        // Where installed applications are looked for, by applicationForBundleIdentifier() and
        // for the desktop entries of running applications; empty means
        // defaultApplicationFolders().
        QStringList applicationFolders;
        QString mountTable = QStringLiteral("/proc/self/mountinfo");
        // How often the running applications are looked at where no X11 client list tells of them.
        std::chrono::milliseconds pollInterval{1000};
        // An opener that is still running after this long has handed the item over (some run
        // the application they chose in the foreground); its exit no longer matters. One whose
        // application shows a window has handed it over then; that is looked for this often.
        std::chrono::milliseconds openerGracePeriod{5000};
        std::chrono::milliseconds openerWindowCheck{100};
        // An application still running this long after it was asked to quit has refused.
        std::chrono::milliseconds quitWait{5000};
        // The X11 connection to list windows on; none means the application's own, if any.
        Display* display = nullptr;
        // The bus that carries the file manager's reveal request; none means the session bus.
        std::optional<QDBusConnection> fileManagerBus;
    };

    explicit LinuxWorkspace(QObject* parent = nullptr);
    explicit LinuxWorkspace(Options options, QObject* parent = nullptr);
    ~LinuxWorkspace() override;

    // The desktop entry folders, then the home folder's Applications and /Applications.
    static QStringList defaultApplicationFolders();

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    qint64 currentProcessIdentifier() const override;

    void terminate(const RunningApplication& application, TerminateCompletion completion) override;
    bool forceTerminate(const RunningApplication& application) override;
    bool activate(const RunningApplication& application) override;

    void open(const Location& location, bool activates, OpenCompletion completion) override;
    void reveal(const QList<Location>& items) override;
    std::optional<Location> applicationForBundleIdentifier(const QString& bundleIdentifier) const override;
    void catchUp() override;

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    struct Listed {
        RunningApplication application;
        quint64 startTime = 0;
    };
    struct CachedInfo {
        QDateTime modified;
        AppBundle::Info info;
    };

    QList<Listed> list() const;
    std::optional<RunningApplication> bundleApplication(const ProcessTable::Process& process) const;
    AppBundle::Info bundleInfo(const QString& bundlePath) const;
    // Whether the process is still the one that was listed under its number.
    bool isListedProcess(const RunningApplication& application) const;
    bool sendSignal(const RunningApplication& application, int signal);
    bool closeWindows(const RunningApplication& application);

    void openBundle(const QString& bundlePath, OpenCompletion completion);
    void runOpener(const QString& argument, OpenCompletion completion);
    void deliver(OpenCompletion completion, std::optional<QString> error);
    void openParentFolders(const QList<Location>& items);

    bool observesApplications() const;
    bool observesVolumes() const;
    void updateObservation();
    void noticeApplications();
    void noticeVolumes();
    QStringList mountPoints() const;

    Options m_options;
    QTimer m_poll;
    std::unique_ptr<X11ClientListWatcher> m_clientList;
    std::unique_ptr<MountTableWatcher> m_mountTable;
    mutable ProcessTable m_processes;
    mutable std::optional<DesktopEntryMatcher> m_entries;
    mutable QHash<QString, CachedInfo> m_infoCache;
    // When each listed pid started, as last seen: a pid that now belongs to another process
    // is never signalled.
    mutable QHash<qint64, quint64> m_startTimes;
    // The last listing, until the event loop next runs.
    mutable std::optional<QList<Listed>> m_thisTurn;
    QHash<QPair<qint64, quint64>, RunningApplication> m_lastApplications;
    QStringList m_lastMountPoints;
    bool m_watchingApplications = false;
    bool m_watchingVolumes = false;
};
