/*
 * Holds handlers in two maps keyed by one rising id, and gives out a handle for each whose
 * destruction removes its handler. The maps sit in a shared State, so a handle may outlive the
 * fake. Both dispatch methods walk a copy of a map and look in the live one before each call,
 * which lets a handler add or drop monitors while it runs.
 */
#pragma once

#include "Platform/EventMonitors.h"

#include <QMap>
#include <QObject>
#include <QPointer>

#include <memory>

// Monitors that the test drives: sendLocal() offers an event to the local monitors (the
// newest first, as application event filters are asked) and releaseMouseElsewhere() tells
// every global monitor about a click in another application.
class FakeEventMonitors : public EventMonitors {
public:
    std::unique_ptr<Monitor> addLocalMonitor(LocalHandler handler) override
    {
        const int id = m_state->nextId++;
        m_state->local.insert(id, std::move(handler));
        ++localMonitorsAdded;
        return std::make_unique<Handle>(m_state, id);
    }
    std::unique_ptr<Monitor> addGlobalMouseUpMonitor(std::function<void()> handler) override
    {
        const int id = m_state->nextId++;
        m_state->global.insert(id, std::move(handler));
        ++globalMonitorsAdded;
        return std::make_unique<Handle>(m_state, id);
    }
    bool isComposing(const QObject* focusObject) const override
    {
        // The null check matters because composingIn is null by default and once its object is
        // destroyed; without it, no focus would count as composing.
        return focusObject && focusObject == composingIn.data();
    }

    // True when a monitor swallowed the event.
    bool sendLocal(const LocalEvent& event)
    {
        // A monitor added during dispatch is not in this copy, so it first hears the next event.
        const auto handlers = m_state->local;
        // Walking down the ids asks the newest first: with 1, 2 and 3 held, 3 is asked, and if 2
        // then returns true, 1 is not called.
        for (auto it = handlers.end(); it != handlers.begin();) {
            --it;
            if (m_state->local.contains(it.key()) && it.value()(event))
                return true;
        }
        return false;
    }
    void releaseMouseElsewhere()
    {
        const auto handlers = m_state->global;
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (m_state->global.contains(it.key()))
                it.value()();
        }
    }

    int localMonitorCount() const { return int(m_state->local.size()); }
    int globalMonitorCount() const { return int(m_state->global.size()); }

    // Counts additions over the fake's lifetime; localMonitorCount() falls when a handle goes.
    int localMonitorsAdded = 0;
    int globalMonitorsAdded = 0;
    QPointer<QObject> composingIn;

private:
    struct State {
        int nextId = 1;
        QMap<int, LocalHandler> local;
        QMap<int, std::function<void()>> global;
    };
    class Handle : public Monitor {
    public:
        Handle(std::shared_ptr<State> state, int id) : m_state(std::move(state)), m_id(id) {}
        ~Handle() override
        {
            // An id is used in one map only, so the other removal does nothing.
            m_state->local.remove(m_id);
            m_state->global.remove(m_id);
        }

    private:
        std::shared_ptr<State> m_state;
        int m_id;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
