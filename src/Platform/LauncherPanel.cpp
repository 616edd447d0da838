/*
 * Moves, fades and resizes one top-level window. The animations share a single QVariantAnimation:
 * a public call sets the start and end values, startAnimation() records the kind, step()
 * interpolates and animationFinished() lands on the end. Native window events pass through
 * eventFilter(), which starts an edge resize that either the window manager or dragResize()
 * carries out; both ways end in finishResize(). m_settingGeometry tells the panel's own geometry
 * changes from those made outside. stopAnimation() comes before a new animation's values are set,
 * because it also drops a pending exit callback.
 */
#include "Platform/LauncherPanel.h"

#include "Platform/Screens.h"
#include "Platform/TransientContent.h"
#include "Platform/WindowTraits.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The timing curves of the panel's animations, as cubic Bézier control points.
QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) by itself and has to end at (1, 1), so only the two control
    // points vary.
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}
const QEasingCurve& easeOut()
{
    static const QEasingCurve curve = bezier(0, 0, 0.58, 1);
    return curve;
}
const QEasingCurve& easeIn()
{
    static const QEasingCurve curve = bezier(0.42, 0, 1, 1);
    return curve;
}
const QEasingCurve& easeInOut()
{
    static const QEasingCurve curve = bezier(0.42, 0, 0.58, 1);
    return curve;
}

// Linear between the two ends and not clamped: mix(0, 28, 0.5) is 14.
double mix(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

ScreenRect mix(const ScreenRect& from, const ScreenRect& to, double progress)
{
    return {mix(from.x, to.x, progress), mix(from.y, to.y, progress), mix(from.width, to.width, progress),
            mix(from.height, to.height, progress)};
}

// The three editors share no read-only test in a common base class, so each is cast for in turn.
// isEnabled() is also false when a parent is disabled.
bool isEditableTextField(const QWidget& widget)
{
    if (!widget.isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget))
        return !plain->isReadOnly();
    return false;
}

QWidget* firstField(QWidget* widget, QWidget* root)
{
    // A hidden widget rules out everything below it. The root is exempt and visibility is asked
    // relative to it, so the search also works before the panel is on screen.
    if (widget != root && !widget->isVisibleTo(root))
        return nullptr;
    if (isEditableTextField(*widget))
        return widget;
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // Dialogs and popups can be children as objects yet are windows of their own, so their
        // fields do not count.
        if (!childWidget || childWidget->isWindow())
            continue;
        if (QWidget* found = firstField(childWidget, root))
            return found;
    }
    return nullptr;
}

} // namespace

LauncherPanel::LauncherPanel(Screens& screens, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_screens(screens)
{
    // Translucency has to be set before winId() below creates the native window, which takes its
    // surface format from it.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Vantorel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setMinimumSize(640, 420);
    setMaximumSize(1200, 900);
    resize(820, 600);

    winId(); // the native window now, so that our filter is in place before it shows
    windowHandle()->installEventFilter(this);

    // Runs from 0 to 1 for every kind of animation; the real start and end values are members, so
    // this range stays fixed.
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { step(value.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, &LauncherPanel::animationFinished);

    m_systemResizeSettle.setSingleShot(true);
    m_systemResizeSettle.setInterval(systemResizeSettle);
    connect(&m_systemResizeSettle, &QTimer::timeout, this, [this] {
        // The window manager holds the pointer while it resizes, so the release never reaches
        // us; a button still down is a user pausing mid-drag, not the end of the resize. Where
        // the buttons cannot be asked of the display server, a lost release could keep it
        // "down": the wait has an end.
        if ((m_screens.pressedMouseButtons() & Qt::LeftButton) &&
            ++m_systemResizeWaits < systemResizeMaximumWaits) {
            // Waits again without finishing. Only these timeouts count towards the limit; a new
            // size restarts the timer in resizeEvent() and leaves the count alone.
            m_systemResizeSettle.start();
            return;
        }
        finishResize();
    });

    m_withdrawnCheck.setSingleShot(true);
    m_withdrawnCheck.setInterval(withdrawnSettle);
    // Both conditions are tested again here, because the panel may have been hidden on purpose or
    // exposed again since the timer started.
    connect(&m_withdrawnCheck, &QTimer::timeout, this, [this] {
        if (isVisible() && !windowHandle()->isExposed())
            emit withdrawnByWindowSystem();
    });
}

LauncherPanel::~LauncherPanel() = default;

void LauncherPanel::setContent(QWidget* content)
{
    // Without this return, setting the current content again would delete it and then add a
    // dangling pointer to the layout.
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content)
        layout()->addWidget(content);
}

ScreenRect LauncherPanel::frame() const
{
    return m_screens.fromQt(QRectF(geometry()));
}

ScreenRect LauncherPanel::restingFrame() const
{
    // An exit is left out: its end point, slideDistance above the panel's place, is no place to
    // rest.
    if (m_animationKind == Animation::entry || m_animationKind == Animation::frame)
        return m_to;
    return frame();
}

void LauncherPanel::setFrame(const ScreenRect& frame, bool animate)
{
    // Stopping the exit here would clear m_exitFinished, and whoever waits for the panel to be
    // gone would not be called. The opacities stay as they are, so the fade carries on; `animate`
    // has no effect in this case.
    if (m_animationKind == Animation::exit) {
        // The exit goes on, from the new place.
        m_from = frame;
        m_to = frame.movedBy(0, slideDistance);
        return;
    }
    // A panel that nobody sees is placed at once. The opacity is reset because a stopped entry may
    // have left it part way.
    if (!animate || !isVisible()) {
        stopAnimation();
        setWindowOpacity(1);
        applyFrame(frame);
        return;
    }
    stopAnimation();
    setWindowOpacity(1);
    m_from = this->frame();
    m_to = frame;
    m_fromOpacity = m_toOpacity = 1;
    startAnimation(Animation::frame, frameDuration, easeInOut());
}

void LauncherPanel::setSizeBounds(const QSizeF& minimum, const QSizeF& maximum)
{
    setMinimumSize(minimum.toSize());
    setMaximumSize(maximum.toSize());
    // Compared after rounding to whole pixels, as the window gets them: widths of 820.2 and 820.4
    // both become 820 and count as fixed.
    const bool fixedWidth = minimum.toSize().width() == maximum.toSize().width();
    setSizeIncrement(fixedWidth ? 0 : resizeStep, resizeStep);
}

void LauncherPanel::setLiveResizeConstraint(std::function<QSizeF(const QSizeF&)> constraint)
{
    m_constraint = std::move(constraint);
}

void LauncherPanel::showAndActivate()
{
    // Window managers forget the desktop of a window they no longer show: asked again each time.
    if (!isVisible())
        WindowTraits::showOnAllDesktops(windowHandle());
    // The window is shown first, since a hidden one cannot be activated.
    show();
    raise();
    activateWindow();
}

void LauncherPanel::animateIn(const ScreenRect& target)
{
    stopAnimation();
    // Points grow upwards, so a target at y 100 starts its slide at y 128.
    m_from = target.movedBy(0, slideDistance);
    m_to = target;
    m_fromOpacity = 0;
    m_toOpacity = 1;
    // Transparent and in the start position before it is shown, so that the panel does not flash
    // at full opacity or in its old place.
    setWindowOpacity(0);
    applyFrame(m_from);
    showAndActivate();
    startAnimation(Animation::entry, showDuration, easeOut());
}

void LauncherPanel::animateOut(std::function<void()> finished)
{
    stopAnimation();
    // Starts from the current frame and opacity, so an exit that interrupts an entry goes on from
    // mid-slide without a jump.
    m_from = frame();
    m_to = m_from.movedBy(0, slideDistance);
    m_fromOpacity = windowOpacity();
    m_toOpacity = 0;
    // Stored only after stopAnimation(), which clears this member.
    m_exitFinished = std::move(finished);
    startAnimation(Animation::exit, hideDuration, easeIn());
}

void LauncherPanel::hideNow()
{
    // Called during an exit, this drops the exit's callback unrun. Called from within that
    // callback it is harmless, as animationFinished() has already moved it out.
    stopAnimation();
    hide();
    setWindowOpacity(1);
}

bool LauncherPanel::hasTransientUI() const
{
    if (QGuiApplication::modalWindow() || QApplication::activeModalWidget())
        return true;
    // Content need not implement TransientContent; the cast then gives null and the test is
    // skipped, as it is without content.
    if (const auto* content = dynamic_cast<const TransientContent*>(m_content.data());
        content && content->hasTransientUI())
        return true;
    // A file dialog may be open without being modal, which the first test would miss.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
        return qobject_cast<QFileDialog*>(window) && window->isVisible();
    });
}

QWidget* LauncherPanel::firstEditableTextField(QWidget* root)
{
    return root ? firstField(root, root) : nullptr;
}

bool LauncherPanel::focusFirstTextField()
{
    if (QLayout* panelLayout = layout())
        panelLayout->activate();
    // Without content the search starts at the panel itself.
    QWidget* field = firstEditableTextField(m_content ? m_content.data() : this);
    if (!field)
        return false;
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void LauncherPanel::closeEvent(QCloseEvent* event)
{
    // An accepted close would hide the panel at once, without its exit; whoever receives the
    // signal decides instead.
    event->ignore();
    emit closeRequested();
}

void LauncherPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each size that comes from the window manager pushes the end of the resize back by another
    // systemResizeSettle.
    if (m_systemResize && !m_settingGeometry)
        m_systemResizeSettle.start();
}

void LauncherPanel::applyFrame(const ScreenRect& frame)
{
    // setGeometry() can call resizeEvent() before it returns, so the flag has to be up around the
    // call.
    m_settingGeometry = true;
    setGeometry(m_screens.toQt(frame).toRect());
    m_settingGeometry = false;
}

void LauncherPanel::startAnimation(Animation kind, std::chrono::milliseconds duration,
                                   const QEasingCurve& curve)
{
    // Set before start(), which can emit the first value at once; step() ignores values while the
    // kind is none.
    m_animationKind = kind;
    m_animation.setDuration(int(duration.count()));
    m_animation.setEasingCurve(curve);
    m_animation.start();
}

void LauncherPanel::stopAnimation()
{
    // stop() does not emit finished(), so a cancelled exit does not reach animationFinished() and
    // its callback is not run.
    m_animation.stop();
    m_animationKind = Animation::none;
    m_exitFinished = nullptr;
}

void LauncherPanel::step(double progress)
{
    if (m_animationKind == Animation::none)
        return;
    applyFrame(mix(m_from, m_to, progress));
    setWindowOpacity(mix(m_fromOpacity, m_toOpacity, progress));
}

void LauncherPanel::animationFinished()
{
    // Lands exactly on the end frame and opacity; this needs the kind, so it comes before the
    // reset.
    step(1);
    const Animation kind = m_animationKind;
    m_animationKind = Animation::none;
    if (kind == Animation::exit) {
        // The kind is reset and the callback moved out before it runs, because it may call
        // hideNow() or start another animation. Cleaning up afterwards would wipe that new state.
        auto finished = std::move(m_exitFinished);
        m_exitFinished = nullptr;
        if (finished)
            finished();
    }
}

// Sees the native window's events before the widgets do: true keeps an event from them, false lets
// it through.
bool LauncherPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != windowHandle())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Expose:
        // Losing exposure starts the wait and regaining it cancels the wait, so a brief gap is not
        // reported.
        if (isVisible() && !windowHandle()->isExposed())
            m_withdrawnCheck.start();
        else
            m_withdrawnCheck.stop();
        return false;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_manualResize) {
            dragResize(mouse->globalPosition().toPoint());
            return true;
        }
        // With a button held, a drag inside the content is under way and the cursor is left alone.
        if (mouse->buttons() == Qt::NoButton)
            updateEdgeCursor(edgesAt(mouse->position().toPoint()));
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press that arrives here means that the window manager has let go of the pointer, so
        // its resize is over. It is finished before a new one overwrites the edges and start
        // geometry.
        if (m_systemResize)
            finishResize();
        if (mouse->button() != Qt::LeftButton)
            return false;
        const Qt::Edges edges = edgesAt(mouse->position().toPoint());
        // beginResize() returns true either way, so a left press in the edge band does not reach
        // the content.
        return edges && beginResize(edges, mouse->globalPosition().toPoint());
    }
    case QEvent::MouseButtonRelease:
        if (m_manualResize) {
            finishResize();
            return true;
        }
        return false;
    case QEvent::Leave:
        updateEdgeCursor({});
        return false;
    default:
        return false;
    }
}

// Finds the edges in two passes, the thin band first and then the longer corner reach. In an 820
// by 600 panel, (3, 10) is in the left band and, with y below 16, also counts as top: a corner.
// (10, 10) lies in no band and gives none, although it is near the corner.
Qt::Edges LauncherPanel::edgesAt(const QPoint& position) const
{
    const int x = position.x();
    const int y = position.y();
    const int w = width();
    const int h = height();
    Qt::Edges edges;
    if (x < resizeMargin)
        edges |= Qt::LeftEdge;
    // With a width of 820 the right band covers x 814 to 819.
    if (x >= w - resizeMargin)
        edges |= Qt::RightEdge;
    if (y < resizeMargin)
        edges |= Qt::TopEdge;
    if (y >= h - resizeMargin)
        edges |= Qt::BottomEdge;
    // Near a corner, the band along one edge resizes the other one too.
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        if (y < resizeCorner)
            edges |= Qt::TopEdge;
        else if (y >= h - resizeCorner)
            edges |= Qt::BottomEdge;
    }
    if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        if (x < resizeCorner)
            edges |= Qt::LeftEdge;
        else if (x >= w - resizeCorner)
            edges |= Qt::RightEdge;
    }
    return edges;
}

void LauncherPanel::updateEdgeCursor(Qt::Edges edges)
{
    QWindow* window = windowHandle();
    if (!edges) {
        // Restores only a cursor that was set below. That one was set on the native window, past
        // the widgets, so the widget under the pointer is asked for its own.
        if (m_edgeCursor) {
            m_edgeCursor = false;
            const QWidget* under = childAt(mapFromGlobal(QCursor::pos()));
            window->setCursor(under ? under->cursor() : cursor());
        }
        return;
    }
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    Qt::CursorShape shape = horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    if (horizontal && vertical) {
        // Top left and bottom right share the falling diagonal.
        const bool left = edges & Qt::LeftEdge;
        const bool top = edges & Qt::TopEdge;
        // Equal for top left (both true) and for bottom right (both false).
        shape = left == top ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    window->setCursor(shape);
    m_edgeCursor = true;
}

bool LauncherPanel::beginResize(Qt::Edges edges, const QPoint& globalPosition)
{
    m_resizeEdges = edges;
    // Kept for the whole drag: dragResize() measures from here and not from the last step.
    m_resizeStartGeometry = geometry();
    // The window manager's own resizing where it offers one; it honours the size bounds and
    // steps, and the constraint is applied once it settles.
    if (windowHandle()->startSystemResize(edges)) {
        m_systemResize = true;
        m_systemResizeWaits = 0;
        // Started right away, so that a press which never changes the size also comes to an end.
        m_systemResizeSettle.start();
        return true;
    }
    m_manualResize = true;
    m_resizeStartPosition = globalPosition;
    return true;
}

// Works from the start of the drag each time, so rounding and clamping do not add up and the edge
// meets the pointer again after it went past a limit. Moving the left edge by -30 turns a width of
// 820 into 850.
void LauncherPanel::dragResize(const QPoint& globalPosition)
{
    const QPoint delta = globalPosition - m_resizeStartPosition;
    double width = m_resizeStartGeometry.width();
    double height = m_resizeStartGeometry.height();
    if (m_resizeEdges & Qt::RightEdge)
        width += delta.x();
    else if (m_resizeEdges & Qt::LeftEdge)
        width -= delta.x();
    if (m_resizeEdges & Qt::BottomEdge)
        height += delta.y();
    else if (m_resizeEdges & Qt::TopEdge)
        height -= delta.y();
    const QSize size = constrained(QSizeF(width, height)).toSize();
    m_settingGeometry = true;
    setGeometry(anchored(m_resizeStartGeometry, size, m_resizeEdges));
    m_settingGeometry = false;
}

void LauncherPanel::finishResize()
{
    // A new press can end the resize before the timer fires; left running, it would finish the
    // next one too early.
    m_systemResizeSettle.stop();
    if (m_systemResize) {
        // The window manager knows the bounds and steps but not m_constraint, so its result is
        // corrected once here. A manual resize was already constrained at each move.
        const QSize settled = constrained(QSizeF(size())).toSize();
        if (settled != size()) {
            m_settingGeometry = true;
            setGeometry(anchored(geometry(), settled, m_resizeEdges));
            m_settingGeometry = false;
        }
    }
    m_systemResize = false;
    m_manualResize = false;
    // Cleared only now, because anchored() above needs the edges. The state is reset before the
    // signal, so a receiver that changes the frame finds no resize under way.
    m_resizeEdges = {};
    emit liveResizeEnded(QSizeF(size()));
}

QSizeF LauncherPanel::constrained(const QSizeF& size) const
{
    // A constraint that is set replaces the clamping below and is not combined with it.
    if (m_constraint)
        return m_constraint(size);
    return {std::clamp(size.width(), double(minimumWidth()), double(maximumWidth())),
            std::clamp(size.height(), double(minimumHeight()), double(maximumHeight()))};
}

// Places the new size against the start rectangle. With x 100 and width 820, a left drag to 850
// gives x 70, so the right edge stays at 920; a right drag keeps x at 100.
QRect LauncherPanel::anchored(const QRect& start, const QSize& size, Qt::Edges edges) const
{
    // The edges opposite the dragged ones stay where they were.
    const int x = (edges & Qt::LeftEdge) ? start.x() + start.width() - size.width() : start.x();
    // Window coordinates grow downwards here, so y is the top edge and moves only when that edge
    // is dragged.
    const int y = (edges & Qt::TopEdge) ? start.y() + start.height() - size.height() : start.y();
    return {x, y, size.width(), size.height()};
}
