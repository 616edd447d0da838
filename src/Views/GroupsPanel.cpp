#include "Views/GroupsPanel.h"

GroupsPanel::GroupsPanel(LauncherView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
