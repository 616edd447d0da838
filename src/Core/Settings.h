#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The enumerated settings. Each choice is stored and passed around as its raw value, which is
// also its English title; the interface shows the title looked up by that raw value. The raw
// value doubles as the choice's identity.

enum class AppAppearance { system, light, dark };
enum class PanelPosition { bottomLeft, bottomCenter, center, nearPointer };
enum class PinDisplayStyle { iconsAndLabels, iconsOnly };

// The colour scheme an appearance asks the interface for; none means follow the desktop.
enum class ColorScheme { light, dark };

namespace AppAppearances {
QList<AppAppearance> allCases();
QString rawValue(AppAppearance appearance);
// The whole text, letter case included; none for anything else.
std::optional<AppAppearance> fromRawValue(const QString& text);
QString title(AppAppearance appearance);
std::optional<ColorScheme> colorScheme(AppAppearance appearance);
} // namespace AppAppearances

namespace PanelPositions {
QList<PanelPosition> allCases();
QString rawValue(PanelPosition position);
std::optional<PanelPosition> fromRawValue(const QString& text);
QString title(PanelPosition position);
} // namespace PanelPositions

namespace PinDisplayStyles {
QList<PinDisplayStyle> allCases();
QString rawValue(PinDisplayStyle style);
std::optional<PinDisplayStyle> fromRawValue(const QString& text);
QString title(PinDisplayStyle style);
} // namespace PinDisplayStyles

// The settings keys of the application's own domain.
namespace SettingKeys {
inline const QString appearance = QStringLiteral("appearance");
inline const QString placement = QStringLiteral("placement");
inline const QString pinDisplay = QStringLiteral("pinDisplay");
inline const QString showDock = QStringLiteral("showDock");
inline const QString groupByCategory = QStringLiteral("groupByCategory");
inline const QString groupsCollapsed = QStringLiteral("groupsCollapsed");
inline const QString historyEnabled = QStringLiteral("historyEnabled");
inline const QString keyCode = QStringLiteral("keyCode");
inline const QString modifiers = QStringLiteral("modifiers");
inline const QString locations = QStringLiteral("locations");
inline const QString panelWidth = QStringLiteral("panelWidth");
inline const QString panelHeight = QStringLiteral("panelHeight");

// Left behind by earlier versions; removed at every start.
inline const QString showRecent = QStringLiteral("showRecent");
inline const QString recentFilesEnabled = QStringLiteral("recentFilesEnabled");
inline const QString recentFilesLocations = QStringLiteral("recentFilesLocations");

// The twelve settings in their fixed order: the legacy import copies them in this order and
// the first-run login default treats any of them as a sign of an earlier run.
const QStringList& all();
} // namespace SettingKeys
