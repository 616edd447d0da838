#pragma once

#include <QWidget>

class LauncherView;

// The groups of pinned shortcuts beside the application list, taking the remaining width.
// For now an empty area.
class GroupsPanel : public QWidget {
    Q_OBJECT
public:
    explicit GroupsPanel(LauncherView& view, QWidget* parent = nullptr);

private:
    LauncherView& m_view;
};
