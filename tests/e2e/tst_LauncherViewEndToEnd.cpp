// The launcher view in the built program, on an X server of the test's own (Xvfb), driven
// with xdotool like a person: typing finds a fixture application, Return, the arrows and a
// click open results (the application writes a marker file), Ctrl+1 opens a Favorites
// shortcut, the result menu copies a path to the X clipboard, an unreadable library is
// reported in the alert, and the rename prompt keeps the panel up. Screenshots of the scenes
// are saved in the build folder.
#include "Core/BuildInfo.h"
#include "Core/LibraryDisk.h"
#include "Core/Models.h"
#include "Platform/Linux/PlistKeyValueStore.h"

#include "support/CatalogFixture.h"
#include "support/ProgramHome.h"
#include "support/TestMain.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

const QString program = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");
const QString panelTitle = QStringLiteral("Vantorel");
constexpr int finishMilliseconds = 10000;
constexpr int launchMilliseconds = 8000;

// Where the launcher's pieces are on a 1440 × 900 screen: the panel at the bottom left, 12 in,
// 600 high; the results' rows below the search header (70), its divider and the pane header.
constexpr int panelLeft = 12;
constexpr int panelTop = 900 - 12 - 600;
constexpr int resultsLeft = panelLeft + 52 + 1;
constexpr int firstRowTop = panelTop + 70 + 1 + 43;
constexpr int rowPitch = 55;

} // namespace

class TestLauncherViewEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<XvfbSession> m_xvfb;
    std::unique_ptr<ProgramHome> m_home;
    std::unique_ptr<X11Probe> m_probe;
    std::unique_ptr<QProcess> m_program;

    qint64 pid() const { return m_program->processId(); }
    bool xdotool(const QStringList& arguments) { return m_xvfb->xdotool(arguments); }
    bool key(const QString& keys) { return xdotool({QStringLiteral("key"), keys}); }
    bool type(const QString& text)
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"), text});
    }
    bool clickAt(int x, int y, int button = 1)
    {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x),
                        QString::number(y), QStringLiteral("click"), QString::number(button)});
    }
    bool panelShown() const { return m_probe->shows(pid(), panelTitle); }
    bool waitForPanel(bool shown) const { return m_probe->waitUntilShown(pid(), panelTitle, shown); }

    QString applications() const { return m_home->path() + QStringLiteral("/Applications"); }
    QString bundle(const QString& name) const
    {
        return applications() + QLatin1Char('/') + name + QStringLiteral(".app");
    }
    QString marker(const QString& name) const { return m_home->path() + QStringLiteral("/launched-") + name; }
    QString libraryPath() const { return m_home->path() + QStringLiteral("/data/Vantorel/library-v1.json"); }

    // An application bundle whose program leaves a marker file in the home folder.
    void makeApp(const QString& name)
    {
        const QString path = bundle(name);
        QVERIFY(
            CatalogFixture::makeApp(path, CatalogFixture::appInfo(name, QStringLiteral("org.example.test"))));
        const QString executable = path + QStringLiteral("/Contents/MacOS/main");
        QVERIFY(CatalogFixture::writeFile(
            executable, QByteArrayLiteral("#!/bin/sh\ntouch \"$HOME/launched-") + name.toUtf8() + "\"\n"));
        QVERIFY(QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void writeLibrary(const QList<PinGroup>& groups)
    {
        Library library;
        library.groups = groups;
        library.manualOrder = true;
        LibraryDisk(libraryPath()).write(library);
    }
    static Pin appPin(const QString& name, const QString& path)
    {
        return Pin{QUuid::createUuid(), name, PinKind::application, path, std::nullopt};
    }
    // The library file as the program last wrote it; none while it cannot be read.
    std::optional<Library> readLibrary() const
    {
        try {
            return LibraryDisk(libraryPath()).read();
        } catch (...) {
            return std::nullopt;
        }
    }
    QString firstPinName() const
    {
        const std::optional<Library> library = readLibrary();
        if (!library || library->groups.isEmpty() || library->groups.first().pins.isEmpty())
            return {};
        return library->groups.first().pins.first().name;
    }
    bool launched(const QString& name) const { return QFileInfo::exists(marker(name)); }

    void startProgram()
    {
        m_program = std::make_unique<QProcess>();
        m_home->start(*m_program, program);
        QVERIFY2(m_program->waitForStarted(finishMilliseconds), qPrintable(m_program->errorString()));
        QVERIFY2(waitForPanel(true), "the panel did not show");
        QTest::qWait(600); // past the toggle debounce, the catalog scanned
    }
    void saveShot(const QString& name)
    {
        const QImage shot = m_xvfb->screenshot();
        QVERIFY(!shot.isNull());
        const QString path =
            QStringLiteral(VANTOREL_BINARY_DIR "/e2e-launcher-") + name + QStringLiteral(".png");
        QVERIFY(shot.save(path));
        qInfo("Screenshot: %s", qPrintable(path));
    }
    // Types a query and gives the results a moment to paint.
    void search(const QString& query)
    {
        QVERIFY(type(query));
        QTest::qWait(300);
    }
    // What the search field holds, copied by the program itself.
    QString searchFieldText()
    {
        if (!key(QStringLiteral("ctrl+a")) || !key(QStringLiteral("ctrl+c")))
            return QStringLiteral("<xdotool failed>");
        return m_probe->clipboardText(2s).value_or(QStringLiteral("<no clipboard>"));
    }
    // A shortcut to the mail application in the library, found by its name, and the rename
    // prompt opened from its result menu: Open, Pin to Group, Reveal in File Manager, Copy
    // Path, Rename Shortcut….
    void openRenamePrompt()
    {
        writeLibrary({PinGroup{QUuid::createUuid(),
                               QStringLiteral("Favorites"),
                               {appPin(QStringLiteral("Pinned Mail"), bundle(QStringLiteral("Quartz Mail")))},
                               false}});
        startProgram();
        search(QStringLiteral("pinned"));
        chooseFromRowMenu(0, 5);
        QTest::qWait(300);
    }
    // Opens the context menu of a result row and chooses its n-th entry (separators skipped).
    void chooseFromRowMenu(int row, int entry)
    {
        QVERIFY(clickAt(resultsLeft + 150, firstRowTop + row * rowPitch + rowPitch / 2, 3));
        QTest::qWait(400);
        for (int i = 0; i < entry; ++i)
            QVERIFY(key(QStringLiteral("Down")));
        QVERIFY(key(QStringLiteral("Return")));
    }

private slots:
    void init()
    {
        VANTOREL_REQUIRE_XVFB();
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        m_xvfb = std::make_unique<XvfbSession>(QSize(1440, 900));
        QString problem;
        QVERIFY2(m_xvfb->start(&problem), qPrintable(problem));
        m_home = std::make_unique<ProgramHome>(*m_xvfb);
        QVERIFY(m_home->isValid());
        m_probe = std::make_unique<X11Probe>(m_xvfb->display());
        QVERIFY(m_probe->isConnected());
        // The standard folders are the real home's; the fixtures come in as an extra folder.
        PlistKeyValueStore(QString::fromLatin1(BuildInfo::bundleIdentifier), m_home->configFolder())
            .set(QStringLiteral("locations"), QStringList{applications()});
        makeApp(QStringLiteral("Zephyr Notes"));
        makeApp(QStringLiteral("Zephyr Paint"));
        makeApp(QStringLiteral("Quartz Mail"));
    }
    void cleanup()
    {
        if (m_program && m_program->state() != QProcess::NotRunning) {
            m_program->terminate();
            if (!m_program->waitForFinished(finishMilliseconds)) {
                m_program->kill();
                m_program->waitForFinished();
            }
        }
        m_program.reset();
        m_probe.reset();
        m_home.reset();
        m_xvfb.reset();
    }

    void typingFindsAnApplicationAndReturnOpensIt()
    {
        startProgram();
        search(QStringLiteral("zep"));
        saveShot(QStringLiteral("results"));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Zephyr Notes")), launchMilliseconds);
        QVERIFY(!launched(QStringLiteral("Zephyr Paint")));
        // Opening hid the panel and recorded the launch in the library file.
        QVERIFY2(waitForPanel(false), "the panel stayed after the launch");
        // The record is written by the store's persistence queue, after the launch has been seen.
        QTRY_VERIFY_WITH_TIMEOUT(readLibrary() && !readLibrary()->history.isEmpty(), launchMilliseconds);
        const Library library = *readLibrary();
        QCOMPARE(library.history.size(), 1);
        QCOMPARE(library.history.first().name, QStringLiteral("Zephyr Notes"));
    }

    void downThenReturnOpensTheSecondResult()
    {
        startProgram();
        search(QStringLiteral("zep"));
        QVERIFY(key(QStringLiteral("Down")));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Zephyr Paint")), launchMilliseconds);
        QVERIFY(!launched(QStringLiteral("Zephyr Notes")));
    }

    void aClickOnARowOpensIt()
    {
        startProgram();
        search(QStringLiteral("zep"));
        QVERIFY(clickAt(resultsLeft + 150, firstRowTop + rowPitch + rowPitch / 2));
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Zephyr Paint")), launchMilliseconds);
        QVERIFY(!launched(QStringLiteral("Zephyr Notes")));
    }

    void escapeClearsTheQueryThenHides()
    {
        startProgram();
        search(QStringLiteral("zep"));
        const QImage searching = m_xvfb->screenshot();
        QVERIFY(key(QStringLiteral("Escape")));
        QTest::qWait(300);
        QVERIFY(panelShown());
        // The results are gone: the rows' area changed back.
        QVERIFY(m_xvfb->screenshot() != searching);
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY2(waitForPanel(false), "the second Escape did not hide the panel");
    }

    void ctrlOneOpensTheFirstFavorite()
    {
        writeLibrary({PinGroup{QUuid::createUuid(),
                               QStringLiteral("Favorites"),
                               {appPin(QStringLiteral("Mail"), bundle(QStringLiteral("Quartz Mail"))),
                                appPin(QStringLiteral("Paint"), bundle(QStringLiteral("Zephyr Paint")))},
                               false}});
        startProgram();
        QVERIFY(key(QStringLiteral("ctrl+1")));
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Quartz Mail")), launchMilliseconds);
        QVERIFY(!launched(QStringLiteral("Zephyr Paint")));
    }

    void copyPathFromTheResultMenuFillsTheClipboard()
    {
        startProgram();
        search(QStringLiteral("quartz"));
        // Open, Pin to Group, Reveal in File Manager, Copy Path.
        chooseFromRowMenu(0, 4);
        QTRY_COMPARE_WITH_TIMEOUT(m_probe->clipboardText(2s).value_or(QString()),
                                  bundle(QStringLiteral("Quartz Mail")), 5000);
        QVERIFY(!launched(QStringLiteral("Quartz Mail")));
    }

    void anUnreadableLibraryIsReportedAndOkClosesTheAlert()
    {
        QVERIFY(CatalogFixture::writeFile(libraryPath(), "{ this is not a library"));
        startProgram();
        saveShot(QStringLiteral("alert"));
        // The alert has the keys: typing reaches no search field, Ctrl+C copies its text.
        QVERIFY(key(QStringLiteral("ctrl+c")));
        const QString copied = m_probe->clipboardText(2s).value_or(QString());
        QVERIFY2(copied.contains(QStringLiteral("library-v1.corrupt-")), qPrintable(copied));
        const QString recovery =
            copied.section(QStringLiteral("preserved at "), 1).section(QStringLiteral(".json"), 0, 0) +
            QStringLiteral(".json");
        QVERIFY2(QFileInfo::exists(recovery), qPrintable(recovery));

        QVERIFY(key(QStringLiteral("Return"))); // OK
        QTest::qWait(200);
        QVERIFY(panelShown());
        QVERIFY(type(QStringLiteral("abc")));
        QTRY_COMPARE_WITH_TIMEOUT(searchFieldText(), QStringLiteral("abc"), 5000);
    }

    void theRenamePromptKeepsThePanelUp()
    {
        openRenamePrompt();
        saveShot(QStringLiteral("prompt"));

        QVERIFY(key(QStringLiteral("super+alt+space")));
        QTest::qWait(500);
        QVERIFY2(panelShown(), "the hot key hid the panel under the prompt");
        QVERIFY(key(QStringLiteral("Escape"))); // closes the prompt only
        QTest::qWait(500);
        QVERIFY2(panelShown(), "Escape hid the panel under the prompt");

        // The prompt is gone and the search field has the keys again: the query is still there.
        QTRY_COMPARE_WITH_TIMEOUT(searchFieldText(), QStringLiteral("pinned"), 5000);
    }

    void renamingThroughThePromptIsSaved()
    {
        openRenamePrompt();
        QVERIFY(key(QStringLiteral("ctrl+a")));
        QVERIFY(type(QStringLiteral("  Letters  ")));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(firstPinName(), QStringLiteral("Letters"), launchMilliseconds);
    }
};

VANTOREL_TEST_MAIN(TestLauncherViewEndToEnd)

#include "tst_LauncherViewEndToEnd.moc"
