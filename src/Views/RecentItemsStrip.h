#pragma once

#include "Core/Models.h"
#include "Views/LauncherButton.h"

#include <QList>
#include <QWidget>

class LauncherView;
class QHBoxLayout;

// One recently opened item at the foot of the groups panel: its icon and name; a click opens
// it again.
class RecentItemButton : public LauncherButton {
    Q_OBJECT
public:
    RecentItemButton(LauncherView& view, const LaunchRecord& record, QWidget* parent = nullptr);

    const LaunchRecord& record() const { return m_record; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LauncherView& m_view;
    LaunchRecord m_record;
};

// "Opened here": the three newest records of the launch history as buttons sharing one row.
// Shown only while history is on and holds something.
class RecentItemsStrip : public QWidget {
    Q_OBJECT
public:
    explicit RecentItemsStrip(LauncherView& view, QWidget* parent = nullptr);

    QList<RecentItemButton*> buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Rebuilt only when the records shown change.
    void refresh();

    LauncherView& m_view;
    QHBoxLayout* m_row;
    QList<LaunchRecord> m_shown;
    QList<RecentItemButton*> m_buttons;
};
