// The power requests as they travel: to the desktop's session manager on the session bus, else
// to logind on the system bus. Both buses are private ones of this test (no service is started
// on demand there), and the process's own session and system bus addresses point at them, so
// nothing here can reach a real session manager or logind. Every service is a fake that notes
// what it was asked.
#include "Platform/Linux/DesktopPowerChannel.h"
#include "Platform/Linux/LogindPowerChannel.h"
#include "Platform/Linux/LogindRequests.h"
#include "Services/PowerService.h"

#include "support/FakeAlerts.h"
#include "support/PrivateBus.h"
#include "support/TestMain.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMetaType>

using Action = PowerService::Action;
// QTest stores table cells as QVariant, so Action must be a known metatype before it can be a
// column or be fetched.
Q_DECLARE_METATYPE(PowerService::Action)

namespace {

// Borrowed pointers to the two buses that live in main, which sets them before the tests run. They
// are set even if a bus fails to start, so initTestCase asks isRunning rather than testing for
// null.
PrivateBus* sessionBus = nullptr;
PrivateBus* systemBus = nullptr;

// What the fakes were asked, in order, across both buses.
QStringList calls;

// A fake service's method: notes the call and, when told to, refuses it with an error.
class FakeService : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // The name becomes the first word of each line in calls, so "gnome" and "Reboot" give "gnome
    // Reboot". It tells the fakes apart in the one shared list.
    explicit FakeService(QString name) : m_name(std::move(name)) {}
    QString refusal; // the error name to answer with; empty to accept

protected:
    // Notes the call before refusing it, so a refused request still shows up in calls.
    // sendErrorReply works only while a D-Bus call is being delivered to this object; it replaces
    // the normal reply, so the slots need not return anything special after it.
    void note(const QString& call)
    {
        calls.append(m_name + QLatin1Char(' ') + call);
        if (!refusal.isEmpty())
            sendErrorReply(refusal, QStringLiteral("refused by the fake"));
    }

private:
    QString m_name;
};

// Q_CLASSINFO sets the interface name and each public slot becomes a D-Bus method of the same name
// and argument types. Renaming a slot or changing uint to int would therefore change what callers
// can reach. The same holds for the other fakes below.
class FakeGnomeSession : public FakeService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
public:
    FakeGnomeSession() : FakeService(QStringLiteral("gnome")) {}
public slots:
    void Logout(uint mode) { note(QStringLiteral("Logout %1").arg(mode)); }
    void Reboot() { note(QStringLiteral("Reboot")); }
    void Shutdown() { note(QStringLiteral("Shutdown")); }
};

// Shares the name "kde" with FakeKdeShutdown; the method names, such as promptReboot against
// logoutAndReboot, show which of the two services was called.
class FakeKdePrompt : public FakeService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.LogoutPrompt")
public:
    FakeKdePrompt() : FakeService(QStringLiteral("kde")) {}
public slots:
    void promptLogout() { note(QStringLiteral("promptLogout")); }
    void promptReboot() { note(QStringLiteral("promptReboot")); }
    void promptShutDown() { note(QStringLiteral("promptShutDown")); }
};

class FakeKdeShutdown : public FakeService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.Shutdown")
public:
    FakeKdeShutdown() : FakeService(QStringLiteral("kde")) {}
public slots:
    void logout() { note(QStringLiteral("logout")); }
    void logoutAndReboot() { note(QStringLiteral("logoutAndReboot")); }
    void logoutAndShutdown() { note(QStringLiteral("logoutAndShutdown")); }
};

// The interface is spelled org.xfce.Session.Manager, while the bus name claimed in runXfce is
// org.xfce.SessionManager. The two are separate names and must not be made alike.
class FakeXfceSession : public FakeService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.xfce.Session.Manager")
public:
    FakeXfceSession() : FakeService(QStringLiteral("xfce")) {}
public slots:
    void Logout(bool showDialog, bool allowSave)
    {
        // The booleans are written as 1 or 0, so a logout with the dialog shown and saving allowed
        // reads "xfce Logout 1 1".
        note(QStringLiteral("Logout %1 %2").arg(showDialog).arg(allowSave));
    }
    void Restart(bool allowSave) { note(QStringLiteral("Restart %1").arg(allowSave)); }
    void Shutdown(bool allowSave) { note(QStringLiteral("Shutdown %1").arg(allowSave)); }
};

// Used both for the paths that GetSession returns and for the places where runLogind puts the
// session fakes. They have to agree, or Terminate would go to a path with no object: "c7" gives
// /org/freedesktop/login1/session/c7 on both sides.
const QString sessionPrefix = QStringLiteral("/org/freedesktop/login1/session/");

// The power methods go through note and so obey refusal. The lookups write to calls directly, so
// setting refusal leaves finding a session as it was.
class FakeLogind : public FakeService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    FakeLogind() : FakeService(QStringLiteral("logind")) {}
    // Decides which ids GetSession knows and which session objects runLogind creates. An id such
    // as "gone" that is not listed plays a stale session.
    QStringList sessions{QStringLiteral("c7"), QStringLiteral("c2")};
public slots:
    void Suspend(bool interactive) { note(QStringLiteral("Suspend %1").arg(interactive)); }
    void Reboot(bool interactive) { note(QStringLiteral("Reboot %1").arg(interactive)); }
    void PowerOff(bool interactive) { note(QStringLiteral("PowerOff %1").arg(interactive)); }
    QDBusObjectPath GetSession(const QString& id)
    {
        calls.append(QStringLiteral("logind GetSession ") + id);
        // The function runs on to the return after the error, but Qt D-Bus ignores a slot's return
        // value once an error reply was sent.
        if (!sessions.contains(id))
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                           QStringLiteral("No session"));
        return QDBusObjectPath(sessionPrefix + id);
    }
    QDBusObjectPath GetUser(uint uid)
    {
        calls.append(QStringLiteral("logind GetUser %1").arg(uid));
        // User 1000 gives the path ending in user/_1000, which is where runLogind puts the user
        // fake. Another uid gets a path with no object behind it.
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/user/_%1").arg(uid));
    }
    // A program the desktop started runs outside any session's scope.
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        calls.append(QStringLiteral("logind GetSessionByPID %1").arg(pid));
        sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSessionForPID"),
                       QStringLiteral("PID does not belong to any known session"));
        // Only there to satisfy the return type; the caller gets the error sent above.
        return {};
    }
};

// Offers the user's graphical session as the Display property, a pair of session id and object
// path. Reading it leaves no trace in calls, which is why the expected lists go straight from
// GetUser to Terminate.
class FakeLogindUser : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.User")
    Q_PROPERTY(LogindRequests::SessionLink Display READ display)
public:
    // Points at c2, not at the c7 that the tests pass as session id, so the Terminate line tells
    // which of the two ways found the session. Tests may replace it after runLogind.
    LogindRequests::SessionLink link{QStringLiteral("c2"),
                                     QDBusObjectPath(sessionPrefix + QStringLiteral("c2"))};
    LogindRequests::SessionLink display() const { return link; }
};

class FakeLogindSession : public FakeService {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
public:
    // The id is part of the name, so ending session c7 is noted as "session c7 Terminate".
    explicit FakeLogindSession(const QString& id) : FakeService(QStringLiteral("session ") + id) {}
public slots:
    void Terminate() { note(QStringLiteral("Terminate")); }
};

// Keeps "no reply yet" apart from "replied without error": in both cases error is empty, so tests
// check came first.
struct Answer {
    bool came = false;
    std::optional<PowerEventError> error;
};

// Sends one request and turns the callback into a return value. qWaitFor keeps the event loop
// turning, which the fakes need as well, since they live on this same thread and their slots are
// called through it. After 10 seconds it gives up and came stays false.
Answer sendAndWait(PowerEventChannel& channel, Action action)
{
    Answer answer;
    channel.send(PowerService::event(action), [&](const std::optional<PowerEventError>& error) {
        answer.came = true;
        answer.error = error;
    });
    (void)QTest::qWaitFor([&] { return answer.came; }, 10000);
    return answer;
}

} // namespace

// Each test starts the fakes it needs, builds a channel, sends one action through sendAndWait and
// compares the error and the whole calls list. Comparing the whole list also catches requests that
// reached a second service. The helpers fill the members below and cleanup empties them after each
// data row.
class TestPowerChannels : public QObject {
    Q_OBJECT

    // Services of one test, each desktop on a connection of its own; gone with the test.
    QStringList m_connections;
    // Owns the fakes in the order they were put up; aSessionManagersRefusalIsReported relies on
    // the first being the session manager.
    std::vector<std::unique_ptr<QObject>> m_services;
    // Both pointers borrow from m_services and are null until runLogind has run.
    FakeLogind* m_logind = nullptr;
    FakeLogindUser* m_user = nullptr;

    // Opens a new connection to the bus under a name not yet used in this test. Qt looks
    // connections up by name across the process, so the count is added: KDE with its prompt, then
    // logind, gives kde-0, kde-prompt-1 and logind-2. The names are kept for cleanup to
    // disconnect.
    QDBusConnection serve(PrivateBus& bus, const QString& name)
    {
        const QString connection = QStringLiteral("%1-%2").arg(name).arg(m_connections.size());
        m_connections.append(connection);
        return bus.connect(connection);
    }
    // Creates a fake, exports it at the path and hands ownership to m_services. The returned
    // pointer stays valid until cleanup, because moving the unique_ptr does not move the object. A
    // failed setup aborts the program, as the results after it would mean nothing.
    template<typename Fake, typename... Arguments>
    Fake* put(QDBusConnection& connection, const QString& path, Arguments&&... arguments)
    {
        auto fake = std::make_unique<Fake>(std::forward<Arguments>(arguments)...);
        Fake* raw = fake.get();
        if (!connection.registerObject(
                path, raw, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties))
            qFatal("could not put a fake on %s", qPrintable(path));
        m_services.push_back(std::move(fake));
        return raw;
    }
    // Claims a well-known name for this connection. Except for org.kde.ksmserver, the helpers put
    // their objects up first, so a caller who finds the name also finds the object.
    void own(QDBusConnection& connection, const QString& name)
    {
        if (!connection.registerService(name))
            qFatal("could not own %s", qPrintable(name));
    }

    void runGnome()
    {
        QDBusConnection gnome = serve(*sessionBus, QStringLiteral("gnome"));
        put<FakeGnomeSession>(gnome, QStringLiteral("/org/gnome/SessionManager"));
        own(gnome, QStringLiteral("org.gnome.SessionManager"));
    }
    // Plays KDE with or without the prompt service. The shutdown service runs in both cases, so
    // the rows expecting promptReboot show that the prompt is preferred when present, and those
    // expecting logoutAndReboot show the fallback.
    void runKde(bool withPrompt)
    {
        QDBusConnection kde = serve(*sessionBus, QStringLiteral("kde"));
        // One connection owns this name and org.kde.Shutdown. Objects belong to the connection, so
        // /Shutdown can be reached under either name.
        own(kde, QStringLiteral("org.kde.ksmserver"));
        put<FakeKdeShutdown>(kde, QStringLiteral("/Shutdown"));
        own(kde, QStringLiteral("org.kde.Shutdown"));
        if (withPrompt) {
            QDBusConnection prompt = serve(*sessionBus, QStringLiteral("kde-prompt"));
            put<FakeKdePrompt>(prompt, QStringLiteral("/LogoutPrompt"));
            own(prompt, QStringLiteral("org.kde.LogoutPrompt"));
        }
    }
    void runXfce()
    {
        QDBusConnection xfce = serve(*sessionBus, QStringLiteral("xfce"));
        put<FakeXfceSession>(xfce, QStringLiteral("/org/xfce/SessionManager"));
        own(xfce, QStringLiteral("org.xfce.SessionManager"));
    }
    // Puts up the manager, the user 1000 and one object for each listed session on the system bus.
    // Tests that change m_logind or m_user must call this first.
    void runLogind()
    {
        QDBusConnection logind = serve(*systemBus, QStringLiteral("logind"));
        m_logind = put<FakeLogind>(logind, QStringLiteral("/org/freedesktop/login1"));
        m_user = put<FakeLogindUser>(logind, QStringLiteral("/org/freedesktop/login1/user/_1000"));
        for (const QString& id : m_logind->sessions)
            put<FakeLogindSession>(logind, sessionPrefix + id, id);
        own(logind, QStringLiteral("org.freedesktop.login1"));
    }
    // An empty name starts nothing, which leaves the session bus without a session manager.
    void run(const QString& desktop)
    {
        if (desktop == QLatin1String("GNOME"))
            runGnome();
        else if (desktop == QLatin1String("KDE"))
            runKde(true);
        else if (desktop == QLatin1String("KDE without its prompt"))
            runKde(false);
        else if (desktop == QLatin1String("Xfce"))
            runXfce();
    }

    // Fixed ids make the expected calls the same for whoever runs the tests: 1000 matches the path
    // of the user fake, and 4242 turns up in "logind GetSessionByPID 4242".
    static LogindPowerChannel::Options logindOptions(std::optional<QString> sessionID = std::nullopt)
    {
        LogindPowerChannel::Options options;
        // An id left out is passed on as a present but empty string, not as nullopt.
        options.sessionID = sessionID ? sessionID : std::optional<QString>(QString());
        options.userID = 1000;
        options.processID = 4242;
        return options;
    }

private slots:
    void initTestCase()
    {
        // Qt D-Bus can only send and read the Display pair once its type is registered, so this
        // comes before any fake is exported.
        qDBusRegisterMetaType<LogindRequests::SessionLink>();
        if (!sessionBus->isRunning() || !systemBus->isRunning()) {
            // On CI a missing bus is a failure, so the tests cannot drop out unnoticed; elsewhere
            // they are skipped. Either way, ending initTestCase like this keeps the test functions
            // from running.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("the power tests need dbus-daemon for their private buses");
            QSKIP("dbus-daemon is not installed: no private bus for the power tests");
        }
        // The process's own buses are the private ones: the default channels use them.
        QCOMPARE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), sessionBus->address());
        QCOMPARE(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"), systemBus->address());
        // Qt connects to each of these buses on first use and keeps the connection, so the
        // addresses have to be in place by now.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(QDBusConnection::systemBus().isConnected());
    }
    // Runs before each data row; without it the calls of earlier rows would stay in the list and
    // the exact comparisons would fail.
    void init() { calls.clear(); }
    void cleanup()
    {
        // The fakes go while their connections live, which unregister them on the bus's own
        // thread; a connection being torn down there at the same time would race with that.
        m_services.clear();
        // These pointed into the fakes just destroyed.
        m_logind = nullptr;
        m_user = nullptr;
        for (const QString& connection : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(connection);
        m_connections.clear();
    }

    // The desktop's session manager asks the user and lets the other applications save their
    // work, and logind is not asked; without a session manager of ours (or for sleep, which is
    // no session manager's business) logind is, allowed to ask for authorisation.
    void eachRequestReachesItsService_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("call");
        QTest::newRow("GNOME, restart") << "GNOME" << Action::restart << "gnome Reboot";
        QTest::newRow("GNOME, shut down") << "GNOME" << Action::shutDown << "gnome Shutdown";
        // The number is the mode passed to Logout, so the test pins mode 0.
        QTest::newRow("GNOME, log out") << "GNOME" << Action::logOut << "gnome Logout 0";
        QTest::newRow("KDE, restart") << "KDE" << Action::restart << "kde promptReboot";
        QTest::newRow("KDE, shut down") << "KDE" << Action::shutDown << "kde promptShutDown";
        QTest::newRow("KDE, log out") << "KDE" << Action::logOut << "kde promptLogout";
        QTest::newRow("older KDE, restart")
            << "KDE without its prompt" << Action::restart << "kde logoutAndReboot";
        QTest::newRow("older KDE, shut down")
            << "KDE without its prompt" << Action::shutDown << "kde logoutAndShutdown";
        QTest::newRow("older KDE, log out") << "KDE without its prompt" << Action::logOut << "kde logout";
        QTest::newRow("Xfce, restart") << "Xfce" << Action::restart << "xfce Restart 1";
        QTest::newRow("Xfce, shut down") << "Xfce" << Action::shutDown << "xfce Shutdown 1";
        QTest::newRow("Xfce, log out") << "Xfce" << Action::logOut << "xfce Logout 1 1";
        // The 1 is the interactive argument, which has to be true in each of the logind rows.
        QTest::newRow("no desktop, restart") << "" << Action::restart << "logind Reboot 1";
        QTest::newRow("no desktop, shut down") << "" << Action::shutDown << "logind PowerOff 1";
        QTest::newRow("no desktop, sleep") << "" << Action::sleep << "logind Suspend 1";
        QTest::newRow("GNOME, sleep") << "GNOME" << Action::sleep << "logind Suspend 1";
        QTest::newRow("KDE, sleep") << "KDE" << Action::sleep << "logind Suspend 1";
    }
    void eachRequestReachesItsService()
    {
        QFETCH(QString, desktop);
        QFETCH(Action, action);
        QFETCH(QString, call);
        run(desktop);
        // logind runs in every row, also beside a desktop. A request wrongly sent to it would then
        // be noted and break the comparison with the single expected call.
        runLogind();
        LogindPowerChannel logind(logindOptions());
        // No alerts are given here, and the rows without a desktop still expect the request to
        // reach logind. The question to the user is covered by the next test.
        DesktopPowerChannel channel(logind);
        const Answer answer = sendAndWait(channel, action);
        QVERIFY(answer.came);
        QCOMPARE(answer.error.has_value(), false);
        QCOMPARE(calls, QStringList{call});
    }

    // Without a session manager nothing would ask before logind acts: the channel asks, and only
    // a yes reaches logind. Sleep is not asked; a session manager asks itself.
    void withoutASessionManagerTheUserIsAskedFirst_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("answer");      // the key pressed, or the button's title clicked
        QTest::addColumn<QStringList>("reached"); // the calls the services saw
        QTest::addColumn<QString>("asked");
        const QString restart = QStringLiteral("Are you sure you want to restart the computer now?");
        const QString shutDown = QStringLiteral("Are you sure you want to shut down the computer now?");
        const QString logOut = QStringLiteral("Are you sure you want to log out now?");
        QTest::newRow("restart, agreed")
            << "" << Action::restart << "Restart" << QStringList{"logind Reboot 1"} << restart;
        // Return alone must not restart the computer: the question comes up, but no service is
        // called.
        QTest::newRow("restart, Return") << "" << Action::restart << "\r" << QStringList{} << restart;
        QTest::newRow("shut down, agreed")
            << "" << Action::shutDown << "Shut Down" << QStringList{"logind PowerOff 1"} << shutDown;
        QTest::newRow("shut down, cancelled")
            << "" << Action::shutDown << "Cancel" << QStringList{} << shutDown;
        QTest::newRow("log out, agreed")
            << "" << Action::logOut << "Log Out"
            << QStringList{"logind GetSession c7", "session c7 Terminate"} << logOut;
        QTest::newRow("log out, cancelled") << "" << Action::logOut << "Cancel" << QStringList{} << logOut;
        // An empty answer prepares no reply, and the empty last column says that no question may
        // appear.
        QTest::newRow("sleep") << "" << Action::sleep << "" << QStringList{"logind Suspend 1"} << "";
        // "Cancel" stands ready but must not be used. If the channel did ask, the recorded
        // question would fail the row, and the cancelled request would leave calls empty.
        QTest::newRow("GNOME asks itself")
            << "GNOME" << Action::restart << "Cancel" << QStringList{"gnome Reboot"} << "";
    }
    void withoutASessionManagerTheUserIsAskedFirst()
    {
        QFETCH(QString, desktop);
        QFETCH(Action, action);
        QFETCH(QString, answer);
        QFETCH(QStringList, reached);
        QFETCH(QString, asked);
        run(desktop);
        runLogind();
        // Builds the question from the same function the channel offers, so that button titles can
        // be turned into indexes. It is built for each row, so actionOf must yield an action for
        // sleep too.
        const Alert question =
            DesktopPowerChannel::confirmation(*LogindRequests::actionOf(PowerService::event(action)));
        FakeAlerts alerts;
        if (answer.isEmpty()) {
            // nothing to answer: no question comes
        } else if (answer.startsWith(QLatin1Char('\r'))) {
            alerts.answerWithKey(answer);
        } else {
            bool found = false;
            // FakeAlerts takes the index of a button, while the table gives its title. Searching
            // by title keeps the rows valid if the buttons change places.
            for (qsizetype i = 0; i < question.buttons.size(); ++i) {
                if (question.buttons[i].title == answer) {
                    alerts.answerWithButton(int(i));
                    found = true;
                }
            }
            // Stops a row whose title matches no button, which would otherwise run without a
            // prepared answer.
            QVERIFY2(found, qPrintable(QStringLiteral("no button \"%1\"").arg(answer)));
        }
        LogindPowerChannel logind(logindOptions(QStringLiteral("c7")));
        DesktopPowerChannel channel(logind, std::nullopt, &alerts);
        const Answer reply = sendAndWait(channel, action);
        QVERIFY(reply.came);
        QCOMPARE(reply.error.has_value(), false); // a no is no failure
        QCOMPARE(calls, reached);
        QStringList questions;
        for (const Alert& shown : alerts.shown)
            questions.append(shown.messageText);
        // Compares the whole list, so it checks the wording, that a question appears just once,
        // and that none appears where asked is empty.
        QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{asked});
    }

    // Log out through logind ends the user's session, which is not this process's: the program
    // runs outside any session's scope when the desktop starts it.
    void logOutThroughLogindEndsTheUsersSession_data()
    {
        QTest::addColumn<QString>("sessionID");
        QTest::addColumn<bool>("graphicalSession");
        QTest::addColumn<QStringList>("expected");
        // Zero stands for no error; the test turns a missing error into 0 before it compares.
        QTest::addColumn<int>("error");
        QTest::newRow("XDG_SESSION_ID")
            << "c7" << true << QStringList{"logind GetSession c7", "session c7 Terminate"} << 0;
        // "gone" is neither c7 nor c2, so GetSession answers with an error. The channel then asks
        // for user 1000, reads c2 from Display and ends that session.
        QTest::newRow("stale XDG_SESSION_ID: the graphical session")
            << "gone" << true
            << QStringList{"logind GetSession gone", "logind GetUser 1000", "session c2 Terminate"} << 0;
        QTest::newRow("no XDG_SESSION_ID: the graphical session")
            << "" << true << QStringList{"logind GetUser 1000", "session c2 Terminate"} << 0;
        // Each step fails in turn: no id is given, Display names no session, and GetSessionByPID
        // answers with an error. Nothing is terminated and the failure is reported.
        QTest::newRow("no session at all")
            << "" << false << QStringList{"logind GetUser 1000", "logind GetSessionByPID 4242"}
            << PowerEventError::eventFailed;
    }
    void logOutThroughLogindEndsTheUsersSession()
    {
        QFETCH(QString, sessionID);
        QFETCH(bool, graphicalSession);
        QFETCH(QStringList, expected);
        QFETCH(int, error);
        runLogind();
        if (!graphicalSession)
            m_user->link = {QString(), QDBusObjectPath(QStringLiteral("/"))};
        // An object path may not be empty on D-Bus, so "no session" is an empty id with the root
        // path.
        LogindPowerChannel logind(logindOptions(sessionID));
        DesktopPowerChannel channel(logind); // no session manager on the session bus
        const Answer answer = sendAndWait(channel, Action::logOut);
        QVERIFY(answer.came);
        QCOMPARE(answer.error ? answer.error->code : 0, error);
        QCOMPARE(calls, expected);
    }

    void theSessionIsTakenFromTheEnvironment()
    {
        runLogind();
        const QByteArray saved = qgetenv("XDG_SESSION_ID");
        // The variable is set only while the channel is constructed and put back before the
        // request is sent. The test therefore requires the constructor to read it, not send.
        qputenv("XDG_SESSION_ID", "c7");
        LogindPowerChannel logind;
        qputenv("XDG_SESSION_ID", saved);
        const Answer answer = sendAndWait(logind, Action::logOut);
        QVERIFY(answer.came);
        QCOMPARE(answer.error.has_value(), false);
        QCOMPARE(calls, (QStringList{"logind GetSession c7", "session c7 Terminate"}));
    }

    // A session manager that refuses has answered: logind is not asked behind its back (it
    // would act without asking).
    void aSessionManagersRefusalIsReported()
    {
        runGnome();
        runLogind();
        // The front element is the GNOME fake because runGnome was called before runLogind.
        // Swapping those two calls would make logind refuse instead.
        static_cast<FakeService*>(m_services.front().get())->refusal =
            QStringLiteral("org.gnome.SessionManager.NotInRunning");
        LogindPowerChannel logind(logindOptions());
        DesktopPowerChannel channel(logind);
        const Answer answer = sendAndWait(channel, Action::restart);
        QVERIFY(answer.came);
        QVERIFY(answer.error);
        QCOMPARE(answer.error->code, PowerEventError::eventFailed);
        QCOMPARE(answer.error->description, QStringLiteral("refused by the fake"));
        QCOMPARE(calls, QStringList{"gnome Reboot"});
    }

    void logindsRefusals_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("code");
        QTest::newRow("not authorised")
            << "org.freedesktop.PolicyKit1.Error.NotAuthorized" << PowerEventError::notPermitted;
        QTest::newRow("access denied")
            << "org.freedesktop.DBus.Error.AccessDenied" << PowerEventError::notPermitted;
        QTest::newRow("other") << "org.freedesktop.login1.OperationInProgress"
                               << PowerEventError::eventFailed;
    }
    void logindsRefusals()
    {
        QFETCH(QString, refusal);
        QFETCH(int, code);
        runLogind();
        // Can only be set once runLogind has filled m_logind. The request below is a shutdown,
        // noted as PowerOff, which obeys refusal.
        m_logind->refusal = refusal;
        LogindPowerChannel logind(logindOptions());
        const Answer answer = sendAndWait(logind, Action::shutDown);
        QVERIFY(answer.came);
        QVERIFY(answer.error);
        QCOMPARE(answer.error->code, code);
    }

    // No fake is started on either bus, so the request finds neither a session manager nor logind.
    // Log out is listed too because it begins with a session lookup instead of a direct power
    // call.
    void withoutLogindNothingIsThere_data()
    {
        QTest::addColumn<Action>("action");
        QTest::newRow("shut down") << Action::shutDown;
        QTest::newRow("log out") << Action::logOut;
    }
    void withoutLogindNothingIsThere()
    {
        QFETCH(Action, action);
        LogindPowerChannel logind(logindOptions(QStringLiteral("c7")));
        DesktopPowerChannel channel(logind);
        const Answer answer = sendAndWait(channel, action);
        QVERIFY(answer.came);
        QVERIFY(answer.error);
        QCOMPARE(answer.error->code, PowerEventError::serviceNotFound);
        QVERIFY(calls.isEmpty());
    }
};

// Sets up the environment before QCoreApplication exists, so that the process's own bus
// connections, opened later, go to the private buses. Locals are destroyed in reverse order: the
// test and the application go first, then the buses.
int main(int argc, char** argv)
{
    TestEnvironment environment;
    // The buses come before the application and everything it connects, and outlive it.
    PrivateBus session;
    PrivateBus system;
    sessionBus = &session;
    systemBus = &system;
    // If the first bus fails, the second is not started and the addresses are left alone;
    // initTestCase then sees a bus that is not running and ends the run.
    if (session.start() && system.start()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", session.address().toUtf8());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", system.address().toUtf8());
    }
    // Keeps the session id of whoever runs the tests from reaching a channel built with default
    // options.
    qunsetenv("XDG_SESSION_ID");
    QCoreApplication app(argc, argv);
    TestPowerChannels test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PowerChannels.moc"
