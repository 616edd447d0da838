#pragma once

#include "Platform/Screens.h"

class QScreen;

// The screens as Qt sees them (QScreen's geometry and available geometry, QCursor), in
// screen points. The buttons held come from the X server where there is one, since Qt only
// knows about presses in its own windows.
class QtScreens : public Screens {
    Q_OBJECT
public:
    explicit QtScreens(QObject* parent = nullptr);

    QList<ScreenInfo> screens() const override;
    QPointF pointerLocation() const override;
    Qt::MouseButtons pressedMouseButtons() const override;
    std::optional<ScreenInfo> screenOf(const QWindow* window) const override;

protected:
    double mainScreenBottom() const override;

private:
    ScreenInfo info(const QScreen& screen) const;
    void watch(QScreen* screen);
};
