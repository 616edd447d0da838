#pragma once

#include "Core/PopupMenuItem.h"
#include "Core/RailPlaces.h"
#include "Services/PowerService.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class LauncherButton;
class LauncherView;
class RailBubble;

// The rail of places along the launcher's left edge: Home, Documents, Downloads and
// Applications, the trash, the desktop's settings, and the power button at its foot. Each place
// opens without entering the launch history; one whose target is missing is disabled. The
// targets are looked up again each time the panel shows.
class PlaceRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int railWidth = 52;

    explicit PlaceRail(LauncherView& view, QWidget* parent = nullptr);

    const QList<RailPlaces::Button>& places() const { return m_places; }
    LauncherButton* button(RailPlaces::Place place) const;
    LauncherButton* powerButton() const { return m_power; }
    // The title of the rail button under the pointer.
    const std::optional<QString>& hoveredRail() const { return m_hovered; }
    // Made on the first hover.
    RailBubble* bubble() const;

    void refreshTargets();
    // The power menu as it would open now.
    QList<PopupMenuItem> powerMenu();
    // Waits for the library to be on disk, hides the panel, then asks for the action.
    void performPowerAction(PowerService::Action action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LauncherButton* makeButton(const QString& title, const QString& symbol);
    void hover(LauncherButton* button, bool entered);

    LauncherView& m_view;
    QList<RailPlaces::Button> m_places;
    QList<LauncherButton*> m_buttons; // in m_places order
    LauncherButton* m_power = nullptr;
    std::optional<QString> m_hovered;
    QPointer<RailBubble> m_bubble;
};
