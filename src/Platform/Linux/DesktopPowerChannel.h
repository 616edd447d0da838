#pragma once

#include "Platform/Alerts.h"
#include "Platform/Linux/LogindRequests.h"
#include "Platform/Linux/SessionManagerRoutes.h"
#include "Platform/PowerEventChannel.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>
#include <optional>

class QDBusPendingCall;

// Power events through the desktop's own session manager on the session bus (GNOME, KDE Plasma,
// Xfce: see SessionManagerRoutes), which asks the user and lets the other applications save
// their work; when no session manager of theirs runs, or for sleep, the fallback channel
// (logind) carries the event. A session manager's refusal is reported, never passed on: the
// fallback would act without asking. So where the fallback restarts, shuts down or logs out,
// the channel asks first itself, as the session manager would have; sleep is never asked.
class DesktopPowerChannel final : public QObject, public PowerEventChannel {
    Q_OBJECT
public:
    // The fallback, and the alerts when given, must outlive the channel. No bus means the
    // session bus. Without alerts the fallback acts without asking.
    explicit DesktopPowerChannel(PowerEventChannel& fallback, std::optional<QDBusConnection> sessionBus = {},
                                 Alerts* confirmations = nullptr, QObject* parent = nullptr);

    void send(const PowerEvent& event, Completion completion) override;

    // The question put before the fallback restarts, shuts down or logs out.
    static Alert confirmation(LogindRequests::Action action);

private:
    struct Attempt;

    void tryDesktop(const std::shared_ptr<Attempt>& attempt);
    void tryCall(const std::shared_ptr<Attempt>& attempt);
    // Hands the event to the fallback once the user agrees, where there is someone to ask.
    void sendToFallback(const PowerEvent& event, const Completion& completion);

    PowerEventChannel& m_fallback;
    std::optional<QDBusConnection> m_sessionBus;
    Alerts* m_confirmations;
};
