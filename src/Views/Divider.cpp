/*
 * Fixes a widget's thickness at one pixel and fills it with the separator colour, leaving its
 * length to the layout around it.
 */
#include "Views/Divider.h"

#include "Views/LauncherPalette.h"

#include <QPainter>

Divider::Divider(Qt::Orientation orientation, double opacity, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_opacity(opacity)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), LauncherPalette::separator(palette(), m_opacity));
}
