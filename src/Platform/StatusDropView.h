#pragma once

#include "Platform/MainThreadScheduler.h"

#include <QObject>

#include <chrono>
#include <functional>

class QMimeData;

// The drag target over the status item. A drag of files or web addresses that rests on the
// item for the spring-load delay, or is dropped on it, runs the spring-load action (the
// application opens the panel near the pointer); the drop itself is always refused, so the
// dragged items go nowhere.
//
// The status item of the Linux tray never receives drags (neither the XEmbed tray nor
// StatusNotifierItem hosts pass them on), so nothing feeds this target there; it keeps the
// behaviour for status items that do.
class StatusDropView : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds springLoadDelay{350};

    explicit StatusDropView(MainThreadScheduler& scheduler, QObject* parent = nullptr);

    void setOnSpringLoad(std::function<void()> action) { m_onSpringLoad = std::move(action); }

    // The dragged content it registers for: file URLs and URLs.
    static bool accepts(const QMimeData& data);

    void dragEntered();
    void dragExited();
    void dragEnded();
    // Runs the action at once and refuses the drop: always false.
    bool drop();

    bool isSpringLoadPending() const { return m_pending.isPending(); }

private:
    void runAction();

    MainThreadScheduler& m_scheduler;
    std::function<void()> m_onSpringLoad;
    ScheduledCall m_pending;
};
