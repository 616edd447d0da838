#pragma once

#include <QWidget>

// A one-pixel line between the launcher's parts, in the separator colour at a given strength.
class Divider : public QWidget {
    Q_OBJECT
public:
    Divider(Qt::Orientation orientation, double opacity, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation m_orientation;
    double m_opacity;
};
