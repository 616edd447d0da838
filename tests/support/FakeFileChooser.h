#pragma once

#include "Platform/FileChooser.h"

#include <QTimer>

// Open panels in memory: tests queue the answers (an empty list is a cancel) and see every
// request. A panel answers from the event loop, as a real one does, and counts as open until
// then; with holdOpen it stays open until answer() is called.
class FakeFileChooser : public FileChooser {
    Q_OBJECT
public:
    enum class Kind { files, folder, repair };
    struct Request {
        Kind kind = Kind::files;
        QString message; // the repair panel's
    };

    void chooseFiles(Completion completion) override { ask({Kind::files, QString()}, std::move(completion)); }
    void chooseFolder(Completion completion) override
    {
        ask({Kind::folder, QString()}, std::move(completion));
    }
    void repair(const QString& message, Completion completion) override
    {
        ask({Kind::repair, message}, std::move(completion));
    }
    bool isOpen() const override { return m_pending != nullptr; }

    // Answers the open panel with the next queued answer (none left: cancelled).
    void answer()
    {
        if (!m_pending)
            return;
        Completion completion = std::move(m_pending);
        m_pending = nullptr;
        const QList<Location> chosen = answers.isEmpty() ? QList<Location>() : answers.takeFirst();
        emit openChanged(false);
        if (completion)
            completion(chosen);
    }

    QList<QList<Location>> answers;
    bool holdOpen = false;
    QList<Request> requests;

private:
    void ask(const Request& request, Completion completion)
    {
        requests.append(request);
        if (m_pending) {
            // One panel at a time, as with the real one: the second is cancelled.
            QTimer::singleShot(0, this, [completion] {
                if (completion)
                    completion({});
            });
            return;
        }
        m_pending = completion ? std::move(completion) : Completion([](const QList<Location>&) {});
        emit openChanged(true);
        if (!holdOpen)
            QTimer::singleShot(0, this, [this] { answer(); });
    }

    Completion m_pending;
};
