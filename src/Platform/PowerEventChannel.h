#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>

// A request to the system process to sleep, restart, shut down or log out, in the shape of the
// Apple Event that asks for it there. Four-character codes are packed first character first,
// in the most significant byte.
struct PowerEvent {
    static constexpr quint32 coreEventClass = 0x61657674;          // 'aevt'
    static constexpr quint32 processSerialNumberType = 0x70736E20; // 'psn '
    static constexpr quint32 noReply = 0x1;
    static constexpr quint32 canInteract = 0x20;

    struct ProcessSerialNumber {
        quint32 highLongOfPSN = 0;
        quint32 lowLongOfPSN = 0;
        friend bool operator==(const ProcessSerialNumber&, const ProcessSerialNumber&) = default;
    };

    quint32 eventClass = 0;
    quint32 eventID = 0;
    quint32 targetType = 0;
    QByteArray targetData; // the target descriptor's bytes: a ProcessSerialNumber in machine order
    qint16 returnID = 0;
    qint32 transactionID = 0;
    quint32 sendOptions = 0;
    std::chrono::seconds timeout{0};

    // The target as a process serial number, when it is one.
    std::optional<ProcessSerialNumber> targetProcess() const;
};

struct PowerEventError {
    // -1743: the user or the system refused the permission to ask.
    static constexpr int notPermitted = -1743;
    // -600: the system service that carries the action out is not there.
    static constexpr int serviceNotFound = -600;
    // -10000: the system tried and failed.
    static constexpr int eventFailed = -10000;
    // -50: an event this channel does not carry.
    static constexpr int unsupportedEvent = -50;

    int code = 0;
    QString description;
};

// Sends power events without waiting for the action to happen. The completion runs later, on
// the main thread, once: with none when the request was accepted or not answered in time, with
// the error when it was refused.
class PowerEventChannel {
public:
    using Completion = std::function<void(const std::optional<PowerEventError>& error)>;

    virtual ~PowerEventChannel() = default;
    virtual void send(const PowerEvent& event, Completion completion) = 0;
};

inline std::optional<PowerEvent::ProcessSerialNumber> PowerEvent::targetProcess() const
{
    ProcessSerialNumber psn;
    if (targetType != processSerialNumberType || targetData.size() != qsizetype(sizeof psn))
        return std::nullopt;
    std::memcpy(&psn, targetData.constData(), sizeof psn);
    return psn;
}
