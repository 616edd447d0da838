#pragma once

#include <QWidget>

class LauncherView;

// In the compact layout the groups panel folds into this tab at the card's right edge.
// For now the tab's strip in the card's colour.
class FolderTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int tabWidth = 26; // LauncherPanelController's tab width

    explicit FolderTab(LauncherView& view, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LauncherView& m_view;
};
