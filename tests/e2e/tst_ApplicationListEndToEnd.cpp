// The application list, the footer and the rail in the built program, on an X server of the
// test's own (Xvfb), driven with xdotool like a person. Fixture application bundles leave a
// marker file when started; one of them is already running when the program starts. What the
// list shows is read back through the rows' own "Copy Path", from the X clipboard. An opener
// stub on PATH records what the rail opens, and a stand-in for logind on a private bus records
// the power requests. Screenshots of the scenes are saved in the build folder.
#include "Core/BuildInfo.h"
#include "Platform/Linux/PlistKeyValueStore.h"

#include "support/CatalogFixture.h"
#include "support/ProgramSession.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

const QString fakeLogind = QStringLiteral(VANTOREL_BINARY_DIR "/tests/fake_logind");
constexpr int finishMilliseconds = ProgramSession::finishMilliseconds;
constexpr int launchMilliseconds = 8000;

// Where things are on a 1440 × 900 screen: the panel at the bottom left, 12 in, 386 × 600
// (the compact layout of a library without shortcuts); inside it, the rail on the left, the
// application list beside it, below the search header (70) and its divider.
constexpr int panelLeft = 12;
constexpr int panelTop = 900 - 12 - 600;
constexpr int railX = panelLeft + 26;
constexpr int homeY = panelTop + 71 + 14 + 17;
constexpr int powerY = panelTop + 532;
constexpr int actionsX = panelLeft + 336;
constexpr int actionsY = panelTop + 581;
constexpr int categoryX = panelLeft + 309;
constexpr int categoryY = panelTop + 96;
constexpr int rowX = panelLeft + 150;
constexpr int listTop = panelTop + 118;    // the scrolled list's top edge
constexpr int listBottom = panelTop + 562; // and its bottom edge
constexpr int stripX = panelLeft + 52 + 1 + 307 - 3 - 8;

// Desktop entries: a tree for each letter but X, in three categories (Development is Developer
// Tools, AudioVideo Music, Utility Utilities) and none.
struct Fixture {
    const char* name;
    const char* category;
};
constexpr Fixture fixtures[] = {
    {"Alder", "AudioVideo"},
    {"Birch", "Utility"},
    {"Cedar", "Development"},
    {"Dogwood", "AudioVideo"},
    {"Elm", "Utility"},
    {"Fir", "Development"},
    {"Ginkgo", "AudioVideo"},
    {"Hazel", "Utility"},
    {"Ivy", ""},
    {"Juniper", "AudioVideo"},
    {"Kapok", "Utility"},
    {"Larch", "Development"},
    {"Lotus", ""},
    {"Maple", "AudioVideo"},
    {"Nutmeg", "Utility"},
    {"Oak", "Development"},
    {"Pine", "AudioVideo"},
    {"Quince", "Utility"},
    {"Rowan", "Development"},
    {"Spruce", "AudioVideo"},
    {"Teak", "Utility"},
    {"Umbrella", "Development"},
    {"Vine", "AudioVideo"},
    {"Willow", "Utility"},
    {"Yew", "Development"},
    {"Zelkova", "AudioVideo"},
};
const QString runningName = QStringLiteral("Lotus");

} // namespace

class TestApplicationListEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    std::unique_ptr<QProcess> m_running; // the fixture that runs before the program starts
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_logind;

    ProgramHome& home() const { return m_session->home(); }
    QProcess& process() const { return m_session->process(); }
    bool xdotool(const QStringList& arguments) const { return m_session->xvfb().xdotool(arguments); }
    bool key(const QString& keys) const { return m_session->key(keys); }
    bool waitForPanel(bool shown) const { return m_session->waitForPanel(shown); }
    static void end(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(finishMilliseconds)) {
            process.kill();
            process.waitForFinished();
        }
    }

    QString applications() const { return home().path() + QStringLiteral("/data/applications"); }
    QString entry(const QString& name) const
    {
        return applications() + QStringLiteral("/org.example.") + name + QStringLiteral(".desktop");
    }
    QString executable(const QString& name) const
    {
        return home().path() + QStringLiteral("/programs/") + name.toLower();
    }
    QString openedRecord() const { return home().path() + QStringLiteral("/opened"); }

    // A desktop entry whose program leaves a marker (holding the folder it started in) and ends;
    // with "--keep-running" it stays.
    void makeApp(const QString& name, const QString& categories)
    {
        QByteArray content = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                             "\nExec=" + executable(name).toUtf8() + "\n";
        if (!categories.isEmpty())
            content += "Categories=" + categories.toUtf8() + ";\n";
        QVERIFY(CatalogFixture::writeFile(entry(name), content));
        QVERIFY(CatalogFixture::writeFile(executable(name),
                                          QByteArrayLiteral("#!/bin/sh\n"
                                                            "if [ \"$1\" = --keep-running ]; then\n"
                                                            "  while :; do sleep 1; done\n"
                                                            "fi\n"
                                                            "pwd > \"$HOME/launched-") +
                                              name.toUtf8() + "\"\n"));
        QVERIFY(
            QFile::setPermissions(executable(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // An opener that records its argument, first on the program's PATH.
    void installOpenerStub()
    {
        const QString folder = home().path() + QStringLiteral("/bin");
        const QString stub = folder + QStringLiteral("/xdg-open");
        QVERIFY(CatalogFixture::writeFile(stub, QByteArrayLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"") +
                                                    openedRecord().toUtf8() + "\"\n"));
        QVERIFY(QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        home().setVariable(QStringLiteral("PATH"), folder + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    }
    QStringList readLines(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    std::optional<Library> readLibrary() const { return m_session->readLibrary(); }
    bool launched(const QString& name) const { return m_session->launched(name); }

    void startProgram()
    {
        QString problem;
        // Past the toggle debounce, the catalog scanned.
        QVERIFY2(m_session->startWithPanel(800ms, &problem), qPrintable(problem));
    }
    void saveShot(const QString& name)
    {
        QVERIFY(!m_session->saveScreenshot(QStringLiteral("applist-") + name).isEmpty());
    }
    // The path of the application in the row at `y`, through its menu's last entry, Copy Path.
    QString pathOfRowAt(int y)
    {
        if (!m_session->openMenuAt(QPoint(rowX, y), 3) || !m_session->chooseMenuEntry(-1))
            return QStringLiteral("<xdotool failed>");
        QTest::qWait(200);
        return m_session->probe().clipboardText(2s).value_or(QStringLiteral("<no clipboard>"));
    }
    // Chooses the n-th enabled entry (from 1) of the menu that a click at (x, y) opens.
    void chooseFromMenuAt(int x, int y, int entry, const QString& shot = QString())
    {
        QVERIFY(m_session->openMenuAt(QPoint(x, y)));
        if (!shot.isEmpty())
            saveShot(shot);
        QVERIFY(m_session->chooseMenuEntry(entry));
    }

private slots:
    void init()
    {
        VANTOREL_OPEN_PROGRAM_SESSION(m_session);
        // The fixtures are the only installed applications: no system folders.
        QVERIFY(QDir().mkpath(home().path() + QStringLiteral("/system-data")));
        home().setVariable(QStringLiteral("XDG_DATA_DIRS"), home().path() + QStringLiteral("/system-data"));
        for (const Fixture& fixture : fixtures)
            makeApp(QString::fromLatin1(fixture.name), QString::fromLatin1(fixture.category));
        QVERIFY(QDir().mkpath(home().path() + QStringLiteral("/Documents")));
        installOpenerStub();

        // Started as a desktop's launcher starts an entry: with the launcher's note about it.
        m_running = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"), entry(runningName));
        m_running->setProcessEnvironment(environment);
        m_running->start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("export GIO_LAUNCHED_DESKTOP_FILE_PID=$$; exec \"$0\" --keep-running"),
             executable(runningName)});
        QVERIFY(m_running->waitForStarted(finishMilliseconds));
    }
    void cleanup()
    {
        m_session.reset(); // the program first, then its server
        for (std::unique_ptr<QProcess>* process : {&m_running, &m_logind, &m_bus}) {
            if (*process)
                end(**process);
            process->reset();
        }
    }

    void theRunningApplicationComesFirstThenAToZ()
    {
        startProgram();
        saveShot(QStringLiteral("a-z"));
        // Under "Running", then under "A".
        QCOMPARE(pathOfRowAt(listTop + 39), entry(runningName));
        QCOMPARE(pathOfRowAt(listTop + 100), entry(QStringLiteral("Alder")));
        QVERIFY(!launched(QStringLiteral("Alder")));
    }

    void downThenReturnOpensTheFirstApplication()
    {
        startProgram();
        QVERIFY(key(QStringLiteral("Down")));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(launched(runningName), launchMilliseconds);
        // Started by the desktop's library in the home folder, not where the launcher was started.
        QTRY_COMPARE(m_session->launchedIn(runningName), QDir(home().path()).canonicalPath());
        QVERIFY2(waitForPanel(false), "the panel stayed after the launch");
        QTRY_VERIFY_WITH_TIMEOUT(readLibrary() && readLibrary()->history.size() == 1, launchMilliseconds);
        QCOMPARE(readLibrary()->history.first().name, runningName);
    }

    void theCategorySwitchRegroups()
    {
        startProgram();
        QVERIFY(m_session->click(QPoint(categoryX, categoryY)));
        QTest::qWait(400);
        saveShot(QStringLiteral("category"));
        // Developer Tools first, in catalog order; the running one stays on top.
        QCOMPARE(pathOfRowAt(listTop + 39), entry(runningName));
        QCOMPARE(pathOfRowAt(listTop + 100), entry(QStringLiteral("Cedar")));
        // The setting is written at once.
        QTRY_VERIFY_WITH_TIMEOUT(
            PlistKeyValueStore(QString::fromLatin1(BuildInfo::bundleIdentifier), home().configFolder())
                .boolean(QStringLiteral("groupByCategory")),
            5000);
    }

    void aDragOnTheStripScrollsToThatLetter()
    {
        startProgram();
        // "•" and the 25 letters, unthinned, centred in the strip's height.
        const double stripTop = listTop + 6;
        const double stripHeight = listBottom - listTop - 12;
        const double columnTop = stripTop + (stripHeight - 26 * 13) / 2;
        const auto rowOf = [&](int index) { return QString::number(int(columnTop + index * 13 + 6)); };
        const QString x = QString::number(stripX);
        QVERIFY(m_session->moveTo(QPoint(stripX, rowOf(1).toInt())));
        QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
        for (int index = 4; index <= 13; index += 3) // D, G, J, on to M (13)
            QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), x, rowOf(index)}));
        QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        QTest::qWait(300);
        saveShot(QStringLiteral("strip-jump"));
        // M's header at the top, its first row just below it.
        QCOMPARE(pathOfRowAt(listTop + 40), entry(QStringLiteral("Maple")));
    }

    void homeReachesTheOpener()
    {
        startProgram();
        QVERIFY(m_session->click(QPoint(railX, homeY)));
        QTRY_COMPARE_WITH_TIMEOUT(readLines(openedRecord()), QStringList{home().path()}, launchMilliseconds);
        QVERIFY2(waitForPanel(false), "the panel stayed after opening a place");
        QTest::qWait(300);
        QVERIFY(!readLibrary() || readLibrary()->history.isEmpty()); // places are no launches
    }

    void quitVantorelEndsTheProgramAfterItsWrites()
    {
        startProgram();
        QVERIFY(key(QStringLiteral("Down")));
        QVERIFY(key(QStringLiteral("Return"))); // a launch to record
        QVERIFY(waitForPanel(false));
        QTRY_VERIFY_WITH_TIMEOUT(readLibrary() && readLibrary()->history.size() == 1, launchMilliseconds);
        QTest::qWait(300);
        QVERIFY(key(QStringLiteral("super+alt+space")));
        QVERIFY(waitForPanel(true));
        QTest::qWait(400);
        // Refresh Applications, Clear Launch History, Quit Vantorel: the history goes, then we do.
        chooseFromMenuAt(actionsX, actionsY, 2);
        QTest::qWait(200);
        chooseFromMenuAt(actionsX, actionsY, 3);
        QVERIFY2(process().waitForFinished(finishMilliseconds), "the program did not quit");
        QCOMPARE(process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(process().exitCode(), 0);
        QVERIFY(readLibrary());
        QVERIFY(readLibrary()->history.isEmpty());
    }

    void sleepReachesThePowerServiceOnAPrivateBus()
    {
        QVERIFY2(QFileInfo(fakeLogind).isExecutable(),
                 qPrintable(fakeLogind + QStringLiteral(" is not built")));
        const QString address =
            QStringLiteral("unix:path=") + home().path() + QStringLiteral("/runtime/system-bus");
        m_bus = std::make_unique<QProcess>();
        m_bus->start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1"), QStringLiteral("--address=") + address});
        QVERIFY2(m_bus->waitForReadyRead(finishMilliseconds), "the private bus did not start");
        const QString record = home().path() + QStringLiteral("/power-requests");
        m_logind = std::make_unique<QProcess>();
        m_logind->start(fakeLogind, {address, record});
        QVERIFY2(m_logind->waitForReadyRead(finishMilliseconds), "the stand-in for logind did not start");
        home().setVariable(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);

        startProgram();
        // Force Quit Applications…, Sleep (no application was in front before the panel).
        chooseFromMenuAt(railX, powerY, 2, QStringLiteral("power-menu"));
        QTRY_COMPARE_WITH_TIMEOUT(readLines(record), QStringList{QStringLiteral("Suspend true")},
                                  launchMilliseconds);
        QVERIFY2(waitForPanel(false), "the panel stayed up for the sleep request");
    }
};

VANTOREL_TEST_MAIN(TestApplicationListEndToEnd)

#include "tst_ApplicationListEndToEnd.moc"
