#include "Platform/Linux/DBusReplies.h"

#include <QDBusPendingCallWatcher>

namespace DBusReplies {

void whenAnswered(QObject* context, const QDBusPendingCall& call,
                  std::function<void(const QDBusPendingCall&)> replied)
{
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [replied = std::move(replied)](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         replied(*answered);
                     });
}

} // namespace DBusReplies
