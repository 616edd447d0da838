/*
 * Checks how a process learns that the session started it at login, and how an activation policy
 * is stored and announced. A login start is recognised from the text of a cgroup listing or from a
 * flag passed beside it, and one table of listings drives both the bare parser and the finished
 * object. The environment test goes through the process's own variables instead.
 */
#include "Platform/Linux/DesktopActivationPolicy.h"
#include "Platform/Linux/LinuxLaunchContext.h"

#include "support/TestMain.h"

#include <QSignalSpy>

class TestLinuxLaunchContext : public QObject {
    Q_OBJECT
private slots:
    void cgroups_data()
    {
        QTest::addColumn<QByteArray>("cgroup");
        QTest::addColumn<bool>("autostart");
        QTest::newRow("GNOME autostart unit")
            << QByteArray("0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
                          "app-gnome-org.vantorel.Vantorel@autostart.service\n")
            << true;
        QTest::newRow("KDE autostart unit")
            << QByteArray("0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
                          "app-org.vantorel.Vantorel@autostart.service\n")
            << true;
        // Just the middle line names the unit, so reading the first line or the "0::" line alone
        // would miss it.
        QTest::newRow("hybrid hierarchy, one line names it")
            << QByteArray("12:pids:/user.slice\n1:name=systemd:/user.slice/user-1000.slice/user@1000.service/"
                          "app.slice/"
                          "app-gnome-vantorel@autostart.service\n0::/user.slice\n")
            << true;
        QTest::newRow("started from a terminal")
            << QByteArray("0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
                          "app-gnome-org.gnome.Terminal-4242.scope\n")
            << false;
        QTest::newRow("ordinary app service")
            << QByteArray("0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-vantorel.service\n")
            << false;
        // Without the "@" this is an ordinary unit whose name happens to end in
        // "autostart.service".
        QTest::newRow("autostart without instance")
            << QByteArray(
                   "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-autostart.service\n")
            << false;
        // The text "@autostart.service" does occur here, followed by an "s", so a plain substring
        // search would give the wrong answer.
        QTest::newRow("longer suffix")
            << QByteArray("0::/user.slice/user-1000.slice/app.slice/app-x@autostart.services\n") << false;
        // The path after the second colon is "/"; a match in the field before it does not count.
        QTest::newRow("name in the controller field only")
            << QByteArray("3:x@autostart.service:/\n") << false;
        QTest::newRow("root") << QByteArray("0::/\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void cgroups()
    {
        QFETCH(QByteArray, cgroup);
        QFETCH(bool, autostart);
        QCOMPARE(LinuxLaunchContext::namesAutostartUnit(cgroup), autostart);
        QCOMPARE(LinuxLaunchContext(cgroup, false).isLoginItemLaunch(), autostart);
        // The flag is enough by itself, even for the empty listing.
        QCOMPARE(LinuxLaunchContext(cgroup, true).isLoginItemLaunch(), true);
    }

    // The identifier is the session's for us alone; the programs we launch must not see it.
    void autostartIdIsTakenFromTheEnvironment()
    {
        qputenv("DESKTOP_AUTOSTART_ID", "10d1b2cb3a1a4f000169");
        const LinuxLaunchContext context = LinuxLaunchContext::fromProcess();
        // The context keeps its answer although the variable it came from is gone by now.
        QVERIFY(context.isLoginItemLaunch());
        QVERIFY(!qEnvironmentVariableIsSet("DESKTOP_AUTOSTART_ID"));
    }

    void activationPolicyIsRecordedAndAnnounced()
    {
        DesktopActivationPolicy policy;
        QCOMPARE(policy.activationPolicy(), ActivationPolicy::regular);
        QSignalSpy spy(&policy, &ActivationPolicyController::activationPolicyChanged);
        policy.setActivationPolicy(ActivationPolicy::accessory);
        policy.setActivationPolicy(ActivationPolicy::accessory);
        QCOMPARE(policy.activationPolicy(), ActivationPolicy::accessory);
        // Setting the same policy again is announced again, so two calls give two signals.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().value(0).value<ActivationPolicy>(), ActivationPolicy::accessory);
    }
};

VANTOREL_TEST_MAIN(TestLinuxLaunchContext)
#include "tst_LinuxLaunchContext.moc"
