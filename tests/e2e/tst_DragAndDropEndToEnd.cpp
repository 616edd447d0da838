// Drag and drop in the built program, on an X server of the test's own (Xvfb), driven with
// xdotool like a person: the button pressed, the pointer moved in steps past the drag distance,
// the button released. An application row dragged onto a card, a tile dragged onto another card,
// in the compact layout a drag that opens the groups over the folder tab and lands on a card, and
// files dragged from another program (drag_source, in tests/tools) onto a card. Each result is
// read back from the library file.
#include "Core/LibraryDisk.h"
#include "Core/Models.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherView.h"

#include "support/AppStateFixture.h"
#include "support/CatalogFixture.h"
#include "support/LauncherRuler.h"
#include "support/ProgramSession.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QUrl>

using Kind = GroupsCanvas::Element::Kind;

namespace {

const QString dragSource = QStringLiteral(VANTOREL_BINARY_DIR "/tests/drag_source");
const QString panelTitle = ProgramSession::panelTitle;
const QString application = QStringLiteral("Quartz Mail");
constexpr int waitMilliseconds = 8000;
constexpr int compactWidth = 386;
constexpr int steps = 8;

Pin pin(const QString& name, PinKind kind, const QString& target)
{
    return Pin{QUuid::createUuid(), name, kind, target, std::nullopt};
}

} // namespace

class TestDragAndDropEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    std::unique_ptr<LauncherRuler> m_ruler;
    std::unique_ptr<QProcess> m_source;
    Library m_library;

    QString home() const { return m_session->home().path(); }
    QString entry() const
    {
        return home() + QStringLiteral("/data/applications/org.example.QuartzMail.desktop");
    }
    QRect panelFrame() const { return m_session->windowFrame(panelTitle); }
    QPoint onScreen(const QPoint& inView) const { return panelFrame().topLeft() + inView; }
    bool xdotool(const QStringList& arguments) { return m_session->xvfb().xdotool(arguments); }
    bool pointTo(const QPoint& screen)
    {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
                        QString::number(screen.y())});
    }
    // The button pressed at `from`, the pointer on to `to` in steps; released when asked.
    bool dragFrom(const QPoint& from, const QPoint& to, bool release = true)
    {
        if (from.isNull() || to.isNull() || !pointTo(from) ||
            !xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        QTest::qWait(100);
        if (!dragOn(from, to))
            return false;
        return !release || this->release();
    }
    bool dragOn(const QPoint& from, const QPoint& to)
    {
        for (int step = 1; step <= steps; ++step) {
            if (!pointTo(from + (to - from) * step / steps))
                return false;
            QTest::qWait(60);
        }
        // A last small move over the target, as a hand never stops dead.
        return pointTo(to + QPoint(1, 1)) && (QTest::qWait(150), pointTo(to));
    }
    bool release()
    {
        QTest::qWait(300); // the drop target's last answer in, as a hand lingers before letting go
        return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    // "kind:target" of each shortcut of the group in the library file.
    QStringList shortcuts(const QString& group) const
    {
        QStringList written;
        if (const std::optional<Library> library = m_session->readLibrary()) {
            for (const PinGroup& g : library->groups) {
                if (g.name != group)
                    continue;
                for (const Pin& p : g.pins)
                    written.append(PinKinds::rawValue(p.kind) + QLatin1Char(':') + p.target);
            }
        }
        return written;
    }
    void saveShot(const QString& name)
    {
        const QString path = m_session->saveScreenshot(QStringLiteral("drag-") + name);
        QVERIFY(!path.isEmpty());
        qInfo("Screenshot: %s", qPrintable(path));
    }
    void startProgram()
    {
        QString problem;
        // Past the toggle debounce, the catalog scanned, the targets resolved.
        QVERIFY2(m_session->startWithPanel(std::chrono::milliseconds(600), &problem), qPrintable(problem));
        QVERIFY(panelFrame().width() > compactWidth);
        measure();
    }
    void measure()
    {
        m_ruler = std::make_unique<LauncherRuler>();
        QVERIFY(m_ruler->show(m_library, panelFrame().size(), {application}));
    }

private slots:
    void init()
    {
        VANTOREL_OPEN_PROGRAM_SESSION(m_session);
        QVERIFY2(QFileInfo(dragSource).isExecutable(),
                 qPrintable(dragSource + QStringLiteral(" is not built")));
        // The one installed application is a desktop entry of the home's own: no system folders.
        QVERIFY(QDir().mkpath(home() + QStringLiteral("/system-data")));
        m_session->home().setVariable(QStringLiteral("XDG_DATA_DIRS"),
                                      home() + QStringLiteral("/system-data"));
        QVERIFY(CatalogFixture::makeDesktopEntry(entry(), application));

        // Alphabetical: Favorites, then Tools (empty) and Work.
        m_library = Library();
        m_library.groups = {
            AppStateFixture::group(QStringLiteral("Favorites"), {pin(QStringLiteral("Notes"), PinKind::file,
                                                                     home() + QStringLiteral("/notes.txt"))}),
            AppStateFixture::group(QStringLiteral("Tools")),
            AppStateFixture::group(
                QStringLiteral("Work"),
                {pin(QStringLiteral("Example"), PinKind::website, QStringLiteral("https://example.com")),
                 pin(QStringLiteral("Paint"), PinKind::file, home() + QStringLiteral("/paint.txt"))})};
        QVERIFY(CatalogFixture::writeFile(home() + QStringLiteral("/notes.txt"), "notes"));
        QVERIFY(CatalogFixture::writeFile(home() + QStringLiteral("/paint.txt"), "paint"));
        LibraryDisk(m_session->libraryPath()).write(m_library);
    }
    void cleanup()
    {
        if (m_source) {
            m_source->kill();
            m_source->waitForFinished();
            m_source.reset();
        }
        m_ruler.reset();
        m_session.reset();
    }

    void anApplicationRowOntoACard()
    {
        startProgram();
        const QPoint tools = onScreen(m_ruler->centre(QStringLiteral("Tools"), Kind::emptyButton));
        QVERIFY(dragFrom(onScreen(m_ruler->row(application)), tools, false));
        saveShot(QStringLiteral("release-to-pin-here"));
        QVERIFY(release());
        QTRY_COMPARE_WITH_TIMEOUT(shortcuts(QStringLiteral("Tools")),
                                  QStringList{QStringLiteral("application:") + entry()}, waitMilliseconds);
        QCOMPARE(m_session->readLibrary()->groups.at(1).pins.first().name,
                 application);            // as the list shows it
        QVERIFY(m_session->panelShown()); // a drag is no click: nothing was opened
        saveShot(QStringLiteral("pinned-application"));
    }

    void aTileOntoAnotherCard()
    {
        startProgram();
        QVERIFY(dragFrom(onScreen(m_ruler->centre(QStringLiteral("Work"), Kind::tile, 0)),
                         onScreen(m_ruler->centre(QStringLiteral("Tools"), Kind::emptyButton)), false));
        saveShot(QStringLiteral("tile-over-a-card"));
        QVERIFY(release());

        QTRY_COMPARE_WITH_TIMEOUT(shortcuts(QStringLiteral("Tools")),
                                  QStringList{QStringLiteral("website:https://example.com")},
                                  waitMilliseconds);
        QCOMPARE(shortcuts(QStringLiteral("Work")),
                 QStringList{QStringLiteral("file:") + home() + QStringLiteral("/paint.txt")});
        QVERIFY(m_session->panelShown());
    }

    void overTheFolderTabTheGroupsOpenAndTheDropLands()
    {
        startProgram();
        const QPoint row = m_ruler->row(application); // the list keeps its place in both layouts
        QVERIFY(m_session->click(onScreen(m_ruler->centre(m_ruler->view().pinnedList()->hideButton()))));
        QTRY_COMPARE_WITH_TIMEOUT(panelFrame().width(), compactWidth, waitMilliseconds);
        QTest::qWait(300);

        // The tab: 28 × 96, 44 points down the tab column at the panel's right edge.
        const QPoint tab = onScreen(QPoint(compactWidth - 26 - 2 + 14, 44 + 48));
        QVERIFY(dragFrom(onScreen(row), tab, false));
        QTRY_VERIFY_WITH_TIMEOUT(panelFrame().width() > compactWidth, waitMilliseconds);
        QTest::qWait(300);
        saveShot(QStringLiteral("tab-opened-the-groups"));
        measure();
        QVERIFY(dragOn(tab, onScreen(m_ruler->centre(QStringLiteral("Tools"), Kind::emptyButton))));
        QVERIFY(release());
        QTRY_COMPARE_WITH_TIMEOUT(shortcuts(QStringLiteral("Tools")),
                                  QStringList{QStringLiteral("application:") + entry()}, waitMilliseconds);
    }

    void filesFromAnotherProgramOntoACard()
    {
        startProgram();
        const QString file = home() + QStringLiteral("/Drop Zone/Ünïcode résumé.txt");
        const QString folder = home() + QStringLiteral("/Projekte Ä");
        QVERIFY(CatalogFixture::writeFile(file, "text"));
        QVERIFY(QDir().mkpath(folder));
        // Beside the panel, where the pointer can press it.
        const QRect panel = panelFrame();
        const QPoint corner = panel.right() + 160 < m_session->xvfb().screenSize().width()
                                  ? QPoint(panel.right() + 30, panel.top())
                                  : QPoint(20, 20);
        m_source = std::make_unique<QProcess>();
        m_session->home().start(
            *m_source, dragSource,
            {QString::number(corner.x()), QString::number(corner.y()),
             QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded),
             QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded) + QLatin1Char('/')});
        QVERIFY(m_source->waitForStarted(waitMilliseconds));
        QVERIFY(
            m_session->probe().waitUntilShown(m_source->processId(), QStringLiteral("Drag source"), true));
        QTest::qWait(300);

        QVERIFY(dragFrom(corner + QPoint(60, 60),
                         onScreen(m_ruler->centre(QStringLiteral("Tools"), Kind::emptyButton)), false));
        saveShot(QStringLiteral("files-from-outside"));
        QVERIFY(release());
        QTRY_COMPARE_WITH_TIMEOUT(
            shortcuts(QStringLiteral("Tools")),
            (QStringList{QStringLiteral("folder:") + folder, QStringLiteral("file:") + file}), // by name
            waitMilliseconds);
        QVERIFY(m_session->panelShown());
    }
};

VANTOREL_TEST_MAIN(TestDragAndDropEndToEnd)

#include "tst_DragAndDropEndToEnd.moc"
