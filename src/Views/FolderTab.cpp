#include "Views/FolderTab.h"

#include "Views/LauncherPalette.h"

#include <QPainter>

FolderTab::FolderTab(LauncherView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setFixedWidth(tabWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void FolderTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), LauncherPalette::launcherFill(palette()));
}
