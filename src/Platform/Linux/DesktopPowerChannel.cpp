/*
 * Carries out power events by asking desktop session managers over D-Bus one after another, and
 * hands the event to a fallback channel when none of them takes it. The send method packs the
 * event, its completion and two indexes into a shared Attempt; tryDesktop checks whether a desktop
 * is present, tryCall works through that desktop's calls, and an answer either advances an index
 * or ends the attempt. The steps are joined by asynchronous answers, so progress is kept in the
 * Attempt and not in the channel, and several events can be under way at once.
 */
#include "Platform/Linux/DesktopPowerChannel.h"

#include "Platform/Linux/DBusReplies.h"

#include <QDBusMessage>
#include <QDBusPendingReply>

// The answer callbacks share ownership, so an attempt lives until the last callback that captured
// it is gone. The desktop index only moves forward; the call index starts again at 0 for each
// desktop that is present.
struct DesktopPowerChannel::Attempt {
    PowerEvent event;
    Completion completion;
    QDBusConnection bus;
    QList<SessionManagerRoutes::Desktop> desktops;
    qsizetype desktop = 0;
    qsizetype call = 0;

    // The limit holds for each D-Bus call on its own, not for the attempt: with 2 s, three
    // desktops whose presence checks time out take about 6 s before the fallback is reached.
    int timeout() const { return int(std::chrono::milliseconds(event.timeout).count()); }
    void finish(const std::optional<PowerEventError>& error) const
    {
        if (completion)
            completion(error);
    }
};

DesktopPowerChannel::DesktopPowerChannel(PowerEventChannel& fallback,
                                         std::optional<QDBusConnection> sessionBus, Alerts* confirmations,
                                         QObject* parent)
    : QObject(parent), m_fallback(fallback), m_sessionBus(std::move(sessionBus)),
      m_confirmations(confirmations)
{
}

Alert DesktopPowerChannel::confirmation(LogindRequests::Action action)
{
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.informativeText = tr("Unsaved changes in open applications may be lost.");
    alert.activatesApplication = true;
    QString button;
    switch (action) {
    case LogindRequests::Action::restart:
        alert.messageText = tr("Are you sure you want to restart the computer now?");
        button = tr("Restart");
        break;
    case LogindRequests::Action::shutDown:
        alert.messageText = tr("Are you sure you want to shut down the computer now?");
        button = tr("Shut Down");
        break;
    case LogindRequests::Action::logOut:
        alert.messageText = tr("Are you sure you want to log out now?");
        button = tr("Log Out");
        break;
    // Sleep has no question; sendToFallback sorts it out beforehand, so this empty alert is not
    // shown from there.
    case LogindRequests::Action::sleep:
        return {};
    }
    // Return cancels: the one key pressed by habit does not end the session.
    alert.buttons = {{button, QString()}, {tr("Cancel"), QStringLiteral("\r")}};
    return alert;
}

void DesktopPowerChannel::sendToFallback(const PowerEvent& event, const Completion& completion)
{
    const std::optional<LogindRequests::Action> action = LogindRequests::actionOf(event);
    // Index 0 is the confirming button, which confirmation() lists first; another result counts as
    // declined, so the button order there and this test belong together.
    if (m_confirmations && action && *action != LogindRequests::Action::sleep &&
        m_confirmations->run(confirmation(*action)) != 0) {
        if (completion)
            completion(std::nullopt); // declined: nothing to report
        return;
    }
    m_fallback.send(event, completion);
}

void DesktopPowerChannel::send(const PowerEvent& event, Completion completion)
{
    const std::optional<LogindRequests::Action> action = LogindRequests::actionOf(event);
    QDBusConnection bus = m_sessionBus.value_or(QDBusConnection::sessionBus());
    const QList<SessionManagerRoutes::Desktop> desktops =
        action ? SessionManagerRoutes::desktopsFor(*action) : QList<SessionManagerRoutes::Desktop>();
    // An event that stands for no action has an empty list here and goes straight to the fallback.
    if (desktops.isEmpty() || !bus.isConnected()) {
        sendToFallback(event, completion);
        return;
    }
    // The completion is moved only now, because the early return above still needs it.
    tryDesktop(std::make_shared<Attempt>(Attempt{event, std::move(completion), bus, desktops}));
}

void DesktopPowerChannel::tryDesktop(const std::shared_ptr<Attempt>& attempt)
{
    if (attempt->desktop >= attempt->desktops.size()) {
        sendToFallback(attempt->event, attempt->completion);
        return;
    }
    // Only a desktop whose session runs is asked; its services may then be started on demand.
    QDBusMessage owned = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    // This question goes to the bus itself, so asking it does not start the service, as a call to
    // the service could.
    owned << attempt->desktops[attempt->desktop].presence;
    DBusReplies::whenAnswered(this, attempt->bus.asyncCall(owned, attempt->timeout()),
                              [this, attempt](const QDBusPendingCall& answer) {
                                  // A failed check counts the same as an absent desktop.
                                  if (!answer.isError() && QDBusPendingReply<bool>(answer).value()) {
                                      // The desktop before may have left this index at the end of
                                      // its own list, which would skip calls here.
                                      attempt->call = 0;
                                      tryCall(attempt);
                                      return;
                                  }
                                  ++attempt->desktop;
                                  tryDesktop(attempt);
                              });
}

void DesktopPowerChannel::tryCall(const std::shared_ptr<Attempt>& attempt)
{
    const SessionManagerRoutes::Desktop& desktop = attempt->desktops[attempt->desktop];
    if (attempt->call >= desktop.calls.size()) {
        ++attempt->desktop;
        tryDesktop(attempt);
        return;
    }
    const SessionManagerRoutes::Call& route = desktop.calls[attempt->call];
    QDBusMessage call =
        QDBusMessage::createMethodCall(route.service, route.path, route.interface, route.method);
    call.setArguments(route.arguments);
    call.setInteractiveAuthorizationAllowed(attempt->event.sendOptions & PowerEvent::canInteract);
    DBusReplies::whenAnswered(
        this, attempt->bus.asyncCall(call, attempt->timeout()),
        [this, attempt](const QDBusPendingCall& answer) {
            // A call without an answer may still have reached the session manager, which could be
            // asking the user now. Trying another route could then act twice, so the attempt ends
            // without an error.
            if (!answer.isError() || LogindRequests::isUnanswered(answer.error().name())) {
                attempt->finish(std::nullopt);
                return;
            }
            // Absence is the one error that leads on to the next route; other errors, such as a
            // refusal, end the attempt.
            if (SessionManagerRoutes::isAbsent(answer.error().name())) {
                ++attempt->call;
                tryCall(attempt);
                return;
            }
            attempt->finish(LogindRequests::errorFor(answer.error().name(), answer.error().message()));
        });
}
