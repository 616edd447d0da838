/*
 * Lays out and paints search result rows straight from the model's entries rather than through
 * data(). Height, clickable rectangle and drawing all derive from the same constants and two
 * shared fonts, so a change to one has to hold for the others. paint works inwards from rowRect:
 * fill, icon, the hint on the selected row, and then the two text lines in the width that is left.
 */
#include "Views/SearchResultDelegate.h"

#include "Services/IconCache.h"
#include "Views/AccessibilitySettings.h"
#include "Views/LauncherControlStyle.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"
#include "Views/SearchResultsModel.h"
#include "Views/Symbols.h"

#include <QPainter>

#include <algorithm>

namespace {

const QFont& nameFont()
{
    // Built on the first call and kept for the rest of the run, so measuring and painting use one
    // font.
    static const QFont font = LauncherFonts::font(SearchResultDelegate::namePixelSize, QFont::Medium);
    return font;
}

const QFont& detailFont()
{
    static const QFont font = LauncherFonts::font(SearchResultDelegate::detailPixelSize);
    return font;
}

} // namespace

SearchResultDelegate::SearchResultDelegate(const SearchResultsModel& model, IconCache& icons, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_icons(icons)
{
}

int SearchResultDelegate::rowHeight()
{
    const int text = QFontMetrics(nameFont()).height() + textSpacing + QFontMetrics(detailFont()).height();
    // With text no taller than the icon this is 30 + 18 + 4 = 52.
    return std::max(iconSize, text) + 2 * verticalPadding + rowSpacing;
}

QRect SearchResultDelegate::rowRect(const QRect& itemRect)
{
    // The gap is taken from the bottom: an item 52 high gives a row 48 high.
    return itemRect.adjusted(sideInset, 0, -sideInset, -rowSpacing);
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight()};
}

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    // entry() needs a row within the list, so an index outside it is dropped here.
    if (!index.isValid() || index.row() >= m_model.rowCount())
        return;
    const SearchEntry& entry = m_model.entry(index.row());
    const bool selected = index.row() == m_model.selectedRow();
    const QPalette& colours = option.palette;
    const QRect row = rowRect(option.rect);

    LauncherControlStyle style;
    style.selected = selected;
    style.paint(*painter, QRectF(row), {}, colours, AccessibilitySettings::current().increasedContrast);

    const QRect content =
        row.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    // center() rounds down on even heights, hence the + 1: for content 30 high from 0, 14 - 15 + 1
    // = 0.
    const QRect iconRect(content.left(), content.center().y() - iconSize / 2 + 1, iconSize, iconSize);
    m_icons.icon(entry.url).icon.paint(painter, iconRect);

    int right = content.right();
    if (selected) {
        const QRect hint(right - hintPixelSize + 1, content.center().y() - hintPixelSize / 2, hintPixelSize,
                         hintPixelSize);
        Symbols::paint(*painter, QStringLiteral("return"), QRectF(hint), LauncherPalette::secondary(colours));
        // On the selected row the name and detail are cut short before the hint; other rows use
        // the full width.
        right = hint.left() - spacing;
    }

    const int textLeft = iconRect.right() + 1 + spacing;
    const int textWidth = std::max(0, right - textLeft);
    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics detailMetrics(detailFont());
    const int textHeight = nameMetrics.height() + textSpacing + detailMetrics.height();
    const int top = content.center().y() - textHeight / 2 + 1;

    // The view uses the same painter for other rows, so font and pen are put back afterwards.
    painter->save();
    painter->setFont(nameFont());
    painter->setPen(LauncherPalette::primary(colours));
    painter->drawText(QRect(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(entry.name, Qt::ElideRight, textWidth));
    painter->setFont(detailFont());
    painter->setPen(LauncherPalette::secondary(colours));
    painter->drawText(
        QRect(textLeft, top + nameMetrics.height() + textSpacing, textWidth, detailMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, detailMetrics.elidedText(entry.detail, Qt::ElideRight, textWidth));
    painter->restore();
}
