#pragma once

#include <QWidget>

class LauncherView;

// The rail of places along the launcher's left edge, with the power button at its foot.
// For now only its column, on its faint background.
class PlaceRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int railWidth = 52;

    explicit PlaceRail(LauncherView& view, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LauncherView& m_view;
};
