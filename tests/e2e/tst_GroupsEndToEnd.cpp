// The groups panel in the built program, on an X server of the test's own (Xvfb), driven with
// xdotool like a person: New group, the group menu's Rename and Delete (with its confirmation),
// hiding the panel into the compact layout's folder tab and bringing it back, a click on a
// tile, Remove Pin from a tile's menu, and Right from the application list onto the first tile
// and Return. Each result is read back from the library file and the settings file.
//
// Where to click is measured on the same launcher view built here, offscreen, over the same
// library and at the panel's size: the positions of the painted cards and tiles come from the
// view's own layout, not from numbers copied into this test.
#include "Core/BuildInfo.h"
#include "Core/LibraryDisk.h"
#include "Core/Models.h"
#include "Core/Settings.h"
#include "Platform/Linux/PlistKeyValueStore.h"
#include "Services/AppState.h"
#include "Views/GroupsCanvas.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherView.h"

#include "support/AppStateFixture.h"
#include "support/LauncherRuler.h"
#include "support/ProgramSession.h"
#include "support/TestMain.h"

using namespace std::chrono_literals;
using Kind = GroupsCanvas::Element::Kind;

namespace {

constexpr int waitMilliseconds = 8000;
constexpr int compactWidth = 386;

} // namespace

class TestGroupsEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    std::unique_ptr<LauncherRuler> m_ruler;
    Library m_library;

    bool key(const QString& keys) { return m_session->key(keys); }
    bool type(const QString& text) { return m_session->type(text); }
    QRect panelFrame() const { return m_session->windowFrame(ProgramSession::panelTitle); }
    // A point of the launcher view (as the ruler measures it) on the screen.
    QPoint onScreen(const QPoint& inView) const { return panelFrame().topLeft() + inView; }
    bool click(const QPoint& inView, int button = 1)
    {
        return !inView.isNull() && m_session->click(onScreen(inView), button);
    }
    bool openMenuAt(const QPoint& inView, int button = 1)
    {
        return !inView.isNull() && m_session->openMenuAt(onScreen(inView), button);
    }
    QString bundle(const QString& name) const { return m_session->bundle(name); }
    bool launched(const QString& name) const { return m_session->launched(name); }
    static Pin pin(const QString& name, PinKind kind, const QString& target)
    {
        return Pin{QUuid::createUuid(), name, kind, target, std::nullopt};
    }

    std::optional<Library> readLibrary() const { return m_session->readLibrary(); }
    QStringList groupNames() const
    {
        QStringList names;
        if (const std::optional<Library> library = readLibrary()) {
            for (const PinGroup& group : library->groups)
                names.append(group.name);
        }
        return names;
    }
    QStringList pinNames(const QString& group) const
    {
        QStringList names;
        if (const std::optional<Library> library = readLibrary()) {
            for (const PinGroup& g : library->groups) {
                if (g.name == group) {
                    for (const Pin& p : g.pins)
                        names.append(p.name);
                }
            }
        }
        return names;
    }
    std::optional<bool> groupsCollapsed() const
    {
        const QVariant value = PlistKeyValueStore(QString::fromLatin1(BuildInfo::bundleIdentifier),
                                                  m_session->home().configFolder())
                                   .object(SettingKeys::groupsCollapsed);
        if (!value.isValid())
            return std::nullopt;
        return value.toBool();
    }

    // The program over the test's library, shown, and the ruler at the panel's size.
    void startProgram()
    {
        QString problem;
        // Past the toggle debounce, the catalog scanned, the targets resolved.
        QVERIFY2(m_session->startWithPanel(600ms, &problem), qPrintable(problem));
        QVERIFY(panelFrame().width() > compactWidth);
        measure(m_library);
    }
    // The ruler over the library as the program now shows it.
    void measure(const Library& library)
    {
        m_ruler = std::make_unique<LauncherRuler>();
        QVERIFY(m_ruler->show(library, panelFrame().size()));
    }
    void saveShot(const QString& name)
    {
        QVERIFY(!m_session->saveScreenshot(QStringLiteral("groups-") + name).isEmpty());
    }
    // Opens the menu of a group card and takes its entry-th entry (negative: from the bottom).
    void chooseFromGroupMenu(const QString& group, int entry)
    {
        QVERIFY(openMenuAt(m_ruler->centre(group, Kind::menu)));
        QVERIFY(m_session->chooseMenuEntry(entry));
        QTest::qWait(300);
    }

private slots:
    void init()
    {
        VANTOREL_OPEN_PROGRAM_SESSION(m_session);
        QVERIFY(m_session->useApplicationsFolder());
        QVERIFY(m_session->makeMarkerApp(QStringLiteral("Quartz Mail")));
        QVERIFY(m_session->makeMarkerApp(QStringLiteral("Zephyr Paint")));

        // Three groups in alphabetical order: Favorites first, then Tools (empty) and Work.
        m_library = Library();
        m_library.groups = {
            AppStateFixture::group(
                QStringLiteral("Favorites"),
                {pin(QStringLiteral("Mail"), PinKind::application, bundle(QStringLiteral("Quartz Mail"))),
                 pin(QStringLiteral("Old notes"), PinKind::file,
                     m_session->home().path() + QStringLiteral("/gone/notes.txt"))}),
            AppStateFixture::group(QStringLiteral("Tools")),
            AppStateFixture::group(
                QStringLiteral("Work"),
                {pin(QStringLiteral("Paint"), PinKind::application, bundle(QStringLiteral("Zephyr Paint"))),
                 pin(QStringLiteral("Example"), PinKind::website, QStringLiteral("https://example.com"))})};
        LibraryDisk(m_session->libraryPath()).write(m_library);
    }
    void cleanup()
    {
        m_ruler.reset();
        m_session.reset();
    }

    void aNewGroupIsSaved()
    {
        startProgram();
        saveShot(QStringLiteral("three-groups"));
        // The missing target's tile with its tooltip.
        QVERIFY(m_session->moveTo(onScreen(m_ruler->centre(QStringLiteral("Favorites"), Kind::tile, 1))));
        QTest::qWait(1500);
        saveShot(QStringLiteral("missing-target"));

        QVERIFY(click(m_ruler->centre(m_ruler->view().pinnedList()->newGroupButton())));
        QTest::qWait(300);
        QVERIFY(type(QStringLiteral("Travel")));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(groupNames(),
                                  (QStringList{QStringLiteral("Favorites"), QStringLiteral("Tools"),
                                               QStringLiteral("Travel"), QStringLiteral("Work")}),
                                  waitMilliseconds);
    }

    void theGroupMenuRenamesAndDeletes()
    {
        startProgram();
        // Collapse Group, Add Files or Applications…, Add Website…, Rename Group…
        chooseFromGroupMenu(QStringLiteral("Work"), 4);
        QVERIFY(key(QStringLiteral("ctrl+a")));
        QVERIFY(type(QStringLiteral("Projects")));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(
            groupNames(),
            (QStringList{QStringLiteral("Favorites"), QStringLiteral("Projects"), QStringLiteral("Tools")}),
            waitMilliseconds);

        // The last entry, "Delete Group…", then the confirmation's destructive button; the cards
        // have moved with the rename.
        measure(*readLibrary());
        chooseFromGroupMenu(QStringLiteral("Tools"), -1);
        QVERIFY(click(m_ruler->deleteButton(QStringLiteral("Tools"))));
        QTRY_COMPARE_WITH_TIMEOUT(groupNames(),
                                  (QStringList{QStringLiteral("Favorites"), QStringLiteral("Projects")}),
                                  waitMilliseconds);
    }

    void hidingTheGroupsAndTheFolderTab()
    {
        startProgram();
        const int wide = panelFrame().width();
        QVERIFY(click(m_ruler->centre(m_ruler->view().pinnedList()->hideButton())));
        QTRY_COMPARE_WITH_TIMEOUT(panelFrame().width(), compactWidth, waitMilliseconds);
        QTRY_COMPARE_WITH_TIMEOUT(groupsCollapsed(), std::optional<bool>(true), waitMilliseconds);
        QTest::qWait(300);
        saveShot(QStringLiteral("compact"));

        // The tab: 28 × 96, 44 points down the tab column at the panel's right edge.
        QVERIFY(click(QPoint(compactWidth - 26 - 2 + 14, 44 + 48)));
        QTRY_COMPARE_WITH_TIMEOUT(panelFrame().width(), wide, waitMilliseconds);
        QTRY_COMPARE_WITH_TIMEOUT(groupsCollapsed(), std::optional<bool>(false), waitMilliseconds);
    }

    void aClickOnATileOpensIt()
    {
        startProgram();
        QVERIFY(click(m_ruler->centre(QStringLiteral("Work"), Kind::tile, 1))); // Paint, after Example
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Zephyr Paint")), waitMilliseconds);
        QVERIFY(!launched(QStringLiteral("Quartz Mail")));
        QVERIFY2(m_session->waitForPanel(false), "the panel stayed after the launch");
    }

    void removePinFromTheTileMenu()
    {
        startProgram();
        QVERIFY(openMenuAt(m_ruler->centre(QStringLiteral("Work"), Kind::tile, 0), 3)); // Example
        QVERIFY(m_session->chooseMenuEntry(-1));                                        // "Remove Pin"
        QTRY_COMPARE_WITH_TIMEOUT(pinNames(QStringLiteral("Work")), QStringList{QStringLiteral("Paint")},
                                  waitMilliseconds);
    }

    void rightFromTheApplicationsOntoTheFirstTile()
    {
        startProgram();
        QVERIFY(key(QStringLiteral("Down")));           // the first application
        QVERIFY(key(QStringLiteral("ctrl+alt+Right"))); // the first tile: Mail
        QTest::qWait(200);
        saveShot(QStringLiteral("selected-tile"));
        QVERIFY(key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(launched(QStringLiteral("Quartz Mail")), waitMilliseconds);
        QVERIFY(!launched(QStringLiteral("Zephyr Paint")));
    }
};

VANTOREL_TEST_MAIN(TestGroupsEndToEnd)

#include "tst_GroupsEndToEnd.moc"
