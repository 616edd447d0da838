#pragma once

#include <QStyledItemDelegate>

class IconCache;
class SearchResultsModel;

// Paints one result row: its icon, name and detail, the selection's fill and the return hint
// on the selected row. Every row has the same height.
class SearchResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int iconSize = 30;
    static constexpr int spacing = 11;
    static constexpr int textSpacing = 3;
    static constexpr int namePixelSize = 14;
    static constexpr int detailPixelSize = 11;
    static constexpr int hintPixelSize = 11;
    static constexpr int horizontalPadding = 11;
    static constexpr int verticalPadding = 9;
    static constexpr int rowSpacing = 4; // between rows
    static constexpr int sideInset = 12; // the list's padding left and right

    SearchResultDelegate(const SearchResultsModel& model, IconCache& icons, QObject* parent = nullptr);

    // The height of a row with the spacing below it.
    static int rowHeight();
    // The clickable rectangle of a row within the item rectangle the view gives it.
    static QRect rowRect(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const SearchResultsModel& m_model;
    IconCache& m_icons;
};
