// Drag and drop in the groups panel over a real state store on fakes: drops reach the launcher's
// window as the platform delivers them (the window routes them to the widget under the point),
// onto the cards, across two cards and onto the compact layout's folder tab; and a tile's own
// drag, which starts only past the drag distance and is then no click.
#include "Core/InternalDrag.h"
#include "Core/UuidText.h"
#include "Services/AppState.h"
#include "Services/Preferences.h"
#include "Views/AccessibilitySettings.h"
#include "Views/FolderTab.h"
#include "Views/GroupsCanvas.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherView.h"
#include "Views/LayoutFade.h"

#include "support/AppStateFixture.h"
#include "support/TestMain.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QWindow>

using Kind = GroupsCanvas::Element::Kind;

namespace {

// "kind:target" of every shortcut of a group, in order.
QStringList shortcuts(const PinGroup& group)
{
    QStringList written;
    for (const Pin& pin : group.pins)
        written.append(PinKinds::rawValue(pin.kind) + QLatin1Char(':') + pin.target);
    return written;
}

} // namespace

class TestGroupsDrops : public QObject {
    Q_OBJECT

    std::unique_ptr<AppStateFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
    QPointer<LauncherView> m_view;

    AppState& state() { return m_fixture->state(); }
    GroupsCanvas* canvas() { return m_view->pinnedList()->canvas(); }
    QWindow* window() { return m_window->windowHandle(); }

    // The view inside a window of its own, so that a test may take the view down mid-drag.
    void start(const Library& library, QSize size = QSize(900, 640))
    {
        m_fixture->writeLibrary(library);
        m_fixture->make();
        m_window = std::make_unique<QWidget>();
        m_view = new LauncherView(state(), m_window.get());
        m_view->resize(size);
        m_window->resize(size);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTest::qWait(0);
    }
    PinGroup group(const QString& name)
    {
        for (const PinGroup& g : state().library().groups) {
            if (g.name == name)
                return g;
        }
        return {};
    }
    // A point of a card (its header's toggle, or a tile) in the window's coordinates.
    QPoint inWindow(const QString& name, Kind kind = Kind::toggle, qsizetype pin = -1)
    {
        for (qsizetype card = 0; card < canvas()->groups().size(); ++card) {
            if (canvas()->groups().at(card).name == name)
                return canvas()->viewport()->mapTo(m_window.get(),
                                                   canvas()->elementRect({kind, card, pin}).center());
        }
        return {};
    }
    QPoint tabPoint() { return m_view->pinnedTab()->button()->mapTo(m_window.get(), QPoint(14, 48)); }

    // As the platform delivers a drag: an entry with its first move, moves, then the drop or a
    // leave. Each returns whether the window accepted.
    bool enter(const QPoint& at, const QMimeData& mime)
    {
        QDragEnterEvent entered(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window(), &entered);
        return move(at, mime);
    }
    bool move(const QPoint& at, const QMimeData& mime)
    {
        QDragMoveEvent moved(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window(), &moved);
        return moved.isAccepted();
    }
    bool drop(const QPoint& at, const QMimeData& mime, Qt::DropAction* action = nullptr)
    {
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window(), &dropped);
        if (action)
            *action = dropped.dropAction();
        return dropped.isAccepted();
    }
    void leave()
    {
        QDragLeaveEvent left;
        QCoreApplication::sendEvent(window(), &left);
    }
    // The whole drag onto a card; its items applied.
    bool dragOnto(const QString& name, const QMimeData& mime)
    {
        const QPoint at = inWindow(name);
        const bool accepted = enter(at, mime) && drop(at, mime);
        applyDrops();
        return accepted;
    }
    // The dropped items reach the store one per turn of the event loop.
    static void applyDrops()
    {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }

    QString file(const QString& relative)
    {
        const QString path = m_fixture->path(relative);
        m_fixture->makeFile(path);
        return path;
    }
    // Favorites (one file), Work (a website) and Empty; files to drop lie beside them.
    Library threeGroups()
    {
        return AppStateFixture::library(
            {AppStateFixture::group(
                 QStringLiteral("Favorites"),
                 {AppStateFixture::localPin(QStringLiteral("a.txt"), file(QStringLiteral("a.txt")))}),
             AppStateFixture::group(QStringLiteral("Work"),
                                    {AppStateFixture::websitePin(QStringLiteral("Site"),
                                                                 QStringLiteral("https://example.com"))}),
             AppStateFixture::group(QStringLiteral("Empty"))});
    }

private slots:
    void init()
    {
        AccessibilitySettings::set({});
        m_fixture = std::make_unique<AppStateFixture>();
        QVERIFY(m_fixture->isValid());
    }
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
    }

    void dropsOnACard_data()
    {
        // What is dropped on Empty; "<root>" is the fixture's folder, "<pin>" Favorites' file.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QStringList>("emptyAfter");
        QTest::addColumn<int>("favoritesAfter");
        const QStringList none;
        QTest::newRow("application row of a desktop entry")
            << QStringLiteral("vantorel-path:<root>/apps/Gallery Viewer.desktop") << none
            << QStringList{QStringLiteral("application:<root>/apps/Gallery Viewer.desktop")} << 1;
        QTest::newRow("application bundle")
            << QStringLiteral("vantorel-path:<root>/Applications/Paint.app/") << none
            << QStringList{QStringLiteral("application:<root>/Applications/Paint.app")} << 1;
        QTest::newRow("tile of another group") << QStringLiteral("vantorel-pin:<pin>") << none
                                               << QStringList{QStringLiteral("file:<root>/a.txt")} << 0;
        QTest::newRow("tile payload with a bad identifier")
            << QStringLiteral("vantorel-pin:<pin>x") << none << none << 1;
        QTest::newRow("file with spaces and non-ASCII letters")
            << QString() << QStringList{QStringLiteral("file://<root>/Über%20uns/r%C3%A9sum%C3%A9.pdf")}
            << QStringList{QStringLiteral("file:<root>/Über uns/résumé.pdf")} << 1;
        QTest::newRow("folder, once, with its text line")
            << QStringLiteral("file://<root>/Docs/") << QStringList{QStringLiteral("file://<root>/Docs/")}
            << QStringList{QStringLiteral("folder:<root>/Docs")} << 1;
        QTest::newRow("several files with their text line")
            << QStringLiteral("file://<root>/b.txt\r\nfile://<root>/c.txt\r\n")
            << QStringList{QStringLiteral("file://<root>/b.txt"), QStringLiteral("file://<root>/c.txt")}
            << QStringList{QStringLiteral("file:<root>/b.txt"), QStringLiteral("file:<root>/c.txt")} << 1;
        QTest::newRow("web address from a browser")
            << QStringLiteral("https://Example.org/news")
            << QStringList{QStringLiteral("https://Example.org/news")}
            << QStringList{QStringLiteral("website:https://example.org/news")} << 1;
        QTest::newRow("web address as plain text")
            << QStringLiteral("https://example.org/") << none
            << QStringList{QStringLiteral("website:https://example.org/")} << 1;
        QTest::newRow("plain words") << QStringLiteral("just words") << none << none << 1;
    }
    void dropsOnACard()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, urls);
        QFETCH(QStringList, emptyAfter);
        QFETCH(int, favoritesAfter);
        QVERIFY(QDir().mkpath(m_fixture->path(QStringLiteral("Docs"))));
        QVERIFY(QDir().mkpath(m_fixture->path(QStringLiteral("Applications/Paint.app"))));
        file(QStringLiteral("apps/Gallery Viewer.desktop"));
        file(QStringLiteral("Über uns/résumé.pdf"));
        file(QStringLiteral("b.txt"));
        file(QStringLiteral("c.txt"));
        start(threeGroups());
        const QString root = m_fixture->path(QString()).chopped(1);
        const QString pin = UuidText::text(group(QStringLiteral("Favorites")).pins.first().id);
        const auto filled = [&](QString written) {
            return written.replace(QStringLiteral("<root>"), root).replace(QStringLiteral("<pin>"), pin);
        };

        QMimeData mime;
        if (!text.isNull())
            mime.setText(filled(text));
        QList<QUrl> list;
        for (const QString& url : std::as_const(urls))
            list.append(QUrl(filled(url)));
        if (!list.isEmpty())
            mime.setUrls(list);
        QVERIFY(dragOnto(QStringLiteral("Empty"), mime));

        QStringList expected;
        for (const QString& written : std::as_const(emptyAfter))
            expected.append(filled(written));
        QCOMPARE(shortcuts(group(QStringLiteral("Empty"))), expected);
        QCOMPARE(group(QStringLiteral("Favorites")).pins.size(), favoritesAfter);
        QCOMPARE(state().message(), std::nullopt);
        QCOMPARE(canvas()->dropTarget(), std::nullopt);
    }

    // The drop returns at once; its files go in together in a later turn, published and saved
    // once, and a tile's move takes a turn of its own.
    void theFilesOfADropGoInTogetherAfterIt()
    {
        start(threeGroups());
        QMimeData mime;
        mime.setText(InternalDrag::pinPayload(group(QStringLiteral("Favorites")).pins.first().id));
        mime.setUrls({QUrl::fromLocalFile(file(QStringLiteral("b.txt"))),
                      QUrl::fromLocalFile(file(QStringLiteral("c.txt"))),
                      QUrl::fromLocalFile(file(QStringLiteral("d.txt")))});
        const QPoint at = inWindow(QStringLiteral("Empty"));
        QSignalSpy published(&state(), &AppState::libraryChanged);
        QVERIFY(enter(at, mime) && drop(at, mime));
        QCOMPARE(group(QStringLiteral("Empty")).pins.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(group(QStringLiteral("Empty")).pins.size(), 1); // the tile
        QCOMPARE(group(QStringLiteral("Favorites")).pins.size(), 0);
        const qsizetype afterMove = published.size();
        QCoreApplication::processEvents();
        QCOMPARE(group(QStringLiteral("Empty")).pins.size(), 4);
        QCOMPARE(published.size() - afterMove, afterMove); // as many as for one shortcut
        QCOMPARE(state().message(), std::nullopt);

        // Two drops in a row: the second one's items wait behind the first one's, and of the
        // refusals the last one shows.
        QMimeData site;
        site.setUrls({QUrl(QStringLiteral("ftp://example.org/"))});
        QVERIFY(enter(at, site) && drop(at, site) && enter(at, mime) && drop(at, mime));
        applyDrops();
        QCOMPARE(group(QStringLiteral("Empty")).pins.size(), 4);
        QCOMPARE(state().message(),
                 std::optional<QString>(QStringLiteral("This shortcut is already in that group.")));
    }

    void aDropIsACopyAndANothingIsRefused()
    {
        start(threeGroups());
        QMimeData words;
        words.setText(QStringLiteral("just words"));
        QVERIFY(enter(inWindow(QStringLiteral("Work")), words));
        // Shift held: the source proposes a move, and a file manager would remove what it was
        // told was moved.
        QDropEvent moved(inWindow(QStringLiteral("Work")), Qt::CopyAction | Qt::MoveAction, &words,
                         Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(moved.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(window(), &moved);
        QVERIFY(moved.isAccepted());
        QCOMPARE(moved.dropAction(), Qt::CopyAction);

        QMimeData nothing;
        QVERIFY(!enter(inWindow(QStringLiteral("Work")), nothing));
        QCOMPARE(canvas()->dropTarget(), std::nullopt);
        QVERIFY(!drop(inWindow(QStringLiteral("Work")), nothing));
    }

    void aTileDroppedBackOnItsGroupStays()
    {
        start(threeGroups());
        const Pin pin = group(QStringLiteral("Favorites")).pins.first();
        QMimeData mime;
        mime.setText(InternalDrag::pinPayload(pin.id));
        QVERIFY(dragOnto(QStringLiteral("Favorites"), mime));
        QCOMPARE(group(QStringLiteral("Favorites")).pins, QList<Pin>{pin});
    }

    void aFullGroupRefusesWithTheStoresMessages()
    {
        QList<Pin> thousand;
        for (int i = 0; i < 1000; ++i)
            thousand.append(AppStateFixture::websitePin(QStringLiteral("S%1").arg(i),
                                                        QStringLiteral("https://s%1.example").arg(i)));
        Library library = threeGroups();
        library.groups[2].pins = thousand;
        start(library, QSize(900, 4000)); // every card on screen
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(file(QStringLiteral("b.txt")))});
        QVERIFY(dragOnto(QStringLiteral("Empty"), files)); // the drop itself is taken
        QCOMPARE(state().message(), std::optional<QString>(QStringLiteral(
                                        "Each group can hold up to 1000 shortcuts. Choose another group.")));
        state().setMessage(std::nullopt); // its alert, dismissed, no longer covers the cards
        QMimeData tile;
        tile.setText(InternalDrag::pinPayload(group(QStringLiteral("Work")).pins.first().id));
        QVERIFY(dragOnto(QStringLiteral("Empty"), tile));
        QCOMPARE(state().message(),
                 std::optional<QString>(QStringLiteral("That group is full. Choose another group.")));
        QCOMPARE(group(QStringLiteral("Empty")).pins.size(), 1000);
        QCOMPARE(group(QStringLiteral("Work")).pins.size(), 1);
    }

    void theHighlightFollowsTheCardUnderTheDrag()
    {
        start(threeGroups());
        QMimeData mime;
        mime.setText(QStringLiteral("https://example.org/"));
        const QUuid work = group(QStringLiteral("Work")).id;
        const QUuid empty = group(QStringLiteral("Empty")).id;
        QVERIFY(enter(inWindow(QStringLiteral("Work")), mime));
        QCOMPARE(canvas()->dropTarget(), std::optional<QUuid>(work));
        QVERIFY(move(inWindow(QStringLiteral("Empty")), mime));
        QCOMPARE(canvas()->dropTarget(), std::optional<QUuid>(empty));
        const QImage highlighted = canvas()->viewport()->grab().toImage();
        leave();
        QCOMPARE(canvas()->dropTarget(), std::nullopt);
        QVERIFY(canvas()->viewport()->grab().toImage() != highlighted);

        // Below the last card nothing takes the drop, and nothing is highlighted.
        const QPoint below =
            canvas()->viewport()->mapTo(m_window.get(), QPoint(20, canvas()->viewport()->height() - 4));
        QVERIFY(enter(inWindow(QStringLiteral("Work")), mime));
        QVERIFY(!move(below, mime));
        QCOMPARE(canvas()->dropTarget(), std::nullopt);
        QVERIFY(!drop(below, mime));
        applyDrops();
        QCOMPARE(group(QStringLiteral("Work")).pins.size(), 1);
    }

    // The canvas is one widget, so its cards are entered and left in the order it chooses; what
    // it does with a card entered while another is still named is the rule's.
    void leavingTheFirstCardKeepsTheNextOne()
    {
        start(threeGroups());
        const QUuid work = group(QStringLiteral("Work")).id;
        const QUuid empty = group(QStringLiteral("Empty")).id;
        canvas()->dragOver(work);
        canvas()->dragOver(empty);
        QCOMPARE(canvas()->dropTarget(), std::optional<QUuid>(empty));
        canvas()->dragOver(std::nullopt);
        QCOMPARE(canvas()->dropTarget(), std::nullopt);
        canvas()->dragOver(work);
        canvas()->setDropTarget(empty); // entered before Work is left
        canvas()->dragOver(std::nullopt);
        QCOMPARE(canvas()->dropTarget(), std::optional<QUuid>(empty));
    }

    void aTileDragStartsPastTheDragDistanceAndIsNoClick()
    {
        start(threeGroups());
        QStringList dragged;
        QSize picture;
        canvas()->setDragStarter([&](QMimeData* payload, const QPixmap& pixmap) {
            dragged.append(payload->text());
            picture = pixmap.deviceIndependentSize().toSize();
            delete payload;
        });
        const Pin pin = group(QStringLiteral("Work")).pins.first();
        QWidget* viewport = canvas()->viewport();
        const QPoint at =
            canvas()->viewport()->mapFrom(m_window.get(), inWindow(QStringLiteral("Work"), Kind::tile, 0));
        const int distance = QApplication::startDragDistance();
        QSignalSpy clicks(canvas(), &GroupsCanvas::tileClicked);

        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseMove(viewport, at + QPoint(distance - 1, 0));
        QCOMPARE(dragged, QStringList());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(distance - 1, 0));
        QCOMPARE(clicks.size(), 1); // a short slip is still a click

        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseMove(viewport, at + QPoint(distance, 0));
        QTest::mouseMove(viewport, at + QPoint(distance + 10, 0)); // one drag per press
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QCOMPARE(dragged, QStringList{InternalDrag::pinPayload(pin.id)});
        QCOMPARE(picture, canvas()->elementRect({Kind::tile, 1, 0}).size());
        QCOMPARE(clicks.size(), 1);
    }

    void aDragOverTheTabOpensTheGroupsAndItsDropIsRefused()
    {
        start(threeGroups());
        m_view->collapseGroups();
        QTRY_VERIFY(m_view->pinnedTab()->button()->isVisible());
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file(QStringLiteral("b.txt")))});
        const QPoint tab = tabPoint();

        // Inert while the preferences screen is up, as for a click.
        state().setShowingPreferences(true);
        QDragEnterEvent ignored(tab, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window(), &ignored);
        QVERIFY(state().compactLayout());
        leave();
        state().setShowingPreferences(false);

        QDragEnterEvent entered(tab, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window(), &entered);
        QVERIFY(entered.isAccepted());
        QVERIFY(!state().compactLayout());
        QVERIFY(!state().preferences().groupsCollapsed());
        QVERIFY(m_view->pinnedList()->isVisible());
        QVERIFY(!m_view->pinnedTab()->button()->isVisible());
        // Opened at once: no fade.
        QVERIFY(!LayoutFade::isFading(m_view->pinnedList()));

        // The drag goes on onto a card and lands there.
        QVERIFY(move(inWindow(QStringLiteral("Empty")), mime));
        QVERIFY(drop(inWindow(QStringLiteral("Empty")), mime));
        applyDrops();
        QCOMPARE(shortcuts(group(QStringLiteral("Empty"))),
                 QStringList{QStringLiteral("file:") + m_fixture->path(QStringLiteral("b.txt"))});
    }

    void aDropOnTheTabItselfDoesNothing()
    {
        start(threeGroups());
        m_view->collapseGroups();
        QTRY_VERIFY(m_view->pinnedTab()->button()->isVisible());
        FolderTabButton* button = m_view->pinnedTab()->button();
        const Library before = state().library();
        QMimeData mime;
        mime.setText(QStringLiteral("https://example.org/"));
        const QPoint at(14, 48);
        QDragMoveEvent moved(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(button, &moved);
        QVERIFY(!moved.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(button, &dropped);
        QVERIFY(!dropped.isAccepted());
        applyDrops();
        QCOMPARE(state().library(), before);
        QVERIFY(state().compactLayout());
    }

    void theLauncherTakenDownDuringTheTabsDragEvent()
    {
        start(threeGroups());
        m_view->collapseGroups();
        QTRY_VERIFY(m_view->pinnedTab()->button()->isVisible());
        // Whoever shows the launcher rebuilds it when the layout changes, while the tab's own
        // drag event is still running.
        connect(&state(), &AppState::compactLayoutChanged, m_view, &QObject::deleteLater);
        QMimeData mime;
        mime.setText(QStringLiteral("https://example.org/"));
        const QPoint tab = tabPoint();
        QDragEnterEvent entered(tab, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window(), &entered);
        QVERIFY(entered.isAccepted());
        move(tab, mime);
        QTRY_VERIFY(!m_view);
        QVERIFY(!move(tab, mime));
        QVERIFY(!drop(tab, mime));
        QVERIFY(!state().compactLayout());
    }
};

VANTOREL_TEST_MAIN(TestGroupsDrops)

#include "tst_GroupsDrops.moc"
