#include "Core/PinNavigation.h"

#include "Core/KeyCodes.h"

#include <algorithm>
#include <cmath>

namespace PinNavigation {

namespace {

// Centres closer than this vertically are one row; horizontally closer than this, one column.
constexpr double sameRow = 2;
constexpr double apart = 1;
// A row nearer by one point wins over any column nearer by less than this.
constexpr double rowWeight = 10000;

// How far the candidate is in the key's direction; none when it does not lie that way.
std::optional<double> distance(quint16 keyCode, const QPointF& from, const QPointF& to)
{
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    switch (keyCode) {
    case KeyCodes::leftArrowKey:
        if (std::abs(dy) < sameRow && dx < -apart)
            return std::abs(dx);
        return std::nullopt;
    case KeyCodes::rightArrowKey:
        if (std::abs(dy) < sameRow && dx > apart)
            return std::abs(dx);
        return std::nullopt;
    case KeyCodes::downArrowKey:
        if (dy > apart)
            return std::abs(dy) * rowWeight + std::abs(dx);
        return std::nullopt;
    case KeyCodes::upArrowKey:
        if (dy < -apart)
            return std::abs(dy) * rowWeight + std::abs(dx);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> next(const QString& from, const Frames& frames, quint16 keyCode)
{
    const auto origin = std::find_if(frames.cbegin(), frames.cend(),
                                     [&from](const Frame& frame) { return frame.id == from; });
    if (origin == frames.cend())
        return std::nullopt;
    const QPointF centre = origin->rect.center();

    const QString* best = nullptr;
    double bestDistance = 0;
    for (const Frame& frame : frames) {
        // The tile itself never lies in a direction of its own; the identifier is compared only
        // for what does.
        const std::optional<double> d = distance(keyCode, centre, frame.rect.center());
        if (!d || frame.id == from)
            continue;
        if (!best || *d < bestDistance || (*d == bestDistance && frame.id < *best)) {
            best = &frame.id;
            bestDistance = *d;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

} // namespace PinNavigation
