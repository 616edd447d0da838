#pragma once

#include "Platform/TransientContent.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AdaptiveRow;
class Location;
class AppState;
class GlobalShortcutService;
class LauncherAlert;
class LauncherLabel;
class LocationsList;
class LoginItemService;
class MenuPicker;
class Preferences;
class PreferencesNote;
class PreferencesSection;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ShortcutRecorder;

// The settings screen inside the launcher's preferences popover: the sections "Launcher",
// "Global shortcut", "Additional application locations", "History" and "About" in a grouped
// form. Every control takes effect at once: settings through the preferences, the library
// through the state store, the hot key through its service, launch at login through its
// service. It follows all four and shows what they hold now.
//
// Narrower than 420 points it stacks captions above their menus and folds its notes under
// "Details"; the same controls are rearranged, never made anew. Main thread only.
class PreferencesView : public QWidget, public TransientContent {
    Q_OBJECT
public:
    // All four outlive the screen.
    PreferencesView(AppState& state, Preferences& preferences, GlobalShortcutService& shortcut,
                    LoginItemService& login, QWidget* parent = nullptr);
    ~PreferencesView() override;

    bool isNarrow() const { return m_narrow; }

    // The reset alert is up.
    bool resetConfirmation() const { return m_resetConfirmation; }
    // The folder row last selected in the list; only the list clears it.
    const std::optional<QString>& locationSelection() const { return m_locationSelection; }

    // "Add Folder…": asks for one folder and appends it unless it is listed already.
    void addFolder();
    // "Remove": drops the selected path and its grant; the setting is written even when the
    // path is no longer listed, and the selection stays.
    void removeSelectedFolder();
    // The recorder's report: stored only once the hot-key service has taken it.
    void shortcutRecorded(quint32 code, quint32 modifiers);
    // "Reset Groups…": the alert; its "Reset" replaces the library with the default one.
    void confirmReset();

    // The folder chooser or the reset alert is up.
    bool hasTransientUI() const override;

    // The pieces, in the order they are shown.
    QList<PreferencesSection*> sections() const { return m_sections; }
    MenuPicker* appearancePicker() const { return m_appearance; }
    MenuPicker* placementPicker() const { return m_placement; }
    PreferencesNote* resizeNote() const { return m_resizeNote; }
    QPushButton* resetSizeButton() const { return m_resetSize; }
    MenuPicker* pinDisplayPicker() const { return m_pinDisplay; }
    MenuPicker* orderPicker() const { return m_order; }
    PreferencesNote* orderNote() const { return m_orderNote; }
    QPushButton* resetGroupsButton() const { return m_resetGroups; }
    QCheckBox* showDockToggle() const { return m_showDock; }
    QCheckBox* launchAtLoginToggle() const { return m_launchAtLogin; }
    QWidget* loginMessageRow() const { return m_loginRow; }
    LauncherLabel* loginMessage() const { return m_loginMessage; }
    QPushButton* loginSettingsButton() const { return m_loginSettings; }
    AdaptiveRow* shortcutRow() const { return m_shortcutRow; }
    ShortcutRecorder* recorder() const { return m_recorder; }
    QWidget* shortcutErrorRow() const { return m_errorRow; }
    QLabel* shortcutError() const { return m_error; }
    PreferencesNote* shortcutNote() const { return m_shortcutNote; }
    PreferencesNote* locationsNote() const { return m_locationsNote; }
    LocationsList* locationsList() const { return m_locations; }
    AdaptiveRow* locationButtons() const { return m_locationButtons; }
    QPushButton* addFolderButton() const { return m_addFolder; }
    QPushButton* removeFolderButton() const { return m_removeFolder; }
    QPushButton* refreshCatalogButton() const { return m_refreshCatalog; }
    QCheckBox* historyToggle() const { return m_history; }
    QPushButton* clearHistoryButton() const { return m_clearHistory; }
    PreferencesNote* historyNote() const { return m_historyNote; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* supportPageLink() const { return m_supportPage; }
    QLabel* supportMailLink() const { return m_supportMail; }
    // Made when first asked for.
    LauncherAlert* resetAlert() const;
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PreferencesSection* launcherSection();
    PreferencesSection* shortcutSection();
    QList<PreferencesSection*> catalogSections();
    PreferencesSection* aboutSection();
    void observe();
    void orderKeyboardFocus();

    void arrange(bool narrow);
    void applyArrangement();
    void applyColorScheme();
    void syncPreferences();
    void syncOrder();
    void syncShortcutError();
    void syncLogin();
    void setLocationSelection(const std::optional<QString>& path);
    void folderChosen(const QString& path);
    void resetAnswered(int button);
    void openLoginSettings();
    void open(const Location& target);

    AppState& m_state;
    Preferences& m_preferences;
    GlobalShortcutService& m_shortcut;
    LoginItemService& m_login;

    bool m_resetConfirmation = false;
    std::optional<QString> m_locationSelection;
    bool m_narrow = false;
    bool m_choosingFolder = false;

    QScrollArea* m_scroll = nullptr;
    QList<PreferencesSection*> m_sections;
    QList<AdaptiveRow*> m_adaptiveRows;
    QList<PreferencesNote*> m_notes;

    MenuPicker* m_appearance = nullptr;
    MenuPicker* m_placement = nullptr;
    PreferencesNote* m_resizeNote = nullptr;
    QPushButton* m_resetSize = nullptr;
    MenuPicker* m_pinDisplay = nullptr;
    MenuPicker* m_order = nullptr;
    PreferencesNote* m_orderNote = nullptr;
    QPushButton* m_resetGroups = nullptr;
    QCheckBox* m_showDock = nullptr;
    QCheckBox* m_launchAtLogin = nullptr;
    QWidget* m_loginRow = nullptr;
    LauncherLabel* m_loginMessage = nullptr;
    QPushButton* m_loginSettings = nullptr;

    AdaptiveRow* m_shortcutRow = nullptr;
    ShortcutRecorder* m_recorder = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_error = nullptr;
    PreferencesNote* m_shortcutNote = nullptr;

    PreferencesNote* m_locationsNote = nullptr;
    LocationsList* m_locations = nullptr;
    AdaptiveRow* m_locationButtons = nullptr;
    QPushButton* m_addFolder = nullptr;
    QPushButton* m_removeFolder = nullptr;
    QPushButton* m_refreshCatalog = nullptr;

    QCheckBox* m_history = nullptr;
    QPushButton* m_clearHistory = nullptr;
    PreferencesNote* m_historyNote = nullptr;

    QLabel* m_version = nullptr;
    QLabel* m_supportPage = nullptr;
    QLabel* m_supportMail = nullptr;

    QPointer<LauncherAlert> m_resetAlert;
};
