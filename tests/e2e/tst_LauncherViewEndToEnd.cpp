// The launcher view in the built program, on an X server of the test's own (Xvfb), driven
// with xdotool like a person: typing finds a fixture application, Return, the arrows and a
// click open results (the application writes a marker file), Ctrl+1 opens a Favorites
// shortcut, the result menu copies a path to the X clipboard, an unreadable library is
// reported in the alert, and the rename prompt keeps the panel up. Screenshots of the scenes
// are saved in the build folder.
#include "Core/LibraryDisk.h"
#include "Core/Models.h"

#include "support/CatalogFixture.h"
#include "support/ProgramSession.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace {

constexpr int launchMilliseconds = 8000;

// Where the launcher's pieces are on a 1440 × 900 screen: the panel at the bottom left, 12 in,
// 600 high; the results' rows below the search header (70), its divider and the pane header.
constexpr int panelLeft = 12;
constexpr int panelTop = 900 - 12 - 600;
constexpr int resultsLeft = panelLeft + 52 + 1;
constexpr int firstRowTop = panelTop + 70 + 1 + 43;
constexpr int rowPitch = 55;

QPoint resultRow(int row)
{
    return QPoint(resultsLeft + 150, firstRowTop + row * rowPitch + rowPitch / 2);
}

} // namespace

class TestLauncherViewEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    bool key(const QString& keys) { return m_session->key(keys); }
    bool type(const QString& text) { return m_session->type(text); }
    bool panelShown() const { return m_session->panelShown(); }
    bool waitForPanel(bool shown) const { return m_session->waitForPanel(shown); }
    QString bundle(const QString& name) const { return m_session->bundle(name); }
    bool launched(const QString& name) const { return m_session->launched(name); }
    std::optional<Library> readLibrary() const { return m_session->readLibrary(); }

    void writeLibrary(const QList<PinGroup>& groups)
    {
        Library library;
        library.groups = groups;
        library.manualOrder = true;
        LibraryDisk(m_session->libraryPath()).write(library);
    }
    static Pin appPin(const QString& name, const QString& path)
    {
        return Pin{QUuid::createUuid(), name, PinKind::application, path, std::nullopt};
    }
    QString firstPinName() const
    {
        const std::optional<Library> library = readLibrary();
        if (!library || library->groups.isEmpty() || library->groups.first().pins.isEmpty())
            return {};
        return library->groups.first().pins.first().name;
    }

    void startProgram()
    {
        QString problem;
        // Past the toggle debounce, the catalog scanned.
        QVERIFY2(m_session->startWithPanel(600ms, &problem), qPrintable(problem));
    }
    void saveShot(const QString& name)
    {
        QVERIFY(!m_session->saveScreenshot(QStringLiteral("launcher-") + name).isEmpty());
    }
    // Types a query and gives the results a moment to paint.
    void search(const QString& query)
    {
        QVERIFY(type(query));
        QTest::qWait(300);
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
        QVERIFY(m_session->openMenuAt(resultRow(row), 3));
        QVERIFY(m_session->chooseMenuEntry(entry));
    }

private slots:
    void init()
    {
        VANTOREL_OPEN_PROGRAM_SESSION(m_session, QSize(1440, 900));
        QVERIFY(m_session->useApplicationsFolder());
        QVERIFY(m_session->makeMarkerApp(QStringLiteral("Zephyr Notes")));
        QVERIFY(m_session->makeMarkerApp(QStringLiteral("Zephyr Paint")));
        QVERIFY(m_session->makeMarkerApp(QStringLiteral("Quartz Mail")));
    }
    void cleanup() { m_session.reset(); }

    void typingFindsAnApplicationAndReturnOpensIt()
    {
        startProgram();
        search(QStringLiteral("zep"));
        saveShot(QStringLiteral("results"));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Zephyr Notes")), launchMilliseconds);
        QVERIFY(!launched(QStringLiteral("Zephyr Paint")));
        // In the home folder, not where the launcher itself was started.
        QTRY_COMPARE(m_session->launchedIn(QStringLiteral("Zephyr Notes")),
                     QDir(m_session->home().path()).canonicalPath());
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
        QVERIFY(m_session->click(resultRow(1)));
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Zephyr Paint")), launchMilliseconds);
        QVERIFY(!launched(QStringLiteral("Zephyr Notes")));
    }

    void escapeClearsTheQueryThenHides()
    {
        startProgram();
        search(QStringLiteral("zep"));
        const QImage searching = m_session->xvfb().screenshot();
        QVERIFY(key(QStringLiteral("Escape")));
        QTest::qWait(300);
        QVERIFY(panelShown());
        // The results are gone: the rows' area changed back.
        QVERIFY(m_session->xvfb().screenshot() != searching);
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
        QTRY_COMPARE_WITH_TIMEOUT(m_session->probe().clipboardText(2s).value_or(QString()),
                                  bundle(QStringLiteral("Quartz Mail")), 5000);
        QVERIFY(!launched(QStringLiteral("Quartz Mail")));
    }

    void anUnreadableLibraryIsReportedAndOkClosesTheAlert()
    {
        QVERIFY(CatalogFixture::writeFile(m_session->libraryPath(), "{ this is not a library"));
        startProgram();
        saveShot(QStringLiteral("alert"));
        // The alert has the keys: typing reaches no search field, Ctrl+C copies its text.
        QVERIFY(key(QStringLiteral("ctrl+c")));
        const QString copied = m_session->probe().clipboardText(2s).value_or(QString());
        QVERIFY2(copied.contains(QStringLiteral("library-v1.corrupt-")), qPrintable(copied));
        const QString recovery =
            copied.section(QStringLiteral("preserved at "), 1).section(QStringLiteral(".json"), 0, 0) +
            QStringLiteral(".json");
        QVERIFY2(QFileInfo::exists(recovery), qPrintable(recovery));

        QVERIFY(key(QStringLiteral("Return"))); // OK
        QTest::qWait(200);
        QVERIFY(panelShown());
        QVERIFY(type(QStringLiteral("abc")));
        QTRY_COMPARE_WITH_TIMEOUT(m_session->searchFieldText(), QStringLiteral("abc"), 5000);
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
        QTRY_COMPARE_WITH_TIMEOUT(m_session->searchFieldText(), QStringLiteral("pinned"), 5000);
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
