#pragma once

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
// fallback would act without asking.
class DesktopPowerChannel final : public QObject, public PowerEventChannel {
    Q_OBJECT
public:
    // The fallback must outlive the channel. No bus means the session bus.
    explicit DesktopPowerChannel(PowerEventChannel& fallback, std::optional<QDBusConnection> sessionBus = {},
                                 QObject* parent = nullptr);

    void send(const PowerEvent& event, Completion completion) override;

private:
    struct Attempt;

    void tryDesktop(const std::shared_ptr<Attempt>& attempt);
    void tryCall(const std::shared_ptr<Attempt>& attempt);

    PowerEventChannel& m_fallback;
    std::optional<QDBusConnection> m_sessionBus;
};
