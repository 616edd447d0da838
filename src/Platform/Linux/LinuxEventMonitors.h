#pragma once

#include "Platform/EventMonitors.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class RawButtonWatcher;

// Local monitors are application-wide event filters that look at events as they reach a
// window, before the window hands them to its focused widget. The global monitor listens to
// the X server's raw button events on the root window (XInput 2), which report every button
// press and release on the display. A release counts when it ends a press outside this
// application's windows and happens outside them too: a drag that starts in one of ours (text
// selected past the edge, a resize let go just outside) stays ours. Without an X server
// (another platform, no XInput 2) the global monitor never reports anything.
class LinuxEventMonitors : public QObject, public EventMonitors {
    Q_OBJECT
public:
    explicit LinuxEventMonitors(QObject* parent = nullptr);
    ~LinuxEventMonitors() override;

    std::unique_ptr<Monitor> addLocalMonitor(LocalHandler handler) override;
    std::unique_ptr<Monitor> addGlobalMouseUpMonitor(std::function<void()> handler) override;
    bool isComposing(const QObject* focusObject) const override;

    // Whether button releases over other applications can be seen at all.
    bool canMonitorGlobally() const;

    static PanelKeyRouting::KeyStroke keyStroke(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GlobalMouseUpMonitor;
    void removeGlobal(quint64 id);
    void buttonPressed(int button);
    void buttonReleased(int button);

    QPointer<QObject> m_composing; // the object an input method is composing in
    QHash<quint64, std::function<void()>> m_globalHandlers;
    quint64 m_nextId = 1;
    QSet<int> m_ownPresses; // buttons (Qt::MouseButton) last pressed over one of our windows
    std::unique_ptr<RawButtonWatcher> m_rawButtons;
};
