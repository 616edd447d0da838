#pragma once

#include <QWidget>

class LauncherView;

// The launcher's middle column while the search field is empty: the installed applications,
// running ones first. For now an empty column of its fixed width.
class ApplicationList : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 307; // LauncherPanelController's application-list width

    explicit ApplicationList(LauncherView& view, QWidget* parent = nullptr);

private:
    LauncherView& m_view;
};
