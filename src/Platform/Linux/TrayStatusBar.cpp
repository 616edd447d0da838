#include "Platform/Linux/TrayStatusBar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

TrayStatusBar::TrayStatusBar(QObject* parent) : StatusBar(parent) {}

TrayStatusBar::~TrayStatusBar() = default;

bool TrayStatusBar::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayStatusBar::install()
{
    // Shown with no tray host there, the icon docks in the first one that comes.
    if (m_icon)
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(glyphIcon());
    // The tray has no accessible label of its own; hosts read the tooltip and the
    // application's name.
    m_icon->setToolTip(toolTip());
    m_icon->setContextMenu(&menu());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                handleActivation(reason, QGuiApplication::queryKeyboardModifiers());
            });
    m_icon->show();
}

std::optional<QString> TrayStatusBar::screenName() const
{
    if (!m_icon)
        return std::nullopt;
    const QRect geometry = m_icon->geometry();
    if (!geometry.isValid())
        return std::nullopt;
    if (QScreen* screen = QGuiApplication::screenAt(geometry.center()))
        return screen->name();
    return std::nullopt;
}

void TrayStatusBar::handleActivation(QSystemTrayIcon::ActivationReason reason,
                                     Qt::KeyboardModifiers modifiers)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::DoubleClick: // the second click of a double click is a click too
        if (clickAction(Button::left, modifiers) == ClickAction::openMenu)
            menu().popup(QCursor::pos());
        else
            emit toggleRequested();
        break;
    case QSystemTrayIcon::Context: // the host has already opened the context menu
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}
