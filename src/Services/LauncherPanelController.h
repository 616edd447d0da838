#pragma once

#include "Core/ScreenRect.h"
#include "Platform/EventMonitors.h"
#include "Platform/MainThreadScheduler.h"
#include "Platform/Workspace.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppState;
class LauncherPanel;
class QWidget;
class Screens;
struct ScreenInfo;

// The owner of the launcher panel: opens, hides, toggles and re-focuses it with its animations,
// places and sizes it from the settings and the screen, routes the keys pressed in it and
// dismisses it on outside clicks and when the application loses the focus. Lives on the main
// thread for the life of the process.
//
// A screen is passed by name (ScreenInfo::name); none means the screen under the pointer.
// A placement is the raw text of a placement choice; none means the placement setting.
class LauncherPanelController : public QObject {
    Q_OBJECT
public:
    // Builds the panel's content over the state store; the panel owns what it returns.
    using ContentFactory = std::function<QWidget*(AppState&)>;

    // A second toggle this soon after a show is ignored.
    static constexpr std::chrono::milliseconds toggleDebounce{250};
    // Losing the focus hides the panel after this delay, but never this soon after a show.
    static constexpr std::chrono::milliseconds resignActiveDelay{150};
    static constexpr std::chrono::milliseconds resignActiveGrace{500};
    // After a menu closes: how often the held buttons are looked at, how many more times at
    // most, and when the second synthetic pointer move follows the first.
    static constexpr std::chrono::milliseconds pointerCheckInterval{50};
    static constexpr int pointerCheckRetries = 40;
    static constexpr std::chrono::milliseconds secondPointerMove{120};

    // None of the references is owned; all must outlive the controller.
    LauncherPanelController(AppState& state, Screens& screens, EventMonitors& monitors,
                            MainThreadScheduler& scheduler, const ContentFactory& content,
                            QObject* parent = nullptr);
    ~LauncherPanelController() override;

    // Opens the panel, or only brings it forward when it is shown already.
    void show(const std::optional<QString>& screen = std::nullopt,
              const std::optional<QString>& placementOverride = std::nullopt);
    // Animates the panel away; with `restore` the application that was in front before the
    // panel opened gets the focus back.
    void hide(bool restore = true);
    void toggle(const std::optional<QString>& screen = std::nullopt,
                const std::optional<QString>& placementOverride = std::nullopt);
    // The application was opened again while running: a file chooser or modal window that is
    // up comes forward, else the panel.
    void reopen();
    void showPreferences();
    // A modal window, a sheet on the panel or a file chooser is up: the panel then ignores the
    // hot key and "Preferences…", routes no keys and is not dismissed.
    bool hasTransientUI() const;

    // Sets the panel's size bounds and frame for a show.
    void place(const std::optional<QString>& screen);
    // Follows a switch between the compact and the full layout.
    void layoutModeChanged();
    // Stores the default size (constrained for the screen) and gives it to the panel.
    void resetSize();
    void removeMonitors();
    // Asks the search field for the focus, on the next turn of the event loop.
    void focusSearch();

    // What the application's focus and menus tell the controller; connected at construction.
    void applicationResignedActive();
    void menuTrackingBegan();
    void menuTrackingEnded();
    void refreshPointerTracking(int attempt);

    LauncherPanel& panel() const { return *m_panel; }
    bool isShown() const;
    bool isHiding() const { return m_hiding; }
    bool isMenuTracking() const { return m_menuTracking; }
    const std::optional<QString>& placementOverride() const { return m_placementOverride; }

    // Whether this application has the focus now; the desktop's answer unless replaced.
    void setApplicationActiveCheck(std::function<bool()> check) { m_applicationActive = std::move(check); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<ScreenInfo> panelScreen() const;
    std::optional<QString> panelScreenName() const;
    QString placement() const;
    // The frame a show gives the panel on the target screen, after setting its size bounds.
    std::optional<ScreenRect> placedFrame(const std::optional<QString>& screen);
    void applySizeBounds(const QSizeF& visibleSize);
    void applyAppearance();
    void leavePreferences();
    void panelWithdrawn();
    void installMonitors();
    bool handleLocalEvent(const EventMonitors::LocalEvent& event);
    void outsideClick();
    void postPointerMove();
    void leaveWidgetsAwayFrom(const QPointF& global);
    void rememberSize();

    AppState& m_state;
    Screens& m_screens;
    EventMonitors& m_monitors;
    MainThreadScheduler& m_scheduler;
    std::unique_ptr<LauncherPanel> m_panel;

    std::optional<RunningApplication> m_previous;
    bool m_menuTracking = false;
    std::optional<MainThreadScheduler::Clock::time_point> m_lastShown; // none: never shown
    bool m_hiding = false;
    QUuid m_animationToken = QUuid::createUuid();
    std::optional<QString> m_placementOverride;
    std::unique_ptr<EventMonitors::Monitor> m_globalMonitor;
    std::unique_ptr<EventMonitors::Monitor> m_localMonitor;
    QSet<QObject*> m_openMenus;
    std::function<bool()> m_applicationActive;
    bool m_wasActive = false;
};
