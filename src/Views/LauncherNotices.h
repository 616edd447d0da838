#pragma once

#include <QAbstractButton>

// Below the footer, while the global shortcut could not be registered: its error in orange,
// a button that opens the preferences to choose another one.
class ShortcutErrorNotice : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int padding = 10;
    static constexpr int pixelSize = 10; // the caption size
    static constexpr int symbolSize = 14;
    static constexpr int spacing = 6;
    static inline const QColor orange{0xf0, 0x8c, 0x00};

    explicit ShortcutErrorNotice(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width) const;
};
