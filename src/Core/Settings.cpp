/*
 * Converts the three enumerated settings to and from their stored text through one table per enum,
 * and lists the setting keys. The public functions in each namespace are thin wrappers, mostly
 * over shared templates that scan the table from the start, so a table's row order is also the
 * order allCases() returns. The raw text is both stored value and translation key, so rewording it
 * breaks the reading of saved settings and the lookup of existing translations.
 */
#include "Core/Settings.h"

#include <QCoreApplication>

#include <span>

namespace {

// One row per enumerator; raw points at a string literal, so it needs no owner.
template<typename Choice> struct ChoiceText {
    Choice value;
    const char* raw;
};

// The raw values are the lookup keys of the titles, so they are marked for translation here.
constexpr ChoiceText<AppAppearance> appearances[] = {
    {AppAppearance::system, QT_TRANSLATE_NOOP("Settings", "System")},
    {AppAppearance::light, QT_TRANSLATE_NOOP("Settings", "Light")},
    {AppAppearance::dark, QT_TRANSLATE_NOOP("Settings", "Dark")},
};
constexpr ChoiceText<PanelPosition> positions[] = {
    {PanelPosition::bottomLeft, QT_TRANSLATE_NOOP("Settings", "Bottom left")},
    {PanelPosition::bottomCenter, QT_TRANSLATE_NOOP("Settings", "Bottom center")},
    {PanelPosition::center, QT_TRANSLATE_NOOP("Settings", "Center")},
    {PanelPosition::nearPointer, QT_TRANSLATE_NOOP("Settings", "Near pointer")},
};
constexpr ChoiceText<PinDisplayStyle> pinStyles[] = {
    {PinDisplayStyle::iconsAndLabels, QT_TRANSLATE_NOOP("Settings", "Icons and labels")},
    {PinDisplayStyle::iconsOnly, QT_TRANSLATE_NOOP("Settings", "Icons only")},
};

// Choice cannot be deduced from an array converted to a span, so callers name it explicitly.
template<typename Choice> QList<Choice> casesOf(std::span<const ChoiceText<Choice>> table)
{
    QList<Choice> cases;
    for (const auto& entry : table)
        cases.append(entry.value);
    return cases;
}

// A value without a row falls back to the first one, so a new enumerator needs a row in its table
// or it is written as, say, "System".
template<typename Choice> const char* rawOf(std::span<const ChoiceText<Choice>> table, Choice value)
{
    for (const auto& entry : table) {
        if (entry.value == value)
            return entry.raw;
    }
    return table.front().raw; // unreachable for a valid enumerator
}

template<typename Choice>
std::optional<Choice> choiceOf(std::span<const ChoiceText<Choice>> table, const QString& text)
{
    // An exact comparison: "Near pointer" gives nearPointer, while "near pointer" gives nothing
    // and leaves the choice of a default to the caller.
    for (const auto& entry : table) {
        if (text == QLatin1String(entry.raw))
            return entry.value;
    }
    return std::nullopt;
}

template<typename Choice> QString titleOf(std::span<const ChoiceText<Choice>> table, Choice value)
{
    // The context "Settings" has to match the one in the QT_TRANSLATE_NOOP marks, or the raw text
    // comes back untranslated.
    return QCoreApplication::translate("Settings", rawOf(table, value));
}

} // namespace

namespace AppAppearances {
QList<AppAppearance> allCases()
{
    return casesOf<AppAppearance>(appearances);
}
QString rawValue(AppAppearance appearance)
{
    return QLatin1String(rawOf<AppAppearance>(appearances, appearance));
}
std::optional<AppAppearance> fromRawValue(const QString& text)
{
    return choiceOf<AppAppearance>(appearances, text);
}
QString title(AppAppearance appearance)
{
    return titleOf<AppAppearance>(appearances, appearance);
}
std::optional<ColorScheme> colorScheme(AppAppearance appearance)
{
    switch (appearance) {
    case AppAppearance::light:
        return ColorScheme::light;
    case AppAppearance::dark:
        return ColorScheme::dark;
    // Has no scheme of its own and falls out to the empty result.
    case AppAppearance::system:
        break;
    }
    return std::nullopt;
}
} // namespace AppAppearances

namespace PanelPositions {
QList<PanelPosition> allCases()
{
    return casesOf<PanelPosition>(positions);
}
QString rawValue(PanelPosition position)
{
    return QLatin1String(rawOf<PanelPosition>(positions, position));
}
std::optional<PanelPosition> fromRawValue(const QString& text)
{
    return choiceOf<PanelPosition>(positions, text);
}
QString title(PanelPosition position)
{
    return titleOf<PanelPosition>(positions, position);
}
} // namespace PanelPositions

namespace PinDisplayStyles {
QList<PinDisplayStyle> allCases()
{
    return casesOf<PinDisplayStyle>(pinStyles);
}
QString rawValue(PinDisplayStyle style)
{
    return QLatin1String(rawOf<PinDisplayStyle>(pinStyles, style));
}
std::optional<PinDisplayStyle> fromRawValue(const QString& text)
{
    return choiceOf<PinDisplayStyle>(pinStyles, text);
}
QString title(PinDisplayStyle style)
{
    return titleOf<PinDisplayStyle>(pinStyles, style);
}
} // namespace PinDisplayStyles

namespace SettingKeys {
const QStringList& all()
{
    // Built on the first call and shared by later ones. The three leftover keys declared in the
    // header are not in it.
    static const QStringList keys = {appearance,      placement,       pinDisplay,     showDock,
                                     groupByCategory, groupsCollapsed, historyEnabled, keyCode,
                                     modifiers,       locations,       panelWidth,     panelHeight};
    return keys;
}
} // namespace SettingKeys
