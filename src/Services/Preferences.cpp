#include "Services/Preferences.h"

#include "Core/KeyValueStore.h"
#include "Platform/ActivationPolicyController.h"

#include <cmath>
#include <limits>

namespace {

// The text (a number reads as its text) naming one of the choices.
template<typename Choice>
Choice readChoice(const KeyValueStore& store, const QString& key,
                  std::optional<Choice> (*fromRawValue)(const QString&), Choice fallback)
{
    const std::optional<QString> text = store.string(key);
    if (!text)
        return fallback;
    return fromRawValue(*text).value_or(fallback);
}

// Only a Boolean counts; anything else, absence included, reads as true.
bool readBooleanDefaultingTrue(const KeyValueStore& store, const QString& key)
{
    const QVariant value = store.object(key);
    return value.typeId() == QMetaType::Bool ? value.toBool() : true;
}

// A number of the store, Booleans and texts excluded.
std::optional<double> numberValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

// A number whose value is an integer from 0 to 4,294,967,295.
std::optional<quint32> unsigned32Value(const QVariant& value)
{
    constexpr auto maximum = std::numeric_limits<quint32>::max();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qint64 integer = value.toLongLong();
        if (integer < 0 || integer > qint64(maximum))
            return std::nullopt;
        return quint32(integer);
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const quint64 integer = value.toULongLong();
        if (integer > maximum)
            return std::nullopt;
        return quint32(integer);
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number != std::floor(number) || number < 0 || number > double(maximum))
            return std::nullopt;
        return quint32(number);
    }
    default:
        return std::nullopt;
    }
}

QVariantList textArray(const QStringList& texts)
{
    QVariantList array;
    array.reserve(texts.size());
    for (const QString& text : texts)
        array.append(text);
    return array;
}

} // namespace

Preferences::Preferences(KeyValueStore& defaults, ActivationPolicyController& activation, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_activation(activation)
{
    namespace K = SettingKeys;
    m_appearance = readChoice(m_defaults, K::appearance, &AppAppearances::fromRawValue, defaultAppearance);
    m_placement = readChoice(m_defaults, K::placement, &PanelPositions::fromRawValue, defaultPlacement);
    m_pinDisplay = readChoice(m_defaults, K::pinDisplay, &PinDisplayStyles::fromRawValue, defaultPinDisplay);
    m_showDock = readBooleanDefaultingTrue(m_defaults, K::showDock);
    m_groupByCategory = m_defaults.boolean(K::groupByCategory);
    m_defaults.remove(K::showRecent);
    m_groupsCollapsed = m_defaults.boolean(K::groupsCollapsed);
    m_historyEnabled = readBooleanDefaultingTrue(m_defaults, K::historyEnabled);
    m_keyCode = unsigned32Value(m_defaults.object(K::keyCode)).value_or(defaultKeyCode);
    m_modifiers = unsigned32Value(m_defaults.object(K::modifiers)).value_or(defaultModifiers);
    m_locations = m_defaults.stringArray(K::locations).value_or(QStringList());
    m_panelWidth = numberValue(m_defaults.object(K::panelWidth)).value_or(defaultPanelWidth);
    m_panelHeight = numberValue(m_defaults.object(K::panelHeight)).value_or(defaultPanelHeight);
    m_defaults.remove(K::recentFilesEnabled);
    m_defaults.remove(K::recentFilesLocations);
}

// The store is written before anyone hears of the change, so a listener that assigns again
// leaves its own value in the store, not the one it was told about.
template<typename T, typename Signal>
void Preferences::assign(T& field, const T& value, const QString& key, const QVariant& stored, Signal signal)
{
    field = value;
    m_defaults.set(key, stored);
    emit(this->*signal)(field);
    emit changed();
}

void Preferences::setAppearance(AppAppearance appearance)
{
    assign(m_appearance, appearance, SettingKeys::appearance, AppAppearances::rawValue(appearance),
           &Preferences::appearanceChanged);
}

void Preferences::setPlacement(PanelPosition placement)
{
    assign(m_placement, placement, SettingKeys::placement, PanelPositions::rawValue(placement),
           &Preferences::placementChanged);
}

void Preferences::setPinDisplay(PinDisplayStyle pinDisplay)
{
    assign(m_pinDisplay, pinDisplay, SettingKeys::pinDisplay, PinDisplayStyles::rawValue(pinDisplay),
           &Preferences::pinDisplayChanged);
}

void Preferences::setShowDock(bool showDock)
{
    m_showDock = showDock;
    m_defaults.set(SettingKeys::showDock, showDock);
    m_activation.setActivationPolicy(showDock ? ActivationPolicy::regular : ActivationPolicy::accessory);
    emit showDockChanged(showDock);
    emit changed();
}

void Preferences::setGroupByCategory(bool groupByCategory)
{
    assign(m_groupByCategory, groupByCategory, SettingKeys::groupByCategory, groupByCategory,
           &Preferences::groupByCategoryChanged);
}

void Preferences::setGroupsCollapsed(bool groupsCollapsed)
{
    assign(m_groupsCollapsed, groupsCollapsed, SettingKeys::groupsCollapsed, groupsCollapsed,
           &Preferences::groupsCollapsedChanged);
}

void Preferences::setHistoryEnabled(bool historyEnabled)
{
    assign(m_historyEnabled, historyEnabled, SettingKeys::historyEnabled, historyEnabled,
           &Preferences::historyEnabledChanged);
}

void Preferences::setKeyCode(quint32 keyCode)
{
    assign(m_keyCode, keyCode, SettingKeys::keyCode, qint64(keyCode), &Preferences::keyCodeChanged);
}

void Preferences::setModifiers(quint32 modifiers)
{
    assign(m_modifiers, modifiers, SettingKeys::modifiers, qint64(modifiers), &Preferences::modifiersChanged);
}

void Preferences::setLocations(const QStringList& locations)
{
    assign(m_locations, locations, SettingKeys::locations, textArray(locations),
           &Preferences::locationsChanged);
}

void Preferences::setPanelWidth(double panelWidth)
{
    assign(m_panelWidth, panelWidth, SettingKeys::panelWidth, panelWidth, &Preferences::panelWidthChanged);
}

void Preferences::setPanelHeight(double panelHeight)
{
    assign(m_panelHeight, panelHeight, SettingKeys::panelHeight, panelHeight,
           &Preferences::panelHeightChanged);
}
