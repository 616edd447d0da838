#pragma once

#include <QWidget>

// A row of the preferences form with two arrangements. Wide: the leading part, flexible space
// and the trailing part side by side, vertically centred. Narrow: the two stacked, leading-
// aligned, the trailing part stretched to the row's width or at its own width. Switching moves
// the same two widgets; nothing is made anew.
class AdaptiveRow : public QWidget {
    Q_OBJECT
public:
    enum class NarrowTrailing { stretched, ownWidth };

    // The row takes both parts over.
    AdaptiveRow(QWidget* leading, QWidget* trailing, int narrowSpacing, NarrowTrailing narrowTrailing,
                QWidget* parent = nullptr);

    bool isNarrow() const { return m_narrow; }
    void setNarrow(bool narrow);

    QWidget* leading() const { return m_leading; }
    QWidget* trailing() const { return m_trailing; }

private:
    void arrange();

    QWidget* m_leading;
    QWidget* m_trailing;
    int m_narrowSpacing;
    NarrowTrailing m_narrowTrailing;
    bool m_narrow = false;
};
