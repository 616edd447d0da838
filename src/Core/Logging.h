#pragma once

#include <QLoggingCategory>

// One category per component, named after the bundle identifier ("<bundle id>.Library").
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
Q_DECLARE_LOGGING_CATEGORY(lcShortcut)
Q_DECLARE_LOGGING_CATEGORY(lcLegacyImport)
Q_DECLARE_LOGGING_CATEGORY(lcPower)

namespace Logging {
// Error descriptions may carry paths and names; they never reach the log in the clear.
inline constexpr const char* privateValue = "<private>";
} // namespace Logging
