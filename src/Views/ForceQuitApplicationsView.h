#pragma once

#include "Platform/Workspace.h"
#include "Services/PowerService.h"

#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

// The content of the force-quit window: the running regular applications (never this program)
// by name in the order a file browser uses, with Close and "Force Quit…". The list follows
// launches and terminations while it is shown.
class ForceQuitApplicationsView : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<void(const RunningApplication& application)>;
    using Cancel = std::function<void()>;

    // The workspace must outlive the view.
    ForceQuitApplicationsView(Workspace& workspace, std::optional<qint64> preselectedPID, Confirm confirm,
                              Cancel cancel, QWidget* parent = nullptr);

    // The power service's content factory.
    static QWidget* make(const PowerService::ForceQuitContent& content, QWidget* parent);

    const QList<RunningApplication>& apps() const { return m_apps; }
    std::optional<qint64> selection() const { return m_selection; }

    // Rebuilds the list; a selection whose application is no longer listed is cleared.
    void refresh();

    QListWidget* list() const { return m_list; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* forceQuitButton() const { return m_forceQuitButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildRows();
    void selectionChangedByUser();
    void forceQuitSelected();

    Workspace& m_workspace;
    std::optional<qint64> m_preselectedPID;
    Confirm m_confirm;
    Cancel m_cancel;
    QList<RunningApplication> m_apps;
    std::optional<qint64> m_selection;
    bool m_appeared = false;

    QListWidget* m_list;
    QPushButton* m_closeButton;
    QPushButton* m_forceQuitButton;
};
