#include "Platform/Screens.h"

std::optional<ScreenInfo> Screens::mainScreen() const
{
    const QList<ScreenInfo> all = screens();
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

std::optional<ScreenInfo> Screens::screenNamed(const QString& name) const
{
    for (const ScreenInfo& screen : screens()) {
        if (screen.name == name)
            return screen;
    }
    return std::nullopt;
}

namespace {

// The pointer's position is the top edge of the pixel row it is on, turned upwards: the row is
// on a screen when that edge lies above the screen's bottom and no higher than its top.
bool holdsPointer(const ScreenRect& frame, const QPointF& pointer)
{
    return pointer.x() >= frame.minX() && pointer.x() < frame.maxX() && pointer.y() > frame.minY() &&
           pointer.y() <= frame.maxY();
}

} // namespace

std::optional<ScreenInfo> Screens::targetScreen(const std::optional<QString>& given) const
{
    if (given) {
        if (auto screen = screenNamed(*given))
            return screen;
    }
    const QPointF pointer = pointerLocation();
    for (const ScreenInfo& screen : screens()) {
        if (holdsPointer(screen.frame, pointer))
            return screen;
    }
    return mainScreen();
}

ScreenRect Screens::fromQt(const QRectF& rect) const
{
    return {rect.x(), mainScreenBottom() - rect.y() - rect.height(), rect.width(), rect.height()};
}

QRectF Screens::toQt(const ScreenRect& rect) const
{
    return {rect.x, mainScreenBottom() - rect.y - rect.height, rect.width, rect.height};
}

QPointF Screens::pointFromQt(const QPointF& point) const
{
    return {point.x(), mainScreenBottom() - point.y()};
}

QPointF Screens::pointToQt(const QPointF& point) const
{
    return {point.x(), mainScreenBottom() - point.y()};
}
