#pragma once

#include "Views/LauncherControlStyle.h"

#include <QAbstractButton>
#include <QMargins>

// A launcher button: an optional symbol and an optional title, drawn with the launcher control
// style, following hover and press itself. It never takes the keyboard focus, so a click
// leaves the focus in the search field and Space or Return never press it by accident.
class LauncherButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LauncherButton(QWidget* parent = nullptr);

    void setSymbol(const QString& symbol, int pixelSize);
    void setTitle(const QString& title, int pixelSize, QFont::Weight weight = QFont::Normal);
    void setPadding(const QMargins& padding);
    void setStyle(const LauncherControlStyle& style);
    const LauncherControlStyle& controlStyle() const { return m_style; }
    // Labels in the secondary colour instead of the primary one.
    void setSecondaryLabel(bool secondary);

    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_symbol;
    int m_symbolSize = 0;
    int m_spacing = 5;
    QMargins m_padding;
    LauncherControlStyle m_style;
    bool m_hovered = false;
    bool m_secondary = false;
};
