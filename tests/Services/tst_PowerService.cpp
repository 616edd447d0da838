/*
 * Checks PowerService, which sends sleep, restart, shut-down and log-out events and offers to
 * force quit applications. The power event channel, the workspace and the alerts are fakes that
 * record what they are asked to do, so a test acts on the service and then reads their records.
 * Errors from the channel come back through the event loop, so tests let it run before judging the
 * alerts. A force quit passes through a confirmation alert, and the application is checked both
 * before the question and after the answer. The window listing applications is created on first
 * use, kept when closed, and given new content each time it is shown.
 */
#include "Services/PowerService.h"

#include "Views/ForceQuitApplicationsView.h"
#include "support/FakeAlerts.h"
#include "support/FakePowerEventChannel.h"
#include "support/FakeWorkspace.h"
#include "support/TestMain.h"

#include <QListWidget>
#include <QPushButton>

using Action = PowerService::Action;
// Makes the enum usable in data columns. The macro stands outside the namespaces and takes the
// full name; the alias above refers to the same type.
Q_DECLARE_METATYPE(PowerService::Action)

namespace {

// Builds an application record with the fields these tests vary. An empty name stands for a
// process without a localized name, and isTerminated keeps its default unless a test sets it.
RunningApplication app(qint64 pid, std::optional<QString> name,
                       ActivationPolicy policy = ActivationPolicy::regular)
{
    RunningApplication application;
    application.processIdentifier = pid;
    application.localizedName = std::move(name);
    application.activationPolicy = policy;
    return application;
}

const QString forceQuitNote = QStringLiteral(
    "The system did not accept the request. You can use the desktop's system monitor instead.");

} // namespace

// The service over fakes: nothing here can reach the system.
class Fixture {
public:
    Fixture() : service(channel, workspace, alerts)
    {
        // The window's content comes from this factory, so it has to be set before a test shows
        // the window.
        service.setForceQuitContentFactory(&ForceQuitApplicationsView::make);
        // Matches the Vantorel entry in the list below, which is how the service can recognise its
        // own process.
        workspace.setCurrentProcessIdentifier(1000);
        // Of these four only TextEdit and Notes belong in the force quit list: Vantorel is the
        // program itself and Helper is an accessory. Later counts build on these two.
        workspace.setRunning({app(1000, QStringLiteral("Vantorel")), app(11, QStringLiteral("TextEdit")),
                              app(12, QStringLiteral("Notes")),
                              app(13, QStringLiteral("Helper"), ActivationPolicy::accessory)});
    }
    // Looks the view up on every call, because showing the window again replaces it. Gives null as
    // long as there is no window.
    ForceQuitApplicationsView* content() const
    {
        return service.forceQuitWindow() ? service.forceQuitWindow()->findChild<ForceQuitApplicationsView*>()
                                         : nullptr;
    }

    // Members are built in this order and destroyed in reverse. The service comes last, so the
    // fakes it is given exist before it and outlive it.
    FakePowerEventChannel channel;
    FakeWorkspace workspace;
    FakeAlerts alerts;
    PowerService service;
};

class TestPowerService : public QObject {
    Q_OBJECT
private slots:
    // The expected IDs are written out as numbers instead of being taken from PowerService. The
    // test compares them both with the event sent and with eventID(), so the two cannot drift
    // apart.
    void eventFields_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<quint32>("eventID");
        QTest::newRow("sleep") << Action::sleep << 0x736C6570u;
        QTest::newRow("restart") << Action::restart << 0x72727374u;
        QTest::newRow("shut down") << Action::shutDown << 0x7273646Eu;
        QTest::newRow("log out") << Action::logOut << 0x6C6F676Fu;
    }
    void eventFields()
    {
        QFETCH(Action, action);
        QFETCH(quint32, eventID);
        Fixture f;
        f.service.perform(action);
        QCOMPARE(f.channel.sent.size(), 1);
        const PowerEvent& event = f.channel.sent.first();
        QCOMPARE(event.eventClass, 0x61657674u); // 'aevt'
        QCOMPARE(event.eventID, eventID);
        QCOMPARE(PowerService::eventID(action), eventID);
        QCOMPARE(event.targetType, 0x70736E20u); // 'psn '
        // Eight bytes in the machine's own byte order: on a little-endian machine four zero bytes,
        // then 01 00 00 00. Comparing through the array keeps the check right on either kind of
        // machine.
        const quint32 serialNumber[2] = {0, 1};  // high word, then low word, in machine order
        QCOMPARE(event.targetData, QByteArray(reinterpret_cast<const char*>(serialNumber), 8));
        QCOMPARE(event.returnID, qint16(-1));
        QCOMPARE(event.transactionID, 0);
        QCOMPARE(event.sendOptions, 0x21u);
        QCOMPARE(event.timeout, std::chrono::seconds(5));

        // An error would arrive through the event loop, so an empty alert list means something
        // only after pending events have run.
        QCoreApplication::processEvents();
        QVERIFY(f.alerts.shown.isEmpty());
    }

    // Code -1743 has a text of its own, and the channel's description is dropped. For other codes
    // the description is followed by a space and the hint, with no punctuation added, which is why
    // the second row runs on after "progress".
    void failureAlert_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("informative");
        QTest::newRow("not permitted")
            << -1743 << "Access denied"
            << "The system denied the system event. If Vantorel appears in this computer's polkit rules, "
               "review its permission there. You can also use the desktop's system menu.";
        QTest::newRow("other failure")
            << -10000 << "There's already a shutdown or sleep operation in progress"
            << "There's already a shutdown or sleep operation in progress You can use the "
               "desktop's system menu instead.";
        QTest::newRow("no service")
            << -600 << "The system bus is not available."
            << "The system bus is not available. You can use the desktop's system menu instead.";
    }
    void failureAlert()
    {
        QFETCH(int, code);
        QFETCH(QString, description);
        QFETCH(QString, informative);
        Fixture f;
        f.channel.nextError = PowerEventError{code, description};
        // Does more than silence the line: Qt Test fails the test if this message does not appear.
        // It also pins that the log shows a placeholder and not the error's description.
        QTest::ignoreMessage(QtCriticalMsg, "System action failed: <private>");

        f.service.perform(Action::restart);
        QVERIFY(f.alerts.shown.isEmpty()); // sent without waiting for the answer
        // Runs the event loop until the alert appears or the time is up.
        QTRY_COMPARE(f.alerts.shown.size(), 1);
        const Alert& alert = f.alerts.shown.first();
        QCOMPARE(alert.messageText, QStringLiteral("The system could not complete this action"));
        QCOMPARE(alert.informativeText, informative);
        QCOMPARE(alert.buttons, (QList<AlertButton>{{QStringLiteral("OK"), QStringLiteral("\r")}}));
        QVERIFY(alert.activatesApplication);
    }

    // The service is destroyed before the event loop has had a chance to deliver the error. The
    // fakes live in the outer scope, so a late answer could still reach the alerts if the service
    // did not drop it.
    void answerAfterTheServiceIsGoneIsDropped()
    {
        FakePowerEventChannel channel;
        FakeWorkspace workspace;
        FakeAlerts alerts;
        channel.nextError = PowerEventError{-1743, QStringLiteral("Access denied")};
        {
            PowerService service(channel, workspace, alerts);
            service.perform(Action::sleep);
        }
        QCoreApplication::processEvents();
        QVERIFY(alerts.shown.isEmpty());
    }

    void confirmationTextsAndKeys_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("named") << std::optional(QStringLiteral("TextEdit")) << "TextEdit";
        QTest::newRow("unnamed") << std::optional<QString>() << "this application";
    }
    void confirmationTextsAndKeys()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, shownName);
        Fixture f;
        // The application has to be in the workspace, since one that is no longer running gets no
        // question at all.
        f.workspace.launch(app(21, name));
        // Return belongs to Cancel, so pressing it by reflex must end nothing. Force Quit has no
        // key and has to be chosen deliberately.
        f.alerts.answerWithKey(QStringLiteral("\r"));

        f.service.confirmForceQuit(app(21, name));
        QCOMPARE(f.alerts.shown.size(), 1);
        const Alert& alert = f.alerts.shown.first();
        QCOMPARE(alert.style, Alert::Style::warning);
        QCOMPARE(alert.messageText, QStringLiteral("Force quit %1?").arg(shownName));
        QCOMPARE(alert.informativeText, QStringLiteral("Unsaved changes in %1 may be lost.").arg(shownName));
        QCOMPARE(alert.buttons, (QList<AlertButton>{{QStringLiteral("Force Quit"), QString()},
                                                    {QStringLiteral("Cancel"), QStringLiteral("\r")}}));
        // Return answered Cancel.
        QCOMPARE(f.alerts.unansweredKeys, 0);
        QVERIFY(f.workspace.forceTerminated.isEmpty());
    }

    void forceQuitChosen()
    {
        Fixture f;
        // Index 0 is the Force Quit button, the first in the confirmation's list.
        f.alerts.answerWithButton(0);
        f.service.confirmForceQuit(app(11, QStringLiteral("TextEdit")));
        QCOMPARE(f.workspace.forceTerminated, QList<qint64>{11});
        QCOMPARE(f.alerts.shown.size(), 1);
    }

    void refusedForceQuitIsExplained()
    {
        Fixture f;
        f.workspace.forceTerminateResult = false;
        f.alerts.answerWithButton(0);
        f.service.confirmForceQuit(app(11, QStringLiteral("TextEdit")));
        QCOMPARE(f.workspace.forceTerminated, QList<qint64>{11});
        // The first alert is the confirmation, the second the explanation. The request itself is
        // still recorded, because the refusal is the answer to it.
        QCOMPARE(f.alerts.shown.size(), 2);
        const Alert& refused = f.alerts.shown[1];
        QCOMPARE(refused.messageText, QStringLiteral("Could not force quit TextEdit"));
        QCOMPARE(refused.informativeText, forceQuitNote);
        QVERIFY(refused.buttons.isEmpty());
    }

    // Three reasons not to ask at all, each with a record that would otherwise look like a normal
    // application.
    void nothingToForceQuit_data()
    {
        QTest::addColumn<RunningApplication>("application");
        RunningApplication ended = app(11, QStringLiteral("TextEdit"));
        // Process 11 is still in the fixture's workspace, so the flag on the passed record alone
        // has to stop the question.
        ended.isTerminated = true;
        QTest::newRow("terminated") << ended;
        QTest::newRow("this program") << app(1000, QStringLiteral("Vantorel"));
        QTest::newRow("no longer running") << app(99, QStringLiteral("Gone"));
    }
    void nothingToForceQuit()
    {
        QFETCH(RunningApplication, application);
        Fixture f;
        f.service.confirmForceQuit(application);
        QVERIFY(f.alerts.shown.isEmpty());
        QVERIFY(f.workspace.forceTerminated.isEmpty());
    }

    void applicationEndingWhileAskedIsLeftAlone()
    {
        Fixture f;
        f.alerts.answerWithButton(0);
        // Ends TextEdit while the question is open. The answer is still Force Quit, so only a
        // second check after the alert can keep the request from being sent.
        f.alerts.whileShown = [&](const Alert&) { f.workspace.terminateNow(11); };
        f.service.confirmForceQuit(app(11, QStringLiteral("TextEdit")));
        QCOMPARE(f.alerts.shown.size(), 1);
        QVERIFY(f.workspace.forceTerminated.isEmpty());
    }

    void windowIsMadeOnceAndReused()
    {
        Fixture f;
        // Building the service creates no window; the first request to show it does.
        QCOMPARE(f.service.forceQuitWindow(), nullptr);
        f.service.showForceQuitApplications(11);
        // What started and ended while nothing showed them is reported before the list is made.
        QCOMPARE(f.workspace.catchUps, 1);
        QWidget* window = f.service.forceQuitWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Force Quit Applications"));
        QCOMPARE(window->size(), QSize(420, 360));
        // Equal limits make the window fixed in size, which goes with the missing minimize and
        // maximize buttons.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // A QPointer turns null when its object is deleted, which is how the test later proves
        // that the old view is gone.
        const QPointer<ForceQuitApplicationsView> first = f.content();
        QVERIFY(first);
        QCOMPARE(first->selection(), std::optional<qint64>(11));

        // An arbitrary place, noted so that the reopened window can be shown to return there
        // instead of to a default position.
        window->move(137, 91);
        const QPoint place = window->pos();
        // Closing must hide the window, not delete it; the same pointer is compared after it is
        // shown again.
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());

        // Started while the window is closed, so it can be listed only if the content is built
        // anew.
        f.workspace.launch(app(31, QStringLiteral("Calendar")));
        f.service.showForceQuitApplications(12);
        QCOMPARE(f.service.forceQuitWindow(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->pos(), place);
        QVERIFY(!first);
        // The old view is replaced, not covered by another. The new list holds three applications:
        // Notes, TextEdit and Calendar.
        QCOMPARE(window->findChildren<ForceQuitApplicationsView*>().size(), 1);
        QCOMPARE(f.content()->selection(), std::optional<qint64>(12));
        QCOMPARE(f.content()->apps().size(), 3);
    }

    void windowButtons()
    {
        Fixture f;
        f.service.showForceQuitApplications(std::nullopt);
        QWidget* window = f.service.forceQuitWindow();
        ForceQuitApplicationsView* view = f.content();
        // Shown without a preselected application, so there is nothing the button could act on.
        QVERIFY(!view->forceQuitButton()->isEnabled());

        // Choosing a row and "Force Quit…" asks about that application.
        view->list()->setCurrentRow(0); // Notes comes before TextEdit
        QVERIFY(view->forceQuitButton()->isEnabled());
        // Answers the question with Cancel, so the test sees which application was asked about
        // without ending it.
        f.alerts.answerWithKey(QStringLiteral("\r"));
        view->forceQuitButton()->click();
        QCOMPARE(f.alerts.shown.size(), 1);
        QCOMPARE(f.alerts.shown.first().messageText, QStringLiteral("Force quit Notes?"));
        QVERIFY(f.workspace.forceTerminated.isEmpty());

        view->closeButton()->click();
        QVERIFY(!window->isVisible());
        f.service.showForceQuitApplications(std::nullopt);
        QCOMPARE(f.service.forceQuitWindow(), window);
        QVERIFY(window->isVisible());

        // Qt delivers shortcuts to the active window, so the Escape key would have no effect
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The view is fetched again because showing the window a second time replaced the one held
        // in the local pointer, which must not be used any more.
        QTest::keyClick(f.content(), Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible()); // a shortcut presses the button visibly, a moment later
    }

    // The service owns the window. The test builds its own service instead of using the fixture,
    // so that the service can end in the inner block while the QPointer is still there to be
    // checked.
    void windowGoesWithTheService()
    {
        FakePowerEventChannel channel;
        FakeWorkspace workspace;
        FakeAlerts alerts;
        QPointer<QWidget> window;
        {
            PowerService service(channel, workspace, alerts);
            service.setForceQuitContentFactory(&ForceQuitApplicationsView::make);
            service.showForceQuitApplications(std::nullopt);
            window = service.forceQuitWindow();
            QVERIFY(window);
        }
        QVERIFY(!window);
    }
};

VANTOREL_TEST_MAIN(TestPowerService)
#include "tst_PowerService.moc"
