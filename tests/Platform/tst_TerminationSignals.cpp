/*
 * Raises real signals in the test process and checks that TerminationSignals turns each into a Qt
 * signal emitted later, from the event loop. The object's lifetime brackets the installed
 * handlers: destroying it brings the earlier actions back, and a second instance created meanwhile
 * does not install.
 */
#include "Platform/Linux/TerminationSignals.h"

#include "support/TestMain.h"

#include <QSignalSpy>

#include <csignal>

class TestTerminationSignals : public QObject {
    Q_OBJECT

    static struct sigaction currentAction(int number)
    {
        struct sigaction action {};
        // With a null new action, sigaction() only reports the current one and changes nothing.
        sigaction(number, nullptr, &action);
        return action;
    }
    static bool sameHandler(const struct sigaction& a, const struct sigaction& b)
    {
        return a.sa_handler == b.sa_handler && a.sa_flags == b.sa_flags;
    }

private slots:
    void signalsBecomeARequestOnTheMainThread_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalsBecomeARequestOnTheMainThread()
    {
        QFETCH(int, number);
        TerminationSignals signals_;
        // Must hold before raise(): otherwise the signal would go to the action that was there
        // before, and the default one ends the process.
        QVERIFY(signals_.isInstalled());
        QSignalSpy requested(&signals_, &TerminationSignals::terminationRequested);
        QCOMPARE(::raise(number), 0); // the process lives on: the handler only records it
        QVERIFY(requested.isEmpty()); // delivered by the event loop, not inside the handler
        QVERIFY(requested.wait(5000));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.at(0).at(0).toInt(), number);
    }

    void thePreviousActionsComeBackAfterwards()
    {
        // The test framework has handlers of its own in place.
        const struct sigaction term = currentAction(SIGTERM);
        const struct sigaction interrupt = currentAction(SIGINT);
        const struct sigaction hangUp = currentAction(SIGHUP);
        {
            TerminationSignals signals_;
            QVERIFY(!sameHandler(currentAction(SIGTERM), term));
            QVERIFY(!sameHandler(currentAction(SIGINT), interrupt));
            QVERIFY(!sameHandler(currentAction(SIGHUP), hangUp));
            // Only one instance holds the handlers.
            TerminationSignals second;
            QVERIFY(!second.isInstalled());
        }
        QVERIFY(sameHandler(currentAction(SIGTERM), term));
        QVERIFY(sameHandler(currentAction(SIGINT), interrupt));
        QVERIFY(sameHandler(currentAction(SIGHUP), hangUp));
        // Installing works again once the holder is gone, so destruction gives up the claim on the
        // handlers as well as restoring the old actions.
        TerminationSignals again;
        QVERIFY(again.isInstalled());
    }
};

VANTOREL_TEST_MAIN(TestTerminationSignals)

#include "tst_TerminationSignals.moc"
