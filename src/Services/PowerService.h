#pragma once

#include "Platform/Alerts.h"
#include "Platform/PowerEventChannel.h"
#include "Platform/Workspace.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The power menu's actions: sleep, restart, shut down and log out as events to the system
// process, and force quit with its confirmation and its window. Main thread only.
class PowerService : public QObject {
    Q_OBJECT
public:
    enum class Action { sleep, restart, shutDown, logOut };

    // The action's event identifier: 'slep', 'rrst', 'rsdn', 'logo'.
    static quint32 eventID(Action action);
    // The event that asks the system process for the action.
    static PowerEvent event(Action action);

    // The channel, workspace and alerts must outlive the service.
    PowerService(PowerEventChannel& channel, Workspace& workspace, Alerts& alerts, QObject* parent = nullptr);
    ~PowerService() override;

    // Sends the action's event without waiting for it to happen; a refusal is explained in an
    // alert when it comes back.
    void perform(Action action);

    // What the force-quit window's content is given: the workspace to list, the process to
    // select when listed, and the two answers the content reports.
    struct ForceQuitContent {
        Workspace* workspace = nullptr;
        std::optional<qint64> preselect;
        std::function<void(const RunningApplication&)> confirm;
        std::function<void()> close;
    };
    // Builds the window's content as a child of `parent`. The service draws no view itself; the
    // application wires the launcher's force-quit view in.
    using ForceQuitContentFactory = std::function<QWidget*(const ForceQuitContent& content, QWidget* parent)>;
    void setForceQuitContentFactory(ForceQuitContentFactory factory)
    {
        m_makeForceQuitContent = std::move(factory);
    }

    // Shows the force-quit window with a fresh list, the given process selected when listed.
    // Does nothing until a content factory is set.
    void showForceQuitApplications(std::optional<qint64> preselect);

    // Asks the user, then force-terminates the application if it is still running. Does nothing
    // for an application that has ended or for this program.
    void confirmForceQuit(const RunningApplication& application);

    // None until first shown; then the same window for the life of the service.
    QWidget* forceQuitWindow() const { return m_forceQuitWindow.get(); }

private:
    bool isStillRunning(const RunningApplication& application) const;
    void reportFailure(const PowerEventError& error);

    ForceQuitContentFactory m_makeForceQuitContent;
    std::unique_ptr<QWidget> m_forceQuitWindow;
    QPointer<QWidget> m_forceQuitContent;
    PowerEventChannel& m_channel;
    Workspace& m_workspace;
    Alerts& m_alerts;
};
