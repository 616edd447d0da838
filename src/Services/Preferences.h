#pragma once

#include "Core/KeyCodes.h"
#include "Core/Settings.h"

#include <QObject>
#include <QStringList>

#include <optional>

class ActivationPolicyController;
class KeyValueStore;

// The user's twelve settings over the application's own domain of the settings store.
//
// Construction reads every setting without failing: a missing, mistyped or out-of-range value
// yields the setting's default and is left in the store as it is. Construction writes nothing
// except the removal of the obsolete keys. Every assignment, also one that repeats the current
// value, writes the value at once and then emits the property's signal and changed().
// Main thread only.
class Preferences : public QObject {
    Q_OBJECT
    Q_PROPERTY(AppAppearance appearance READ appearance WRITE setAppearance NOTIFY appearanceChanged)
    Q_PROPERTY(PanelPosition placement READ placement WRITE setPlacement NOTIFY placementChanged)
    Q_PROPERTY(PinDisplayStyle pinDisplay READ pinDisplay WRITE setPinDisplay NOTIFY pinDisplayChanged)
    Q_PROPERTY(bool showDock READ showDock WRITE setShowDock NOTIFY showDockChanged)
    Q_PROPERTY(
        bool groupByCategory READ groupByCategory WRITE setGroupByCategory NOTIFY groupByCategoryChanged)
    Q_PROPERTY(
        bool groupsCollapsed READ groupsCollapsed WRITE setGroupsCollapsed NOTIFY groupsCollapsedChanged)
    Q_PROPERTY(bool historyEnabled READ historyEnabled WRITE setHistoryEnabled NOTIFY historyEnabledChanged)
    Q_PROPERTY(quint32 keyCode READ keyCode WRITE setKeyCode NOTIFY keyCodeChanged)
    Q_PROPERTY(quint32 modifiers READ modifiers WRITE setModifiers NOTIFY modifiersChanged)
    Q_PROPERTY(QStringList locations READ locations WRITE setLocations NOTIFY locationsChanged)
    Q_PROPERTY(double panelWidth READ panelWidth WRITE setPanelWidth NOTIFY panelWidthChanged)
    Q_PROPERTY(double panelHeight READ panelHeight WRITE setPanelHeight NOTIFY panelHeightChanged)

public:
    static constexpr AppAppearance defaultAppearance = AppAppearance::system;
    static constexpr PanelPosition defaultPlacement = PanelPosition::bottomLeft;
    static constexpr PinDisplayStyle defaultPinDisplay = PinDisplayStyle::iconsAndLabels;
    static constexpr quint32 defaultKeyCode = KeyCodes::spaceKey;
    static constexpr quint32 defaultModifiers = 6144; // Control and Option (0x1800)
    static constexpr double defaultPanelWidth = 820.0;
    static constexpr double defaultPanelHeight = 600.0;

    // Neither is owned; both must outlive the preferences. The policy is only set by later
    // assignments of showDock: start-up applies the stored value itself.
    Preferences(KeyValueStore& defaults, ActivationPolicyController& activation, QObject* parent = nullptr);

    AppAppearance appearance() const { return m_appearance; }
    PanelPosition placement() const { return m_placement; }
    PinDisplayStyle pinDisplay() const { return m_pinDisplay; }
    bool showDock() const { return m_showDock; }
    bool groupByCategory() const { return m_groupByCategory; }
    bool groupsCollapsed() const { return m_groupsCollapsed; }
    bool historyEnabled() const { return m_historyEnabled; }
    quint32 keyCode() const { return m_keyCode; }
    quint32 modifiers() const { return m_modifiers; }
    QStringList locations() const { return m_locations; }
    double panelWidth() const { return m_panelWidth; }
    double panelHeight() const { return m_panelHeight; }

    void setAppearance(AppAppearance appearance);
    void setPlacement(PanelPosition placement);
    void setPinDisplay(PinDisplayStyle pinDisplay);
    // Also switches the activation policy: regular when true, accessory when false.
    void setShowDock(bool showDock);
    void setGroupByCategory(bool groupByCategory);
    void setGroupsCollapsed(bool groupsCollapsed);
    void setHistoryEnabled(bool historyEnabled);
    void setKeyCode(quint32 keyCode);
    void setModifiers(quint32 modifiers);
    void setLocations(const QStringList& locations);
    void setPanelWidth(double panelWidth);
    void setPanelHeight(double panelHeight);

    // Light or dark as chosen; none follows the desktop.
    std::optional<ColorScheme> colorScheme() const { return AppAppearances::colorScheme(m_appearance); }

signals:
    void appearanceChanged(AppAppearance appearance);
    void placementChanged(PanelPosition placement);
    void pinDisplayChanged(PinDisplayStyle pinDisplay);
    void showDockChanged(bool showDock);
    void groupByCategoryChanged(bool groupByCategory);
    void groupsCollapsedChanged(bool groupsCollapsed);
    void historyEnabledChanged(bool historyEnabled);
    void keyCodeChanged(quint32 keyCode);
    void modifiersChanged(quint32 modifiers);
    void locationsChanged(const QStringList& locations);
    void panelWidthChanged(double panelWidth);
    void panelHeightChanged(double panelHeight);
    // After any assignment, following the property's own signal.
    void changed();

private:
    template<typename T, typename Signal>
    void assign(T& field, const T& value, const QString& key, const QVariant& stored, Signal signal);

    KeyValueStore& m_defaults;
    ActivationPolicyController& m_activation;

    AppAppearance m_appearance = defaultAppearance;
    PanelPosition m_placement = defaultPlacement;
    PinDisplayStyle m_pinDisplay = defaultPinDisplay;
    bool m_showDock = true;
    bool m_groupByCategory = false;
    bool m_groupsCollapsed = false;
    bool m_historyEnabled = true;
    quint32 m_keyCode = defaultKeyCode;
    quint32 m_modifiers = defaultModifiers;
    QStringList m_locations;
    double m_panelWidth = defaultPanelWidth;
    double m_panelHeight = defaultPanelHeight;
};
