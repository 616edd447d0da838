#pragma once

#include <QVariantAnimation>
#include <QWidget>

class QGraphicsEffect;

// The launcher's card: the window-coloured rounded rectangle that holds the launcher's column
// and its overlays, with a border drawn above everything in it. It can appear: fade in from
// transparent while growing from 0.985 to full size.
class LauncherCard : public QWidget {
    Q_OBJECT
public:
    static constexpr double radius = 18;
    static constexpr double appearScale = 0.985;
    static constexpr std::chrono::milliseconds appearDuration{140};

    explicit LauncherCard(QWidget* parent = nullptr);

    // Lays `column` out over the whole card (the overlays stay outside the layout).
    void setColumn(QWidget* column);
    QWidget* column() const { return m_column; }

    // Shows the card at once at the start of the appearance (transparent, slightly smaller);
    // animate() then brings it to full opacity and size.
    void resetAppearance();
    void animateAppearance();
    // 0: just starting to appear, 1: fully there.
    double appearance() const { return m_appearance; }
    QVariantAnimation& appearAnimation() { return m_animation; }

    // The card's shape on the window, for the window's mask.
    QRegion windowShape() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAppearance(double appearance);

    QWidget* m_column = nullptr;
    QWidget* m_border = nullptr;
    QGraphicsEffect* m_effect;
    QVariantAnimation m_animation;
    double m_appearance = 1;
};
