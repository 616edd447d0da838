#include "Views/ApplicationList.h"

ApplicationList::ApplicationList(LauncherView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setFixedWidth(columnWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}
