#pragma once

#include <QtGlobal>

#include <optional>

// Who started whom, as /proc tells it.
namespace ProcessAncestry {

// The process's parent; none when it is gone or cannot be read.
std::optional<qint64> parentOf(qint64 pid);

// Whether `pid` is `ancestor` or was started by it, directly or further down.
bool descendsFrom(qint64 pid, qint64 ancestor);

} // namespace ProcessAncestry
