#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The processes of the current user as /proc shows them. What a process runs is worked out
// once per process and remembered, so that listing again only costs a few small reads each.
class ProcessTable {
public:
    struct Process {
        qint64 pid = 0;
        // Clock ticks after boot at which the process started: with the pid, it tells a
        // process apart from a later one that was given the same pid.
        quint64 startTime = 0;
        // The file the process was started from: its executable, or for a script run through
        // its "#!" line, the script.
        QString program;
        QString command; // the kernel's short name of the process
    };

    // Ordered by pid.
    QList<Process> ownProcesses();
    std::optional<Process> ownProcess(qint64 pid);

    static std::optional<quint64> startTime(qint64 pid);
    // The environment the process was started with: NUL-separated NAME=value items, at most
    // the first megabyte; empty when it cannot be read.
    static QByteArray environment(qint64 pid);

private:
    struct Known {
        quint64 startTime = 0;
        QString executable;
        QString program;
        QString command;
    };

    QHash<qint64, Known> m_known;
};
