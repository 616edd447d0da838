#pragma once

#include "Platform/PowerEventChannel.h"

#include <QList>
#include <QObject>
#include <QTimer>

// Power events in memory: nothing ever reaches the system. Tests choose the answer; it comes
// from the event loop, as the real channel's does.
class FakePowerEventChannel : public QObject, public PowerEventChannel {
    Q_OBJECT
public:
    void send(const PowerEvent& event, Completion completion) override
    {
        sent.append(event);
        const std::optional<PowerEventError> error = nextError;
        QTimer::singleShot(0, this, [completion, error] {
            if (completion)
                completion(error);
        });
    }

    std::optional<PowerEventError> nextError;
    QList<PowerEvent> sent;
};
