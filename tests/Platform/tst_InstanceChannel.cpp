#include "Platform/Linux/LocalSocketInstanceChannel.h"

#include "support/TestMain.h"

#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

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
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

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
        m_runtime =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vantorel-run-XXXXXX"));
        QVERIFY(m_runtime->isValid());
    }

    void showMessage()
    {
        QCOMPARE(InstanceChannel::showMessage(), QStringLiteral("org.vantorel.Vantorel.show"));
        QCOMPARE(InstanceChannel::showMessage(QString()), QStringLiteral("Vantorel.show"));
    }

    void secondCopyAsksTheFirstToShowAndEnds()
    {
        LocalSocketInstanceChannel first(runtime());
        QSignalSpy shows(&first, &InstanceChannel::showRequested);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);

        LocalSocketInstanceChannel second(runtime());
        QSignalSpy secondShows(&second, &InstanceChannel::showRequested);
        QCOMPARE(second.claim(), InstanceChannel::Claim::another);
        QTRY_COMPARE(shows.size(), 1);

        LocalSocketInstanceChannel third(runtime());
        QCOMPARE(third.claim(), InstanceChannel::Claim::another);
        QTRY_COMPARE(shows.size(), 2);
        QCOMPARE(secondShows.size(), 0);
    }

    void channelIsFreedWhenTheFirstCopyEnds()
    {
        {
            LocalSocketInstanceChannel first(runtime());
            QCOMPARE(first.claim(), InstanceChannel::Claim::first);
        }
        LocalSocketInstanceChannel next(runtime());
        QCOMPARE(next.claim(), InstanceChannel::Claim::first);
    }

    void staleSocketOfACrashedCopyIsReplaced()
    {
        LocalSocketInstanceChannel probe(runtime());
        QVERIFY(QDir().mkpath(probe.folderPath()));
        QVERIFY(leaveDeadSocket(probe.socketPath()));

        LocalSocketInstanceChannel first(runtime());
        QSignalSpy shows(&first, &InstanceChannel::showRequested);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);

        LocalSocketInstanceChannel second(runtime());
        QCOMPARE(second.claim(), InstanceChannel::Claim::another);
        QTRY_COMPARE(shows.size(), 1);
    }

    void folderAndSocketAreTheUsersAlone()
    {
        const QString folder = runtime() + QStringLiteral("/org.vantorel.Vantorel");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);

        LocalSocketInstanceChannel first(runtime());
        QCOMPARE(first.folderPath(), folder);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);
        QCOMPARE(modeOf(folder) & 0777, mode_t(0700));
        const mode_t socketMode = modeOf(first.socketPath());
        QVERIFY(S_ISSOCK(socketMode));
        QCOMPARE(socketMode & 077, mode_t(0));
    }

    void linkedFolderIsNotUsed()
    {
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), runtime() + QStringLiteral("/org.vantorel.Vantorel")));
        LocalSocketInstanceChannel channel(runtime());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a folder of this user")));
        QCOMPARE(channel.claim(), InstanceChannel::Claim::unavailable);
        QVERIFY(QDir(elsewhere.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                    .isEmpty());
    }

    void otherMessagesAreIgnored()
    {
        LocalSocketInstanceChannel first(runtime());
        QSignalSpy shows(&first, &InstanceChannel::showRequested);
        QCOMPARE(first.claim(), InstanceChannel::Claim::first);

        sendRaw(first.socketPath(), "org.vantorel.Other.show\n");
        sendRaw(first.socketPath(), QByteArray(4096, 'x'));
        sendRaw(first.socketPath(), "org.vantorel.Vantorel.show.extra\n");
        // A message without its line end still counts once the sender has gone.
        sendRaw(first.socketPath(), "org.vantorel.Vantorel.show");
        QTRY_COMPARE(shows.size(), 1);
        QTest::qWait(50);
        QCOMPARE(shows.size(), 1);
    }

    void defaultFolderIsInTheRuntimeFolder()
    {
        LocalSocketInstanceChannel channel;
        QCOMPARE(channel.folderPath(),
                 qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/org.vantorel.Vantorel"));
    }

private:
    QString runtime() const { return m_runtime->path(); }
    std::unique_ptr<QTemporaryDir> m_runtime;
};

VANTOREL_TEST_MAIN(TestInstanceChannel)
#include "tst_InstanceChannel.moc"
