#include "Services/PowerService.h"

#include "Core/Logging.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

quint32 PowerService::eventID(Action action)
{
    switch (action) {
    case Action::sleep:
        return 0x736C6570; // 'slep'
    case Action::restart:
        return 0x72727374; // 'rrst'
    case Action::shutDown:
        return 0x7273646E; // 'rsdn'
    case Action::logOut:
        return 0x6C6F676F; // 'logo'
    }
    Q_UNREACHABLE();
}

PowerEvent PowerService::event(Action action)
{
    // The system process always has the serial number {0, 1}.
    const PowerEvent::ProcessSerialNumber systemProcess{0, 1};
    PowerEvent event;
    event.eventClass = PowerEvent::coreEventClass;
    event.eventID = eventID(action);
    event.targetType = PowerEvent::processSerialNumberType;
    event.targetData = QByteArray(reinterpret_cast<const char*>(&systemProcess), sizeof systemProcess);
    event.returnID = -1;     // the system picks one
    event.transactionID = 0; // none
    event.sendOptions = PowerEvent::noReply | PowerEvent::canInteract;
    event.timeout = std::chrono::seconds(5);
    return event;
}

PowerService::PowerService(PowerEventChannel& channel, Workspace& workspace, Alerts& alerts, QObject* parent)
    : QObject(parent), m_channel(channel), m_workspace(workspace), m_alerts(alerts)
{
}

PowerService::~PowerService() = default;

void PowerService::perform(Action action)
{
    const QPointer<PowerService> self(this);
    m_channel.send(event(action), [self](const std::optional<PowerEventError>& error) {
        if (self && error)
            self->reportFailure(*error);
    });
}

void PowerService::reportFailure(const PowerEventError& error)
{
    qCCritical(lcPower, "System action failed: %s", Logging::privateValue);
    const QString informative =
        error.code == PowerEventError::notPermitted
            ? tr("The system denied the system event. If Vantorel appears in this computer's polkit rules, "
                 "review its permission there. You can also use the desktop's system menu.")
            : error.description + QLatin1Char(' ') + tr("You can use the desktop's system menu instead.");
    Alert alert;
    alert.messageText = tr("The system could not complete this action");
    alert.informativeText = informative;
    alert.buttons = {{QStringLiteral("OK"), QStringLiteral("\r")}};
    alert.activatesApplication = true;
    m_alerts.run(alert);
}

void PowerService::showForceQuitApplications(std::optional<qint64> preselect)
{
    if (!m_makeForceQuitContent)
        return;
    if (!m_forceQuitWindow) {
        m_forceQuitWindow = std::make_unique<QWidget>(
            nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        m_forceQuitWindow->setWindowTitle(tr("Force Quit Applications"));
        m_forceQuitWindow->setFixedSize(420, 360);
        auto* layout = new QVBoxLayout(m_forceQuitWindow.get());
        layout->setContentsMargins(0, 0, 0, 0);
        if (const QScreen* screen = m_forceQuitWindow->screen() ? m_forceQuitWindow->screen()
                                                                : QGuiApplication::primaryScreen()) {
            QRect frame = m_forceQuitWindow->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_forceQuitWindow->move(frame.topLeft());
        }
    }

    const QPointer<PowerService> self(this);
    // The list it shows follows launches and ends from now on; what happened before is caught up.
    m_workspace.catchUp();
    ForceQuitContent request;
    request.workspace = &m_workspace;
    request.preselect = preselect;
    request.confirm = [self](const RunningApplication& application) {
        if (self)
            self->confirmForceQuit(application);
    };
    request.close = [self] {
        if (self && self->m_forceQuitWindow)
            self->m_forceQuitWindow->close();
    };
    QWidget* content = m_makeForceQuitContent(request, m_forceQuitWindow.get());
    delete m_forceQuitContent;
    m_forceQuitContent = content;
    m_forceQuitWindow->layout()->addWidget(content);

    m_forceQuitWindow->show();
    m_forceQuitWindow->raise();
    m_forceQuitWindow->activateWindow();
}

bool PowerService::isStillRunning(const RunningApplication& application) const
{
    if (application.isTerminated || application.processIdentifier == m_workspace.currentProcessIdentifier())
        return false;
    const QList<RunningApplication> running = m_workspace.runningApplications();
    return std::any_of(running.cbegin(), running.cend(), [&](const RunningApplication& candidate) {
        return candidate.processIdentifier == application.processIdentifier && !candidate.isTerminated;
    });
}

void PowerService::confirmForceQuit(const RunningApplication& application)
{
    if (!isStillRunning(application))
        return;
    const QString name = application.localizedName.value_or(tr("this application"));

    Alert confirmation;
    confirmation.style = Alert::Style::warning;
    confirmation.messageText = tr("Force quit %1?").arg(name);
    confirmation.informativeText = tr("Unsaved changes in %1 may be lost.").arg(name);
    // Return must not destroy anything: it answers Cancel, and Force Quit has no key.
    confirmation.buttons = {{tr("Force Quit"), QString()}, {tr("Cancel"), QStringLiteral("\r")}};
    if (m_alerts.run(confirmation) != 0 || !isStillRunning(application))
        return;

    if (!m_workspace.forceTerminate(application)) {
        Alert refused;
        refused.messageText = tr("Could not force quit %1").arg(name);
        refused.informativeText = tr("The system did not accept the request. You can use the desktop's "
                                     "system monitor instead.");
        m_alerts.run(refused);
    }
}
