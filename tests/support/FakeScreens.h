#pragma once

#include "Platform/Screens.h"

#include <QWindow>

// Screens set by the test. By default a window is on the screen that holds the centre of its
// geometry; `windowScreen` pins every window to one named screen instead.
class FakeScreens : public Screens {
    Q_OBJECT
public:
    QList<ScreenInfo> screens() const override { return m_screens; }
    QPointF pointerLocation() const override { return pointer; }
    Qt::MouseButtons pressedMouseButtons() const override { return buttons; }
    std::optional<ScreenInfo> screenOf(const QWindow* window) const override
    {
        if (!window)
            return std::nullopt;
        if (windowScreen)
            return screenNamed(*windowScreen);
        const ScreenRect frame = fromQt(window->geometry());
        for (const ScreenInfo& screen : m_screens) {
            if (screen.frame.contains({frame.midX(), frame.midY()}))
                return screen;
        }
        return std::nullopt;
    }

    // The list, main screen first; the Qt-coordinate flip follows the main screen's frame.
    void setScreens(const QList<ScreenInfo>& screens)
    {
        m_screens = screens;
        emit screensChanged();
    }

    QPointF pointer;
    Qt::MouseButtons buttons;
    std::optional<QString> windowScreen;

protected:
    double mainScreenBottom() const override
    {
        return m_screens.isEmpty() ? 0 : m_screens.first().frame.height;
    }

private:
    QList<ScreenInfo> m_screens;
};
