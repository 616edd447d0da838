/*
 * Works out all card rectangles once in the constructor and answers position queries from them.
 * The constructor stacks the cards with a running y and fits one tile grid that every card shares.
 * Tile frames are not stored: tileFrame derives each from its card's body and the grid. The point
 * lookups first narrow the candidates with a very thin band through cardsIn or tilesIn, then test
 * the rectangles.
 */
#include "Core/GroupsLayout.h"

#include <algorithm>
#include <cmath>

GroupsLayout::GroupsLayout(const QList<Group>& groups, const Metrics& metrics) : m_metrics(metrics)
{
    const Metrics& m = metrics;
    // Both widths stop at zero, so content narrower than its padding gives no negative sizes. With
    // the default metrics a width of 400 gives 368 for the card and 356 inside it.
    const double cardWidth = std::max(0.0, m.width - 2 * m.sidePadding);
    const double innerWidth = std::max(0.0, cardWidth - 2 * m.cardPadding);
    m_grid = TileGrid::fit(innerWidth, m.tileMinimum, m.tileMaximum, m.tileSpacing);

    m_cards.reserve(groups.size());
    double y = 0;
    for (const Group& group : groups) {
        // The gap goes before each card except the first, so none trails after the last.
        if (!m_cards.isEmpty())
            y += m.cardSpacing;
        Card card;
        card.pinCount = group.pinCount;
        card.collapsed = group.collapsed;
        const double left = m.sidePadding + m.cardPadding;
        // Runs down the inside of the card. With the default metrics a first card that is
        // collapsed has its header at 6 to 32, its divider at 41 and its bottom at 48; the next
        // card starts at 56.
        double inner = y + m.cardPadding;
        card.header = QRectF(left, inner, innerWidth, m.headerHeight);
        inner += m.headerHeight + m.cardStackSpacing;
        card.dividerTop = inner;
        inner += m.dividerHeight;
        if (!group.collapsed) {
            inner += m.cardStackSpacing;
            const double bodyHeight =
                group.pinCount > 0 ? m_grid.height(group.pinCount, m.tileHeight) : m.emptyHeight;
            card.body = QRectF(left, inner, innerWidth, bodyHeight);
            inner += bodyHeight;
        }
        const double bottom = inner + m.cardPadding;
        card.frame = QRectF(m.sidePadding, y, cardWidth, bottom - y);
        m_cards.append(card);
        y = bottom;
    }
    m_height = m_cards.isEmpty() ? 0 : y + m.bottomPadding;
}

// Both indexes must be in range, and the card must show tiles: a collapsed card has no body to
// measure from.
QRectF GroupsLayout::tileFrame(qsizetype card, qsizetype pin) const
{
    const Card& c = m_cards.at(card);
    const QPointF origin = c.body.topLeft() + m_grid.cellOrigin(pin, m_metrics.tileHeight);
    return {origin, QSizeF(m_grid.cellWidth, m_metrics.tileHeight)};
}

std::pair<qsizetype, qsizetype> GroupsLayout::cardsIn(double top, double bottom) const
{
    // Cards are stacked downwards without overlap: both ends by binary search.
    const auto first = std::partition_point(m_cards.cbegin(), m_cards.cend(),
                                            [top](const Card& card) { return card.frame.bottom() <= top; });
    // Searching on from the first match keeps the range from running backwards. A card that only
    // touches the band with an edge is left out.
    const auto last = std::partition_point(first, m_cards.cend(),
                                           [bottom](const Card& card) { return card.frame.top() < bottom; });
    return {first - m_cards.cbegin(), last - m_cards.cbegin()};
}

std::pair<qsizetype, qsizetype> GroupsLayout::tilesIn(qsizetype card, double top, double bottom) const
{
    const Card& c = m_cards.at(card);
    if (!c.showsTiles() || bottom <= c.body.top() || top >= c.body.bottom())
        return {0, 0};
    // From one row's top to the next. With tiles 92 high and gaps of 8 it is 100: a band 95 to 150
    // below the body's top gives firstRow 1 and endRow 2, so the second row alone, and a band 93
    // to 98 lies in the gap and gives 1 and 1, no tiles.
    const double pitch = m_metrics.tileHeight + m_grid.spacing;
    const qsizetype rows = m_grid.rows(c.pinCount);
    // A row meets the band when its top is above the band's bottom and its bottom below its top.
    const qsizetype firstRow = std::clamp(
        qsizetype(std::floor((top - c.body.top() - m_metrics.tileHeight) / pitch)) + 1, qsizetype(0), rows);
    const qsizetype endRow =
        std::clamp(qsizetype(std::ceil((bottom - c.body.top()) / pitch)), qsizetype(0), rows);
    // The last row may be partly filled: 7 pins in 3 columns make 3 rows, and the end is cut from
    // 9 to 7.
    const qsizetype first = std::min(firstRow * m_grid.columns, c.pinCount);
    const qsizetype end = std::min(endRow * m_grid.columns, c.pinCount);
    return {first, std::max(first, end)};
}

std::optional<qsizetype> GroupsLayout::cardAt(const QPointF& point) const
{
    // The band reaches to the next double above y. With no height at all it would miss a card
    // whose top is exactly at y, because cardsIn compares strictly.
    const auto [first, end] = cardsIn(point.y(), std::nextafter(point.y(), point.y() + 1));
    for (qsizetype i = first; i < end; ++i) {
        if (m_cards.at(i).frame.contains(point))
            return i;
    }
    return std::nullopt;
}

std::optional<qsizetype> GroupsLayout::tileAt(qsizetype card, const QPointF& point) const
{
    const auto [first, end] = tilesIn(card, point.y(), std::nextafter(point.y(), point.y() + 1));
    for (qsizetype i = first; i < end; ++i) {
        // The band settles only the row, so a point between two columns still ends up with no
        // tile.
        if (tileFrame(card, i).contains(point))
            return i;
    }
    return std::nullopt;
}
