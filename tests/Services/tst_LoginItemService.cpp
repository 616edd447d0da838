/*
 * Checks how LoginItemService turns the platform's launch-at-login status into an enabled value
 * and a message, and when it switches launch at login on by itself at a first run. A fake
 * registrar stands for the platform: it supplies the status and the program's path and records
 * register and unregister calls, while a fake store holds the settings. The service reads the
 * status when it is built, on refresh and after a switch. The first-run default depends on the
 * path, on stored settings and on the loginDefaultApplied flag, which makes the decision final.
 */
#include "Services/LoginItemService.h"

#include "support/FakeKeyValueStore.h"
#include "support/FakeLoginItemRegistrar.h"
#include "support/TestMain.h"

#include <QSignalSpy>

// Lets the enum travel through QVariant, which the data columns and QFETCH rely on. The macro has
// to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(LoginItemStatus)

namespace {
const QString approvalText = QStringLiteral("Approval required in the desktop's Settings → Autostart.");
const QString notFoundText = QStringLiteral("Install Vantorel before enabling launch at login.");
// Passed to the service as the user's home, so the path rules below do not depend on the account
// that runs the tests.
const Location realHome = Location::file(QStringLiteral("/home/real"));
} // namespace

class TestLoginItemService : public QObject {
    Q_OBJECT
private slots:
    // Only the enabled status counts as on. A registration that waits for approval reads as off,
    // and the message tells the user what is left to do.
    void statusTable_data()
    {
        QTest::addColumn<LoginItemStatus>("status");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("message");
        QTest::newRow("not registered") << LoginItemStatus::notRegistered << false << QString();
        QTest::newRow("enabled") << LoginItemStatus::enabled << true << QString();
        QTest::newRow("requires approval") << LoginItemStatus::requiresApproval << false << approvalText;
        QTest::newRow("not found") << LoginItemStatus::notFound << false << notFoundText;
    }
    void statusTable()
    {
        QFETCH(LoginItemStatus, status);
        QFETCH(bool, enabled);
        QFETCH(QString, message);
        FakeLoginItemRegistrar registrar;
        // Set before the service is built, because the first two comparisons run without a refresh
        // and so test what the constructor reads.
        registrar.currentStatus = status;
        FakeKeyValueStore store;
        LoginItemService service(registrar, store, realHome);
        QCOMPARE(service.enabled(), enabled);
        QCOMPARE(service.message(), message);

        // A later refresh follows the platform and announces both values, changed or not.
        QSignalSpy enabledSpy(&service, &LoginItemService::enabledChanged);
        QSignalSpy messageSpy(&service, &LoginItemService::messageChanged);
        // Nothing has changed since construction, yet this call must emit both signals. The second
        // refresh follows a new status, which gives two emissions per signal.
        service.refresh();
        registrar.currentStatus = LoginItemStatus::notRegistered;
        service.refresh();
        QCOMPARE(enabledSpy.size(), 2);
        QCOMPARE(messageSpy.size(), 2);
        QCOMPARE(service.enabled(), false);
        QCOMPARE(service.message(), QString());
        // Reading the status must have no side effects: no registration and no stored setting.
        QVERIFY(registrar.calls.isEmpty());
        QVERIFY(store.writes().isEmpty());
    }

    // With the fake's default results the status follows the request, so the value goes on and off
    // again with exactly one platform call for each switch.
    void switchingOnAndOff()
    {
        FakeLoginItemRegistrar registrar;
        FakeKeyValueStore store;
        LoginItemService service(registrar, store, realHome);
        service.setEnabled(true);
        QCOMPARE(service.enabled(), true);
        QCOMPARE(service.message(), QString());
        service.setEnabled(false);
        QCOMPARE(service.enabled(), false);
        QCOMPARE(registrar.calls, (QStringList{"register", "unregister"}));
    }

    // The platform accepts the request but holds it for approval. enabled must come from the
    // status found afterwards, not from the value that was asked for.
    void registrationAwaitingApproval()
    {
        FakeLoginItemRegistrar registrar;
        registrar.registeredStatus = LoginItemStatus::requiresApproval;
        FakeKeyValueStore store;
        LoginItemService service(registrar, store, realHome);
        service.setEnabled(true);
        QCOMPARE(service.enabled(), false);
        QCOMPARE(service.message(), approvalText);
    }

    // The platform's description replaces the status text until the next refresh; enabled
    // shows what the refresh found.
    void failureDescriptionIsShownUntilTheNextRefresh()
    {
        FakeLoginItemRegistrar registrar;
        registrar.currentStatus = LoginItemStatus::enabled;
        registrar.unregisterFailure = QStringLiteral("Could not remove “x.desktop”: Permission denied");
        FakeKeyValueStore store;
        LoginItemService service(registrar, store, realHome);

        // The refused removal leaves the status at enabled, so the switch has to spring back to on
        // while the message explains why.
        service.setEnabled(false);
        QCOMPARE(service.enabled(), true);
        QCOMPARE(service.message(), *registrar.unregisterFailure);
        service.refresh();
        QCOMPARE(service.message(), QString());

        // notFound has a text of its own, so this half shows that the failure description takes
        // precedence over a status text, not just over an empty one.
        registrar.currentStatus = LoginItemStatus::notFound;
        registrar.registerFailure =
            QStringLiteral("The location of the running program could not be determined.");
        service.setEnabled(true);
        QCOMPARE(service.enabled(), false);
        QCOMPARE(service.message(), *registrar.registerFailure);
    }

    // The path, the stored settings and the status are the input; the expected calls, flag and
    // enabled value are the outcome. Two kinds of "do nothing" must be told apart: with the flag
    // set the decision is final, without it a later start may still decide.
    void firstRunDefault_data()
    {
        QTest::addColumn<std::optional<QString>>("path");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<LoginItemStatus>("status");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("flagSet");
        QTest::addColumn<bool>("enabled");

        const std::optional<QString> system = QStringLiteral("/Applications/Vantorel/vantorel");
        const auto notRegistered = LoginItemStatus::notRegistered;
        const QStringList registers = {"register"};
        QTest::newRow("fresh install in /Applications")
            << system << QVariantMap() << notRegistered << registers << true << true;
        // An Applications folder counts at the root or in the given home, here /home/real. The
        // same folder under /home/other does not.
        QTest::newRow("fresh install in the real home's Applications")
            << std::optional<QString>("/home/real/Applications/Vantorel/vantorel") << QVariantMap()
            << notRegistered << registers << true << true;
        QTest::newRow("download folder") << std::optional<QString>("/home/real/Downloads/vantorel")
                                         << QVariantMap() << notRegistered << QStringList() << false << false;
        QTest::newRow("Applications of another home")
            << std::optional<QString>("/home/other/Applications/vantorel") << QVariantMap() << notRegistered
            << QStringList() << false << false;
        // Folders are matched by whole components: "/ApplicationsOld" begins with the same letters
        // as "/Applications" but is a different folder. The usrlocal row checks the same for /usr.
        QTest::newRow("folder that only starts like Applications")
            << std::optional<QString>("/ApplicationsOld/vantorel") << QVariantMap() << notRegistered
            << QStringList() << false << false;
        // The folder's name alone is not enough; its place in the tree has to fit as well.
        QTest::newRow("Applications below another folder")
            << std::optional<QString>("/srv/Applications/vantorel") << QVariantMap() << notRegistered
            << QStringList() << false << false;
        QTest::newRow("fresh install of a package")
            << std::optional<QString>("/usr/bin/vantorel") << QVariantMap() << notRegistered << registers
            << true << true;
        QTest::newRow("fresh install below /usr/local")
            << std::optional<QString>("/usr/local/bin/vantorel") << QVariantMap() << notRegistered
            << registers << true << true;
        QTest::newRow("fresh install in /opt") << std::optional<QString>("/opt/Vantorel/vantorel")
                                               << QVariantMap() << notRegistered << registers << true << true;
        QTest::newRow("fresh install in the real home's .local")
            << std::optional<QString>("/home/real/.local/bin/vantorel") << QVariantMap() << notRegistered
            << registers << true << true;
        QTest::newRow(".local of another home")
            << std::optional<QString>("/home/other/.local/bin/vantorel") << QVariantMap() << notRegistered
            << QStringList() << false << false;
        QTest::newRow("build tree") << std::optional<QString>("/home/real/src/vantorel/build/vantorel")
                                    << QVariantMap() << notRegistered << QStringList() << false << false;
        QTest::newRow("folder that only starts like usr")
            << std::optional<QString>("/usrlocal/vantorel") << QVariantMap() << notRegistered << QStringList()
            << false << false;
        // Without a path the service cannot tell whether the program is installed, so it neither
        // registers nor sets the flag.
        QTest::newRow("own path unknown")
            << std::optional<QString>() << QVariantMap() << notRegistered << QStringList() << false << false;
        // A stored setting shows that the program has run before. Such a user is not switched on
        // unasked, but the flag is set so that the question is settled.
        QTest::newRow("existing user") << system << QVariantMap{{"keyCode", qint64(36)}} << notRegistered
                                       << QStringList() << true << false;
        // The presence of the key decides, not its value: a text where a number is expected still
        // marks an earlier run.
        QTest::newRow("existing user with an unreadable setting")
            << system << QVariantMap{{"panelHeight", "tall"}} << notRegistered << QStringList() << true
            << false;
        // legacyImportDone cannot count as a sign of use, because the import also writes it on a
        // fresh install that has nothing to import.
        QTest::newRow("other keys are no sign of an earlier run")
            << system << QVariantMap{{"legacyImportDone", true}, {"scopedGrants", QVariantMap()}}
            << notRegistered << registers << true << true;
        QTest::newRow("flag already set, launch at login turned off")
            << system << QVariantMap{{"loginDefaultApplied", true}} << notRegistered << QStringList() << true
            << false;
        // Already on, so there is nothing to register, but the flag is still recorded. Switching
        // it off later will then not be undone by the default.
        QTest::newRow("already enabled")
            << system << QVariantMap() << LoginItemStatus::enabled << QStringList() << true << true;
    }
    void firstRunDefault()
    {
        QFETCH(std::optional<QString>, path);
        QFETCH(QVariantMap, stored);
        QFETCH(LoginItemStatus, status);
        QFETCH(QStringList, calls);
        QFETCH(bool, flagSet);
        QFETCH(bool, enabled);
        FakeLoginItemRegistrar registrar;
        registrar.path = path;
        registrar.currentStatus = status;
        FakeKeyValueStore store;
        // Presets do not count as writes, and they are in place before the service is built, as
        // settings from an earlier run would be.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            store.preset(it.key(), it.value());
        LoginItemService service(registrar, store, realHome);

        service.applyFirstRunDefault();

        QCOMPARE(registrar.calls, calls);
        // When no flag is expected the key must be missing altogether; a stored false would fail
        // this comparison.
        QCOMPARE(store.object("loginDefaultApplied"), flagSet ? QVariant(true) : QVariant());
        QCOMPARE(service.enabled(), enabled);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            QCOMPARE(store.object(it.key()), it.value());
        // Decided once: a second call changes nothing more.
        const qsizetype writes = store.writes().size();
        // Puts the status back to off, so that a second call that ignored the flag would register
        // and change the recorded calls. For the "already enabled" row this is what gives the
        // repeat something to do.
        registrar.currentStatus = LoginItemStatus::notRegistered;
        // Rows without the flag are left out, since their decision is still open.
        if (flagSet) {
            service.applyFirstRunDefault();
            QCOMPARE(registrar.calls, calls);
            QCOMPARE(store.writes().size(), writes);
        }
    }

    // One service sees both paths, so the path has to be read anew on each call. The first call
    // must store nothing, because a flag written from the download folder would block the default
    // for good.
    void defaultWaitsUntilTheProgramIsInAnApplicationsFolder()
    {
        FakeLoginItemRegistrar registrar;
        registrar.path = QStringLiteral("/home/real/Downloads/Vantorel/vantorel");
        FakeKeyValueStore store;
        LoginItemService service(registrar, store, realHome);
        service.applyFirstRunDefault();
        QVERIFY(store.writes().isEmpty());

        registrar.path = QStringLiteral("/Applications/Vantorel/vantorel");
        service.applyFirstRunDefault();
        QCOMPARE(registrar.calls, QStringList{"register"});
        QCOMPARE(store.object("loginDefaultApplied"), QVariant(true));
        QCOMPARE(service.enabled(), true);
    }

    // The default goes through the same status handling as a manual switch: it registers once,
    // stays off, and shows the approval text.
    void approvalDuringTheFirstRunDefault()
    {
        FakeLoginItemRegistrar registrar;
        registrar.registeredStatus = LoginItemStatus::requiresApproval;
        FakeKeyValueStore store;
        LoginItemService service(registrar, store, realHome);
        service.applyFirstRunDefault();
        QCOMPARE(registrar.calls, QStringList{"register"});
        QCOMPARE(service.enabled(), false);
        QCOMPARE(service.message(), approvalText);
    }
};

VANTOREL_TEST_MAIN(TestLoginItemService)
#include "tst_LoginItemService.moc"
