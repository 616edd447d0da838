/*
 * Keeps a column at a fixed width while its height follows the layout, and tints it so faintly
 * that what lies behind still shows.
 */
#include "Views/PlaceRail.h"

#include "Views/LauncherPalette.h"

#include <QPainter>

namespace {
constexpr double backgroundOpacity = 0.025;
} // namespace

PlaceRail::PlaceRail(LauncherView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setFixedWidth(railWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void PlaceRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), LauncherPalette::primary(palette(), backgroundOpacity));
}
