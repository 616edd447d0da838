#include "Views/PreferencesView.h"

PreferencesView::PreferencesView(AppState& state, Preferences& preferences, GlobalShortcutService& shortcut,
                                 LoginItemService& login, QWidget* parent)
    : QWidget(parent), m_state(state), m_preferences(preferences), m_shortcut(shortcut), m_login(login)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
