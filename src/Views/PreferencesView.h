#pragma once

#include <QWidget>

class AppState;
class GlobalShortcutService;
class LoginItemService;
class Preferences;

// The preferences screen inside the launcher's popover. For now an empty page.
class PreferencesView : public QWidget {
    Q_OBJECT
public:
    PreferencesView(AppState& state, Preferences& preferences, GlobalShortcutService& shortcut,
                    LoginItemService& login, QWidget* parent = nullptr);

private:
    AppState& m_state;
    Preferences& m_preferences;
    GlobalShortcutService& m_shortcut;
    LoginItemService& m_login;
};
