#pragma once

#include "Core/TileGrid.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <utility>

// Where everything of the groups panel's scrolling content goes, worked out by arithmetic
// rather than by a widget per card or tile: the cards stacked in library order, each with its
// header, its divider and either its tile grid or its empty-group button. Coordinates are the
// content's own, y growing downwards from its top. Lookups by position take time in the number
// of cards, never in the number of tiles, so only what is on screen is ever visited.
class GroupsLayout {
public:
    struct Metrics {
        double width = 0; // of the whole content
        double sidePadding = 16;
        double bottomPadding = 16;
        double cardSpacing = 8;
        double cardPadding = 6;
        double cardStackSpacing = 9; // between the header, the divider and the body
        double headerHeight = 26;
        double dividerHeight = 1;
        double emptyHeight = 48; // the empty-group button
        double tileMinimum = 84;
        double tileMaximum = 120;
        double tileSpacing = 8;
        double tileHeight = 92;
    };
    struct Group {
        qsizetype pinCount = 0;
        bool collapsed = false;
    };
    struct Card {
        QRectF frame;
        QRectF header;
        double dividerTop = 0;
        QRectF body; // the grid or the empty-group button; empty while collapsed
        qsizetype pinCount = 0;
        bool collapsed = false;

        bool showsTiles() const { return !collapsed && pinCount > 0; }
        bool showsEmptyButton() const { return !collapsed && pinCount == 0; }
    };

    GroupsLayout() = default;
    GroupsLayout(const QList<Group>& groups, const Metrics& metrics);

    const Metrics& metrics() const { return m_metrics; }
    const QList<Card>& cards() const { return m_cards; }
    const TileGrid& grid() const { return m_grid; }
    double height() const { return m_height; }

    QRectF tileFrame(qsizetype card, qsizetype pin) const;
    // The cards that meet the band from `top` to `bottom`: the first and one past the last.
    std::pair<qsizetype, qsizetype> cardsIn(double top, double bottom) const;
    // The tiles of a card that meet the band, as pin indexes: the first and one past the last.
    std::pair<qsizetype, qsizetype> tilesIn(qsizetype card, double top, double bottom) const;
    std::optional<qsizetype> cardAt(const QPointF& point) const;
    std::optional<qsizetype> tileAt(qsizetype card, const QPointF& point) const;

private:
    Metrics m_metrics;
    TileGrid m_grid;
    QList<Card> m_cards;
    double m_height = 0;
};
