#pragma once

#include "Core/AppListContent.h"

#include <QHash>
#include <QList>

#include <optional>
#include <utility>

// Where the application list's headers and rows stand. Content coordinates: y grows
// downwards from the top of the scrolled content, whose first element is an empty marker at 0;
// every element follows the one before it after a fixed spacing. Rows that show their folder
// are taller.
class AppListLayout {
public:
    struct Metrics {
        double headerHeight = 0;
        double rowHeight = 0;
        double tallRowHeight = 0;  // a row with its folder as a second line
        double spacing = 2;        // between two elements
        double bottomPadding = 12; // below the last element
    };
    struct Element {
        enum class Kind { header, row };
        Kind kind = Kind::row;
        qsizetype index = 0; // the section or the row
        friend bool operator==(const Element&, const Element&) = default;
    };
    // The header drawn pinned over the top of the list, pushed up by the next one.
    struct Pinned {
        qsizetype section = 0;
        double top = 0; // in the visible list's coordinates: 0 or less
        friend bool operator==(const Pinned&, const Pinned&) = default;
    };

    AppListLayout() = default;
    AppListLayout(const AppListContent::Content& content, Metrics metrics);

    const Metrics& metrics() const { return m_metrics; }
    double contentHeight() const { return m_contentHeight; }
    qsizetype sectionCount() const { return m_headerTops.size(); }
    qsizetype rowCount() const { return m_rowTops.size(); }
    double headerTop(qsizetype section) const { return m_headerTops.at(section); }
    double rowTop(qsizetype row) const { return m_rowTops.at(row); }
    double rowHeight(qsizetype row) const;
    // The header or row under a content position; none in the gaps and beyond the ends.
    std::optional<Element> elementAt(double y) const;
    // The rows [first, end) that meet the content range [top, bottom).
    std::pair<qsizetype, qsizetype> rowsBetween(double top, double bottom) const;

    // With the list scrolled to `offset`: the header that has scrolled above the top and
    // stays pinned there, if any.
    std::optional<Pinned> pinnedHeader(double offset) const;
    // Every header's top edge in the visible list's coordinates, by section position.
    QHash<qsizetype, double> headerTops(double offset) const;

    // The largest offset at which the list still fills a viewport this high.
    double maximumOffset(double viewportHeight) const;
    // The smallest scroll that shows the row whole, below the header pinned over the top.
    double offsetShowing(qsizetype row, double offset, double viewportHeight) const;
    // The offset that puts the section's header at the top, as far as the list scrolls.
    double offsetForHeader(qsizetype section, double viewportHeight) const;

private:
    Metrics m_metrics;
    QList<double> m_headerTops;
    QList<qsizetype> m_firstRows; // per section
    QList<double> m_rowTops;
    QList<bool> m_tall;
    double m_contentHeight = 0;
};
