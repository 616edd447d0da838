#include "Platform/Linux/QtScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <X11/Xlib.h>

QtScreens::QtScreens(QObject* parent) : Screens(parent)
{
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit screensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Screens::screensChanged);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Screens::screensChanged);
}

void QtScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &Screens::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &Screens::screensChanged);
}

ScreenInfo QtScreens::info(const QScreen& screen) const
{
    return {screen.name(), fromQt(screen.geometry()), fromQt(screen.availableGeometry())};
}

QList<ScreenInfo> QtScreens::screens() const
{
    QList<ScreenInfo> all;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        all.append(info(*primary));
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            all.append(info(*screen));
    }
    return all;
}

QPointF QtScreens::pointerLocation() const
{
    return pointFromQt(QCursor::pos());
}

Qt::MouseButtons QtScreens::pressedMouseButtons() const
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return QGuiApplication::mouseButtons();
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                       &mask))
        return QGuiApplication::mouseButtons();
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, mask & Button1Mask);
    buttons.setFlag(Qt::MiddleButton, mask & Button2Mask);
    buttons.setFlag(Qt::RightButton, mask & Button3Mask);
    return buttons;
}

std::optional<ScreenInfo> QtScreens::screenOf(const QWindow* window) const
{
    if (!window || !window->screen())
        return std::nullopt;
    return info(*window->screen());
}

double QtScreens::mainScreenBottom() const
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return 0;
    const QRect geometry = primary->geometry();
    return geometry.y() + geometry.height();
}
