#pragma once

#include "Core/PopupMenuItem.h"

#include <QWidget>

class ActivitySpinner;
class KeyboardHints;
class LauncherButton;
class LauncherView;

// The strip along the launcher's bottom: the Preferences button (whose bounds place the
// inline preferences popover), the keyboard hints, a spinner while the applications are
// scanned and the launcher-actions menu.
class LauncherFooter : public QWidget {
    Q_OBJECT
public:
    explicit LauncherFooter(LauncherView& view, QWidget* parent = nullptr);

    LauncherButton* preferencesButton() const { return m_preferences; }
    KeyboardHints* hints() const { return m_hints; }
    ActivitySpinner* spinner() const { return m_spinner; }
    LauncherButton* actionsButton() const { return m_actions; }

    // The launcher-actions menu as it would open now.
    QList<PopupMenuItem> launcherActions();

private:
    void updateHints();

    LauncherView& m_view;
    LauncherButton* m_preferences;
    KeyboardHints* m_hints;
    ActivitySpinner* m_spinner;
    LauncherButton* m_actions;
};
