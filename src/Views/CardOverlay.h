#pragma once

#include <QWidget>

// A layer over the whole launcher card that holds one box (a prompt, an alert, the preferences
// popover): it dims the card, draws the box's shadow, and takes every click and key, so that
// nothing beneath it reacts while it is up. It follows the card's size.
class CardOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr double cardRadius = 18;
    static constexpr double boxRadius = 12;

    // `card` is the parent; the overlay starts hidden.
    explicit CardOverlay(QWidget* card);

    // The box: filled with the card colour, rounded, bordered, with a shadow.
    QWidget* box() const { return m_box; }

    // Placed before it shows, so that what the box holds is laid out once, at its final size.
    void setVisible(bool visible) override;

protected:
    // Tab stays inside the overlay: the search field and rows behind it are out of reach.
    bool focusNextPrevChild(bool next) override;
    // Where the box goes on a card of this size.
    virtual QRect boxGeometry(const QSize& card) const = 0;
    // The dimming strength: black at this opacity.
    virtual double dimming(bool dark) const;
    // Paints between the dimming and the box (the popover's pointer).
    virtual void paintAboveDimming(QPainter& painter);
    void relayout();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_box;
};
