#pragma once

#include <QWidget>

// The name of the hovered rail button, shown beside it over the launcher's content. It takes
// no clicks and no hover.
class RailBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int pixelSize = 11;
    static constexpr QMargins padding{9, 6, 9, 6};
    static constexpr double radius = 6;
    static constexpr double outlineOpacity = 0.15;
    static constexpr int offset = 42; // right of the button's leading edge

    explicit RailBubble(QWidget* parent);

    // Shows the title beside the button, whose rectangle is given in this bubble's parent.
    void showBeside(const QString& title, const QRect& button);
    QString title() const { return m_title; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};
