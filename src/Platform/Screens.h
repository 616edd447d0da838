#pragma once

#include "Core/ScreenRect.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include <optional>

class QWindow;

struct ScreenInfo {
    QString name;
    ScreenRect frame;
    ScreenRect visibleFrame; // the frame less panels, docks and menu bars
    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

// The screens and the pointer in screen points with the origin at the bottom left of the main
// screen and y growing upwards, the space the panel is placed in. Qt's own coordinates have
// the origin at the top left and y growing downwards; the conversions below turn one into
// the other (x is the same in both).
class Screens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Screens() override = default;

    // Every screen, the main one first.
    virtual QList<ScreenInfo> screens() const = 0;
    virtual QPointF pointerLocation() const = 0;
    // The buttons held now, wherever the pointer is.
    virtual Qt::MouseButtons pressedMouseButtons() const = 0;
    // The screen a window is on, if it is on one.
    virtual std::optional<ScreenInfo> screenOf(const QWindow* window) const = 0;

    std::optional<ScreenInfo> mainScreen() const;
    std::optional<ScreenInfo> screenNamed(const QString& name) const;
    // Where the panel goes: the given screen while it exists; else the first screen whose
    // frame holds the pointer; else the main screen; none when there is no screen at all.
    std::optional<ScreenInfo> targetScreen(const std::optional<QString>& given) const;

    ScreenRect fromQt(const QRectF& rect) const;
    QRectF toQt(const ScreenRect& rect) const;
    QPointF pointFromQt(const QPointF& point) const;
    QPointF pointToQt(const QPointF& point) const;

signals:
    // Screens came or went, or one changed its size or its visible frame.
    void screensChanged();

protected:
    // The bottom edge of the main screen in Qt's coordinates: the line y = 0 of screen points.
    virtual double mainScreenBottom() const = 0;
};
