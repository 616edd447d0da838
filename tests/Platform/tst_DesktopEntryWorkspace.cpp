// Desktop entries in the real workspace: launching them through GLib, and telling which entry a
// running process belongs to (its launch note, its window's class, its program).
#include "Platform/Linux/DesktopEntryMatcher.h"
#include "Platform/Linux/LinuxWorkspace.h"

#include "BundleFixture.h"
#include "support/FakeClientList.h"
#include "support/TestMain.h"
#include "support/XvfbSession.h"

#include <X11/Xlib.h>

#include <signal.h>

using namespace BundleFixture;
using namespace std::chrono_literals;

namespace {

// The command line goes in as it stands, so callers do their own quoting and escaping. Extra lines
// land in the same group and must each end with a line break.
QByteArray entryText(const QString& name, const QByteArray& exec, const QByteArray& extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + exec + "\n" + extra;
}

// What a launched script wrote down: its pid, the launch note it found, then its arguments.
struct Marker {
    qint64 pid = 0;
    // The value of GIO_LAUNCHED_DESKTOP_FILE in the script's environment, empty when it was not
    // set.
    QString launchedFile;
    QStringList arguments;
};

// Returns nothing while the file does not exist yet, which lets waitForMarker() call it again and
// again until the script has written it.
std::optional<Marker> readMarker(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> items = file.readAll().split('\0');
    // Each item ends with a NUL, so the split leaves one empty piece at the end. A call without
    // arguments gives the fewest pieces, four: pid, note, the count "0" and that empty piece.
    if (items.size() < 4)
        return std::nullopt;
    items.removeLast(); // after the last terminator
    Marker marker;
    marker.pid = items.takeFirst().toLongLong();
    marker.launchedFile = QString::fromUtf8(items.takeFirst());
    items.removeFirst(); // the count
    for (const QByteArray& item : std::as_const(items))
        marker.arguments.append(QString::fromUtf8(item));
    return marker;
}

// Opens the entry and waits for the completion: none when it came with no error, else what
// went wrong.
std::optional<QString> launch(LinuxWorkspace& workspace, const QString& path)
{
    // The outer optional is empty when the wait ran out. That case becomes an error text, so a
    // caller that expects no error fails instead of taking silence for success.
    const std::optional<std::optional<QString>> result = openAndWait(workspace, Location::file(path));
    return result ? *result : QStringLiteral("the completion never came");
}

} // namespace

// The temporary folder lasts for the whole class, but cleanup() removes the home and system trees
// after each row. The bin folder and the markers stay, so a test that uses a marker path again has
// to remove the old file first. Processes are tracked in two ways: those started here belong to
// m_children, those started through the workspace are known only by pid.
class TestDesktopEntryWorkspace : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Children m_children;
    QList<qint64> m_launched; // processes the launches started, ended at cleanup
    // Numbers the scripts, which stay in bin/, so that a later one gets a name of its own.
    int m_scripts = 0;

    // Canonical, so that expected paths still compare equal to resolved ones when the temporary
    // folder is reached through a link.
    QString path(const QString& name) const
    {
        return QFileInfo(m_dir.path()).canonicalFilePath() + QLatin1Char('/') + name;
    }
    QString userApps() const { return path(QStringLiteral("home/applications")); }
    QString systemApps() const { return path(QStringLiteral("system/applications")); }

    LinuxWorkspace::Options options(Display* display = nullptr) const
    {
        LinuxWorkspace::Options result;
        // Neither an opener nor a file manager can be reached, so no test can make the desktop
        // show anything.
        result.opener = path(QStringLiteral("no-such-opener"));
        // The user's folder comes first, so its entries mask the system's of the same ID;
        // launchNoteInTheEnvironment relies on this order.
        result.applicationFolders = {userApps(), systemApps()};
        result.fileManagerBus = noBus();
        result.display = display;
        return result;
    }

    // An entry in the user's folder; returns its path.
    QString entry(const QString& id, const QByteArray& text, const QString& folder = QString())
    {
        // The file name is the ID, so the same ID in both folders makes a masked pair.
        const QString file = (folder.isEmpty() ? userApps() : folder) + QLatin1Char('/') + id + ".desktop";
        writeFile(file, text, plain());
        return file;
    }

    // A script that writes a marker (see Marker) and then, when asked, stays running.
    QString markerScript(const QString& marker, bool stay = false)
    {
        const QString script = path(QStringLiteral("bin/launched-%1").arg(++m_scripts));
        // The marker is written under another name and then renamed, so a reader finds either no
        // file or a complete one. With stay, the shell replaces itself with sleep by exec and
        // keeps its pid, so the pid in the marker is still that of the running process. The path
        // stands in single quotes and must not contain one.
        writeScript(script,
                    QStringLiteral("printf '%s\\0' \"$$\" \"$GIO_LAUNCHED_DESKTOP_FILE\" \"$#\" \"$@\" "
                                   "> '%1.part' && mv '%1.part' '%1'%2")
                        .arg(marker, stay ? QStringLiteral("\nexec sleep 60") : QString())
                        .toUtf8());
        return script;
    }

    std::optional<Marker> waitForMarker(const QString& marker)
    {
        std::optional<Marker> found;
        (void)QTest::qWaitFor([&] { return (found = readMarker(marker)).has_value(); }, 10000);
        // The launched program is not a child this class holds, so its pid from the marker is the
        // only handle for ending it.
        if (found)
            m_launched.append(found->pid);
        return found;
    }

    // A copy of sleep(1) under its own name in bin/, which is on PATH.
    QString sleeper(const QString& name)
    {
        const QString program = path(QStringLiteral("bin/") + name);
        // The bin folder outlives each test, so a copy made earlier is used again.
        if (!QFileInfo::exists(program)) {
            QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), program);
            QFile::setPermissions(program, executable());
        }
        return program;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("bin"))));
        // Put in front, so that a bare program name such as "napper" in an Exec line is found.
        // Programs started later inherit it.
        qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
        // GLib asks the session bus first; this one answers at once that there is none.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(path(QStringLiteral("no-bus"))));
    }

    // Runs after failed rows too, so a process that sleeps for 60 seconds does not outlive its
    // test, and no entry is left over to match a process of the next one.
    void cleanup()
    {
        for (const qint64 pid : std::as_const(m_launched))
            ::kill(pid_t(pid), SIGKILL);
        m_launched.clear();
        m_children.stopAll();
        QDir(path(QStringLiteral("home"))).removeRecursively();
        QDir(path(QStringLiteral("system"))).removeRecursively();
    }

    void launchRunsTheEntrysProgramWithoutAShell_data()
    {
        QTest::addColumn<QByteArray>("arguments");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no arguments") << QByteArray() << QStringList();
        // Nothing is opened with the entry, so %U expands to no argument at all, not to an empty
        // one.
        QTest::newRow("file field code without files") << QByteArray(" %U") << QStringList();
        QTest::newRow("name field code") << QByteArray(" --title %c") << QStringList{"--title", "Launched"};
        QTest::newRow("escaped percent") << QByteArray(" 100%%") << QStringList{"100%"};
        QTest::newRow("quoted words stay one argument")
            << QByteArray(" \"two words\" plain") << QStringList{"two words", "plain"};
        QTest::newRow("shell syntax is plain text")
            << QByteArray(" \"; touch pwned\" \"|\" \"&&\" \"\\\\$(touch pwned)\"")
            << QStringList{"; touch pwned", "|", "&&", "$(touch pwned)"};
    }
    void launchRunsTheEntrysProgramWithoutAShell()
    {
        QFETCH(QByteArray, arguments);
        QFETCH(QStringList, expected);
        const QString marker = path(QStringLiteral("marker"));
        // The rows share one marker path; a file left by the row before would be read as this
        // launch's answer.
        QFile::remove(marker);
        // Path makes the temporary folder the working folder. If a shell did run "touch pwned",
        // the file would appear there, which is where the last check looks.
        const QString entryPath =
            entry(QStringLiteral("launched"),
                  entryText(QStringLiteral("Launched"), markerScript(marker).toUtf8() + arguments,
                            "Path=" + QFile::encodeName(m_dir.path()) + "\n"));
        LinuxWorkspace workspace(options());
        QCOMPARE(launch(workspace, entryPath), std::nullopt);
        const std::optional<Marker> launched = waitForMarker(marker);
        QVERIFY(launched);
        QCOMPARE(launched->arguments, expected);
        // GLib passes the path of the entry on in the environment. The workspace uses this note
        // later to tell which entry a process belongs to.
        QCOMPARE(launched->launchedFile, entryPath);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("pwned"))));
    }

    // Each row names a piece of text the error must contain, so that it points to the program,
    // folder, key or file at fault.
    void launchFailureReachesTheCompletion_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("mentions");
        const QByteArray script = "/bin/true";
        QTest::newRow("program not installed")
            << entryText(QStringLiteral("App"), "vantorel-no-such-program %U")
            << QStringLiteral("vantorel-no-such-program");
        // Exec names a program that can run here, so the failure can only come from TryExec.
        QTest::newRow("try-exec program not installed")
            << entryText(QStringLiteral("App"), script, "TryExec=vantorel-no-such-try\n")
            << QStringLiteral("vantorel-no-such-try");
        // GLib's own words: it could not go to the entry's working folder.
        QTest::newRow("working folder missing")
            << entryText(QStringLiteral("App"), script,
                         "Path=" + QFile::encodeName(path(QStringLiteral("gone"))) + "\n")
            << path(QStringLiteral("gone"));
        QTest::newRow("nothing to start")
            << QByteArray("[Desktop Entry]\nType=Application\nName=App\n") << QStringLiteral("Exec");
        // No program can be blamed when the file is not an application entry, so the message has
        // to name the file itself.
        QTest::newRow("not an application")
            << QByteArray("[Desktop Entry]\nType=Link\nName=App\nURL=https://example.com\n")
            << QStringLiteral("app.desktop");
        QTest::newRow("broken") << QByteArray("\x01\x02 not an entry") << QStringLiteral("app.desktop");
    }
    void launchFailureReachesTheCompletion()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, mentions);
        const QString entryPath = entry(QStringLiteral("app"), text);
        LinuxWorkspace workspace(options());
        const std::optional<QString> error = launch(workspace, entryPath);
        QVERIFY(error);
        // Also catches a completion that never came: launch() returns a text for that too, but it
        // contains none of the expected pieces.
        QVERIFY2(error->contains(mentions), qPrintable(*error));
    }

    // By the time the process is looked up it is running sleep and no longer the script from the
    // Exec line, and it has no window. What ties it to its entry is the launch note, which exec
    // leaves in the environment.
    void launchedProcessIsRunningAsItsEntry()
    {
        const QString marker = path(QStringLiteral("running-marker"));
        QFile::remove(marker);
        const QString entryPath =
            entry(QStringLiteral("org.example.Stays"),
                  entryText(QStringLiteral("Stays"), markerScript(marker, true).toUtf8()));
        LinuxWorkspace workspace(options());
        QCOMPARE(launch(workspace, entryPath), std::nullopt);
        const std::optional<Marker> launched = waitForMarker(marker);
        QVERIFY(launched);

        std::optional<RunningApplication> running;
        // Polled, because the marker is written before the script turns into sleep.
        QVERIFY(QTest::qWaitFor(
            [&] { return (running = findPid(workspace.runningApplications(), launched->pid)).has_value(); },
            10000));
        QCOMPARE(running->bundleURL, std::optional<Location>(Location::file(entryPath)));
        QCOMPARE(running->bundleIdentifier, std::optional<QString>(QStringLiteral("org.example.Stays")));
        QCOMPARE(running->localizedName, std::optional<QString>(QStringLiteral("Stays")));
        QCOMPARE(running->activationPolicy, ActivationPolicy::regular);
    }

    // A note is inherited by everything a launched program starts. The pid beside it tells whose
    // note it is: when it names another process the note does not count, and when it is absent the
    // note is taken as it is.
    void launchNoteInTheEnvironment_data()
    {
        QTest::addColumn<QString>("noteFolder");  // where the noted entry lies; empty: no note
        QTest::addColumn<QByteArray>("notedPid"); // GIO_LAUNCHED_DESKTOP_FILE_PID: "self", a number or none
        QTest::addColumn<bool>("listed");
        QTest::newRow("note without a pid") << QStringLiteral("home") << QByteArray() << true;
        QTest::newRow("note for this process") << QStringLiteral("home") << QByteArray("self") << true;
        // The child's own pid is not 1, so this note belongs to some other process.
        QTest::newRow("note inherited from a parent") << QStringLiteral("home") << QByteArray("1") << false;
        // A launcher started the system's copy; the user's entry of the same ID is the one listed.
        QTest::newRow("masked copy of the entry") << QStringLiteral("system") << QByteArray() << true;
        QTest::newRow("no note") << QString() << QByteArray() << false;
    }
    void launchNoteInTheEnvironment()
    {
        QFETCH(QString, noteFolder);
        QFETCH(QByteArray, notedPid);
        QFETCH(bool, listed);
        const QString users =
            entry(QStringLiteral("org.example.Noted"), entryText(QStringLiteral("Noted"), "true"));
        const QString systems = entry(QStringLiteral("org.example.Noted"),
                                      entryText(QStringLiteral("System copy"), "true"), systemApps());

        // A shell script that notes its own pid where asked, then becomes sleep.
        QProcess* child = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed first, because the tests may themselves have been started from an entry and
        // would hand that note on to the child.
        environment.remove(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"));
        environment.remove(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE_PID"));
        if (!noteFolder.isEmpty())
            environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"),
                               noteFolder == QLatin1String("home") ? users : systems);
        child->setProcessEnvironment(environment);
        // The shell puts its own pid in place of $$ before it runs exec. Since exec keeps the pid
        // through env and on to sleep, the noted number is that of the process looked up later.
        // For "1" the command becomes "exec env GIO_LAUNCHED_DESKTOP_FILE_PID=1 sleep 60".
        const QByteArray pidPart = notedPid == "self"   ? "GIO_LAUNCHED_DESKTOP_FILE_PID=$$ "
                                   : notedPid.isEmpty() ? ""
                                                        : "GIO_LAUNCHED_DESKTOP_FILE_PID=" + notedPid + " ";
        child->start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QString::fromUtf8("exec env " + pidPart + "sleep 60")});
        QVERIFY(child->waitForStarted());
        m_launched.append(child->processId());

        LinuxWorkspace workspace(options());
        // The shell turns into sleep with the pid it had; give it the moment that takes.
        QTest::qWait(200);
        const std::optional<RunningApplication> running =
            findPid(workspace.runningApplications(), child->processId());
        QCOMPARE(running.has_value(), listed);
        // The user's entry is expected for both folders: a note that points to the system's copy
        // leads to the ID, and the ID to the entry that masks it, hence "Noted" and not "System
        // copy".
        if (listed) {
            QCOMPARE(running->bundleURL, std::optional<Location>(Location::file(users)));
            QCOMPARE(running->localizedName, std::optional<QString>(QStringLiteral("Noted")));
        }
        child->kill();
        child->waitForFinished();
        delete child;
    }

    void launchedFileReadsTheEnvironmentBlock_data()
    {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<std::optional<QString>>("file");
        const std::optional<QString> none;
        const std::optional<QString> entry = QStringLiteral("/usr/share/applications/a.desktop");
        QTest::newRow("empty") << QByteArray() << none;
        // The block is a row of NAME=value items separated by NUL bytes. The sizes are passed
        // along because a QByteArray built from a plain literal would end at the first NUL.
        QTest::newRow("note first")
            << QByteArray("GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/a.desktop\0A=1\0", 61) << entry;
        QTest::newRow("note last without terminator")
            << QByteArray("A=1\0GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/a.desktop", 63) << entry;
        // The pid may stand before the file or after it, as in the next row, so the whole block
        // has to be read before deciding.
        QTest::newRow("own pid") << QByteArray("GIO_LAUNCHED_DESKTOP_FILE_PID=42\0GIO_LAUNCHED_DESKTOP_FILE=/"
                                               "usr/share/applications/a.desktop\0",
                                               94)
                                 << entry;
        QTest::newRow("another pid") << QByteArray("GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/"
                                                   "a.desktop\0GIO_LAUNCHED_DESKTOP_FILE_PID=7\0",
                                                   93)
                                     << none;
        // Only an absolute path says which file is meant; what a relative one was relative to is
        // not known here.
        QTest::newRow("relative file") << QByteArray("GIO_LAUNCHED_DESKTOP_FILE=a.desktop\0", 36) << none;
        // The name has to match from the start of an item, not just somewhere inside it.
        QTest::newRow("similar name") << QByteArray("XGIO_LAUNCHED_DESKTOP_FILE=/a.desktop\0", 38) << none;
    }
    void launchedFileReadsTheEnvironmentBlock()
    {
        QFETCH(QByteArray, environment);
        QFETCH(std::optional<QString>, file);
        // 42 plays the pid of the process whose environment is read, so the row noting 42 is
        // accepted and the row noting 7 is not.
        QCOMPARE(DesktopEntryMatcher::launchedFile(environment, 42), file);
    }

    // Each case leaves just one way to find the entry: the window class it declares, its ID, or
    // its program. The last case matches none of them. The programs are started directly, so they
    // carry no launch note from their entry.
    void windowsAreMatchedToEntries()
    {
        VANTOREL_REQUIRE_XVFB();
        XvfbSession xvfb;
        QString problem;
        QVERIFY2(xvfb.start(&problem), qPrintable(problem));
        FakeClientList clients(xvfb.display());
        QVERIFY(clients.isConnected());
        Display* display = XOpenDisplay(xvfb.display().toLocal8Bit().constData());
        QVERIFY(display);

        const QString byClass =
            entry(QStringLiteral("org.example.Classy"),
                  entryText(QStringLiteral("Classy"), "true", "StartupWMClass=ClassyWindow\n"));
        const QString byID = entry(QStringLiteral("sleepyid"), entryText(QStringLiteral("By ID"), "true"));
        // The process runs as "napper 60" while the entry says "napper --long %U", so only the
        // program may be compared, not its arguments.
        const QString byProgram =
            entry(QStringLiteral("napper"), entryText(QStringLiteral("Napper"), "napper --long %U"));
        // No entry names this program, so in the cases that use it only the window can lead to an
        // entry.
        const QString plain = sleeper(QStringLiteral("plain-sleep"));
        sleeper(QStringLiteral("napper"));

        struct Case {
            QString program;
            QString windowClass;
            // Empty when no entry should match; the window's class then serves as the name.
            std::optional<QString> entry;
            QString name;
        };
        // The classes are written in another letter case than the entries: "classywindow" stands
        // for StartupWMClass=ClassyWindow and "SLEEPYID" for sleepyid.desktop. Matching must
        // ignore case.
        const QList<Case> cases{
            {plain, QStringLiteral("classywindow"), byClass, QStringLiteral("Classy")},
            {plain, QStringLiteral("SLEEPYID"), byID, QStringLiteral("By ID")},
            {path(QStringLiteral("bin/napper")), QStringLiteral("SomethingElse"), byProgram,
             QStringLiteral("Napper")},
            {plain, QStringLiteral("SomethingElse"), std::nullopt, QStringLiteral("SomethingElse")},
        };
        // Kept in the order of the cases, so that the same index finds both below.
        QList<qint64> pids;
        for (const Case& c : cases) {
            const qint64 pid = m_children.start(c.program, {QStringLiteral("60")})->processId();
            pids.append(pid);
            clients.addWindow(pid, c.windowClass);
        }

        // Created and asked once all windows are in the client list, as the result is read a
        // single time without waiting.
        LinuxWorkspace workspace(options(display));
        const QList<RunningApplication> running = workspace.runningApplications();
        for (qsizetype i = 0; i < cases.size(); ++i) {
            const std::optional<RunningApplication> application = findPid(running, pids[i]);
            QVERIFY2(application, qPrintable(cases[i].windowClass));
            QCOMPARE(application->bundleURL, cases[i].entry
                                                 ? std::optional<Location>(Location::file(*cases[i].entry))
                                                 : std::nullopt);
            QCOMPARE(application->localizedName, std::optional<QString>(cases[i].name));
        }
        m_children.stopAll();
        clients.clear();
        XCloseDisplay(display);
    }

    // One workspace is used throughout. Asking for the second ID before its file exists makes sure
    // that a remembered miss is dropped when the folder changes, and removing the first file
    // checks the same for a remembered hit.
    void entriesAreReadAgainAfterTheirFolderChanged()
    {
        const QString first =
            entry(QStringLiteral("org.example.First"), entryText(QStringLiteral("First"), "true"));
        LinuxWorkspace workspace(options());
        QCOMPARE(workspace.applicationForBundleIdentifier(QStringLiteral("org.example.First")),
                 std::optional<Location>(Location::file(first)));
        QCOMPARE(workspace.applicationForBundleIdentifier(QStringLiteral("org.example.Second")),
                 std::nullopt);
        const QString second =
            entry(QStringLiteral("org.example.Second"), entryText(QStringLiteral("Second"), "true"));
        QCOMPARE(workspace.applicationForBundleIdentifier(QStringLiteral("org.example.Second")),
                 std::optional<Location>(Location::file(second)));
        QFile::remove(first);
        QCOMPARE(workspace.applicationForBundleIdentifier(QStringLiteral("org.example.First")), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestDesktopEntryWorkspace)
#include "tst_DesktopEntryWorkspace.moc"
