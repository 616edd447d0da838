#pragma once

#include <QPalette>
#include <QWidget>

class QPainter;

// A number on a faint capsule, for the counts in list and group headers.
class CountBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int pixelSize = 11;
    static constexpr int horizontalPadding = 6;
    static constexpr int verticalPadding = 2;

    explicit CountBadge(qint64 count = 0, QWidget* parent = nullptr);

    qint64 count() const { return m_count; }
    void setCount(qint64 count);
    QString text() const;

    // The badge drawn where no widget of its own stands (the group cards of the groups panel).
    static QString text(qint64 count);
    static QSize size(qint64 count);
    static void paint(QPainter& painter, const QRectF& rect, qint64 count, const QPalette& palette);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_count;
};
