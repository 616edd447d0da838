#pragma once

#include <QSizeF>

// A closed range of doubles; the lower bound never exceeds the upper one.
struct ClosedRange {
    double lower = 0;
    double upper = 0;

    // Raised to the lower bound, then lowered to the upper one: the upper bound wins.
    double clamp(double value) const;
    friend bool operator==(const ClosedRange&, const ClosedRange&) = default;
};

// The panel's size bounds for the visible frame of a screen: never wider than three quarters
// (nor higher than nine tenths) of it, leaving at least 16 points, in whole 10-point steps; and
// at least 640 × 420 where the screen allows, otherwise as large as it allows.
class PanelSizeLimits {
public:
    explicit PanelSizeLimits(const QSizeF& visibleSize);

    const ClosedRange& width() const { return m_width; }
    const ClosedRange& height() const { return m_height; }

    // Each dimension rounded to the nearest 10 points (halves away from zero), then clamped.
    QSizeF constrain(const QSizeF& size) const;

    friend bool operator==(const PanelSizeLimits&, const PanelSizeLimits&) = default;

private:
    ClosedRange m_width;
    ClosedRange m_height;
};
