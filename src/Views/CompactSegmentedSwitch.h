#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

// A small capsule of segments of which one stands for the current value; pressing a segment
// asks for its value. The value belongs to the caller, which sets it back with setSelection().
class CompactSegmentedSwitch : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString title; // shown as it comes
        QVariant value;
    };

    static constexpr double segmentSpacing = 1;
    static constexpr double inset = 1.5;
    static constexpr int titlePixelSize = 10;
    static constexpr int horizontalPadding = 7;
    static constexpr int verticalPadding = 2;

    explicit CompactSegmentedSwitch(QList<Option> options, QWidget* parent = nullptr);

    const QList<Option>& options() const { return m_options; }
    QVariant selection() const { return m_selection; }
    void setSelection(const QVariant& value);
    // The index of the segment that matches the selection; -1 when none does.
    int selectedIndex() const;
    // Each segment's rectangle, in options order.
    QList<QRectF> segmentRects() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A segment was pressed; the value is the segment's.
    void selected(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFont segmentFont(bool selected) const;
    QSizeF segmentSize(int index) const;

    QList<Option> m_options;
    QVariant m_selection;
};
