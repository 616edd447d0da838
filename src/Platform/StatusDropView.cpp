/*
 * Keeps at most one delayed call pending: entering restarts it, leaving or ending cancels it, and
 * a drop cancels it before running the same action at once.
 */
#include "Platform/StatusDropView.h"

#include <QMimeData>

StatusDropView::StatusDropView(MainThreadScheduler& scheduler, QObject* parent)
    : QObject(parent), m_scheduler(scheduler)
{
}

bool StatusDropView::accepts(const QMimeData& data)
{
    return data.hasUrls();
}

void StatusDropView::dragEntered()
{
    // Overwriting the handle would not stop the earlier call, so it is cancelled first.
    m_pending.cancel();
    m_pending = m_scheduler.after(springLoadDelay, this, [this] { runAction(); });
}

void StatusDropView::dragExited()
{
    m_pending.cancel();
}

void StatusDropView::dragEnded()
{
    m_pending.cancel();
}

bool StatusDropView::drop()
{
    m_pending.cancel();
    runAction();
    return false;
}

void StatusDropView::runAction()
{
    if (m_onSpringLoad)
        m_onSpringLoad();
}
