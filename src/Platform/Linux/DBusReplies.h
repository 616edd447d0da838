#pragma once

#include <QDBusPendingCall>

#include <functional>

class QObject;

namespace DBusReplies {

// Runs `replied` on the context's thread once the call has its answer (or its error); nothing
// when the context has gone by then.
void whenAnswered(QObject* context, const QDBusPendingCall& call,
                  std::function<void(const QDBusPendingCall&)> replied);

} // namespace DBusReplies
