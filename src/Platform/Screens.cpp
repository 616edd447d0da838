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

std::optional<ScreenInfo> Screens::targetScreen(const std::optional<QString>& given) const
{
    if (given) {
        if (auto screen = screenNamed(*given))
            return screen;
    }
    const QPointF pointer = pointerLocation();
    for (const ScreenInfo& screen : screens()) {
        if (screen.frame.contains(pointer))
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
