#pragma once

#include "Platform/PowerEventChannel.h"

#include <QObject>

class QDBusPendingCall;

// Power events as calls to logind on the system bus: Suspend, Reboot and PowerOff, allowed to
// ask the user for authorisation, and the termination of this process's own session for log
// out. Calls are sent without blocking; the completion runs when logind answers.
class LogindPowerChannel final : public QObject, public PowerEventChannel {
    Q_OBJECT
public:
    using QObject::QObject;

    void send(const PowerEvent& event, Completion completion) override;

private:
    void watch(const QDBusPendingCall& call, std::function<void(const QDBusPendingCall&)> replied);
    void fail(const PowerEventError& error, const Completion& completion);
};
