/*
 * Checks how copies of the program find each other through a local socket: the first claim() wins
 * the channel, and a later claim() in the same folder asks the winner to show itself. Most tests
 * build several channel objects in one process on a runtime folder made by init(), so that they
 * stand in for separate copies. Requests arrive through the event loop, which is why signal counts
 * are awaited with QTRY_COMPARE instead of read at once. The helpers work below the class with
 * plain system calls and a bare QLocalSocket, to set up or inspect states that the class itself
 * would not produce.
 */
#include "Platform/Linux/LocalSocketInstanceChannel.h"

#include "support/TestMain.h"

#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Uses lstat, so a symbolic link is reported as a link and not as its target. A failed call gives
// 0, which has no file type bits, so S_ISSOCK on the result is false and the caller's check fails.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode;
}

// What a crashed copy leaves behind: a socket file that nobody listens on.
bool leaveDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Zeroed first, and strncpy below copies at most one byte less than the field holds, so the
    // path stays terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
    // bind() creates the socket file, and closing the descriptor does not remove it. As listen()
    // is never called, the file stays behind with nothing to answer a connection.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

// Writes the bytes as they are, with no line end added, so a test decides whether the message is
// complete. A failed QVERIFY here ends this helper, not the test that called it.
void sendRaw(const QString& path, const QByteArray& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    QVERIFY(socket.waitForConnected(2000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(2000));
    socket.disconnectFromServer();
}

} // namespace

class TestInstanceChannel : public QObject {
    Q_OBJECT
private slots:
    // Every test starts with a runtime folder of its own.
    void init()
    {
        // The X's are replaced by a unique suffix. Assigning the new folder destroys the one of
        // the test before, which removes it from disk with any socket left in it.
        m_runtime =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vantorel-run-XXXXXX"));
        QVERIFY(m_runtime->isValid());
    }

    void showMessage()
    {
        QCOMPARE(InstanceChannel::showMessage(), QStringLiteral("org.vantorel.Vantorel.show"));
        // With an empty first part its dot goes too: the result is "Vantorel.show", not
        // ".Vantorel.show".
        QCOMPARE(InstanceChannel::showMessage(QString()), QStringLiteral("Vantorel.show"));
    }

    void secondCopyAsksTheFirstToShowAndEnds()
    {
        LocalSocketInstanceChannel first(runtime());
        QSignalSpy shows(&first, &InstanceChannel::showRequested);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);

        // Stays alive while the third copy claims, which shows that a copy that lost the claim
        // does not take over the channel.
        LocalSocketInstanceChannel second(runtime());
        QSignalSpy secondShows(&second, &InstanceChannel::showRequested);
        QCOMPARE(second.claim(), InstanceChannel::Claim::another);
        QTRY_COMPARE(shows.size(), 1);

        LocalSocketInstanceChannel third(runtime());
        QCOMPARE(third.claim(), InstanceChannel::Claim::another);
        // The count goes from 1 to 2: the first copy keeps listening after it has served one
        // request.
        QTRY_COMPARE(shows.size(), 2);
        // Requests reach the owner of the channel alone, so the losing copy must not emit the
        // signal itself.
        QCOMPARE(secondShows.size(), 0);
    }

    void channelIsFreedWhenTheFirstCopyEnds()
    {
        {
            // The inner block ends this copy's life before the next one claims; its destructor has
            // to give the channel up.
            LocalSocketInstanceChannel first(runtime());
            QCOMPARE(first.claim(), InstanceChannel::Claim::first);
        }
        LocalSocketInstanceChannel next(runtime());
        QCOMPARE(next.claim(), InstanceChannel::Claim::first);
    }

    void staleSocketOfACrashedCopyIsReplaced()
    {
        // Supplies the two paths and never claims. The folder has to be made by hand, because
        // bind() cannot create a socket file in a folder that does not exist.
        LocalSocketInstanceChannel probe(runtime());
        QVERIFY(QDir().mkpath(probe.folderPath()));
        QVERIFY(leaveDeadSocket(probe.socketPath()));

        LocalSocketInstanceChannel first(runtime());
        QSignalSpy shows(&first, &InstanceChannel::showRequested);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);

        // Being first is not enough: the replaced socket must also accept connections, so a second
        // copy is sent through it.
        LocalSocketInstanceChannel second(runtime());
        QCOMPARE(second.claim(), InstanceChannel::Claim::another);
        QTRY_COMPARE(shows.size(), 1);
    }

    void folderAndSocketAreTheUsersAlone()
    {
        const QString folder = runtime() + QStringLiteral("/org.vantorel.Vantorel");
        QVERIFY(QDir().mkpath(folder));
        // Opens the folder to others on purpose. claim() must then tighten an existing folder to
        // 0700, not just create new ones that way.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);

        LocalSocketInstanceChannel first(runtime());
        QCOMPARE(first.folderPath(), folder);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);
        QCOMPARE(modeOf(folder) & 0777, mode_t(0700));
        const mode_t socketMode = modeOf(first.socketPath());
        QVERIFY(S_ISSOCK(socketMode));
        // Looks at the group and other bits alone; the owner's bits may be anything.
        QCOMPARE(socketMode & 077, mode_t(0));
    }

    void linkedFolderIsNotUsed()
    {
        QTemporaryDir elsewhere;
        // The link stands where the channel's folder belongs and points to a real, writable
        // folder, so nothing but the check for links can make the claim fail.
        QVERIFY(QFile::link(elsewhere.path(), runtime() + QStringLiteral("/org.vantorel.Vantorel")));
        LocalSocketInstanceChannel channel(runtime());
        // Has to be set before claim() prints the warning. The test also fails if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a folder of this user")));
        QCOMPARE(channel.claim(), InstanceChannel::Claim::unavailable);
        // QDir counts sockets as system entries, so without QDir::System a socket made through the
        // link would go unnoticed.
        QVERIFY(QDir(elsewhere.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    .isEmpty());
    }

    void otherMessagesAreIgnored()
    {
        LocalSocketInstanceChannel first(runtime());
        QSignalSpy shows(&first, &InstanceChannel::showRequested);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);

        // Three near misses: another name, 4096 bytes with no line end, and the right message with
        // more text after it. None may count, and none may stop the channel from reading the next
        // sender.
        sendRaw(first.socketPath(), "org.vantorel.Other.show\n");
        sendRaw(first.socketPath(), QByteArray(4096, 'x'));
        sendRaw(first.socketPath(), "org.vantorel.Vantorel.show.extra\n");
        // A message without its line end still counts once the sender has gone.
        sendRaw(first.socketPath(), "org.vantorel.Vantorel.show");
        QTRY_COMPARE(shows.size(), 1);
        // Gives a late, unwanted signal time to arrive; the count is 1 already, so QTRY_COMPARE
        // alone would not catch a second one.
        QTest::qWait(50);
        QCOMPARE(shows.size(), 1);
    }

    void defaultFolderIsInTheRuntimeFolder()
    {
        LocalSocketInstanceChannel channel;
        QCOMPARE(channel.folderPath(),
                 qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/org.vantorel.Vantorel"));
    }

    // Without a runtime folder, a folder in the shared temporary folder could be made first by
    // anyone (under our name, with the user's number) and so turn the single copy off.
    void withoutARuntimeFolderTheChannelLivesInTheUsersCache()
    {
        const QByteArray runtimeVariable = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporaryVariable = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        // The shared temporary folder as another user has laid it out, inside this test's own.
        qputenv("TMPDIR", QFile::encodeName(runtime()));
        // The name that a fallback in the temporary folder would look for. If the channel used it,
        // the folderPath() check below would fail.
        const QString planted =
            runtime() + QStringLiteral("/org.vantorel.Vantorel-") + QString::number(::geteuid());
        QVERIFY(QDir().mkpath(planted));
        // Giving a folder away needs root rights, so for an ordinary user this is false and the
        // folder stays the user's own.
        const bool plantedByAnother = ::chown(QFile::encodeName(planted).constData(), 65534, 65534) == 0;

        // One expected message for each of the two channels constructed below.
        for (int copy = 0; copy < 2; ++copy)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("XDG_RUNTIME_DIR is not set")));
        LocalSocketInstanceChannel first;
        LocalSocketInstanceChannel second;
        // The variables are restored before claim() and folderPath() are called, so the folder
        // must have been settled in the constructor.
        qputenv("XDG_RUNTIME_DIR", runtimeVariable);
        qputenv("TMPDIR", temporaryVariable);

        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        QCOMPARE(first.folderPath(), cache + QStringLiteral("/org.vantorel.Vantorel"));
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);
        QCOMPARE(second.claim(), InstanceChannel::Claim::another);
        // Comes last so that the checks above run for ordinary users too, though the test is then
        // reported as skipped.
        if (!plantedByAnother)
            QSKIP("Only root can lay out another user's folder; the cache folder is used all the same");
    }

    // A client that connects and sends nothing is dropped after a few seconds; the channel
    // goes on answering.
    void idleConnectionsAreClosed()
    {
        LocalSocketInstanceChannel channel(runtime());
        QCOMPARE(channel.claim(), InstanceChannel::Claim::first);
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < 50; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(channel.socketPath());
            QVERIFY(idle.back()->waitForConnected(2000));
        }
        const auto allClosed = [&idle] {
            return std::all_of(idle.begin(), idle.end(), [](const std::unique_ptr<QLocalSocket>& socket) {
                return socket->state() == QLocalSocket::UnconnectedState;
            });
        };
        // Half a second on, at least one client must still be connected: a channel that dropped
        // silent clients at once would cut off slow senders. The wait also runs the event loop,
        // which lets the channel accept them.
        QTest::qWait(500);
        QVERIFY(!allClosed());
        QTRY_VERIFY_WITH_TIMEOUT(allClosed(), 10000);

        QSignalSpy shows(&channel, &InstanceChannel::showRequested);
        // The line end completes the message, so it can count without waiting for the sender to
        // leave.
        sendRaw(channel.socketPath(), InstanceChannel::showMessage().toUtf8() + '\n');
        QTRY_COMPARE(shows.size(), 1);
    }

private:
    QString runtime() const { return m_runtime->path(); }
    std::unique_ptr<QTemporaryDir> m_runtime;
};

VANTOREL_TEST_MAIN(TestInstanceChannel)
#include "tst_InstanceChannel.moc"
