/*
 * Checks the force quit window's list, selection and buttons against a fake workspace, with no
 * real process involved. Most tests build a Fixture, which fills the workspace, shows the view and
 * records what its two callbacks deliver. Tests then drive the view through its list and buttons,
 * or the workspace through launches and terminations, and compare process ids, row texts and the
 * selection. Each test makes its own objects, so no state passes from one to the next.
 */
#include "Views/ForceQuitApplicationsView.h"

#include "support/FakeWorkspace.h"
#include "support/TestMain.h"

#include <QListWidget>
#include <QPushButton>

namespace {

RunningApplication app(qint64 pid, std::optional<QString> name,
                       ActivationPolicy policy = ActivationPolicy::regular, bool terminated = false)
{
    RunningApplication application;
    application.processIdentifier = pid;
    application.localizedName = std::move(name);
    application.activationPolicy = policy;
    application.isTerminated = terminated;
    return application;
}

// Ids tell entries apart where names can't: 51 and 50 differ in name by case alone, and 60 has
// none.
QList<qint64> pids(const QList<RunningApplication>& applications)
{
    QList<qint64> result;
    for (const RunningApplication& application : applications)
        result.append(application.processIdentifier);
    return result;
}

QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// A shown view over a workspace of regular, accessory, background, ended and own processes.
class Fixture {
public:
    // The callbacks write to confirmed and cancelled, which are initialised after view, so they
    // must not run while the view is being constructed.
    explicit Fixture(std::optional<qint64> preselected)
        : view(
              workspace, preselected, [this](const RunningApplication& chosen) { confirmed.append(chosen); },
              [this] { ++cancelled; })
    {
        // Process 500 becomes the program itself, so "Vantorel" is left out of the list although
        // it is regular and running.
        workspace.setCurrentProcessIdentifier(500);
        workspace.setRunning({
            app(10, QStringLiteral("App 10")),
            app(2, QStringLiteral("App 2")),
            app(500, QStringLiteral("Vantorel")),
            app(30, QStringLiteral("Menu Helper"), ActivationPolicy::accessory),
            app(31, QStringLiteral("Agent"), ActivationPolicy::prohibited),
            app(40, QStringLiteral("Ended"), ActivationPolicy::regular, true),
            app(51, QStringLiteral("same")),
            app(50, QStringLiteral("Same")),
            app(60, std::nullopt),
            app(3, QStringLiteral("app 3")),
        });
        // Comes last because the list stays empty until the view is shown.
        view.show();
    }

    // Declared before view, which is constructed with it; the reverse order of destruction also
    // lets the workspace outlive the view.
    FakeWorkspace workspace;
    ForceQuitApplicationsView view;
    QList<RunningApplication> confirmed;
    int cancelled = 0;
};

class TestForceQuitApplicationsView : public QObject {
    Q_OBJECT
private slots:
    void listsRegularApplicationsLikeAFileBrowser()
    {
        Fixture f(std::nullopt);
        // Unnamed sorts as the empty text; numbers by value; equal names keep the workspace's order.
        QCOMPARE(pids(f.view.apps()), (QList<qint64>{60, 2, 3, 10, 51, 50}));
        // Process 60 sorts first by its empty name yet is displayed as "Application", which by its
        // text would come after "App 10".
        QCOMPARE(rows(f.view.list()),
                 (QStringList{"Application", "App 2", "app 3", "App 10", "same", "Same"}));
        QCOMPARE(f.view.list()->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void nothingIsListedBeforeTheViewIsShown()
    {
        FakeWorkspace workspace;
        workspace.setRunning({app(2, QStringLiteral("App 2"))});
        // Both callbacks can be empty because this test presses no button.
        ForceQuitApplicationsView view(workspace, 2, {}, {});
        QVERIFY(view.apps().isEmpty());
        // A preselected id is not reported as the selection before its row exists.
        QCOMPARE(view.selection(), std::nullopt);
        view.show();
        QCOMPARE(view.apps().size(), 1);
        QCOMPARE(view.selection(), std::optional<qint64>(2));
    }

    void preselection_data()
    {
        QTest::addColumn<std::optional<qint64>>("preselected");
        QTest::addColumn<std::optional<qint64>>("selection");
        QTest::newRow("listed") << std::optional<qint64>(10) << std::optional<qint64>(10);
        QTest::newRow("accessory") << std::optional<qint64>(30) << std::optional<qint64>();
        QTest::newRow("background") << std::optional<qint64>(31) << std::optional<qint64>();
        // Process 40 has the regular policy, so its ended state alone rules it out.
        QTest::newRow("ended") << std::optional<qint64>(40) << std::optional<qint64>();
        QTest::newRow("this program") << std::optional<qint64>(500) << std::optional<qint64>();
        QTest::newRow("unknown") << std::optional<qint64>(999) << std::optional<qint64>();
        QTest::newRow("none") << std::optional<qint64>() << std::optional<qint64>();
    }
    void preselection()
    {
        QFETCH(std::optional<qint64>, preselected);
        QFETCH(std::optional<qint64>, selection);
        Fixture f(preselected);
        QCOMPARE(f.view.selection(), selection);
        QCOMPARE(f.view.forceQuitButton()->isEnabled(), selection.has_value());
        const QList<QListWidgetItem*> selected = f.view.list()->selectedItems();
        QCOMPARE(selected.size(), selection ? 1 : 0);
        // A failed size check above has already left the test, so first() is not reached on an
        // empty list.
        if (selection)
            QCOMPARE(selected.first()->text(), QStringLiteral("App 10"));
    }

    void followsLaunchesAndTerminations()
    {
        Fixture f(10);
        f.workspace.launch(app(70, QStringLiteral("App 9")));
        // Process 70 lands between 3 and 10 because "App 9" sorts by its number, not by its id or
        // launch time.
        QCOMPARE(pids(f.view.apps()), (QList<qint64>{60, 2, 3, 70, 10, 51, 50}));
        QCOMPARE(f.view.selection(), std::optional<qint64>(10));
        QCOMPARE(f.view.list()->selectedItems().first()->text(), QStringLiteral("App 10"));

        f.workspace.launch(app(71, QStringLiteral("Background"), ActivationPolicy::prohibited));
        // Still the six first listed plus process 70.
        QCOMPARE(f.view.apps().size(), 7);

        f.workspace.terminateNow(2); // not the selected one
        QCOMPARE(f.view.selection(), std::optional<qint64>(10));
        QVERIFY(f.view.forceQuitButton()->isEnabled());

        f.workspace.terminateNow(10);
        QCOMPARE(pids(f.view.apps()), (QList<qint64>{60, 3, 70, 51, 50}));
        // The selection empties instead of moving to a neighbouring row, so a force quit can't hit
        // an application the user didn't choose.
        QCOMPARE(f.view.selection(), std::nullopt);
        QVERIFY(f.view.list()->selectedItems().isEmpty());
        QVERIFY(!f.view.forceQuitButton()->isEnabled());
    }

    void choosingARowAndForceQuit()
    {
        Fixture f(std::nullopt);
        // With nothing selected the button is disabled, and Qt's click() does nothing on a
        // disabled button.
        f.view.forceQuitButton()->click();
        QVERIFY(f.confirmed.isEmpty());

        // Rows count from 0 in sorted order 60, 2, 3, 10, so row 3 is process 10.
        f.view.list()->setCurrentRow(3);
        QCOMPARE(f.view.selection(), std::optional<qint64>(10));
        QVERIFY(f.view.forceQuitButton()->isEnabled());
        f.view.forceQuitButton()->click();
        QCOMPARE(pids(f.confirmed), QList<qint64>{10});
        QCOMPARE(f.confirmed.first().localizedName, std::optional(QStringLiteral("App 10")));

        // Qt keeps the current row here, so the view must go by the selected items, not by the
        // current one.
        f.view.list()->clearSelection();
        QCOMPARE(f.view.selection(), std::nullopt);
        QVERIFY(!f.view.forceQuitButton()->isEnabled());
    }

    void closeCancels()
    {
        Fixture f(std::nullopt);
        QCOMPARE(f.view.closeButton()->text(), QStringLiteral("Close"));
        QCOMPARE(f.view.forceQuitButton()->text(), QStringLiteral("Force Quit…"));
        f.view.closeButton()->click();
        QCOMPARE(f.cancelled, 1);
        QVERIFY(f.confirmed.isEmpty());
    }
};

// Q_OBJECT is used in a source file, so the moc output has to be included after the class.
VANTOREL_TEST_MAIN(TestForceQuitApplicationsView)
#include "tst_ForceQuitApplicationsView.moc"
