/*
 * Drives the launcher panel: it shows, places, resizes and hides the one LauncherPanel it owns,
 * and remembers which application was in front so that the focus can go back there. Requests come
 * from the store's callbacks, the notification hub, the input monitors and application signals;
 * many are put off to a later scheduler turn instead of running inside the caller. show() and
 * hide() share m_hiding and m_animationToken, through which a new show overrules a fade-out still
 * running. The input monitors live from the end of show() until hiding begins.
 */
#include "Services/LauncherPanelController.h"

#include "Core/PanelPlacement.h"
#include "Core/PanelSizeLimits.h"
#include "Core/Settings.h"
#include "Platform/ColorSchemePalette.h"
#include "Platform/LauncherPanel.h"
#include "Platform/Screens.h"
#include "Services/AppState.h"
#include "Services/GlobalShortcutService.h"
#include "Services/LauncherNotifications.h"
#include "Services/LoginItemService.h"
#include "Services/Preferences.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

const QString panelTitle = QStringLiteral("Vantorel"); // the product name is never translated

// Used for the size bounds when there is no screen to take them from.
constexpr QSizeF fallbackVisibleSize(1440, 900);

QPalette paletteFor(std::optional<ColorScheme> scheme)
{
    return scheme ? ColorSchemePalette::palette(*scheme) : QApplication::palette();
}

} // namespace

// Wires everything together but shows nothing yet. m_wasActive starts from the real application
// state, so the first state change counts as a resignation only if the application was active
// before it.
LauncherPanelController::LauncherPanelController(AppState& state, Screens& screens, EventMonitors& monitors,
                                                 MainThreadScheduler& scheduler,
                                                 const ContentFactory& content, QObject* parent)
    : QObject(parent), m_state(state), m_screens(screens), m_monitors(monitors), m_scheduler(scheduler),
      m_panel(std::make_unique<LauncherPanel>(screens)),
      m_applicationActive([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }),
      m_wasActive(QGuiApplication::applicationState() == Qt::ApplicationActive)
{
    if (content)
        m_panel->setContent(content(m_state));

    connect(m_panel.get(), &LauncherPanel::closeRequested, this, [this] { hide(true); });
    connect(m_panel.get(), &LauncherPanel::withdrawnByWindowSystem, this,
            &LauncherPanelController::panelWithdrawn);
    connect(m_panel.get(), &LauncherPanel::liveResizeEnded, this, [this] { rememberSize(); });
    // With no screen to measure against, the proposed size passes unchanged.
    m_panel->setLiveResizeConstraint([this](const QSizeF& proposed) {
        const std::optional<ScreenInfo> screen = panelScreen();
        if (!screen)
            return proposed;
        return PanelPlacement::liveResizeSize(proposed, screen->visibleFrame, m_state.compactLayout());
    });

    // The store announces only real changes of the layout; they are followed once published.
    connect(&m_state, &AppState::compactLayoutChanged, this,
            [this] { m_scheduler.after(0ms, this, [this] { layoutModeChanged(); }); });

    // The store is held by reference and the destructor does not take these callbacks back, so
    // they hold a guarded pointer that turns null once the controller is destroyed.
    const QPointer<LauncherPanelController> self(this);
    // The two flags have opposite senses, hence the negation: keepFront true becomes hide(false),
    // which leaves the previous application unactivated.
    m_state.setDismiss([self](bool keepFront) {
        if (self)
            self->hide(!keepFront);
    });
    m_state.setShowPreferences([self] {
        if (self)
            self->showPreferences();
    });
    m_state.setReturnToLauncher([self] {
        if (self)
            self->leavePreferences();
    });

    // The colour scheme is read when the delayed call runs, not when the signal fires, so several
    // changes in a row end on the latest value.
    m_scheduler.after(0ms, this, [this] { applyAppearance(); });
    connect(&m_state.preferences(), &Preferences::appearanceChanged, this,
            [this] { m_scheduler.after(0ms, this, [this] { applyAppearance(); }); });

    // Menus of this application: their opening and closing is seen as their widgets show and hide.
    qApp->installEventFilter(this);

    LauncherNotifications& hub = LauncherNotifications::instance();
    connect(&hub, &LauncherNotifications::resetSize, this, &LauncherPanelController::resetSize);
    // The hub's signals are handled inside the post, so the showing is put off until the poster
    // has returned.
    connect(&hub, &LauncherNotifications::openLauncher, this,
            [this] { m_scheduler.after(0ms, this, [this] { show(); }); });
    connect(&m_screens, &Screens::screensChanged, this, [this] {
        // Visibility is tested when the delayed call runs. A hidden panel needs nothing here,
        // because show() places it anew.
        m_scheduler.after(0ms, this, [this] {
            if (m_panel->isVisible())
                place(std::nullopt);
        });
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only the step from active to not active counts; a change between two inactive states,
        // such as inactive to hidden, starts no dismissal.
        const bool active = state == Qt::ApplicationActive;
        if (m_wasActive && !active)
            applicationResignedActive();
        m_wasActive = active;
    });
    // The previous application is held like a weak reference: once it has ended it is gone.
    connect(&m_state.workspace(), &Workspace::applicationTerminated, this,
            [this](const RunningApplication& ended) {
                if (m_previous && m_previous->processIdentifier == ended.processIdentifier)
                    m_previous.reset();
            });
}

LauncherPanelController::~LauncherPanelController()
{
    // Must happen while the members still exist: a QPointer to this object turns null only in the
    // QObject destructor, which runs after they are gone.
    removeMonitors();
}

bool LauncherPanelController::isShown() const
{
    // A panel that is fading out is still visible but does not count as shown, so show() and
    // toggle() bring it back instead of treating it as open.
    return m_panel->isVisible() && !m_hiding;
}

bool LauncherPanelController::hasTransientUI() const
{
    return m_panel->hasTransientUI();
}

// Opening and closing

void LauncherPanelController::show(const std::optional<QString>& screen,
                                   const std::optional<QString>& placementOverride)
{
    // An open panel is only raised and activated: its query, placement and previous application
    // stay as they are, and both arguments are ignored.
    if (isShown()) {
        m_panel->showAndActivate();
        return;
    }
    m_animationToken = QUuid::createUuid(); // a running hide no longer finishes
    m_hiding = false;
    // Starts the periods measured by toggle() and applicationResignedActive(). The early return
    // above leaves it unchanged.
    m_lastShown = m_scheduler.now();
    // Kept until the next full show, so that later placements, such as those after a screen change
    // or on leaving the preferences, follow the same override.
    m_placementOverride = placementOverride;

    m_state.setPinnedOpen(false);
    m_state.refreshCompact();

    // The panel is hidden or still fading out, so whatever is in front is someone else, or us.
    Workspace& workspace = m_state.workspace();
    // Has to be read before the panel is raised, since afterwards this process would itself be in
    // front. Our own process is dropped: there would be nobody to hand the focus back to.
    m_previous = workspace.frontmostApplication();
    if (m_previous && m_previous->processIdentifier == workspace.currentProcessIdentifier())
        m_previous.reset();
    // The store hears only of a regular application, while m_previous keeps one of any policy, so
    // hide(true) can still return to it.
    m_state.setLastActiveApplication(
        m_previous && m_previous->activationPolicy == ActivationPolicy::regular ? m_previous : std::nullopt);

    m_state.setShowingPreferences(false);
    m_panel->setWindowTitle(panelTitle);
    m_state.setQuery(QString());

    // While hidden, the workspace does not watch every process closely: it reports what started
    // and ended since, before the running applications are read again.
    workspace.catchUp();
    m_state.updateRunning();
    m_state.refreshEntries();

    // Sets the size bounds and the frame before the slide starts. Without a target screen the
    // panel slides in at the frame it already has.
    const std::optional<ScreenRect> frame = placedFrame(screen);
    applyAppearance();
    // Sliding in also raises the panel and gives it the keyboard.
    m_panel->animateIn(frame ? *frame : m_panel->frame());

    installMonitors();
    focusSearch();
}

// With restore, the focus goes back to the application that was in front before the show. Does
// nothing when the panel is hidden or already on its way out, so of several dismissals the first
// one decides about the focus.
void LauncherPanelController::hide(bool restore)
{
    if (!m_panel->isVisible() || m_hiding)
        return;
    // Set before the other application is activated: that can make this one resign active, and a
    // hide() arriving from there must find the work already begun.
    m_hiding = true;
    removeMonitors();
    if (restore && m_previous && !m_previous->isTerminated)
        m_state.workspace().activate(*m_previous);
    m_previous.reset();

    // Marks this one fade-out. If hide() stores token A and show() stores B during the fade, the
    // completion for A finds B and returns, so it cannot hide the reopened panel.
    const QUuid token = QUuid::createUuid();
    m_animationToken = token;
    const QPointer<LauncherPanelController> self(this);
    m_panel->animateOut([self, token] {
        if (!self || self->m_animationToken != token)
            return;
        self->m_panel->hideNow();
        self->m_hiding = false;
    });
}

void LauncherPanelController::panelWithdrawn()
{
    if (!m_panel->isVisible())
        return;
    // The window manager took it off the screen: hidden, at once and without handing the focus
    // back (the user has moved on), so that the next show brings it back where the user is.
    removeMonitors();
    m_previous.reset();
    // Disarms the completion of a hide() that was still animating. That callback would have
    // cleared m_hiding, so it is cleared here instead.
    m_animationToken = QUuid::createUuid();
    m_hiding = false;
    m_panel->hideNow();
}

void LauncherPanelController::toggle(const std::optional<QString>& screen,
                                     const std::optional<QString>& placementOverride)
{
    if (hasTransientUI())
        return;
    // The limit is inclusive: a toggle exactly toggleDebounce after the last show is still
    // ignored. Hiding is not timed, so once that period has passed a toggle can reopen a panel
    // that is still fading out.
    if (m_lastShown && m_scheduler.now() - *m_lastShown <= toggleDebounce)
        return;
    if (isShown())
        hide(true);
    else
        show(screen, placementOverride);
}

// Whatever waits for an answer comes first: a visible file dialog, then a modal widget, then a
// modal window, and only then the panel. File dialogs are searched for separately because
// activeModalWidget() does not report one that is not modal.
void LauncherPanelController::reopen()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (qobject_cast<QFileDialog*>(window) && window->isVisible()) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    // Catches modal windows that are not widgets, which activeModalWidget() does not know.
    if (QWindow* modal = QGuiApplication::modalWindow()) {
        modal->raise();
        modal->requestActivate();
        return;
    }
    if (isShown()) {
        m_panel->showAndActivate();
        return;
    }
    show();
}

void LauncherPanelController::showPreferences()
{
    if (hasTransientUI())
        return;
    if (!m_panel->isVisible())
        show();
    // Must follow show(), which switches back to the launcher view and its title. The
    // focusSearch() queued by show() then finds the preferences shown and leaves the focus alone.
    m_state.setShowingPreferences(true);
    m_panel->setWindowTitle(tr("Vantorel — Preferences"));
    if (QWidget* focused = m_panel->focusWidget())
        focused->clearFocus();
    m_panel->showAndActivate();
    m_state.login().refresh();
}

void LauncherPanelController::leavePreferences()
{
    // Cleared before focusSearch(), whose delayed call gives up while the preferences are shown.
    m_state.setShowingPreferences(false);
    m_panel->setWindowTitle(panelTitle);
    // Names the panel's present screen as the target, so that the panel is placed there again.
    place(panelScreenName());
    focusSearch();
}

// Placement and sizing

std::optional<ScreenInfo> LauncherPanelController::panelScreen() const
{
    // When the panel's window belongs to no known screen, the main screen stands in. The result
    // can still be empty, and callers test for that.
    if (auto screen = m_screens.screenOf(m_panel->windowHandle()))
        return screen;
    return m_screens.mainScreen();
}

// Unlike panelScreen(), this has no fallback to the main screen: an empty name leaves the choice
// to targetScreen().
std::optional<QString> LauncherPanelController::panelScreenName() const
{
    if (auto screen = m_screens.screenOf(m_panel->windowHandle()))
        return screen->name;
    return std::nullopt;
}

QString LauncherPanelController::placement() const
{
    return m_placementOverride ? *m_placementOverride
                               : PanelPositions::rawValue(m_state.preferences().placement());
}

// The bounds depend on both the screen's visible size and the layout mode, so they are worked out
// again at each placement and each layout change.
void LauncherPanelController::applySizeBounds(const QSizeF& visibleSize)
{
    const PanelPlacement::SizeBounds bounds =
        PanelPlacement::sizeBounds(PanelSizeLimits(visibleSize), m_state.compactLayout());
    m_panel->setSizeBounds(bounds.minimum, bounds.maximum);
}

// Chooses the screen, moves the panel there and returns the frame for animateIn(). Without a
// screen it returns nothing and leaves both bounds and frame untouched.
std::optional<ScreenRect> LauncherPanelController::placedFrame(const std::optional<QString>& screen)
{
    const QPointF pointer = m_screens.pointerLocation();
    const std::optional<ScreenInfo> target = m_screens.targetScreen(screen);
    if (!target)
        return std::nullopt;
    // The bounds come before the frame, which could otherwise be held to the limits of the screen
    // used before.
    applySizeBounds(target->visibleFrame.size());
    const Preferences& preferences = m_state.preferences();
    const ScreenRect frame =
        PanelPlacement::showFrame(QSizeF(preferences.panelWidth(), preferences.panelHeight()),
                                  target->visibleFrame, pointer, placement(), m_state.compactLayout());
    m_panel->setFrame(frame, false);
    return frame;
}

void LauncherPanelController::place(const std::optional<QString>& screen)
{
    placedFrame(screen);
}

void LauncherPanelController::layoutModeChanged()
{
    const std::optional<ScreenInfo> screen = panelScreen();
    // A hidden panel only gets new bounds, taken from its screen or, without one, from 1440 by
    // 900.
    if (!m_panel->isVisible() || !screen) {
        applySizeBounds(screen ? screen->visibleFrame.size() : fallbackVisibleSize);
        return; // the next show places the panel
    }
    applySizeBounds(screen->visibleFrame.size());
    const ScreenRect frame =
        PanelPlacement::layoutModeFrame(m_panel->restingFrame(), screen->visibleFrame,
                                        m_state.preferences().panelWidth(), m_state.compactLayout());
    m_panel->setFrame(frame, true);
}

void LauncherPanelController::resetSize()
{
    const std::optional<ScreenInfo> screen = panelScreen();
    if (!screen)
        return;
    // One calculation gives two results: `stored` goes to the preferences, where the next
    // placement reads it, and `frame` is what the panel takes on now.
    const PanelPlacement::ResetSize reset = PanelPlacement::resetSize(m_panel->frame(), screen->visibleFrame,
                                                                      placement(), m_state.compactLayout());
    Preferences& preferences = m_state.preferences();
    preferences.setPanelWidth(reset.stored.width());
    preferences.setPanelHeight(reset.stored.height());
    m_panel->setFrame(reset.frame, true);
}

void LauncherPanelController::rememberSize()
{
    // The result may lack a width, depending on the layout mode; the stored width then stays as it
    // was, while the height is written each time.
    const PanelPlacement::RememberedSize remembered =
        PanelPlacement::rememberedAfterResize(m_panel->frame().size(), m_state.compactLayout());
    Preferences& preferences = m_state.preferences();
    if (remembered.width)
        preferences.setPanelWidth(*remembered.width);
    preferences.setPanelHeight(remembered.height);
}

void LauncherPanelController::applyAppearance()
{
    m_panel->setPalette(paletteFor(m_state.preferences().colorScheme()));
}

// Input

void LauncherPanelController::installMonitors()
{
    // Keeps at most one monitor of each kind; a second pair would handle the same click or key
    // twice.
    removeMonitors();
    const QPointer<LauncherPanelController> self(this);
    m_globalMonitor = m_monitors.addGlobalMouseUpMonitor([self] {
        // The click is judged on a later scheduler turn, not inside the monitor's callback.
        if (self)
            self->m_scheduler.after(0ms, self, [self] { self->outsideClick(); });
    });
    // True means the event is consumed. Once the controller is gone, events pass through.
    m_localMonitor = m_monitors.addLocalMonitor(
        [self](const EventMonitors::LocalEvent& event) { return self && self->handleLocalEvent(event); });
}

void LauncherPanelController::removeMonitors()
{
    m_globalMonitor.reset();
    m_localMonitor.reset();
}

void LauncherPanelController::outsideClick()
{
    if (hasTransientUI())
        return;
    // The focus is not handed back: the user clicked elsewhere, and activating the previous
    // application would take the focus away from there.
    if (!m_panel->frame().contains(m_screens.pointerLocation()))
        hide(false);
}

// Collects the facts about the moment, lets PanelKeyRouting::route() decide and carries out the
// result. A route that is not marked as consumed runs no action, whatever action it holds.
bool LauncherPanelController::handleLocalEvent(const EventMonitors::LocalEvent& event)
{
    if (event.kind != EventMonitors::LocalEvent::Kind::keyDown)
        return false; // mouse presses are only watched
    QWidget* focused = m_panel->focusWidget();
    // Without a focused widget the cast gives null, and recorderRecording below becomes false.
    const auto* recorder = dynamic_cast<const ShortcutRecording*>(focused);

    PanelKeyRouting::Situation situation;
    situation.menuTracking = m_menuTracking;
    situation.transientUI = hasTransientUI();
    // The first test matters when the panel has no window handle yet: two null pointers must not
    // count as a match.
    situation.eventInPanel = event.window && event.window == m_panel->windowHandle();
    situation.recorderRecording = recorder && recorder->isRecording();
    situation.composing = m_monitors.isComposing(focused);
    situation.preferencesShown = m_state.showingPreferences();
    situation.queryEmpty = m_state.query().isEmpty();

    const PanelKeyRouting::Route route = PanelKeyRouting::route(event.key, situation);
    if (!route.consume)
        return false;
    switch (route.action) {
    case PanelKeyRouting::Action::leavePreferences:
        leavePreferences();
        break;
    case PanelKeyRouting::Action::clearQuery:
        m_state.setQuery(QString());
        break;
    case PanelKeyRouting::Action::hide:
        hide(true);
        break;
    // For none, post() emits nothing, but the key is still swallowed because the route was marked
    // as consumed.
    case PanelKeyRouting::Action::none:
    case PanelKeyRouting::Action::reveal:
    case PanelKeyRouting::Action::openFavorite:
    case PanelKeyRouting::Action::navigate:
        LauncherNotifications::instance().post(route);
        break;
    }
    return true;
}

void LauncherPanelController::focusSearch()
{
    m_scheduler.after(0ms, this, [this] {
        // Tested only now, since the panel may have been hidden or the preferences opened after
        // the call was queued.
        if (!m_panel->isVisible() || m_state.showingPreferences())
            return;
        // A fresh identifier differs from the last one, so asking for the focus twice in a row is
        // still seen as a change.
        m_state.setFocusToken(QUuid::createUuid());
        m_panel->focusFirstTextField();
    });
}

// Dismissal and menus

void LauncherPanelController::applicationResignedActive()
{
    // The situation is judged after the delay, not at the moment of resigning, so an application
    // that has become active again by then keeps its panel.
    m_scheduler.after(resignActiveDelay, this, [this] {
        if (hasTransientUI())
            return;
        // The time runs from the show to this check and so includes the delay: with a grace g and
        // a delay d, a resignation more than g - d after the show gets past this test.
        if (!m_lastShown || m_scheduler.now() - *m_lastShown <= resignActiveGrace)
            return;
        if (m_applicationActive() || m_menuTracking)
            return;
        // A held button may be a drag that began in the panel and is still under way.
        if (m_screens.pressedMouseButtons() != Qt::NoButton)
            return;
        if (m_panel->frame().contains(m_screens.pointerLocation()))
            return;
        hide(false);
    });
}

// While the flag is set, key routing knows that a menu is open, and losing activation does not
// hide the panel.
void LauncherPanelController::menuTrackingBegan()
{
    m_menuTracking = true;
}

void LauncherPanelController::menuTrackingEnded()
{
    m_menuTracking = false;
    refreshPointerTracking(0);
}

bool LauncherPanelController::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application, this sees the events of its other objects too. It only watches
    // and passes them all on.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QMenu*>(watched)) {
        // A submenu opens and closes inside the tracking of its parent menu.
        const bool wasTracking = !m_openMenus.isEmpty();
        // Being a set, it counts a menu once even if Show comes twice, and a Hide without a Show
        // changes nothing.
        if (type == QEvent::Show)
            m_openMenus.insert(watched);
        else
            m_openMenus.remove(watched);
        // Only the steps between empty and not empty matter. A menu opening (0 to 1) begins the
        // tracking, its submenu opening and closing (1 to 2 to 1) does nothing, and the menu
        // closing (1 to 0) ends it.
        const bool tracking = !m_openMenus.isEmpty();
        if (tracking && !wasTracking)
            menuTrackingBegan();
        else if (!tracking && wasTracking)
            menuTrackingEnded();
    }
    return QObject::eventFilter(watched, event);
}

void LauncherPanelController::refreshPointerTracking(int attempt)
{
    m_scheduler.after(pointerCheckInterval, this, [this, attempt] {
        if (!m_panel->isVisible())
            return;
        // Waits again while a button is held, but not for ever: with 3 retries the checks run as
        // attempts 0, 1, 2 and 3, and the last one goes on even if the button is still down.
        if (m_screens.pressedMouseButtons() != Qt::NoButton && attempt < pointerCheckRetries) {
            refreshPointerTracking(attempt + 1);
            return;
        }
        m_panel->setMouseTracking(true);
        if (!m_panel->isActiveWindow())
            m_panel->activateWindow();
        m_scheduler.after(0ms, this, [this] { postPointerMove(); });
        m_scheduler.after(secondPointerMove, this, [this] { postPointerMove(); });
    });
}

void LauncherPanelController::postPointerMove()
{
    QWindow* window = m_panel->windowHandle();
    // Both moves are queued ahead, so the panel may have been hidden in the meantime.
    if (!m_panel->isVisible() || !window)
        return;
    // A move to where the pointer already is makes the widgets under it notice it again.
    const QPointF global = m_screens.pointToQt(m_screens.pointerLocation());
    const QPointF local = window->mapFromGlobal(global);
    // The leave events are delivered at once and the move below only later, so a widget hears that
    // the pointer has left before another one receives the move.
    leaveWidgetsAwayFrom(global);
    // The event queue takes ownership of a posted event and deletes it, so this one must be on the
    // heap. The leave events further down are sent synchronously and can live on the stack.
    QCoreApplication::postEvent(
        window,
        new QMouseEvent(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier),
        Qt::HighEventPriority);
}

void LauncherPanelController::leaveWidgetsAwayFrom(const QPointF& global)
{
    // The menu's grab kept the pointer's crossings away, and a posted move brings none of its
    // own: a widget the pointer left while the menu was open would keep its hover look until
    // the pointer came back. Each such widget is told that the pointer has left.
    // Innermost first, as the pointer's own crossings go; a handler may delete a widget.
    QList<QPointer<QWidget>> widgets;
    const QList<QWidget*> children = m_panel->findChildren<QWidget*>();
    // The list has parents ahead of their children, so walking it backwards reaches the children
    // first; the panel itself is appended last.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        widgets.append(*it);
    widgets.append(m_panel.get());
    for (const QPointer<QWidget>& widget : std::as_const(widgets)) {
        // Passes over widgets that are gone, were not marked as under the pointer, or still have
        // the pointer within their rectangle.
        if (!widget || !widget->underMouse() ||
            widget->rect().contains(widget->mapFromGlobal(global).toPoint()))
            continue;
        // Cleared before the event is sent, so that a handler asking underMouse() already gets
        // false.
        widget->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
        // Widgets with this attribute also receive hover events. The position (-1, -1) lies
        // outside the widget's own rectangle, which starts at (0, 0).
        if (widget->testAttribute(Qt::WA_Hover)) {
            const QPointF outside(-1, -1);
            QHoverEvent hoverLeave(QEvent::HoverLeave, outside, global, widget->mapFromGlobal(global));
            QCoreApplication::sendEvent(widget, &hoverLeave);
        }
    }
}
