/*
 * Drives a LinuxWorkspace with temporary bundles, child processes, mount tables and a private
 * D-Bus session, and checks what it opens, lists, signals and reveals. The tests share one
 * temporary directory and take their settings from options(), which names an absent opener,
 * application folder and mount table; a test then replaces the setting it is about. Many answers
 * and signals arrive through the event loop, so they are awaited with helpers or the QTRY macros.
 * Children are stopped after each test, but files stay for the tests that follow, so names have to
 * be chosen with that in mind.
 */
#include "Platform/Linux/LinuxWorkspace.h"

#include "BundleFixture.h"
#include "support/TestMain.h"
#include "support/Unprivileged.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QStandardPaths>

#include <unistd.h>

using namespace BundleFixture;
using namespace std::chrono_literals;

namespace {

// Without an identifier the key is left out altogether, rather than stored with an empty value.
QVariantMap info(const QString& executable, const QString& identifier = QString())
{
    QVariantMap values{{QStringLiteral("CFBundleExecutable"), executable}};
    if (!identifier.isEmpty())
        values.insert(QStringLiteral("CFBundleIdentifier"), identifier);
    return values;
}

// A file that cannot be opened reads as empty, so a test can poll for content before the file
// exists.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Calls terminate() and waits for its answer; none when it did not come.
std::optional<bool> terminateAndWait(LinuxWorkspace& workspace, const RunningApplication& application)
{
    std::optional<bool> quit;
    // qWaitFor runs the event loop that delivers the answer. Its own result is dropped because the
    // optional says the same, and it keeps a refusal (false) apart from silence (no value).
    workspace.terminate(application, [&](bool answer) { quit = answer; });
    (void)QTest::qWaitFor([&] { return quit.has_value(); }, 10000);
    return quit;
}

// Stands in for the desktop's file manager on a private bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // One entry per call, holding all URIs of that call, so one request for two items differs from
    // two requests.
    QList<QStringList> shown;
public slots:
    // Exported over D-Bus as it stands: the slot's name and parameter types form the method that
    // callers look up, so changing either breaks the match. The second parameter is there for that
    // signature alone.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        shown.append(uris);
    }
};

} // namespace

class TestLinuxWorkspace : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Children m_children;

    // Resolves links in the temporary directory, so that results compare equal to paths the system
    // reports for a running program. The name is appended afterwards and need not exist;
    // canonicalising the whole path would give an empty string for a missing file.
    QString path(const QString& name) const
    {
        return QFileInfo(m_dir.path()).canonicalFilePath() + QLatin1Char('/') + name;
    }

    // The short times keep the tests quick and must stay well below the waits in them: a refusal
    // to quit is known after 300 ms, while terminateAndWait() allows 10000 ms, and the fixed 200
    // ms pauses cover about four polls of 50 ms.
    LinuxWorkspace::Options options(const QString& opener = QString()) const
    {
        LinuxWorkspace::Options result;
        // A given opener is passed on untouched, so a test can also hand in a bare name to be
        // looked up in PATH. The default does not exist, so an unexpected use of it shows up as a
        // failure instead of opening something on the desktop.
        result.opener = opener.isEmpty() ? path(QStringLiteral("no-such-opener")) : opener;
        result.pollInterval = 50ms;
        result.quitWait = 300ms;
        result.applicationFolders = {path(QStringLiteral("no-applications"))};
        result.mountTable = path(QStringLiteral("no-mounts"));
        result.fileManagerBus = noBus();
        return result;
    }

private slots:
    // Qt Test calls this after each test function and each data row, also when one failed halfway,
    // so sleeping children do not pile up or turn up in a later listing.
    void cleanup() { m_children.stopAll(); }

    // --- opening application bundles -----------------------------------------------------------

    void openStartsTheBundleExecutable_data()
    {
        QTest::addColumn<bool>("binaryInfo");
        QTest::newRow("XML dictionary") << false;
        QTest::newRow("binary dictionary") << true;
    }
    void openStartsTheBundleExecutable()
    {
        QFETCH(bool, binaryInfo);
        // The marker and the bundle carry the row's value in their names; otherwise the second row
        // could pass on the marker the first one left.
        const QString marker = path(QStringLiteral("started-%1").arg(binaryInfo));
        // The executable's name has a space, which would break a start that splits a command line.
        // The script writes its argument count without a newline, so the marker holds exactly "0"
        // when nothing was passed.
        const QString bundle = makeBundle(
            m_dir.path(), QStringLiteral("Starter %1").arg(binaryInfo), info(QStringLiteral("run me")),
            QStringLiteral("printf '%s' \"$#\" > '%1'").arg(marker).toUtf8(), binaryInfo);
        LinuxWorkspace workspace(options());
        // Two optionals are nested here: the outer one must hold a value for there to be an answer
        // at all, and the inner one carries the error text, so success is an answer of nullopt.
        const auto result = openAndWait(workspace, Location::file(bundle));
        QVERIFY(result);
        QCOMPARE(*result, std::nullopt);
        // Started, and without arguments.
        QTRY_COMPARE_WITH_TIMEOUT(contents(marker), QByteArray("0"), 10000);
    }

    void openReportsABundleThatCannotStart_data()
    {
        QTest::addColumn<QString>("name");
        // Selects the case in the switch of the test body; 0 has no case and leaves the bundle
        // without a dictionary.
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("error");
        QTest::newRow("no dictionary") << "NoInfo" << 0 << "The application “NoInfo” has no executable.";
        QTest::newRow("no executable named")
            << "Unnamed" << 1 << "The application “Unnamed” has no executable.";
        QTest::newRow("named executable missing")
            << "Missing" << 2 << "The application “Missing” has no executable.";
        QTest::newRow("not executable") << "Plain" << 3
                                        << "The application “Plain” cannot be started because its executable "
                                           "is not marked as executable.";
        QTest::newRow("name leads out of the bundle")
            << "Escape" << 4 << "The application “Escape” has no executable.";
        QTest::newRow("executable is a folder")
            << "Folder" << 5 << "The application “Folder” has no executable.";
    }
    void openReportsABundleThatCannotStart()
    {
        QFETCH(QString, name);
        QFETCH(int, setup);
        QFETCH(QString, error);
        const QString bundle = m_dir.path() + QLatin1Char('/') + name + QStringLiteral(".app");
        const QString marker = path(name + QStringLiteral("-ran"));
        const QByteArray body = QStringLiteral("touch '%1'").arg(marker).toUtf8();
        // Made for every row, so that a refusal comes from the dictionary or the executable and
        // not from a missing folder.
        QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS"));
        switch (setup) {
        case 1:
            // A dictionary that can be read but has no CFBundleExecutable, unlike setup 0, where
            // there is none to read.
            writeInfo(bundle, {{QStringLiteral("CFBundleName"), name}});
            break;
        case 2:
            writeInfo(bundle, info(QStringLiteral("gone")));
            break;
        case 3:
            writeInfo(bundle, info(QStringLiteral("run")));
            // The content would run; the file mode is all that stands in the way. This is why the
            // row expects a message of its own.
            writeFile(bundle + QStringLiteral("/Contents/MacOS/run"), "#!/bin/sh\n" + body + "\n", plain());
            break;
        case 4:
            // A program beside the bundle that the dictionary points at through "..".
            writeInfo(bundle, info(QStringLiteral("../../../outside")));
            // From Escape.app/Contents/MacOS the three ".." lead past MacOS, Contents and the
            // bundle to the temporary directory, where this script really exists. A missing file
            // therefore cannot be the reason for the refusal.
            writeScript(m_dir.path() + QStringLiteral("/outside"), body);
            break;
        case 5:
            writeInfo(bundle, info(QStringLiteral("dir")));
            // Folders normally carry execute permission too, so testing that permission alone
            // would accept this one.
            QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS/dir"));
            break;
        default:
            break;
        }
        LinuxWorkspace workspace(options());
        const auto result = openAndWait(workspace, Location::file(bundle));
        QVERIFY(result);
        QCOMPARE(*result, std::optional<QString>(error));
        // Gives a program that was started despite the error time to leave its marker; an
        // immediate check could pass too early.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker));
    }

    void completionComesFromTheEventLoop()
    {
        LinuxWorkspace workspace(options());
        bool called = false;
        workspace.open(Location::file(path(QStringLiteral("Nothing.app"))), true,
                       [&](const std::optional<QString>&) { called = true; });
        // The bundle does not exist, so the failure could be known at once. The callback must
        // still not run inside open(), so a caller can finish its own work before the answer
        // arrives.
        QVERIFY(!called);
        QTRY_VERIFY(called);
    }

    // --- opening everything else -----------------------------------------------------------------

    void openerGetsOneLiteralArgument_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("argument");
        // Holds both kinds of quotes, two forms of command substitution and a command separator.
        // If a shell ever evaluated the name, it could create the file "pwned", which the test
        // looks for at the end.
        const QString tricky =
            path(QStringLiteral("it's a \"file\" $(touch pwned) `touch pwned`; rm -rf x.txt"));
        QTest::newRow("file with shell syntax") << Location::file(tricky).absoluteString() << tricky;
        QTest::newRow("plain folder") << Location::file(m_dir.path()).absoluteString() << m_dir.path();
        QTest::newRow("file named like an option")
            << Location::file(QStringLiteral("/-x")).absoluteString() << QStringLiteral("/-x");
        // The upper-case scheme and host must survive. A detour through QUrl would turn them into
        // lower case, and the opener would no longer get what was typed.
        QTest::newRow("web address as typed")
            << QStringLiteral("HTTPS://Example.com/a%20b?q='$(touch%20pwned)'&x=1")
            << QStringLiteral("HTTPS://Example.com/a%20b?q='$(touch%20pwned)'&x=1");
        QTest::newRow("mail address")
            << QStringLiteral("mailto:someone@example.com") << QStringLiteral("mailto:someone@example.com");
        // The ending alone does not make a bundle: a regular file with this name goes to the
        // opener like any other file.
        QTest::newRow("file named .app that is no folder")
            << Location::file(path(QStringLiteral("note.app"))).absoluteString()
            << path(QStringLiteral("note.app"));
    }
    void openerGetsOneLiteralArgument()
    {
        QFETCH(QString, location);
        QFETCH(QString, argument);
        // The one item among the file rows that has to exist as a regular file. The file with
        // shell syntax is not created, as the opener here just records the path it is given.
        writeFile(path(QStringLiteral("note.app")), "not a bundle", plain());
        // Named after the row, so the calls of one row are not counted in the next.
        const QString log = path(QStringLiteral("opener-%1.log")
                                     .arg(QTest::currentDataTag())
                                     .replace(QLatin1Char(' '), QLatin1Char('_')));
        // The commands hidden in the name would create "pwned" relative to the working directory,
        // so that has to be the folder checked below. It stays the working directory for the tests
        // that run later.
        QDir::setCurrent(m_dir.path());
        LinuxWorkspace workspace(options(makeRecordingOpener(m_dir.path(), log)));
        const std::optional<Location> parsed = Location::parse(location);
        QVERIFY(parsed);
        const auto result = openAndWait(workspace, *parsed);
        QVERIFY(result);
        QCOMPARE(*result, std::nullopt);
        // The outer list counts calls and the inner one arguments: exactly one start, with the
        // whole text as a single argument.
        QCOMPARE(recordedCalls(log), QList<QStringList>{{argument}});
        QVERIFY(!QFile::exists(path(QStringLiteral("pwned"))));
    }

    void openerFailureIsReported_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // Statuses 1 to 4 have a message each; 77 stands for the rest, where the number itself
        // goes into the text.
        QTest::newRow("syntax") << QByteArray("exit 1") << "The request to open the item was not understood.";
        QTest::newRow("missing item") << QByteArray("exit 2") << "The item does not exist or cannot be read.";
        QTest::newRow("missing tool")
            << QByteArray("exit 3") << "A program needed to open the item is not installed.";
        QTest::newRow("action failed") << QByteArray("exit 4") << "No application could open the item.";
        QTest::newRow("other status") << QByteArray("exit 77") << "The item could not be opened (error 77).";
        // The shell kills itself, so the opener ends by a signal and leaves no exit status to
        // translate. The "%1" is replaced by the opener's path in the test body.
        QTest::newRow("crash") << QByteArray("kill -KILL $$")
                               << "The program “%1” that opens items ended unexpectedly.";
    }
    void openerFailureIsReported()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const QString opener = path(QStringLiteral("failing-opener"));
        writeScript(opener, body);
        LinuxWorkspace workspace(options(opener));
        const auto result = openAndWait(workspace, *Location::parse(QStringLiteral("https://example.com")));
        QVERIFY(result);
        // Just the crash row has a place marker; calling arg() on a text without one makes Qt
        // print a warning.
        if (error.contains(QLatin1String("%1")))
            error = error.arg(opener);
        QCOMPARE(*result, std::optional<QString>(error));
    }

    void missingOpenerIsAFailure_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("path") << path(QStringLiteral("no-such-opener"));
        QTest::newRow("name looked up in PATH") << QStringLiteral("vantorel-no-such-opener");
    }
    void missingOpenerIsAFailure()
    {
        QFETCH(QString, opener);
        LinuxWorkspace workspace(options(opener));
        const auto result = openAndWait(workspace, *Location::parse(QStringLiteral("https://example.com")));
        QVERIFY(result);
        // The message repeats the opener as it was configured, so the bare name appears without
        // any folder from PATH.
        QCOMPARE(*result,
                 std::optional<QString>(QStringLiteral("The program “%1” that opens items could not be "
                                                       "started.")
                                            .arg(opener)));
    }

    void openerStillRunningHasOpened()
    {
        const QString opener = path(QStringLiteral("lingering-opener"));
        writeScript(opener, "sleep 30");
        LinuxWorkspace::Options settings = options(opener);
        // The script sleeps for 30 s, so after 100 ms it is still running and there is no exit
        // status to judge. Outliving this period counts as success, since an opener may stay for
        // as long as the item is open.
        settings.openerGracePeriod = 100ms;
        LinuxWorkspace workspace(settings);
        const auto result = openAndWait(workspace, *Location::parse(QStringLiteral("https://example.com")));
        QVERIFY(result);
        QCOMPARE(*result, std::nullopt);
    }

    void locationWithoutSchemeIsRefused()
    {
        const QString log = path(QStringLiteral("relative.log"));
        LinuxWorkspace workspace(options(makeRecordingOpener(m_dir.path(), log)));
        // Parsing accepts this text, so the refusal has to come from the workspace. Handed on,
        // "-x" would look like an option to the opener, hence the check below that it was not
        // called.
        const auto result = openAndWait(workspace, *Location::parse(QStringLiteral("-x")));
        QVERIFY(result);
        QCOMPARE(*result, std::optional<QString>(QStringLiteral("The location “-x” cannot be opened.")));
        QVERIFY(recordedCalls(log).isEmpty());
    }

    // --- running applications --------------------------------------------------------------------

    void bundleProcessesAreListed_data()
    {
        QTest::addColumn<QByteArray>("interpreter"); // empty: a binary
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QString>("name");
        QTest::addColumn<ActivationPolicy>("policy");
        const QString display = QStringLiteral("CFBundleDisplayName");
        const QString bundleName = QStringLiteral("CFBundleName");
        // With both names present, CFBundleDisplayName wins over CFBundleName.
        QTest::newRow("binary, regular")
            << QByteArray() << QVariantMap{{display, "Shown Name"}, {bundleName, "Short"}} << "Shown Name"
            << ActivationPolicy::regular;
        // For a script the kernel runs the interpreter, so the process's executable is the shell
        // and lies outside the bundle. The listing has to recognise the bundle all the same.
        QTest::newRow("script, accessory")
            << QByteArray("#!/bin/sh") << QVariantMap{{bundleName, "Short"}, {"LSUIElement", true}} << "Short"
            << ActivationPolicy::accessory;
        // Without either name, the bundle's folder name without ".app" is shown. Both flags are
        // set here, and LSBackgroundOnly outranks LSUIElement.
        QTest::newRow("env script, background only")
            << QByteArray("#!/usr/bin/env sh")
            << QVariantMap{{"LSBackgroundOnly", true}, {"LSUIElement", true}} << "Fixture"
            << ActivationPolicy::prohibited;
        // The text "YES" counts as true, and a LSBackgroundOnly that is present but false must not
        // prohibit activation.
        QTest::newRow("flag as text, flag false")
            << QByteArray("#!/bin/sh") << QVariantMap{{"LSUIElement", "YES"}, {"LSBackgroundOnly", false}}
            << "Fixture" << ActivationPolicy::accessory;
    }
    void bundleProcessesAreListed()
    {
        QFETCH(QByteArray, interpreter);
        QFETCH(QVariantMap, extra);
        QFETCH(QString, name);
        QFETCH(ActivationPolicy, policy);
        // One folder per row; the row names bring spaces and commas into the path, which the
        // listing has to cope with.
        const QString folder = path(QStringLiteral("listed/%1").arg(QTest::currentDataTag()));
        extra.insert(QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.fixture"));
        QString bundle;
        QProcess* child = nullptr;
        if (interpreter.isEmpty()) {
            bundle = makeSleeperBundle(folder, QStringLiteral("Fixture"), extra);
            child =
                m_children.start(bundle + QStringLiteral("/Contents/MacOS/Sleeper"), {QStringLiteral("60")});
        } else {
            QVariantMap values = info(QStringLiteral("wait"));
            values.insert(extra);
            // Made without a script body here, because the script needs the interpreter line of
            // the current row.
            bundle = makeBundle(folder, QStringLiteral("Fixture"), values);
            // Waits on its input without starting anything else.
            writeScript(bundle + QStringLiteral("/Contents/MacOS/wait"), "read line", interpreter);
            child = m_children.start(bundle + QStringLiteral("/Contents/MacOS/wait"));
        }
        LinuxWorkspace workspace(options());
        std::optional<RunningApplication> found;
        // Polled because a child that has just been started may not be running the bundle's
        // program yet. The assignment inside the condition keeps the entry that matched, and the
        // event loop running between tries lets the workspace take a fresh listing.
        QTRY_VERIFY((found = findPid(workspace.runningApplications(), child->processId())));
        QCOMPARE(found->bundleURL, std::optional<Location>(Location::file(bundle)));
        QCOMPARE(found->bundleIdentifier, std::optional<QString>(QStringLiteral("org.example.fixture")));
        QCOMPARE(found->localizedName, std::optional<QString>(name));
        QCOMPARE(found->activationPolicy, policy);
        QVERIFY(!found->isTerminated);
    }

    void otherProcessesAreNotListed()
    {
        // A script outside any bundle, and a program given a bundle's script as mere data.
        const QString bundle = makeBundle(path(QStringLiteral("data")), QStringLiteral("Data"),
                                          info(QStringLiteral("run")), "read line");
        const QProcess* loose =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        // The script's path is on this command line much as it would be for a shell running it, so
        // finding a bundle path among the arguments is not enough to list a process.
        const QProcess* reader =
            m_children.start(QStandardPaths::findExecutable(QStringLiteral("tail")),
                             {QStringLiteral("-f"), bundle + QStringLiteral("/Contents/MacOS/run")});
        LinuxWorkspace workspace(options());
        const QList<RunningApplication> listed = workspace.runningApplications();
        QVERIFY(!findPid(listed, loose->processId()));
        QVERIFY(!findPid(listed, reader->processId()));
        for (const RunningApplication& application : listed)
            QVERIFY(application.bundleURL); // without X11 only bundles are listed
    }

    void withoutX11NothingIsFrontmostOrActivated()
    {
        const QString bundle = makeSleeperBundle(path(QStringLiteral("front")), QStringLiteral("Front"));
        const QProcess* child =
            m_children.start(bundle + QStringLiteral("/Contents/MacOS/Sleeper"), {QStringLiteral("60")});
        LinuxWorkspace workspace(options());
        std::optional<RunningApplication> found;
        QTRY_VERIFY((found = findPid(workspace.runningApplications(), child->processId())));
        QCOMPARE(workspace.frontmostApplication(), std::nullopt);
        // The entry was just found among the running processes, so the refusal is not due to a
        // stale or invented application.
        QVERIFY(!workspace.activate(*found));
        QCOMPARE(workspace.currentProcessIdentifier(), qint64(::getpid()));
    }

    void launchesAndEndsAreSignalled()
    {
        const QString bundle =
            makeSleeperBundle(path(QStringLiteral("signals")), QStringLiteral("Signalled"),
                              {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("org.example.s")}});
        const QString program = bundle + QStringLiteral("/Contents/MacOS/Sleeper");
        const QProcess* before = m_children.start(program, {QStringLiteral("60")});
        LinuxWorkspace workspace(options());
        // The older process must be visible before the spies are attached. Otherwise it could
        // still be starting when listening begins and be reported as a launch.
        QTRY_VERIFY(findPid(workspace.runningApplications(), before->processId()));

        // Connecting a spy is what begins the listening, so both are in place before the next
        // child starts.
        QSignalSpy launched(&workspace, &Workspace::applicationLaunched);
        QSignalSpy terminated(&workspace, &Workspace::applicationTerminated);
        QProcess* child = m_children.start(program, {QStringLiteral("60")});
        const qint64 pid = child->processId();
        // Signals are filtered by process ID: both children run the same bundle, and other
        // applications on the machine may start or end meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(signalledFor(launched, pid).size(), 1, 10000);
        const RunningApplication started = signalledFor(launched, pid).first();
        QCOMPARE(started.bundleURL, std::optional<Location>(Location::file(bundle)));
        QVERIFY(!started.isTerminated);
        QVERIFY(signalledFor(terminated, pid).isEmpty());
        // What ran before listening began is no news.
        QVERIFY(signalledFor(launched, before->processId()).isEmpty());

        child->kill();
        // Collects the killed child. Until its parent does so, an ended process stays in the
        // process table as a zombie.
        child->waitForFinished();
        QTRY_COMPARE_WITH_TIMEOUT(signalledFor(terminated, pid).size(), 1, 10000);
        const RunningApplication ended = signalledFor(terminated, pid).first();
        // The process can no longer be examined at this point, so its details have to come from
        // what was remembered while it ran.
        QCOMPARE(ended.bundleIdentifier, std::optional<QString>(QStringLiteral("org.example.s")));
        QVERIFY(ended.isTerminated);
        // The end of the process must not bring a second launch signal with it.
        QCOMPARE(signalledFor(launched, pid).size(), 1);
        QVERIFY(signalledFor(terminated, before->processId()).isEmpty());
    }

    // Asked several times before the event loop runs again (showing the panel does), the
    // workspace looks at the processes once; the next turn looks again.
    void oneListingServesUntilTheEventLoopRuns()
    {
        const QString bundle = makeSleeperBundle(path(QStringLiteral("turn")), QStringLiteral("Turn"));
        QProcess* child =
            m_children.start(bundle + QStringLiteral("/Contents/MacOS/Sleeper"), {QStringLiteral("60")});
        LinuxWorkspace workspace(options());
        QTRY_VERIFY(findPid(workspace.runningApplications(), child->processId()));
        const qint64 pid = child->processId();
        child->kill();
        // Waits for the child without running the application's event loop, so the turn in which
        // the last listing was taken is not over yet.
        QVERIFY(child->waitForFinished(10000));
        // The process is gone, yet the kept listing still names it. The processEvents() call below
        // ends the turn, and the next request looks again.
        QVERIFY(findPid(workspace.runningApplications(), pid));
        QCoreApplication::processEvents();
        QVERIFY(!findPid(workspace.runningApplications(), pid));
    }

    void forceTerminateEndsAnApplication()
    {
        const QString bundle = makeSleeperBundle(path(QStringLiteral("force")), QStringLiteral("Forced"));
        QProcess* child =
            m_children.start(bundle + QStringLiteral("/Contents/MacOS/Sleeper"), {QStringLiteral("60")});
        LinuxWorkspace workspace(options());
        std::optional<RunningApplication> found;
        QTRY_VERIFY((found = findPid(workspace.runningApplications(), child->processId())));
        QVERIFY(workspace.forceTerminate(*found));
        QVERIFY(child->waitForFinished(10000));
        // A forced end arrives as a kill signal, which QProcess reports as a crash rather than as
        // a normal exit.
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        QCOMPARE(child->error(), QProcess::Crashed);
        // Gone now: no second signal is sent, and the answer says so.
        QVERIFY(!workspace.forceTerminate(*found));
        // The entry was filled in while the process ran, so the polite request too has to find out
        // for itself that nobody is there to ask.
        QCOMPARE(terminateAndWait(workspace, *found), std::optional(false));
    }

    // Without an X server there are no windows to close: the process is asked with SIGTERM,
    // which it sees and may answer. (With windows, see the X11 tests.)
    void aProcessWithoutWindowsIsAskedWithATerminationSignal()
    {
        const QString bundle =
            makeBundle(path(QStringLiteral("polite")), QStringLiteral("Polite"), info(QStringLiteral("run")));
        // The loop in the script below sleeps in steps of 0.05 s because a shell runs a trap once
        // its current command has ended. A long sleep would hold the reaction back beyond the 300
        // ms that options() allows for quitting.
        const QString marker = path(QStringLiteral("asked-to-quit"));
        // Notes the request and ends: a polite request is one the application sees.
        writeScript(bundle + QStringLiteral("/Contents/MacOS/run"),
                    QStringLiteral("trap 'touch \"%1\"; exit 0' TERM\nwhile :; do sleep 0.05; done")
                        .arg(marker)
                        .toUtf8());
        QProcess* child = m_children.start(bundle + QStringLiteral("/Contents/MacOS/run"));
        LinuxWorkspace workspace(options());
        std::optional<RunningApplication> found;
        QTRY_VERIFY((found = findPid(workspace.runningApplications(), child->processId())));
        std::optional<bool> quit;
        workspace.terminate(*found, [&](bool answer) { quit = answer; });
        QVERIFY(child->waitForFinished(10000));
        // Shows that the trap ran and called exit: a SIGTERM that nobody handles would end the
        // shell by signal and count as CrashExit.
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QVERIFY(QFile::exists(marker));
        QTRY_VERIFY(quit);
        QCOMPARE(*quit, true);
    }

    // One that does not end on the request has refused it, once the wait is over.
    void aProcessThatStaysHasRefused()
    {
        const QString bundle =
            makeBundle(path(QStringLiteral("stays")), QStringLiteral("Stays"), info(QStringLiteral("run")));
        // An empty trap makes the shell ignore SIGTERM, so the request has no effect at all.
        writeScript(bundle + QStringLiteral("/Contents/MacOS/run"),
                    "trap '' TERM\nwhile :; do sleep 0.05; done");
        QProcess* child = m_children.start(bundle + QStringLiteral("/Contents/MacOS/run"));
        LinuxWorkspace workspace(options());
        std::optional<RunningApplication> found;
        QTRY_VERIFY((found = findPid(workspace.runningApplications(), child->processId())));
        QCOMPARE(terminateAndWait(workspace, *found), std::optional(false));
        // A refusal is merely reported; the workspace does not go on to force the process to end.
        QCOMPARE(child->state(), QProcess::Running);
    }

    void signalsAreNotSentWhereTheyMustNotGo_data()
    {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<bool>("terminated");
        // kill() would read these as our own process group and every process we may signal.
        QTest::newRow("pid 0") << qint64(0) << false;
        QTest::newRow("pid -1") << qint64(-1) << false;
        // Our own process exists and may be signalled, so the flag is the one thing that stops the
        // request. If it were ignored, the test program itself would be ended.
        QTest::newRow("already terminated") << qint64(::getpid()) << true;
    }
    void signalsAreNotSentWhereTheyMustNotGo()
    {
        QFETCH(qint64, pid);
        QFETCH(bool, terminated);
        LinuxWorkspace workspace(options());
        RunningApplication application;
        application.processIdentifier = pid;
        application.isTerminated = terminated;
        QCOMPARE(terminateAndWait(workspace, application), std::optional(false));
        QVERIFY(!workspace.forceTerminate(application));
    }

    void terminateOfAProcessWeMayNotSignalFails()
    {
        VANTOREL_RUN_UNPRIVILEGED(); // root may signal every process
        LinuxWorkspace workspace(options());
        RunningApplication init;
        // Process 1 exists as long as the system runs, so the failure is a matter of permission
        // and not of a missing process.
        init.processIdentifier = 1;
        QCOMPARE(terminateAndWait(workspace, init), std::optional(false));
        QVERIFY(!workspace.forceTerminate(init));
    }

    // --- volumes ---------------------------------------------------------------------------------

    void mountsAndUnmountsAreSignalled()
    {
        const QString table = path(QStringLiteral("mountinfo"));
        const QByteArray root = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
        const QByteArray data = "40 22 8:2 / /data rw shared:2 - ext4 /dev/sda2 rw\n";
        // The mount table writes a space as the octal escape \040 (32 in decimal); the signal is
        // expected to carry the decoded path "/media/USB Stick".
        const QByteArray stick = "41 22 8:17 / /media/USB\\040Stick rw shared:3 - vfat /dev/sdb1 rw\n";
        // Written before the spies exist, so "/" and "/data" are the state that later tables are
        // compared with and are not reported themselves.
        writeFile(table, root + data, plain());
        LinuxWorkspace::Options settings = options();
        settings.mountTable = table;
        LinuxWorkspace workspace(settings);
        QSignalSpy mounted(&workspace, &Workspace::volumeMounted);
        QSignalSpy unmounted(&workspace, &Workspace::volumeUnmounted);

        // One rewrite drops "/data" and adds the stick, so a single comparison has to yield one
        // signal of each kind.
        writeFile(table, root + stick, plain());
        QTRY_COMPARE(mounted.size(), 1);
        QCOMPARE(mounted.first().first().toString(), QStringLiteral("/media/USB Stick"));
        QTRY_COMPARE(unmounted.size(), 1);
        QCOMPARE(unmounted.first().first().toString(), QStringLiteral("/data"));

        // Mounted a second time over itself: one more.
        writeFile(table, root + stick + stick, plain());
        // The same line now appears twice, so mounts have to be counted: going from one to two
        // gives one more signal, where a mere set of paths would show no change.
        QTRY_COMPARE(mounted.size(), 2);
        QCOMPARE(mounted.last().first().toString(), QStringLiteral("/media/USB Stick"));
        QCOMPARE(unmounted.size(), 1);
    }

    void listeningStartsFromWhatIsThere()
    {
        const QString table = path(QStringLiteral("mountinfo-baseline"));
        // This line has no optional field such as "shared:1" before the dash. Their number varies,
        // so the fields behind the dash cannot be found by a fixed position.
        const QByteArray root = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
        writeFile(table, root, plain());
        LinuxWorkspace::Options settings = options();
        settings.mountTable = table;
        LinuxWorkspace workspace(settings);
        {
            // Lives just for this block: listening starts with the spy and stops when it is
            // destroyed.
            QSignalSpy first(&workspace, &Workspace::volumeMounted);
        }
        // Changed while nobody listened: not reported to whoever listens next.
        writeFile(table, root + "30 22 8:3 / /early rw - ext4 /dev/sdc rw\n", plain());
        // Four polls of 50 ms would fit in here, enough for a watch that had wrongly kept running
        // to notice "/early".
        QTest::qWait(200);
        QSignalSpy mounted(&workspace, &Workspace::volumeMounted);
        // "/early" is still in the table, so a watch that compared with the old state would report
        // two mounts instead of one.
        writeFile(table,
                  root +
                      "30 22 8:3 / /early rw - ext4 /dev/sdc rw\n31 22 8:4 / /late rw - ext4 /dev/sdd rw\n",
                  plain());
        QTRY_COMPARE(mounted.size(), 1);
        QCOMPARE(mounted.first().first().toString(), QStringLiteral("/late"));
        // Leaves time for a late signal about "/early" before the count is checked again.
        QTest::qWait(200);
        QCOMPARE(mounted.size(), 1);
    }

    // --- revealing -------------------------------------------------------------------------------

    void revealWithoutFileManagerOpensTheFolders()
    {
        const QString log = path(QStringLiteral("reveal.log"));
        LinuxWorkspace workspace(options(makeRecordingOpener(m_dir.path(), log)));
        // Three files lie in two folders, and the web address has no folder to show. "one" is
        // therefore opened once although two of its files are named, which makes two calls in
        // total.
        workspace.reveal({Location::file(path(QStringLiteral("one/a.txt"))),
                          *Location::parse("https://example.com"),
                          Location::file(path(QStringLiteral("two/b c.txt"))),
                          Location::file(path(QStringLiteral("one/d.txt")))});
        const QList<QStringList> expected{{path(QStringLiteral("one"))}, {path(QStringLiteral("two"))}};
        QTRY_COMPARE(recordedCalls(log).size(), 2);
        QList<QStringList> calls = recordedCalls(log);
        std::sort(calls.begin(), calls.end()); // the two openers run side by side
        QCOMPARE(calls, expected);
    }

    void revealAsksTheFileManager()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // Without forking, the daemon stays our direct child and can be stopped with the others.
        // It prints its address on standard output (descriptor 1), where the test reads it.
        QProcess* bus = m_children.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
        QVERIFY(bus->waitForReadyRead(10000));
        const QString address = QString::fromUtf8(bus->readLine()).trimmed();
        // Two connections to the same bus, so the request really travels between separate clients.
        // Their names are Qt's keys for them within this process and are needed again to
        // disconnect.
        QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("file-manager"));
        QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("workspace"));
        QVERIFY(service.isConnected() && client.isConnected());
        FakeFileManager fileManager;
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
        // The object is registered before the name is claimed, so whoever finds the name on the
        // bus also finds the object behind it.
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        const QString log = path(QStringLiteral("reveal-bus.log"));
        LinuxWorkspace::Options settings = options(makeRecordingOpener(m_dir.path(), log));
        settings.fileManagerBus = client;
        LinuxWorkspace workspace(settings);
        workspace.reveal(
            {Location::file(path(QStringLiteral("x/a b.txt"))), Location::file(path(QStringLiteral("é")))});
        // Both items have to arrive in one call; a request per item would make the size 2.
        QTRY_COMPARE(fileManager.shown.size(), 1);
        const QStringList expected{
            QUrl::fromLocalFile(path(QStringLiteral("x/a b.txt"))).toString(QUrl::FullyEncoded),
            QUrl::fromLocalFile(path(QStringLiteral("é"))).toString(QUrl::FullyEncoded)};
        QCOMPARE(fileManager.shown.first(), expected);
        // Checked against literal text as well, because the expected list above is built with Qt's
        // own encoding: "a b.txt" has to travel as "a%20b.txt".
        QVERIFY(fileManager.shown.first().first().endsWith(QLatin1String("/x/a%20b.txt")));
        // Time for an opener to be started by mistake. Once the file manager has answered, the
        // folders must not be opened as well.
        QTest::qWait(200);
        QVERIFY(recordedCalls(log).isEmpty());

        // Unregistered while its connection lives: the connection's teardown on the bus's own
        // thread would otherwise race with the fake's going.
        service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("workspace"));
    }

    // --- finding installed applications ----------------------------------------------------------

    void applicationsAreFoundByIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("bundle"); // empty: none
        QTest::newRow("in the first folder") << "org.example.first"
                                             << "first/First.app";
        QTest::newRow("in the second folder") << "org.example.second"
                                              << "second/Second.app";
        // The same identifier exists in both folders, so the order of applicationFolders decides.
        QTest::newRow("in both: the first folder wins") << "org.example.both"
                                                        << "first/Both.app";
        // The bundle does exist, as first/Sub/Nested.app, but only the direct entries of a folder
        // are considered.
        QTest::newRow("nested deeper is not looked at") << "org.example.nested"
                                                        << "";
        QTest::newRow("binary dictionary") << "org.example.binary"
                                           << "second/Binary.app";
        QTest::newRow("unknown") << "org.example.unknown"
                                 << "";
        // Identifiers are compared exactly, so the upper-case form of an installed one finds
        // nothing.
        QTest::newRow("case differs") << "ORG.EXAMPLE.FIRST"
                                      << "";
    }
    void applicationsAreFoundByIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, bundle);
        const QString first = path(QStringLiteral("first"));
        const QString second = path(QStringLiteral("second"));
        // Each row builds the same set of bundles at the same paths, so the rows do not depend on
        // one another or on their order.
        makeBundle(first, QStringLiteral("First"),
                   info(QStringLiteral("x"), QStringLiteral("org.example.first")));
        makeBundle(first, QStringLiteral("Both"),
                   info(QStringLiteral("x"), QStringLiteral("org.example.both")));
        makeBundle(first + QStringLiteral("/Sub"), QStringLiteral("Nested"),
                   info(QStringLiteral("x"), QStringLiteral("org.example.nested")));
        makeBundle(second, QStringLiteral("Second"),
                   info(QStringLiteral("x"), QStringLiteral("org.example.second")));
        makeBundle(second, QStringLiteral("Both"),
                   info(QStringLiteral("x"), QStringLiteral("org.example.both")));
        makeBundle(second, QStringLiteral("Binary"),
                   info(QStringLiteral("x"), QStringLiteral("org.example.binary")), QByteArray(), true);
        LinuxWorkspace::Options settings = options();
        // The absent folder stands in the middle on purpose: it has to be skipped, as ending the
        // search there would lose everything in the second folder.
        settings.applicationFolders = {first, path(QStringLiteral("missing")), second};
        const LinuxWorkspace workspace(settings);
        const std::optional<Location> found = workspace.applicationForBundleIdentifier(identifier);
        if (bundle.isEmpty())
            QCOMPARE(found, std::nullopt);
        else
            QCOMPARE(found, std::optional<Location>(Location::file(path(bundle))));
    }

    // The order is part of the result, because the first folder with a matching identifier wins: a
    // copy in the user's own Applications folder comes before one in /Applications. XDG_DATA_HOME
    // has to be set when this runs, as the expected list is built from it.
    void defaultApplicationFolders()
    {
        // The desktop entry folders come first; the test's data home is a folder of its own.
        QCOMPARE(LinuxWorkspace::defaultApplicationFolders(),
                 QStringList({qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications"),
                              QStringLiteral("/usr/local/share/applications"),
                              QStringLiteral("/usr/share/applications"),
                              QDir::homePath() + QStringLiteral("/Applications"),
                              QStringLiteral("/Applications")}));
    }
};

VANTOREL_TEST_MAIN(TestLinuxWorkspace)
#include "tst_LinuxWorkspace.moc"
