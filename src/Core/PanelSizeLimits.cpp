/*
 * Derives the allowed width and height ranges from the visible size once, in the constructor;
 * constrain() then fits requested sizes into them.
 */
#include "Core/PanelSizeLimits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double step = 10;
constexpr double smallestLargest = 10;
constexpr double margin = 16;
constexpr double preferredMinimumWidth = 640;
constexpr double preferredMinimumHeight = 420;

double largest(double visible, double share)
{
    // Rounds down so the result never passes either cap: a visible width of 1366 gives min(1350,
    // 1024.5), hence 1020.
    const double value = std::floor(std::min(visible - margin, share * visible) / step) * step;
    // Written so that a NaN (an unknown screen) also falls back to the smallest size.
    return value >= smallestLargest ? value : smallestLargest;
}

double roundToStep(double value)
{
    return std::round(value / step) * step; // std::round rounds halves away from zero
}

} // namespace

double ClosedRange::clamp(double value) const
{
    return std::min(std::max(value, lower), upper);
}

PanelSizeLimits::PanelSizeLimits(const QSizeF& visibleSize)
{
    const double largestWidth = largest(visibleSize.width(), 0.75);
    const double largestHeight = largest(visibleSize.height(), 0.9);
    // Taking the smaller value keeps lower within upper: a visible width of 800 makes both 600.
    m_width = {std::min(preferredMinimumWidth, largestWidth), largestWidth};
    m_height = {std::min(preferredMinimumHeight, largestHeight), largestHeight};
}

QSizeF PanelSizeLimits::constrain(const QSizeF& size) const
{
    return {m_width.clamp(roundToStep(size.width())), m_height.clamp(roundToStep(size.height()))};
}
