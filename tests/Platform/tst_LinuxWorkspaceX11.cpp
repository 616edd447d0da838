#include "Platform/Linux/LinuxWorkspace.h"

#include "BundleFixture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace BundleFixture;
using namespace std::chrono_literals;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The window list of a private X server (Xvfb) that this test fills in itself, playing the
// window manager: it creates top-level windows, names their processes and publishes the
// client list and the active window on the root window.
class TestLinuxWorkspaceX11 : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_server;
    Display* m_manager = nullptr;   // the window manager's connection
    Display* m_workspace = nullptr; // the one handed to the workspace
    Children m_children;

    QString path(const QString& name) const
    {
        return QFileInfo(m_dir.path()).canonicalFilePath() + QLatin1Char('/') + name;
    }

    Atom atom(const char* name) { return XInternAtom(m_manager, name, False); }

    static QByteArray localMachine()
    {
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        return name;
    }

    // A top-level window as a client on this machine (or `machine`, or none) makes it.
    Window makeWindow(std::optional<qint64> pid, const char* applicationClass,
                      std::optional<QByteArray> machine = localMachine(), bool takesDeleteRequests = false)
    {
        const Window window =
            XCreateSimpleWindow(m_manager, DefaultRootWindow(m_manager), 0, 0, 10, 10, 0, 0, 0);
        if (machine) {
            XChangeProperty(m_manager, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(machine->constData()),
                            int(machine->size()));
        }
        if (takesDeleteRequests) {
            Atom deleteWindow = atom("WM_DELETE_WINDOW");
            XSetWMProtocols(m_manager, window, &deleteWindow, 1);
        }
        if (pid) {
            const unsigned long value = static_cast<unsigned long>(*pid);
            XChangeProperty(m_manager, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&value), 1);
        }
        if (applicationClass) {
            XClassHint hint{const_cast<char*>("instance"), const_cast<char*>(applicationClass)};
            XSetClassHint(m_manager, window, &hint);
        }
        return window;
    }

    // Which of the window manager's hints it says it supports (_NET_SUPPORTED).
    void supports(const QList<const char*>& hints)
    {
        std::vector<unsigned long> atoms;
        for (const char* hint : hints)
            atoms.push_back(atom(hint));
        XChangeProperty(m_manager, DefaultRootWindow(m_manager), atom("_NET_SUPPORTED"), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()),
                        int(atoms.size()));
        XSync(m_manager, False);
    }

    // The client messages of a type that reach the window manager (on the root window) or the
    // windows' owner, within the time given.
    QList<XClientMessageEvent> clientMessages(const char* type, int milliseconds)
    {
        const Atom wanted = atom(type);
        QList<XClientMessageEvent> messages;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            while (XPending(m_manager)) {
                XEvent event;
                XNextEvent(m_manager, &event);
                if (event.type == ClientMessage && event.xclient.message_type == wanted)
                    messages.append(event.xclient);
            }
            QTest::qWait(10);
        }
        return messages;
    }

    void publish(const QList<Window>& clients, Window active)
    {
        std::vector<unsigned long> list(clients.cbegin(), clients.cend());
        XChangeProperty(m_manager, DefaultRootWindow(m_manager), atom("_NET_CLIENT_LIST"), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(list.data()),
                        int(list.size()));
        const unsigned long value = active;
        XChangeProperty(m_manager, DefaultRootWindow(m_manager), atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(m_manager, False);
    }

    LinuxWorkspace::Options options() const
    {
        LinuxWorkspace::Options result;
        result.opener = path(QStringLiteral("no-such-opener"));
        result.display = m_workspace;
        result.pollInterval = 50ms;
        result.quitWait = 300ms;
        result.fileManagerBus = noBus();
        return result;
    }

private slots:
    void initTestCase()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        // The server writes the display number it chose to its standard output.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("320x240x24")});
        QVERIFY(m_server.waitForStarted());
        QVERIFY(m_server.waitForReadyRead(20000));
        const QByteArray display = ':' + m_server.readLine().trimmed();
        m_manager = XOpenDisplay(display.constData());
        m_workspace = XOpenDisplay(display.constData());
        QVERIFY(m_manager && m_workspace);
        // Where a window manager learns of activation requests.
        XSelectInput(m_manager, DefaultRootWindow(m_manager),
                     SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(m_manager, False);
    }

    void cleanupTestCase()
    {
        if (m_workspace)
            XCloseDisplay(m_workspace);
        if (m_manager)
            XCloseDisplay(m_manager);
        m_server.terminate();
        m_server.waitForFinished();
        m_children.stopAll();
    }

    void windowOwnersAreListedAsRegularApplications()
    {
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        const QProcess* named = m_children.start(sleep, {QStringLiteral("60")});
        const QProcess* unnamed = m_children.start(sleep, {QStringLiteral("61")});
        // A bundle application that also shows a window is listed once, as the bundle.
        const QString bundle =
            makeSleeperBundle(path(QStringLiteral("apps")), QStringLiteral("Windowed"),
                              {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.w")},
                               {QStringLiteral("LSUIElement"), true}});
        const QProcess* windowed =
            m_children.start(bundle + QStringLiteral("/Contents/MacOS/Sleeper"), {QStringLiteral("60")});

        const Window first = makeWindow(named->processId(), "Sleeper");
        const Window second = makeWindow(named->processId(), "Other Class"); // same process again
        const Window third = makeWindow(unnamed->processId(), nullptr);
        const Window bundled = makeWindow(windowed->processId(), "Windowed");
        const Window noPid = makeWindow(std::nullopt, "Nobody");
        const Window gone = makeWindow(4194304 + 7, "Gone"); // above any pid the kernel gives
        const Window destroyed = makeWindow(named->processId(), "Destroyed");
        XDestroyWindow(m_manager, destroyed);
        publish({first, second, third, bundled, noPid, gone, destroyed}, third);

        LinuxWorkspace workspace(options());
        const QList<RunningApplication> listed = workspace.runningApplications();
        QList<RunningApplication> ours;
        for (const RunningApplication& application : listed) {
            if (application.processIdentifier == named->processId() ||
                application.processIdentifier == unnamed->processId() ||
                application.processIdentifier == windowed->processId())
                ours.append(application);
        }
        QCOMPARE(ours.size(), 3);
        std::sort(ours.begin(), ours.end(), [](const RunningApplication& a, const RunningApplication& b) {
            return a.processIdentifier < b.processIdentifier;
        });
        const RunningApplication& byClass = ours[0];
        QCOMPARE(byClass.processIdentifier, named->processId());
        QCOMPARE(byClass.localizedName, std::optional<QString>(QStringLiteral("Sleeper")));
        QCOMPARE(byClass.bundleURL, std::nullopt);
        QCOMPARE(byClass.bundleIdentifier, std::nullopt);
        QCOMPARE(byClass.activationPolicy, ActivationPolicy::regular);
        QCOMPARE(ours[1].localizedName, std::optional<QString>(QStringLiteral("sleep"))); // its command name
        QCOMPARE(ours[2].bundleURL, std::optional<Location>(Location::file(bundle)));
        QCOMPARE(ours[2].activationPolicy, ActivationPolicy::accessory);
        for (const RunningApplication& application : listed)
            QVERIFY(application.localizedName != QStringLiteral("Gone"));

        const std::optional<RunningApplication> front = workspace.frontmostApplication();
        QVERIFY(front);
        QCOMPARE(front->processIdentifier, unnamed->processId());

        // The active window's process is no application of ours: nothing is frontmost.
        publish({first, second, third, bundled, noPid, gone}, noPid);
        QCOMPARE(workspace.frontmostApplication(), std::nullopt);
    }

    void activationAsksTheWindowManager()
    {
        const QProcess* child =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        const Window other = makeWindow(qint64(::getpid()), "Self");
        const Window window = makeWindow(child->processId(), "Target");
        publish({other, window}, other);
        // Drop what earlier tests left queued.
        XSync(m_manager, True);

        LinuxWorkspace workspace(options());
        RunningApplication target;
        target.processIdentifier = child->processId();
        QVERIFY(workspace.activate(target));

        const Atom activeWindow = atom("_NET_ACTIVE_WINDOW");
        std::optional<XClientMessageEvent> request;
        QElapsedTimer clock;
        clock.start();
        while (!request && clock.elapsed() < 10000) {
            while (XPending(m_manager)) {
                XEvent event;
                XNextEvent(m_manager, &event);
                if (event.type == ClientMessage && event.xclient.message_type == activeWindow)
                    request = event.xclient;
            }
            QTest::qWait(10);
        }
        QVERIFY(request);
        QCOMPARE(request->window, window);
        QCOMPARE(request->format, 32);
        QCOMPARE(request->data.l[0], 2L);

        RunningApplication windowless;
        windowless.processIdentifier = 4194304 + 9;
        QVERIFY(!workspace.activate(windowless));
    }

    // With a window list to follow, nothing else is looked at until asked: a process without a
    // window is reported when someone is about to show the running applications.
    void withX11OtherLaunchesWaitForACatchUp()
    {
        publish({}, 0);
        const QString bundle =
            makeSleeperBundle(path(QStringLiteral("quiet")), QStringLiteral("Quiet"),
                              {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.q")}});
        LinuxWorkspace workspace(options());
        QSignalSpy launched(&workspace, &Workspace::applicationLaunched);
        QSignalSpy terminated(&workspace, &Workspace::applicationTerminated);
        QProcess* child =
            m_children.start(bundle + QStringLiteral("/Contents/MacOS/Sleeper"), {QStringLiteral("60")});
        const qint64 pid = child->processId();
        QTRY_VERIFY(findPid(workspace.runningApplications(), pid));
        // Many times the poll interval of the workspace without X11.
        QTest::qWait(500);
        QVERIFY(signalledFor(launched, pid).isEmpty());
        workspace.catchUp();
        QCOMPARE(signalledFor(launched, pid).size(), 1);
        QCOMPARE(signalledFor(launched, pid).first().bundleIdentifier,
                 std::optional<QString>(QStringLiteral("org.example.q")));

        child->kill();
        child->waitForFinished();
        QTest::qWait(500);
        QVERIFY(signalledFor(terminated, pid).isEmpty());
        workspace.catchUp();
        QCOMPARE(signalledFor(terminated, pid).size(), 1);
        QVERIFY(signalledFor(terminated, pid).first().isTerminated);
        // Nothing new: nothing reported twice.
        workspace.catchUp();
        QCOMPARE(signalledFor(launched, pid).size(), 1);
        QCOMPARE(signalledFor(terminated, pid).size(), 1);
    }

    // A window shown here by a program on another machine names a process there; a local
    // process of the same number is not its owner, and must never be listed, quit or killed
    // for it.
    void windowsOfOtherMachinesAreLeftOut_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("machine");
        QTest::addColumn<bool>("listed");
        QTest::newRow("this machine") << std::optional(localMachine()) << true;
        QTest::newRow("this machine, other case") << std::optional(localMachine().toUpper()) << true;
        QTest::newRow("another machine") << std::optional(QByteArray("elsewhere.example.org")) << false;
        QTest::newRow("no machine named") << std::optional<QByteArray>() << false;
    }
    void windowsOfOtherMachinesAreLeftOut()
    {
        QFETCH(std::optional<QByteArray>, machine);
        QFETCH(bool, listed);
        const QProcess* local =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        const Window window = makeWindow(local->processId(), "Remote", machine);
        publish({window}, window);
        LinuxWorkspace workspace(options());
        const QList<RunningApplication> running = workspace.runningApplications();
        const bool found = std::any_of(running.cbegin(), running.cend(), [&](const RunningApplication& a) {
            return a.processIdentifier == local->processId();
        });
        QCOMPARE(found, listed);
        QCOMPARE(workspace.frontmostApplication().has_value(), listed);
    }

    // Quitting asks the application's windows to close, as their close buttons do, so that it
    // can ask about unsaved work or refuse; it is never signalled while it has such windows.
    void quitClosesTheWindows_data()
    {
        QTest::addColumn<bool>("managerCloses"); // the window manager takes _NET_CLOSE_WINDOW
        QTest::addColumn<QString>("message");    // the request that comes
        QTest::newRow("through the window manager") << true << "_NET_CLOSE_WINDOW";
        QTest::newRow("to the window itself") << false << "WM_PROTOCOLS";
    }
    void quitClosesTheWindows()
    {
        QFETCH(bool, managerCloses);
        QFETCH(QString, message);
        QProcess* child =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        const Window plain = makeWindow(child->processId(), "Editor"); // takes no close request
        const Window closable = makeWindow(child->processId(), "Editor", localMachine(), true);
        publish({plain, closable}, closable);
        supports(managerCloses ? QList<const char*>{"_NET_CLIENT_LIST", "_NET_CLOSE_WINDOW"}
                               : QList<const char*>{"_NET_CLIENT_LIST"});
        XSync(m_manager, True);

        LinuxWorkspace workspace(options());
        std::optional<RunningApplication> editor;
        for (const RunningApplication& application : workspace.runningApplications())
            if (application.processIdentifier == child->processId())
                editor = application;
        QVERIFY(editor);
        std::optional<bool> quit;
        workspace.terminate(*editor, [&](bool answer) { quit = answer; });

        const QList<XClientMessageEvent> requests = clientMessages(qPrintable(message), 1000);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().window, closable);
        if (!managerCloses)
            QCOMPARE(Atom(requests.first().data.l[0]), atom("WM_DELETE_WINDOW"));
        QCOMPARE(child->state(), QProcess::Running); // not signalled

        // It asks the user about unsaved work, and is still running when the wait is over.
        QTRY_VERIFY(quit);
        QCOMPARE(*quit, false);
        QCOMPARE(child->state(), QProcess::Running);
        supports({});
    }

    void aQuitThatEndsTheApplicationIsAnswered()
    {
        QProcess* child =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        const Window window = makeWindow(child->processId(), "Viewer", localMachine(), true);
        publish({window}, window);
        XSync(m_manager, True);
        LinuxWorkspace::Options settings = options();
        settings.quitWait = 3s; // time enough to see the request and end
        LinuxWorkspace workspace(settings);
        RunningApplication viewer;
        viewer.processIdentifier = child->processId();
        std::optional<bool> quit;
        workspace.terminate(viewer, [&](bool answer) { quit = answer; });
        QCOMPARE(clientMessages("WM_PROTOCOLS", 500).size(), 1);
        child->kill(); // the application closes its last window and ends
        QVERIFY(child->waitForFinished(5000));
        QTRY_VERIFY(quit);
        QCOMPARE(*quit, true);
    }

    // Without a window that takes a close request, the process is asked with SIGTERM.
    void quitOfAProcessWithoutClosableWindowsSignalsIt()
    {
        QProcess* child =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        const Window window = makeWindow(child->processId(), "Old", localMachine(), false);
        publish({window}, window);
        XSync(m_manager, True);
        LinuxWorkspace workspace(options());
        RunningApplication old;
        old.processIdentifier = child->processId();
        std::optional<bool> quit;
        workspace.terminate(old, [&](bool answer) { quit = answer; });
        QVERIFY(child->waitForFinished(5000));
        QCOMPARE(child->exitStatus(), QProcess::CrashExit); // ended by the signal
        QTRY_VERIFY(quit);
        QCOMPARE(*quit, true);
        QVERIFY(clientMessages("WM_PROTOCOLS", 100).isEmpty());
    }

    // An opener that runs the application in the foreground (xdg-open on a desktop it does not
    // know) has opened the item once the application shows a window: the launch counts then,
    // not only after the grace period, and not before.
    void anOpenerHasOpenedOnceItsApplicationShowsAWindow()
    {
        const QString pidFile = path(QStringLiteral("application.pid"));
        const QString opener = path(QStringLiteral("foreground-opener"));
        writeScript(opener, QStringLiteral("sleep 60 &\necho $! > '%1'\nwait").arg(pidFile).toUtf8());
        publish({}, 0);
        LinuxWorkspace::Options settings = options();
        settings.opener = opener;
        settings.openerGracePeriod = 60s;
        LinuxWorkspace workspace(settings);
        std::optional<std::optional<QString>> result;
        workspace.open(*Location::parse(QStringLiteral("https://example.com")), true,
                       [&](const std::optional<QString>& error) { result = error; });

        qint64 application = 0;
        QTRY_VERIFY((application = QString::fromUtf8(readAll(pidFile)).trimmed().toLongLong()) > 0);
        QTest::qWait(300);
        QVERIFY(!result); // no window yet: nothing has opened

        const Window window = makeWindow(application, "Viewer");
        publish({window}, window);
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QCOMPARE(*result, std::nullopt);
        ::kill(pid_t(application), SIGKILL);
    }

    void launchOfAWindowIsSignalled()
    {
        const QProcess* child =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        publish({}, 0);
        LinuxWorkspace workspace(options());
        QSignalSpy launched(&workspace, &Workspace::applicationLaunched);
        QSignalSpy terminated(&workspace, &Workspace::applicationTerminated);
        const Window window = makeWindow(child->processId(), "Late");
        publish({window}, window);
        const qint64 pid = child->processId();
        QTRY_COMPARE(signalledFor(launched, pid).size(), 1);
        QCOMPARE(signalledFor(launched, pid).first().localizedName,
                 std::optional<QString>(QStringLiteral("Late")));
        QVERIFY(signalledFor(terminated, pid).isEmpty());
        // The window closes while the process lives on: it no longer counts as an application.
        publish({}, 0);
        QTRY_COMPARE(signalledFor(terminated, pid).size(), 1);
    }
};

VANTOREL_TEST_MAIN(TestLinuxWorkspaceX11)
#include "tst_LinuxWorkspaceX11.moc"
