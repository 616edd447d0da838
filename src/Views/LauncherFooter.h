#pragma once

#include <QWidget>

class LauncherButton;
class LauncherView;

// The strip along the launcher's bottom. For now only its Preferences button, whose bounds
// place the inline preferences popover.
class LauncherFooter : public QWidget {
    Q_OBJECT
public:
    explicit LauncherFooter(LauncherView& view, QWidget* parent = nullptr);

    LauncherButton* preferencesButton() const { return m_preferences; }

private:
    LauncherView& m_view;
    LauncherButton* m_preferences;
};
