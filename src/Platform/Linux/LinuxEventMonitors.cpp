#include "Platform/Linux/LinuxEventMonitors.h"

#include "Platform/Linux/RawButtonWatcher.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace {

// Caps Lock is the X core protocol's Lock modifier, which is also where XKB keeps it on
// Wayland; Qt passes the state on as the event's native modifiers.
constexpr quint32 lockModifierMask = 0x2;

class LocalMonitor : public QObject, public EventMonitors::Monitor {
public:
    explicit LocalMonitor(EventMonitors::LocalHandler handler) : m_handler(std::move(handler))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LocalMonitor() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

protected:
    // A window gets its key and mouse events before it passes them on to the focused widget,
    // so looking at them here is looking first.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        EventMonitors::LocalEvent local;
        local.window = static_cast<QWindow*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            local.kind = EventMonitors::LocalEvent::Kind::keyDown;
            local.key = LinuxEventMonitors::keyStroke(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress: {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton)
                local.kind = EventMonitors::LocalEvent::Kind::leftMouseDown;
            else if (button == Qt::RightButton)
                local.kind = EventMonitors::LocalEvent::Kind::rightMouseDown;
            else
                return false;
            break;
        }
        default:
            return false;
        }
        return m_handler(local);
    }

private:
    EventMonitors::LocalHandler m_handler;
};

} // namespace

class GlobalMouseUpMonitor : public EventMonitors::Monitor {
public:
    GlobalMouseUpMonitor(LinuxEventMonitors* owner, quint64 id) : m_owner(owner), m_id(id) {}
    ~GlobalMouseUpMonitor() override
    {
        if (m_owner)
            m_owner->removeGlobal(m_id);
    }

private:
    QPointer<LinuxEventMonitors> m_owner;
    quint64 m_id;
};

LinuxEventMonitors::LinuxEventMonitors(QObject* parent)
    : QObject(parent),
      m_rawButtons(std::make_unique<RawButtonWatcher>([this](RawButtonWatcher::Button raw, bool pressed) {
          const int button = raw == RawButtonWatcher::Button::left ? Qt::LeftButton : Qt::RightButton;
          // Native events arrive in the middle of Qt's event processing: act after it.
          QTimer::singleShot(0, this, [this, button, pressed] {
              if (pressed)
                  buttonPressed(button);
              else
                  buttonReleased(button);
          });
      }))
{
    QCoreApplication::instance()->installEventFilter(this);
}

LinuxEventMonitors::~LinuxEventMonitors()
{
    m_rawButtons.reset();
}

std::unique_ptr<EventMonitors::Monitor> LinuxEventMonitors::addLocalMonitor(LocalHandler handler)
{
    return std::make_unique<LocalMonitor>(std::move(handler));
}

std::unique_ptr<EventMonitors::Monitor>
LinuxEventMonitors::addGlobalMouseUpMonitor(std::function<void()> handler)
{
    const quint64 id = m_nextId++;
    if (m_globalHandlers.isEmpty())
        m_ownPresses.clear(); // releases went unseen since the last watch
    m_globalHandlers.insert(id, std::move(handler));
    m_rawButtons->setWatching(true);
    return std::make_unique<GlobalMouseUpMonitor>(this, id);
}

void LinuxEventMonitors::removeGlobal(quint64 id)
{
    m_globalHandlers.remove(id);
    if (m_globalHandlers.isEmpty())
        m_rawButtons->setWatching(false);
}

void LinuxEventMonitors::buttonPressed(int button)
{
    if (QGuiApplication::topLevelAt(QCursor::pos()))
        m_ownPresses.insert(button);
}

void LinuxEventMonitors::buttonReleased(int button)
{
    // A drag out of one of our windows ends there, wherever the pointer is let go; releases
    // over our own windows reach them as ordinary events.
    if (m_ownPresses.remove(button) || QGuiApplication::topLevelAt(QCursor::pos()))
        return;
    const auto handlers = m_globalHandlers; // a handler may remove monitors
    for (const auto& handler : handlers)
        handler();
}

bool LinuxEventMonitors::canMonitorGlobally() const
{
    return m_rawButtons->isAvailable();
}

bool LinuxEventMonitors::isComposing(const QObject* focusObject) const
{
    return focusObject && focusObject == m_composing.data();
}

PanelKeyRouting::KeyStroke LinuxEventMonitors::keyStroke(const QKeyEvent& event)
{
    return {event.key(), event.modifiers(), (event.nativeModifiers() & lockModifierMask) != 0};
}

bool LinuxEventMonitors::eventFilter(QObject* watched, QEvent* event)
{
    // Also seen here, in case Qt delivers the press before the raw event has been looked at.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType() && !m_globalHandlers.isEmpty()) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton)
            m_ownPresses.insert(button);
    }
    if (event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->preeditString().isEmpty())
            m_composing = watched;
        else if (m_composing == watched)
            m_composing = nullptr;
    }
    return false;
}
