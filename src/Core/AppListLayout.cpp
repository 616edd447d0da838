/*
 * Turns the sections and rows of the list into ascending top edges once, in the constructor, and
 * answers later questions from those arrays. Hit testing, the visible range and the pinned header
 * are binary searches; scroll targets are arithmetic clamped to the scrollable range. The scroll
 * position is not kept here: callers pass it in, and changed content or metrics need a new layout.
 */
#include "Core/AppListLayout.h"

#include <algorithm>

AppListLayout::AppListLayout(const AppListContent::Content& content, Metrics metrics) : m_metrics(metrics)
{
    m_headerTops.reserve(content.sections.size());
    m_firstRows.reserve(content.sections.size());
    m_rowTops.reserve(content.rows.size());
    m_tall.reserve(content.rows.size());
    double bottom = 0; // the top marker's
    // Row tops are appended, so sections must cover the rows without gaps from row 0 for an index
    // here to equal the row. With spacing 2, headers of 20 and rows of 30, the first header stands
    // at 2, its two rows at 24 and 56, the next header at 88.
    for (const AppListContent::Section& section : content.sections) {
        m_headerTops.append(bottom + metrics.spacing);
        m_firstRows.append(section.firstRow);
        bottom = m_headerTops.last() + metrics.headerHeight;
        for (qsizetype row = section.firstRow; row < section.firstRow + section.rowCount; ++row) {
            const bool tall = !content.rows.at(row).folder.isEmpty();
            m_rowTops.append(bottom + metrics.spacing);
            m_tall.append(tall);
            bottom = m_rowTops.last() + (tall ? metrics.tallRowHeight : metrics.rowHeight);
        }
    }
    m_contentHeight = bottom + metrics.bottomPadding;
}

double AppListLayout::rowHeight(qsizetype row) const
{
    return m_tall.at(row) ? m_metrics.tallRowHeight : m_metrics.rowHeight;
}

std::optional<AppListLayout::Element> AppListLayout::elementAt(double y) const
{
    // The element before the first one starting below y is the last that starts at or above it, so
    // a y exactly on a top edge hits that element.
    const auto header = std::upper_bound(m_headerTops.cbegin(), m_headerTops.cend(), y);
    if (header == m_headerTops.cbegin())
        return std::nullopt;
    const qsizetype section = qsizetype(header - m_headerTops.cbegin()) - 1;
    if (y < m_headerTops.at(section) + m_metrics.headerHeight)
        return Element{Element::Kind::header, section};
    const auto row = std::upper_bound(m_rowTops.cbegin(), m_rowTops.cend(), y);
    if (row == m_rowTops.cbegin())
        return std::nullopt;
    const qsizetype index = qsizetype(row - m_rowTops.cbegin()) - 1;
    // Rows above this section's header belong to the section before it.
    if (index < m_firstRows.at(section) || y >= m_rowTops.at(index) + rowHeight(index))
        return std::nullopt;
    return Element{Element::Kind::row, index};
}

std::pair<qsizetype, qsizetype> AppListLayout::rowsBetween(double top, double bottom) const
{
    // A row meets the range when it starts before its bottom and ends after its top; the
    // tallest row decides how far above `top` a row can start and still reach into it.
    const double reach = std::max(m_metrics.rowHeight, m_metrics.tallRowHeight);
    qsizetype first =
        qsizetype(std::upper_bound(m_rowTops.cbegin(), m_rowTops.cend(), top - reach) - m_rowTops.cbegin());
    // The search only bounds the start by the tallest row, so shorter rows may already have ended:
    // with heights 30 and 44 and top 100, a row at 60 ends at 90 and is skipped.
    while (first < m_rowTops.size() && m_rowTops.at(first) + rowHeight(first) <= top)
        ++first;
    const qsizetype end =
        qsizetype(std::lower_bound(m_rowTops.cbegin(), m_rowTops.cend(), bottom) - m_rowTops.cbegin());
    // A bottom above top would put the end before first; this makes the range empty instead.
    return {first, std::max(first, end)};
}

std::optional<AppListLayout::Pinned> AppListLayout::pinnedHeader(double offset) const
{
    // A header exactly at the offset is not pinned yet, since it still stands in its own place.
    const auto after = std::lower_bound(m_headerTops.cbegin(), m_headerTops.cend(), offset);
    if (after == m_headerTops.cbegin())
        return std::nullopt; // every header is at or below the top, in its own place
    const qsizetype section = qsizetype(after - m_headerTops.cbegin()) - 1;
    double top = 0;
    if (section + 1 < m_headerTops.size())
        top = std::min(0.0, m_headerTops.at(section + 1) - offset - m_metrics.headerHeight);
    return Pinned{section, top};
}

QHash<qsizetype, double> AppListLayout::headerTops(double offset) const
{
    QHash<qsizetype, double> tops;
    tops.reserve(m_headerTops.size());
    for (qsizetype section = 0; section < m_headerTops.size(); ++section)
        tops.insert(section, m_headerTops.at(section) - offset);
    return tops;
}

double AppListLayout::maximumOffset(double viewportHeight) const
{
    // Content shorter than the viewport gives 0, which also keeps the bounds of the clamps below
    // in order.
    return std::max(0.0, m_contentHeight - viewportHeight);
}

double AppListLayout::offsetShowing(qsizetype row, double offset, double viewportHeight) const
{
    const double top = m_rowTops.at(row);
    const double bottom = top + rowHeight(row);
    // A pinned header covers the top of the list: a row scrolled up to stops just below it.
    const double covered = m_metrics.headerHeight + m_metrics.spacing;
    // A row already in view leaves the offset alone, apart from the clamp. The upper edge is
    // tested first, so it wins when the row cannot fit.
    double result = offset;
    if (top - covered < offset)
        result = top - covered;
    else if (bottom > offset + viewportHeight)
        result = bottom - viewportHeight;
    return std::clamp(result, 0.0, maximumOffset(viewportHeight));
}

double AppListLayout::offsetForHeader(qsizetype section, double viewportHeight) const
{
    return std::clamp(m_headerTops.at(section), 0.0, maximumOffset(viewportHeight));
}
