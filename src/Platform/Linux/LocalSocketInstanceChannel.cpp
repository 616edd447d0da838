#include "Platform/Linux/LocalSocketInstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray instanceCategory = QByteArray(BuildInfo::bundleIdentifier) + ".Instance";
Q_LOGGING_CATEGORY(lcInstance, instanceCategory.constData())

constexpr int waitMilliseconds = 1000;
constexpr int lockWaitMilliseconds = 3000;
// A show message is one short line; a client that sends more is not one of ours.
constexpr qint64 longestMessage = 256;
// A second copy says what it has to say at once and hangs up; a connection still open after
// this long is not one, and would otherwise be kept for as long as the program runs.
constexpr int connectionMilliseconds = 3000;

QString defaultFolder(const QString& bundleIdentifier)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QLatin1Char('/') + bundleIdentifier;
    // Not the shared temporary folder: anyone can make a folder there first, under our name,
    // and so keep every copy from finding the others. Nobody else can make one in our home.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    qCInfo(lcInstance, "XDG_RUNTIME_DIR is not set; the instance channel lives in the cache folder");
    return cache + QLatin1Char('/') + bundleIdentifier;
}

} // namespace

LocalSocketInstanceChannel::LocalSocketInstanceChannel(QString runtimeDirectory, QString bundleIdentifier,
                                                       QObject* parent)
    : InstanceChannel(parent), m_bundleIdentifier(bundleIdentifier.isEmpty() ? QStringLiteral("Vantorel")
                                                                             : std::move(bundleIdentifier))
{
    m_folder = runtimeDirectory.isEmpty() ? defaultFolder(m_bundleIdentifier)
                                          : runtimeDirectory + QLatin1Char('/') + m_bundleIdentifier;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            QTimer::singleShot(connectionMilliseconds, socket, [socket] { socket->abort(); });
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readClient(socket); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                readClient(socket);
                socket->deleteLater();
            });
            readClient(socket);
        }
    });
}

LocalSocketInstanceChannel::~LocalSocketInstanceChannel() = default;

QString LocalSocketInstanceChannel::socketPath() const
{
    return m_folder + QStringLiteral("/instance");
}

InstanceChannel::Claim LocalSocketInstanceChannel::claim()
{
    if (m_server.isListening())
        return Claim::first;
    if (!prepareFolder())
        return Claim::unavailable;

    QLockFile lock(m_folder + QStringLiteral("/instance.lock"));
    if (!lock.tryLock(lockWaitMilliseconds))
        qCWarning(lcInstance) << "Could not take the instance lock; claiming without it";

    if (sendShow())
        return Claim::another;
    if (listen())
        return Claim::first;
    // Another copy may have begun listening in the meantime.
    if (sendShow())
        return Claim::another;
    qCWarning(lcInstance) << "Could not listen for other copies:" << m_server.errorString();
    return Claim::unavailable;
}

bool LocalSocketInstanceChannel::prepareFolder() const
{
    const QByteArray path = QFile::encodeName(m_folder);
    // A fresh home may have no cache folder yet.
    QDir().mkpath(QFileInfo(m_folder).absolutePath());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcInstance) << "Could not create the instance folder:" << qt_error_string(errno);
        return false;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        qCWarning(lcInstance) << "The instance folder is not a folder of this user; not using it";
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        qCWarning(lcInstance) << "Could not make the instance folder private:" << qt_error_string(errno);
        return false;
    }
    return true;
}

bool LocalSocketInstanceChannel::sendShow() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(waitMilliseconds))
        return false;
    socket.write(showMessage(m_bundleIdentifier).toUtf8() + '\n');
    socket.waitForBytesWritten(waitMilliseconds);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(waitMilliseconds);
    return true;
}

bool LocalSocketInstanceChannel::listen()
{
    // Only reached when nobody answered: what is left at the path is a dead copy's socket.
    QLocalServer::removeServer(socketPath());
    return m_server.listen(socketPath());
}

void LocalSocketInstanceChannel::readClient(QLocalSocket* socket)
{
    const QByteArray expected = showMessage(m_bundleIdentifier).toUtf8();
    while (socket->canReadLine()) {
        if (socket->readLine(longestMessage + 1).trimmed() == expected)
            emit showRequested();
    }
    if (socket->bytesAvailable() > longestMessage) {
        socket->abort();
        return;
    }
    if (socket->state() == QLocalSocket::UnconnectedState && socket->bytesAvailable() > 0) {
        if (socket->readAll().trimmed() == expected)
            emit showRequested();
    }
}
