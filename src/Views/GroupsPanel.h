#pragma once

#include <QWidget>

class GroupsCanvas;
struct Pin;
struct PinGroup;
class LauncherButton;
class LauncherView;
class RecentItemsStrip;

// The groups of pinned shortcuts beside the application list, taking the remaining width: the
// "Groups" header with its New group and hide buttons, the scrolling cards of tiles, and the
// recently opened items at the foot. It turns the cards' clicks into the launcher's actions.
class GroupsPanel : public QWidget {
    Q_OBJECT
public:
    explicit GroupsPanel(LauncherView& view, QWidget* parent = nullptr);

    LauncherButton* newGroupButton() const { return m_newGroup; }
    LauncherButton* hideButton() const { return m_hide; }
    GroupsCanvas* canvas() const { return m_canvas; }
    RecentItemsStrip* recentItems() const { return m_recent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    void connectCanvas();
    void updateNewGroup();
    // The shortcut and its group as the cards show them; false when gone meanwhile.
    bool find(const QUuid& groupID, const QUuid& pinID, PinGroup* group, Pin* pin) const;

    LauncherView& m_view;
    LauncherButton* m_newGroup = nullptr;
    LauncherButton* m_hide = nullptr;
    GroupsCanvas* m_canvas = nullptr;
    RecentItemsStrip* m_recent = nullptr;
};
