#pragma once

#include "Core/ScreenRect.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>
#include <functional>

class Screens;

// The launcher's one window: frameless, translucent, above other windows, on every desktop,
// and able to take the keyboard focus. The panel controller decides when it shows, where it
// goes and how large it is; the panel carries that out, animates it and reports the user's
// resizing and close requests. Frames are screen points (origin bottom left, y up), turned
// into the window system's whole pixels.
class LauncherPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double slideDistance = 28;
    static constexpr std::chrono::milliseconds showDuration{180};
    static constexpr std::chrono::milliseconds hideDuration{140};
    static constexpr std::chrono::milliseconds frameDuration{200}; // animated re-placing and resizing
    static constexpr int resizeMargin = 6;                         // the band along the edges that resizes
    static constexpr int resizeStep = 10;                          // window managers resize in these steps
    static constexpr int resizeCorner = 16;                        // how far a corner reaches along each edge
    // A system resize has ended when no new size came for this long and the button is up.
    static constexpr std::chrono::milliseconds systemResizeSettle{300};
    static constexpr int systemResizeMaximumWaits = 200; // a minute with the button held still
    // A panel off the screen this long was taken away; a window manager that reparents it
    // puts it back sooner.
    static constexpr std::chrono::milliseconds withdrawnSettle{150};

    explicit LauncherPanel(Screens& screens, QWidget* parent = nullptr);
    ~LauncherPanel() override;

    // The view the panel shows; the panel takes it over and deletes the previous one.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    ScreenRect frame() const;
    // Where the panel comes to rest: the end of a slide in or a frame change under way, else
    // where it is. A frame worked out from the panel's own starts from here, not mid-slide.
    ScreenRect restingFrame() const;
    // Animated frame changes follow the standard frame animation (frameDuration, ease in and out).
    void setFrame(const ScreenRect& frame, bool animate = false);
    // The smallest and largest size for resizing; window managers are also asked to resize in
    // resizeStep steps (the width not at all when both bounds give the same width).
    void setSizeBounds(const QSizeF& minimum, const QSizeF& maximum);
    // Applied to every size the user drags the panel to; by default the size bounds alone.
    void setLiveResizeConstraint(std::function<QSizeF(const QSizeF&)> constraint);

    void showAndActivate();
    // Shows the panel at `target` moved slideDistance up and fully transparent, focuses it, then
    // slides it down into place while it fades in (showDuration, ease out).
    void animateIn(const ScreenRect& target);
    // Slides the panel slideDistance up while it fades out (hideDuration, ease in), then runs
    // `finished`; the panel stays on screen until hideNow(). A later animateIn() cancels the
    // exit, and `finished` is then never run.
    void animateOut(std::function<void()> finished);
    // Takes the panel off the screen and makes it opaque again for the next show.
    void hideNow();
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    // The one animation the panel runs, for looking at its timing (tests step through it).
    QVariantAnimation& animation() { return m_animation; }

    // A modal window (an alert, a modal dialog), a sheet on the panel or a file chooser is up;
    // the content's own prompts and alerts count as sheets (TransientContent).
    bool hasTransientUI() const;

    // The first editable text field below `root`, depth first in child order with each
    // widget looked at before its children; only fields shown within `root` count.
    static QWidget* firstEditableTextField(QWidget* root);
    // Lays the content out and focuses its first text field; false when it has none.
    bool focusFirstTextField();

signals:
    // The window system asked to close the panel (the panel itself stays).
    void closeRequested();
    // The user finished resizing the panel; the size is the panel's new size.
    void liveResizeEnded(const QSizeF& size);
    // The window system took the shown panel off the screen (a window manager unmapped it for
    // another desktop, or minimized it); Qt still counts it as visible.
    void withdrawnByWindowSystem();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Animation { none, entry, exit, frame };

    void applyFrame(const ScreenRect& frame);
    void startAnimation(Animation kind, std::chrono::milliseconds duration, const QEasingCurve& curve);
    void stopAnimation();
    void step(double progress);
    void animationFinished();

    Qt::Edges edgesAt(const QPoint& position) const;
    void updateEdgeCursor(Qt::Edges edges);
    bool beginResize(Qt::Edges edges, const QPoint& globalPosition);
    void dragResize(const QPoint& globalPosition);
    void finishResize();
    QSizeF constrained(const QSizeF& size) const;
    QRect anchored(const QRect& start, const QSize& size, Qt::Edges edges) const;

    Screens& m_screens;
    QPointer<QWidget> m_content;
    std::function<QSizeF(const QSizeF&)> m_constraint;

    QVariantAnimation m_animation;
    Animation m_animationKind = Animation::none;
    ScreenRect m_from;
    ScreenRect m_to;
    double m_fromOpacity = 1;
    double m_toOpacity = 1;
    std::function<void()> m_exitFinished;

    Qt::Edges m_resizeEdges;     // the edges being dragged, by us or by the window manager
    bool m_manualResize = false; // we move the edges ourselves (no window-manager resize)
    bool m_systemResize = false; // the window manager moves them
    QPoint m_resizeStartPosition;
    QRect m_resizeStartGeometry;
    QTimer m_systemResizeSettle;
    int m_systemResizeWaits = 0;
    QTimer m_withdrawnCheck;
    bool m_settingGeometry = false;
    bool m_edgeCursor = false;
};
