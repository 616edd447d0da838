/*
 * Defines the logging categories, with names put together at start-up from the bundle identifier.
 */
#include "Core/Logging.h"

#include "Core/BuildInfo.h"

namespace {
QByteArray categoryName(const char* component)
{
    return QByteArray(BuildInfo::bundleIdentifier) + '.' + component;
}
// QLoggingCategory keeps the pointer it is given, not a copy, so these arrays must live as long as
// the categories.
const QByteArray libraryName = categoryName("Library");
const QByteArray shortcutName = categoryName("Shortcut");
const QByteArray legacyImportName = categoryName("LegacyImport");
const QByteArray powerName = categoryName("Power");
} // namespace

Q_LOGGING_CATEGORY(lcLibrary, libraryName.constData())
Q_LOGGING_CATEGORY(lcShortcut, shortcutName.constData())
Q_LOGGING_CATEGORY(lcLegacyImport, legacyImportName.constData())
Q_LOGGING_CATEGORY(lcPower, powerName.constData())
