// The portal registrar against a fake portal on a private bus; the service on top of it.
#include "Platform/Linux/PortalHotKeyRegistrar.h"
#include "Services/GlobalShortcutService.h"

#include "BundleFixture.h"
#include "support/TestMain.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

using PortalShortcut = PortalHotKeyRegistrar::PortalShortcut;

namespace {

// A portal session: records that it was closed.
class FakeSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")
public:
    bool closed = false;
public slots:
    void Close() { closed = true; }
};

// The global-shortcuts interface of a desktop portal, answering through request objects as the
// real one does. Tests set how it answers a binding.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    // Copies of a QDBusConnection share one connection, so the signals sent from here leave on the
    // connection that owns the portal's name.
    explicit FakePortal(QDBusConnection bus) : m_bus(std::move(bus)) {}
    uint version() const { return 1; }

    uint bindResponse = 0;      // 0 accepted, 1 the user said no, 2 failed
    QSet<QString> declined;     // triggers the user says no to
    QString triggerDescription; // empty: the trigger asked for
    // Answers a binding as accepted but with an empty list of shortcuts.
    bool leaveOutShortcut = false;
    int sessionsCreated = 0;
    // Grows by one entry for each shortcut in each BindShortcuts call and is never cleared, so
    // tests use its size to count the bindings asked for.
    QList<QString> preferredTriggers;
    // The session created last. BindShortcuts accepts no other, and activate() names it in its
    // signal.
    QString sessionPath;
    FakeSession session;

    // Sends the signal whatever has been bound or refused. Tests rely on this to send presses that
    // the registrar has to ignore.
    void activate(const QString& id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << id << quint64(1) << QVariantMap();
        m_bus.send(signal);
    }

public slots:
    // The reply is only the path of a request; the session's own path follows in that request's
    // Response. QtDBus fills in the trailing message parameter itself, and it is not part of the
    // D-Bus signature. A caller :1.5 with the session token t gets a session path ending in
    // /session/1_5/t.
    QDBusObjectPath CreateSession(const QVariantMap& options, const QDBusMessage& message)
    {
        ++sessionsCreated;
        sessionPath =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(sender(message), options.value(QStringLiteral("session_handle_token")).toString());
        // Registered before the answer goes out, so the session can take a Close() as soon as the
        // client learns its path.
        m_bus.registerObject(sessionPath, &session, QDBusConnection::ExportAllSlots);
        QVariantMap results;
        // The handle travels as a plain string in these results, while BindShortcuts and the
        // Activated signal carry it as an object path.
        results.insert(QStringLiteral("session_handle"), sessionPath);
        return answer(message, options, 0, results);
    }

    // Answers for the whole call at once: a single declined trigger turns the response into 1 for
    // all shortcuts in it. The list of bound shortcuts is included only with response 0, and a
    // session other than the latest gets 2 whatever the tests have set.
    QDBusObjectPath BindShortcuts(const QDBusObjectPath& sessionHandle,
                                  const QList<PortalHotKeyRegistrar::PortalShortcut>& shortcuts,
                                  const QString& parentWindow, const QVariantMap& options,
                                  const QDBusMessage& message)
    {
        Q_UNUSED(parentWindow)
        QList<PortalShortcut> bound;
        uint response = bindResponse;
        for (const PortalShortcut& shortcut : shortcuts) {
            const QString trigger = shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
            preferredTriggers.append(trigger);
            if (declined.contains(trigger))
                response = 1;
            QVariantMap properties;
            properties.insert(QStringLiteral("description"),
                              shortcut.properties.value(QStringLiteral("description")));
            // Unless a test sets a description, the trigger comes back exactly as it was asked
            // for, which stands for a desktop that changed nothing.
            properties.insert(QStringLiteral("trigger_description"),
                              triggerDescription.isEmpty() ? trigger : triggerDescription);
            if (!leaveOutShortcut)
                bound.append({shortcut.id, properties});
        }
        QVariantMap results;
        if (response == 0 && sessionHandle.path() == sessionPath)
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
        return answer(message, options, sessionHandle.path() == sessionPath ? response : 2, results);
    }

private:
    // Turns a unique bus name into a path element, as portals do: ":1.42" loses its colon and
    // becomes "1_42".
    static QString sender(const QDBusMessage& message)
    {
        QString name = message.service().mid(1);
        name.replace(QLatin1Char('.'), QLatin1Char('_'));
        return name;
    }
    // Returns the request path at once and sends the Response from that path 10 ms later. The path
    // is built from the caller's name and its handle_token, so a client can work it out and listen
    // before the reply arrives. The timer needs a running event loop, which the QTRY macros and
    // qWait() provide.
    QDBusObjectPath answer(const QDBusMessage& message, const QVariantMap& options, uint response,
                           const QVariantMap& results)
    {
        // The lambda copies the path, the response and the results, since these locals are gone
        // when the timer fires. With the portal as its context, a timer still pending is dropped
        // when the portal is destroyed.
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender(message), options.value(QStringLiteral("handle_token")).toString());
        // The answer comes after the reply, as the user takes a moment to decide.
        QTimer::singleShot(10, this, [this, path, response, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << response << results;
            m_bus.send(signal);
        });
        return QDBusObjectPath(path);
    }

    QDBusConnection m_bus;
};

} // namespace

// All tests share one private dbus-daemon, started in initTestCase(), but each opens its own
// connections for the portal and for the client. Portal, registrar and service live in this one
// process and still talk over the bus, so their effects are awaited with QTRY instead of checked
// at once.
class TestPortalHotKeyRegistrar : public QObject {
    Q_OBJECT

    BundleFixture::Children m_children;
    QString m_address;
    // Never reset, so that no connection name is used twice: connectToBus() returns the existing
    // connection when it is given a known name.
    int m_connections = 0;

    // Both kinds of connection share the counter: the first may be "portal1" and the next
    // "client2". A number therefore belongs to one name only, and cleanup() tries both.
    QDBusConnection connect(const QString& name)
    {
        return QDBusConnection::connectToBus(m_address, name + QString::number(++m_connections));
    }
    // The portal on the bus, under its well-known name.
    std::unique_ptr<FakePortal> startPortal()
    {
        QDBusConnection bus = connect(QStringLiteral("portal"));
        auto portal = std::make_unique<FakePortal>(bus);
        // QtDBus has to know the shortcut types before it can unpack a BindShortcuts call into the
        // slot's list.
        PortalHotKeyRegistrar::registerTypes();
        // The object is registered before the name, so whoever sees the name on the bus also finds
        // the object. Null is returned when either step fails, for instance because another
        // connection still owns the name; callers check for it.
        if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal.get(),
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
            !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
            return nullptr;
        return portal;
    }

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            // A skip here skips every test of the class. On CI a missing daemon is a failure
            // instead, so the tests cannot drop out unnoticed.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("dbus-daemon is not installed");
            QSKIP("dbus-daemon is not installed");
        }
        // With --nofork the daemon stays in the process started here instead of detaching from it.
        // Its address goes to file descriptor 1, the standard output, from which the first line is
        // read below.
        QProcess* bus = m_children.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
        QVERIFY(bus->waitForReadyRead(10000));
        m_address = QString::fromUtf8(bus->readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void withoutThePortalTheServiceSaysWhatToDo()
    {
        // First, before any test has put a portal on this bus: nothing owns its name.
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        GlobalShortcutService service(registrar);
        service.registerShortcut(49, 0x1800);
        // The missing portal is found out only after the request was made, so the first error
        // arrives later. The result of that first call is deliberately not checked.
        QTRY_VERIFY(service.error().has_value());
        QVERIFY2(service.error()->contains(QStringLiteral("“vantorel”")), qPrintable(*service.error()));
        QCOMPARE(service.active(), std::nullopt);

        // Once known, later attempts are refused at once with the same instructions.
        QVERIFY(!service.registerShortcut(0, 0x100));
        QVERIFY(service.error()->contains(QStringLiteral("keyboard settings")));
    }

    void bindsTheShortcutAndPressesReachTheService()
    {
        std::unique_ptr<FakePortal> portal = startPortal();
        QVERIFY(portal);
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        GlobalShortcutService service(registrar);
        int toggles = 0;
        service.setAction([&toggles] { ++toggles; });

        // True means only that the desktop was asked. The first number is the key and the second
        // its modifiers: the expected triggers in these tests pair 49 with space and 40 with k,
        // 0x100 with CTRL, 0x800 with ALT and 0x1000 with LOGO, so 0x1800 is LOGO+ALT.
        QVERIFY(service.registerShortcut(49, 0x1800));
        QTRY_COMPARE(portal->preferredTriggers, QList<QString>{QStringLiteral("LOGO+ALT+space")});
        QCOMPARE(portal->sessionsCreated, 1);
        // The fake notes the trigger when the call arrives, 10 ms before it answers. A press sent
        // before the binding is held could be lost, so the test waits for this as well.
        QTRY_VERIFY(registrar.holdsBinding());

        portal->activate(PortalHotKeyRegistrar::shortcutID);
        QTRY_COMPARE(toggles, 1);
        // The foreign press is sent before our own. The bus keeps the order of messages from one
        // sender, so once the count reaches 2, the foreign one has already been delivered.
        portal->activate(QStringLiteral("someone-else"));
        portal->activate(PortalHotKeyRegistrar::shortcutID);
        QTRY_COMPARE(toggles, 2);
        // Leaves time for a surplus toggle to show up before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(toggles, 2);
        QCOMPARE(service.error(), std::nullopt);

        // A new shortcut is bound again in the same session.
        QVERIFY(service.registerShortcut(40, 0x100));
        QTRY_COMPARE(portal->preferredTriggers.size(), 2);
        QCOMPARE(portal->preferredTriggers.last(), QStringLiteral("CTRL+k"));
        QCOMPARE(portal->sessionsCreated, 1);
        QCOMPARE(service.active(), std::optional(GlobalShortcutService::Shortcut{40, 0x100}));
    }

    void aRefusedChangeKeepsThePreviousShortcut()
    {
        std::unique_ptr<FakePortal> portal = startPortal();
        QVERIFY(portal);
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        GlobalShortcutService service(registrar);
        QSignalSpy changed(&service, &GlobalShortcutService::activeChanged);
        int toggles = 0;
        service.setAction([&toggles] { ++toggles; });
        QVERIFY(service.registerShortcut(49, 0x1800));
        QTRY_VERIFY(registrar.holdsBinding());

        // Only the new trigger is declined. The portal therefore sees three bindings:
        // LOGO+ALT+space is accepted, CTRL+k is refused, and LOGO+ALT+space is accepted again.
        portal->declined = {QStringLiteral("CTRL+k")};
        QVERIFY(service.registerShortcut(40, 0x100));
        QTRY_VERIFY(service.error().has_value());
        QCOMPARE(*service.error(), QStringLiteral("That shortcut is already in use or unavailable (%1). Your "
                                                  "previous shortcut still works.")
                                       .arg(HotKeyRegistrar::statusRefusedByDesktop));
        QCOMPARE(service.active(), std::optional(GlobalShortcutService::Shortcut{49, 0x1800}));
        QCOMPARE(changed.size(), 1); // the settings go back to the pair that works
        QCOMPARE(changed.first().at(0).toUInt(), 49u);

        // The previous pair was asked for again, and fires once the desktop has taken it.
        QTRY_COMPARE(portal->preferredTriggers.size(), 3);
        QCOMPARE(portal->preferredTriggers.last(), QStringLiteral("LOGO+ALT+space"));
        QTRY_VERIFY(registrar.holdsBinding());
        portal->activate(PortalHotKeyRegistrar::shortcutID);
        QTRY_COMPARE(toggles, 1);
        QCOMPARE(service.active(), std::optional(GlobalShortcutService::Shortcut{49, 0x1800}));
    }

    void aBindingWithoutTriggerIsARefusal()
    {
        std::unique_ptr<FakePortal> portal = startPortal();
        QVERIFY(portal);
        // A blank and not an empty text, because the fake answers an empty one with the trigger
        // asked for. The response is still 0, so only the description tells that no key was
        // assigned.
        portal->triggerDescription = QStringLiteral(" ");
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        GlobalShortcutService service(registrar);
        QVERIFY(service.registerShortcut(49, 0x1800));
        QTRY_VERIFY(service.error().has_value());
        QCOMPARE(service.active(), std::nullopt);
        QVERIFY(!registrar.holdsBinding());
    }

    void theSessionClosesWithTheService()
    {
        std::unique_ptr<FakePortal> portal = startPortal();
        QVERIFY(portal);
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        {
            // The inner scope destroys the service alone. The registrar, its connection and the
            // portal outlive it, so the Close() call can still be sent and received.
            GlobalShortcutService service(registrar);
            QVERIFY(service.registerShortcut(49, 0x1800));
            // Once a binding has reached the portal, there is a session to close.
            QTRY_COMPARE(portal->preferredTriggers.size(), 1);
        }
        QTRY_VERIFY(portal->session.closed);
    }

    void aRefusalReachesTheService_data()
    {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("leaveOut");
        QTest::addColumn<int>("status");
        QTest::newRow("the user said no") << 1u << false << int(HotKeyRegistrar::statusRefusedByDesktop);
        // A failure of the portal gives a different status from a refusal by the user, and the
        // status appears in the message shown.
        QTest::newRow("the portal failed") << 2u << false << int(HotKeyRegistrar::statusNoGlobalKeys);
        // Response 0 is not enough: our shortcut must be in the returned list, or the answer
        // counts as a refusal.
        QTest::newRow("accepted without our shortcut")
            << 0u << true << int(HotKeyRegistrar::statusRefusedByDesktop);
    }
    void aRefusalReachesTheService()
    {
        QFETCH(uint, response);
        QFETCH(bool, leaveOut);
        QFETCH(int, status);
        std::unique_ptr<FakePortal> portal = startPortal();
        QVERIFY(portal);
        portal->bindResponse = response;
        portal->leaveOutShortcut = leaveOut;
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        GlobalShortcutService service(registrar);
        int toggles = 0;
        service.setAction([&toggles] { ++toggles; });

        QVERIFY(service.registerShortcut(49, 0x1800)); // asked; the desktop answers later
        QTRY_VERIFY(service.error().has_value());
        // No earlier shortcut exists here, so the text asks for another one instead of promising
        // that the previous one still works, as it does in
        // aRefusedChangeKeepsThePreviousShortcut().
        QCOMPARE(*service.error(),
                 QStringLiteral("This shortcut is unavailable (%1). Choose another; the tray "
                                "icon remains available.")
                     .arg(status));
        QCOMPARE(service.active(), std::nullopt);
        // The press is sent although nothing is bound. That nothing happens can only be seen by
        // waiting, hence the fixed delay.
        portal->activate(PortalHotKeyRegistrar::shortcutID);
        QTest::qWait(100);
        QCOMPARE(toggles, 0);
    }

    void aTriggerChangedByTheDesktopBecomesTheShortcut()
    {
        std::unique_ptr<FakePortal> portal = startPortal();
        QVERIFY(portal);
        // The desktop accepts but assigns other keys than the ones asked for. The description is
        // read back into a pair: K gives 40, and Ctrl and Alt give 0x100 + 0x800 = 0x900.
        portal->triggerDescription = QStringLiteral("Ctrl+Alt+K");
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        GlobalShortcutService service(registrar);
        QSignalSpy changed(&service, &GlobalShortcutService::activeChanged);

        QVERIFY(service.registerShortcut(49, 0x1800));
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toUInt(), 40u);
        QCOMPARE(changed.first().at(1).toUInt(), 0x900u);
        QCOMPARE(service.active(), std::optional(GlobalShortcutService::Shortcut{40, 0x900}));
        QCOMPARE(service.error(), std::nullopt);
    }

    void aDescriptionWeCannotReadKeepsTheShortcut()
    {
        std::unique_ptr<FakePortal> portal = startPortal();
        QVERIFY(portal);
        // Not blank, so it counts as a binding, unlike the description in
        // aBindingWithoutTriggerIsARefusal(). Since no keys can be read from it, the pair asked
        // for stays active and no change is announced.
        portal->triggerDescription = QStringLiteral("Press the shortcut button");
        PortalHotKeyRegistrar registrar(connect(QStringLiteral("client")));
        GlobalShortcutService service(registrar);
        QSignalSpy changed(&service, &GlobalShortcutService::activeChanged);
        int toggles = 0;
        service.setAction([&toggles] { ++toggles; });

        QVERIFY(service.registerShortcut(49, 0x1800));
        QTRY_COMPARE(portal->preferredTriggers.size(), 1);
        QTRY_VERIFY(registrar.holdsBinding());
        portal->activate(PortalHotKeyRegistrar::shortcutID);
        QTRY_COMPARE(toggles, 1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(service.active(), std::optional(GlobalShortcutService::Shortcut{49, 0x1800}));
    }

    // Qt Test calls this after each test function and each data row, when the portal and the
    // registrar of that run are already destroyed.
    void cleanup()
    {
        // Every connection of the test goes, so the next test's portal can take the name.
        for (int i = 1; i <= m_connections; ++i) {
            // Half of these names were never used, and earlier numbers are already closed;
            // disconnecting an unknown name does nothing.
            for (const char* name : {"portal", "client"})
                QDBusConnection::disconnectFromBus(QString::fromLatin1(name) + QString::number(i));
        }
    }
};

VANTOREL_TEST_MAIN(TestPortalHotKeyRegistrar)
#include "tst_PortalHotKeyRegistrar.moc"
