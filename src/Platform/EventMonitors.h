#pragma once

#include "Core/PanelKeyRouting.h"

#include <functional>
#include <memory>

class QObject;
class QWindow;

// Watching input while the launcher panel is shown.
//
// A local monitor sees this application's key presses and left and right mouse presses
// before the focused control does, and may swallow them. A global monitor learns that a left
// or right mouse button was released over another application. Both stay in place for as
// long as their Monitor handle lives.
class EventMonitors {
public:
    struct LocalEvent {
        enum class Kind { keyDown, leftMouseDown, rightMouseDown };
        Kind kind = Kind::keyDown;
        QWindow* window = nullptr;      // the window the event went to
        PanelKeyRouting::KeyStroke key; // key presses only
    };
    // Returns true to swallow the event.
    using LocalHandler = std::function<bool(const LocalEvent&)>;

    class Monitor {
    public:
        virtual ~Monitor() = default;
    };

    virtual ~EventMonitors() = default;

    virtual std::unique_ptr<Monitor> addLocalMonitor(LocalHandler handler) = 0;
    // The handler runs on the main thread after the release.
    virtual std::unique_ptr<Monitor> addGlobalMouseUpMonitor(std::function<void()> handler) = 0;

    // Whether an input method is composing text (showing marked text) in this object.
    virtual bool isComposing(const QObject* focusObject) const = 0;
};
