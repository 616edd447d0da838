// Real key grabs on an X server of the test's own (Xvfb), pressed with xdotool. The
// application must run on the xcb platform against that server, so the server is started
// before the application exists.
#include "Platform/Linux/X11HotKeyRegistrar.h"
#include "Platform/Linux/X11KeyLayout.h"
#include "Platform/Linux/X11KeySyms.h"

#include "support/TestMain.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr quint32 defaultCode = 49;     // Space
// 0x1000 is Super and 0x0800 is Alt. On the X side they become Mod4Mask | Mod1Mask, the state that
// OtherClient grabs in the tests below.
constexpr quint32 defaultMask = 0x1800; // Control-Option: Super+Alt
// Further hot keys in a test reuse this signature with id 2, so the id alone tells their presses
// apart.
constexpr HotKeyRegistrar::HotKeyID firstID{0x514F524C, 1};

// Decides what a missing tool means: a failure on CI, where a skip could go unnoticed, and a skip
// elsewhere.
bool isCI()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// An Xvfb of our own on a free display, ended with the test.
class XvfbServer {
public:
    // Ends with either m_display filled or m_failure set, and blocks until the server reports or
    // the wait gives up. It needs no Qt application object, because main() runs it before creating
    // one.
    XvfbServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            m_failure = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
            return;
        }
        int fds[2];
        // Close-on-exec keeps both pipe ends out of the server process. The copy made at
        // descriptor 3 does not carry the flag, so it alone survives the exec.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            m_failure = QStringLiteral("no pipe for -displayfd");
            return;
        }
        // The server writes its display number to descriptor 3 once it accepts connections.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const QByteArray path = QFile::encodeName(program);
        const char* argv[] = {"Xvfb",     "-displayfd", "3", "-nolisten",  "tcp",  "-ac",
                              "-noreset", "-screen",    "0", "640x480x24", nullptr};
        // posix_spawn() returns the error number itself, or 0 on success. The const_cast is there
        // because its parameter is an array of char*, although the strings are not modified.
        const int spawned =
            posix_spawn(&m_pid, path.constData(), &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            // The pid is unspecified after a failed spawn, so it goes back to the value that makes
            // the destructor do nothing.
            m_pid = -1;
            ::close(fds[0]);
            m_failure = QStringLiteral("Xvfb could not be started");
            return;
        }
        QByteArray number;
        pollfd readable{fds[0], POLLIN, 0};
        // Reads on until the newline, since one read may return only part of the number. The loop
        // gives up after 15 seconds without data, or as soon as the server exits: the parent has
        // closed its own write end, so read() then returns 0.
        while (!number.contains('\n') && ::poll(&readable, 1, 15000) > 0) {
            char buffer[32];
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, got);
        }
        ::close(fds[0]);
        if (!number.contains('\n')) {
            // The process did start on this path, so m_pid stays set and the destructor still ends
            // it.
            m_failure = QStringLiteral("Xvfb did not report a display");
            return;
        }
        // A reported "99" and newline become ":99", the form that DISPLAY and XOpenDisplay()
        // expect.
        m_display = ':' + number.trimmed();
    }
    ~XvfbServer()
    {
        // The check matters because kill() with -1 would signal every process the user may signal.
        // Waiting afterwards reaps the child, so the server is gone when the destructor returns.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would signal and wait for the same process a second time.
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // True only once a display was reported; a server that started but stayed silent counts as not
    // running.
    bool isRunning() const { return !m_display.isEmpty(); }
    const QByteArray& display() const { return m_display; }
    const QString& failure() const { return m_failure; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
    QString m_failure;
};

// Points at a local of main() that outlives the application and the test object. It is set before
// any test runs.
XvfbServer* server = nullptr;

// Another X client, as another program would be: its errors are recorded, never fatal.
class OtherClient {
public:
    OtherClient() : m_display(XOpenDisplay(server->display().constData()))
    {
        // Xlib has one error handler for the whole process, not one per connection, so the earlier
        // one is kept and put back on destruction.
        m_previous = XSetErrorHandler(&OtherClient::record);
    }
    ~OtherClient()
    {
        // The display is null when the connection could not be opened. Closing it also makes the
        // server drop any grabs this client still holds.
        if (m_display)
            XCloseDisplay(m_display);
        XSetErrorHandler(m_previous);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    Display* display() const { return m_display; }

    // The X error the grab caused, Success when it was granted.
    int grab(KeySym keysym, unsigned int state)
    {
        // record() writes only when an error arrives, so an old error would otherwise be taken for
        // the result of this grab.
        s_error = Success;
        XGrabKey(m_display, XKeysymToKeycode(m_display, keysym), state, DefaultRootWindow(m_display), False,
                 GrabModeAsync, GrabModeAsync);
        // Requests are buffered and their errors arrive later. XSync() waits until the server has
        // handled the grab and any error has reached record(), and only then is s_error
        // meaningful.
        XSync(m_display, False);
        return s_error;
    }
    void ungrab(KeySym keysym, unsigned int state)
    {
        XUngrabKey(m_display, XKeysymToKeycode(m_display, keysym), state, DefaultRootWindow(m_display));
        XSync(m_display, False);
    }

private:
    // Replaces Xlib's default handler, which would end the process. The callback gets no user
    // pointer, so it is static and leaves the code in a static member.
    static int record(Display*, XErrorEvent* event)
    {
        s_error = event->error_code;
        return 0;
    }
    static inline int s_error = Success;
    Display* m_display;
    XErrorHandler m_previous;
};

bool xdotool(const QStringList& arguments)
{
    // Blocks until xdotool exits. A failed start or a crash gives a negative result and so counts
    // as false too.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

class TestX11HotKeyRegistrar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Failing or skipping in initTestCase() keeps all the tests of the class from running, so
        // they can rely on the server and on xdotool.
        if (!server->isRunning()) {
            const QString message =
                QStringLiteral("%1: the X11 hot-key test needs its own X server").arg(server->failure());
            if (isCI())
                QFAIL(qPrintable(message));
            QSKIP(qPrintable(message));
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            const char* message = "xdotool is not installed (Debian package xdotool): no way to press keys";
            if (isCI())
                QFAIL(message);
            QSKIP(message);
        }
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void pressFiresTheHotKey_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("no lock") << QString();
        QTest::newRow("num lock on") << QStringLiteral("Num_Lock");
        QTest::newRow("caps lock on") << QStringLiteral("Caps_Lock");
    }
    void pressFiresTheHotKey()
    {
        QFETCH(QString, lock);
        X11HotKeyRegistrar registrar;
        QSignalSpy presses(&registrar, &HotKeyRegistrar::hotKeyPressed);
        const HotKeyRegistrar::Registration registration =
            registrar.registerHotKey(defaultCode, defaultMask, firstID, 0);
        QCOMPARE(registration.status, 0);
        QVERIFY(registration.hotKey);

        // For the Num Lock row this becomes "key Num_Lock super+alt+space Num_Lock": the first tap
        // turns the lock on, the last turns it off again for the next row. An active lock adds its
        // own bit to the key state, and a grab for the bare combination does not match that.
        QStringList keys{QStringLiteral("key")};
        if (!lock.isEmpty())
            keys << lock;
        keys << QStringLiteral("super+alt+space");
        if (!lock.isEmpty())
            keys << lock;
        QVERIFY(xdotool(keys));
        QTRY_COMPARE_WITH_TIMEOUT(presses.count(), 1, 10000);
        QCOMPARE(presses.first().first().value<HotKeyRegistrar::HotKeyID>(), firstID);
    }

    // The server repeats a held key (after its repeat delay, many times a second); one press
    // of the hands is one press of the hot key, however long it is held.
    void heldKeyFiresOnce()
    {
        X11HotKeyRegistrar registrar;
        QSignalSpy presses(&registrar, &HotKeyRegistrar::hotKeyPressed);
        QVERIFY(registrar.registerHotKey(defaultCode, defaultMask, firstID, 0).hotKey);
        // Ctrl+F1, pressed after the release, shows when every earlier press has been delivered.
        const HotKeyRegistrar::HotKeyID marker{firstID.signature, 2};
        QVERIFY(registrar.registerHotKey(122, 0x100, marker, 0).hotKey);
        // Both hot keys report through the same signal, so presses are counted by id.
        const auto count = [&](quint32 id) {
            return std::count_if(presses.cbegin(), presses.cend(), [id](const QList<QVariant>& press) {
                return press.first().value<HotKeyRegistrar::HotKeyID>().id == id;
            });
        };

        for (int round = 0; round < 2; ++round) {
            QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("super+alt+space")}));
            QTest::qWait(1500); // well past the repeat delay
            QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("super+alt+space")}));
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F1")}));
            // Once the marker has arrived, no earlier press is outstanding and the exact
            // comparison below is final. Round 0 expects one press of each id and round 1 two; a
            // repeat that slipped through would make count(1) larger.
            QTRY_COMPARE_WITH_TIMEOUT(count(2), round + 1, 10000);
            QCOMPARE(count(1), round + 1); // and the next press after the release counts again
        }
    }

    void releasedKeyNoLongerFires()
    {
        X11HotKeyRegistrar registrar;
        QSignalSpy presses(&registrar, &HotKeyRegistrar::hotKeyPressed);
        const auto space = registrar.registerHotKey(defaultCode, defaultMask, firstID, 0);
        QVERIFY(space.hotKey);
        // Ctrl+F1, pressed after Space, shows when every earlier press has been delivered.
        const auto marker = registrar.registerHotKey(122, 0x100, {firstID.signature, 2}, 0);
        QVERIFY(marker.hotKey);
        registrar.unregisterHotKey(*space.hotKey);

        QVERIFY(
            xdotool({QStringLiteral("key"), QStringLiteral("super+alt+space"), QStringLiteral("ctrl+F1")}));
        QTRY_COMPARE_WITH_TIMEOUT(presses.count(), 1, 10000);
        // Space is pressed first, so if its grab were still in place the first press would carry
        // id 1.
        QCOMPARE(presses.first().first().value<HotKeyRegistrar::HotKeyID>().id, 2u);
    }

    void keyHeldByAnotherClientIsRefused_data()
    {
        QTest::addColumn<unsigned int>("heldState");
        // The X masks are plain int macros; the cast gives the value the column's type, which the
        // test data checks.
        QTest::newRow("plain combination") << (unsigned int)(Mod4Mask | Mod1Mask);
        // Here the bare combination itself is free and only its Num Lock variant is taken.
        // Registration must still be refused, because the hot key would be dead while Num Lock is
        // on.
        QTest::newRow("only with num lock") << (unsigned int)(Mod4Mask | Mod1Mask | Mod2Mask);
    }
    void keyHeldByAnotherClientIsRefused()
    {
        QFETCH(unsigned int, heldState);
        OtherClient other;
        QVERIFY(other.display());
        QCOMPARE(other.grab(XK_space, heldState), int(Success));

        X11HotKeyRegistrar registrar;
        const auto refused = registrar.registerHotKey(defaultCode, defaultMask, firstID, 0);
        QCOMPARE(refused.status, HotKeyRegistrar::statusAlreadyInUse);
        QVERIFY(!refused.hotKey);

        // Nothing of the refused grab stays behind: the other client can take every variant.
        other.ungrab(XK_space, heldState);
        for (unsigned int state :
             {Mod4Mask | Mod1Mask, Mod4Mask | Mod1Mask | LockMask, Mod4Mask | Mod1Mask | Mod2Mask})
            QCOMPARE(other.grab(XK_space, state), int(Success));
        // These grabs have to go before the next registration, which would otherwise be refused
        // like the first.
        for (unsigned int state :
             {Mod4Mask | Mod1Mask, Mod4Mask | Mod1Mask | LockMask, Mod4Mask | Mod1Mask | Mod2Mask})
            other.ungrab(XK_space, state);

        const auto granted = registrar.registerHotKey(defaultCode, defaultMask, firstID, 0);
        QCOMPARE(granted.status, 0);
        // The roles are reversed: BadAccess for the other client shows that the registrar's grab
        // really exists in the server.
        QCOMPARE(other.grab(XK_space, Mod4Mask | Mod1Mask), int(BadAccess));
    }

    void codeWithoutKeyIsRefused()
    {
        X11HotKeyRegistrar registrar;
        // Code 10 has no keysym in the key table, so it is reported as an invalid key and not as
        // one in use.
        const auto refused = registrar.registerHotKey(10, defaultMask, firstID, 0);
        QCOMPARE(refused.status, HotKeyRegistrar::statusInvalidKey);
        QVERIFY(!refused.hotKey);
    }

    void layoutCharacters_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("characters");
        QTest::newRow("a") << 0u << "a";
        QTest::newRow("1") << 18u << "1";
        QTest::newRow("slash") << 44u << "/";
        QTest::newRow("Return has no character") << 36u << QString();
        QTest::newRow("no key") << 10u << QString();
    }
    void layoutCharacters()
    {
        QFETCH(quint32, code);
        QFETCH(QString, characters);
        const X11KeyLayout layout;
        // A null string in the table stands for "no characters" and is compared as nullopt, which
        // differs from an empty string.
        QCOMPARE(layout.characters(code), characters.isNull() ? std::nullopt : std::optional(characters));
    }

    void layoutFollowsTheActiveGroup()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
            QSKIP("setxkbmap is not installed (Debian package x11-xkb-utils)");
        // Loads two groups at once: group 0 is US and group 1 Russian. The test then switches
        // between them without changing the keymap.
        QVERIFY(QProcess::execute(QStringLiteral("setxkbmap"),
                                  {QStringLiteral("-layout"), QStringLiteral("us,ru")}) == 0);
        OtherClient other;
        QVERIFY(XkbLockGroup(other.display(), XkbUseCoreKbd, 1));
        // The group must have changed in the server before the layout is read, which need not
        // happen over this connection.
        XSync(other.display(), False);

        // One object answers for both groups, so the second result must follow the switch and not
        // repeat the first.
        const X11KeyLayout layout;
        const std::optional<QString> russian = layout.characters(0);

        XkbLockGroup(other.display(), XkbUseCoreKbd, 0);
        XSync(other.display(), False);
        const std::optional<QString> english = layout.characters(0);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the later tests with the wrong layout.
        QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});

        QCOMPARE(russian, std::optional(QStringLiteral("ф")));
        QCOMPARE(english, std::optional(QStringLiteral("a")));
    }

    // Two layouts that share their letters at other places (German swaps Y and Z): each key
    // keeps its own name in either group, the one it types there.
    void layoutsSharingLettersKeepKeysApart_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("z"); // the key at the Z of a US keyboard (code 6)
        QTest::addColumn<QString>("y"); // the key at its Y (code 16)
        QTest::newRow("US group") << 0 << "z"
                                  << "y";
        QTest::newRow("German group") << 1 << "y"
                                      << "z";
    }
    void layoutsSharingLettersKeepKeysApart()
    {
        QFETCH(int, group);
        QFETCH(QString, z);
        QFETCH(QString, y);
        if (QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
            QSKIP("setxkbmap is not installed (Debian package x11-xkb-utils)");
        QVERIFY(QProcess::execute(QStringLiteral("setxkbmap"),
                                  {QStringLiteral("-layout"), QStringLiteral("us,de")}) == 0);
        OtherClient other;
        QVERIFY(XkbLockGroup(other.display(), XkbUseCoreKbd, unsigned(group)));
        XSync(other.display(), False);

        const X11KeyLayout layout;
        const std::optional<QString> zKey = layout.characters(6);
        const std::optional<QString> yKey = layout.characters(16);
        // Maps each text to the key last seen typing it. If codes 6 and 16 both gave "y", the
        // second one met would add an entry naming both codes, and the test would fail with that
        // list.
        QHash<QString, quint16> owners;
        QStringList shared;
        for (const X11KeySyms::Key& key : X11KeySyms::usAnsiKeys()) {
            const std::optional<QString> characters = layout.characters(key.code);
            // Keys such as Return type no character and cannot clash.
            if (!characters)
                continue;
            if (owners.contains(*characters))
                shared.append(QStringLiteral("%1 (codes %2 and %3)")
                                  .arg(*characters)
                                  .arg(owners.value(*characters))
                                  .arg(key.code));
            owners.insert(*characters, key.code);
        }

        XkbLockGroup(other.display(), XkbUseCoreKbd, 0);
        XSync(other.display(), False);
        QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});

        QCOMPARE(zKey, std::optional(z));
        QCOMPARE(yKey, std::optional(y));
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral(", "))));
    }
};

int main(int argc, char** argv)
{
    TestEnvironment environment;
    // Constructed before the application, and therefore destroyed after it, so the application's X
    // connection closes while the server is still there.
    XvfbServer xvfb;
    server = &xvfb;
    if (xvfb.isRunning()) {
        // Qt reads these variables when the application object is constructed, so they have to be
        // set by then.
        qputenv("DISPLAY", xvfb.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        // Without a server the application can still start, which lets initTestCase() report the
        // reason as a skip or a failure.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Keeps settings of the surrounding session away from the test. No authority file is needed,
    // since the server runs with -ac, which turns access control off.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XAUTHORITY");
    QGuiApplication app(argc, argv);
    TestX11HotKeyRegistrar tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_X11HotKeyRegistrar.moc"
