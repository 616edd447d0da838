#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>

#include <atomic>
#include <memory>

// Background work of which only the newest counts. start() cancels the run before it (its flag
// turns true, so it may stop early, and its result is never delivered) and hands the result of
// the new one to `done` on the owner's thread, unless that run is cancelled first.
template<typename Result> class LatestTask {
public:
    explicit LatestTask(QObject* owner) : m_owner(owner) {}
    ~LatestTask() { cancel(); }
    LatestTask(const LatestTask&) = delete;
    LatestTask& operator=(const LatestTask&) = delete;

    // work(const std::atomic_bool& cancelled) runs on the global thread pool and gives a Result;
    // done(Result) runs on the owner's thread.
    template<typename Work, typename Done> void start(Work work, Done done)
    {
        cancel();
        auto cancelled = std::make_shared<std::atomic_bool>(false);
        m_cancelled = cancelled;
        auto* watcher = new QFutureWatcher<Result>(m_owner);
        m_watcher = watcher;
        QObject::connect(watcher, &QFutureWatcherBase::finished, m_owner,
                         [this, watcher, cancelled, done = std::move(done)] {
                             watcher->deleteLater();
                             if (m_watcher == watcher)
                                 m_watcher = nullptr;
                             if (!cancelled->load())
                                 done(watcher->result());
                         });
        watcher->setFuture(QtConcurrent::run(
            [work = std::move(work), cancelled] { return work(std::as_const(*cancelled)); }));
    }

    void cancel()
    {
        if (m_cancelled)
            m_cancelled->store(true);
        m_cancelled.reset();
        if (m_watcher) {
            m_watcher->disconnect(m_owner);
            m_watcher->deleteLater();
            m_watcher = nullptr;
        }
    }

private:
    QObject* m_owner;
    QFutureWatcher<Result>* m_watcher = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};
