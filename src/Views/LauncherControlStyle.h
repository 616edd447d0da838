#pragma once

#include <QColor>
#include <QPalette>
#include <QRectF>

class QPainter;

// The one look of every clickable control of the launcher: a rounded fill and border that
// follow selection, hover and press, stronger with increased contrast.
struct LauncherControlStyle {
    static constexpr double radius = 8;

    bool selected = false;
    // A faint fill (and, with increased contrast, a border) also when idle.
    bool restingFill = false;

    struct Interaction {
        bool hovered = false;
        bool pressed = false;
    };
    // A transparent colour or a zero width means none.
    struct Look {
        QColor fill;
        QColor border;
        double borderWidth = 0;
        friend bool operator==(const Look&, const Look&) = default;
    };

    Look look(Interaction interaction, const QPalette& palette, bool increasedContrast) const;
    // Fill, then the border stroked inside the rectangle's edge.
    void paint(QPainter& painter, const QRectF& rect, Interaction interaction, const QPalette& palette,
               bool increasedContrast) const;
};
