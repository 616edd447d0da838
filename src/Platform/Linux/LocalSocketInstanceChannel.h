#pragma once

#include "Platform/InstanceChannel.h"

#include <QLocalServer>

// The instance channel over a local socket. The socket lives in a folder named after the
// bundle identifier inside the user's runtime folder ($XDG_RUNTIME_DIR); the folder is the
// user's alone (mode 0700, no link) and the socket is restricted to the user as well, so no
// other account can reach the running copy or stand in for it.
//
// A socket left by a copy that crashed answers no connection; the next copy removes it and
// listens in its place. A lock file around the claim keeps two copies that start at the same
// moment from both deciding they are the first. A connection is closed after a few seconds,
// whatever it sent, so that idle clients cannot pile up.
class LocalSocketInstanceChannel : public InstanceChannel {
    Q_OBJECT
public:
    // Without a runtime folder the one from the environment is used; without that either,
    // the user's cache folder (and the log says so).
    explicit LocalSocketInstanceChannel(
        QString runtimeDirectory = QString(),
        QString bundleIdentifier = QString::fromLatin1(BuildInfo::bundleIdentifier),
        QObject* parent = nullptr);
    ~LocalSocketInstanceChannel() override;

    Claim claim() override;

    QString folderPath() const { return m_folder; }
    QString socketPath() const;

private:
    bool prepareFolder() const;
    bool sendShow() const;
    bool listen();
    void readClient(class QLocalSocket* socket);

    QString m_folder;
    QString m_bundleIdentifier;
    QLocalServer m_server;
};
