/*
 * Replaces the desktop with plain fields: a test sets the running applications and outcomes, the
 * code under test makes its calls, and the test reads back what was recorded. Requests are logged
 * at once, while the answers to terminate() and open() come on a later turn of the event loop, so
 * a test must let events run before checking them. Asking an application to quit leaves the
 * running list alone; only setRunning(), launch() and terminateNow() change it.
 */
#pragma once

#include "Platform/Workspace.h"

#include <QHash>
#include <QTimer>

// A workspace in memory: tests set the running applications and the outcome of opens, and see
// every request made.
class FakeWorkspace : public Workspace {
    Q_OBJECT
public:
    struct OpenRequest {
        Location location;
        bool activates = false;
    };

    QList<RunningApplication> runningApplications() const override
    {
        // Counted in a const method, hence the mutable counter; a test can tell from it how often
        // the list was read.
        ++runningQueries;
        return m_running;
    }
    void catchUp() override { ++catchUps; }
    std::optional<RunningApplication> frontmostApplication() const override { return m_frontmost; }
    qint64 currentProcessIdentifier() const override { return m_ownPid; }

    // The answer is delivered from the event loop, as the real one is.
    void terminate(const RunningApplication& application, TerminateCompletion completion) override
    {
        terminated.append(application.processIdentifier);
        // The result is copied when the request is made, so changing terminateResult afterwards
        // affects only later requests. With this object as the timer's context, an answer still
        // waiting is dropped when the fake is destroyed.
        QTimer::singleShot(0, this, [this, completion, quit = terminateResult] {
            // Counted before the completion runs and even when there is none, so a test can wait
            // on this number in either case.
            ++terminationsAnswered;
            if (completion)
                completion(quit);
        });
    }
    bool forceTerminate(const RunningApplication& application) override
    {
        forceTerminated.append(application.processIdentifier);
        return forceTerminateResult;
    }
    bool activate(const RunningApplication& application) override
    {
        activated.append(application.processIdentifier);
        return true;
    }

    // The completion is delivered from the event loop, as the real one is.
    void open(const Location& location, bool activates, OpenCompletion completion) override
    {
        opened.append({location, activates});
        const auto failure = openErrors.constFind(location.absoluteString());
        // No entry means the open succeeds and the completion gets nullopt; an entry passes its
        // text as the error. The key has to equal the location's absoluteString() exactly.
        const std::optional<QString> error =
            failure == openErrors.cend() ? std::nullopt : std::optional<QString>(*failure);
        QTimer::singleShot(0, this, [completion, error] {
            if (completion)
                completion(error);
        });
    }
    void reveal(const QList<Location>& items) override { revealed.append(items); }
    std::optional<Location> applicationForBundleIdentifier(const QString& bundleIdentifier) const override
    {
        if (!applicationsByIdentifier.contains(bundleIdentifier))
            return std::nullopt;
        return applicationsByIdentifier.value(bundleIdentifier);
    }

    // Test controls.
    void setRunning(const QList<RunningApplication>& running) { m_running = running; }
    void setFrontmost(const std::optional<RunningApplication>& application) { m_frontmost = application; }
    void setCurrentProcessIdentifier(qint64 pid) { m_ownPid = pid; }
    void launch(const RunningApplication& application)
    {
        // The list is updated before the signal, so a slot that asks for the running applications
        // already finds the new one.
        m_running.append(application);
        emit applicationLaunched(application);
    }
    void terminateNow(qint64 pid)
    {
        for (qsizetype i = 0; i < m_running.size(); ++i) {
            if (m_running[i].processIdentifier == pid) {
                // Taken out before the signal, so slots see a list without it, and they receive a
                // copy marked as terminated. Only the first match ends, and an unknown pid emits
                // nothing.
                RunningApplication ended = m_running.takeAt(i);
                ended.isTerminated = true;
                emit applicationTerminated(ended);
                return;
            }
        }
    }

    QHash<QString, QString> openErrors; // absolute string -> failure description
    QHash<QString, Location> applicationsByIdentifier;
    int catchUps = 0;
    mutable int runningQueries = 0; // how often the running applications were asked for
    bool terminateResult = true;    // whether an application asked to quit does
    int terminationsAnswered = 0;
    bool forceTerminateResult = true;
    QList<OpenRequest> opened;
    QList<qint64> terminated;
    QList<qint64> forceTerminated;
    QList<qint64> activated;
    QList<QList<Location>> revealed;

private:
    QList<RunningApplication> m_running;
    std::optional<RunningApplication> m_frontmost;
    qint64 m_ownPid = 1000;
};
