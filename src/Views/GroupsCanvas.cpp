/*
 * Lays out, paints and handles input for a scrolling list of group cards, with no widget per card
 * or tile. m_groups is a copy of the library's groups and m_layout is computed from it, so the two
 * must change together for an index into one to fit the other. Geometry is kept in content
 * coordinates; toContent and toViewport convert by the scroll position. Mouse input is resolved to
 * an Element, and a click ends in activate, which emits a signal. Drops are queued and applied to
 * AppState from the event loop, and library changes return through libraryChanged, which chooses
 * between repainting and a new layout.
 */
#include "Views/GroupsCanvas.h"

#include "Core/FavoritePaths.h"
#include "Core/InternalDrag.h"
#include "Core/PinTileFacts.h"
#include "Core/UuidText.h"
#include "Services/AppState.h"
#include "Services/IconCache.h"
#include "Services/Preferences.h"
#include "Views/AccessibilitySettings.h"
#include "Views/GroupCardPainter.h"
#include "Views/GroupsAccessible.h"
#include "Views/GroupsMetrics.h"
#include "Views/LauncherView.h"
#include "Views/PinTilePainter.h"
#include "Views/ResolvedTarget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

using namespace GroupsMetrics;
using Kind = GroupsCanvas::Element::Kind;

namespace {

constexpr int scrollStep = 20; // points per line of a wheel step

} // namespace

GroupsCanvas::GroupsCanvas(LauncherView& view, QWidget* parent) : QAbstractScrollArea(parent), m_view(view)
{
    // Comes first so that the factory is known before an accessible interface can be requested for
    // this viewport.
    GroupsAccessible::install();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // not show.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    viewport()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(scrollStep);

    AppState& state = view.state();
    connect(&state, &AppState::libraryChanged, this, &GroupsCanvas::libraryChanged);
    // The favorite paths are derived from these URLs as well as from the library, so the cache is
    // dropped. Tile sizes do not depend on them, so a repaint is enough.
    connect(&state, &AppState::pinURLsChanged, this, [this] {
        m_favoritePaths.reset();
        viewport()->update();
    });
    // Labels change the column widths and the tile height, so this preference needs a full layout.
    connect(&state.preferences(), &Preferences::pinDisplayChanged, this, [this] { relayout(); });
    connect(&view.icons(), &IconCache::changed, viewport(), qOverload<>(&QWidget::update));
    connect(&view, &LauncherView::selectionChanged, this, &GroupsCanvas::selectionChanged);

    // Taken before the first relayout, which measures this copy rather than the library.
    m_groups = state.library().groups;
    relayout();
}

// Painting, hit testing and elementRect must use this same answer, because headerParts places the
// header's parts according to it.
bool GroupsCanvas::showsFavoritesHint(const PinGroup& group)
{
    return group.isFavorites() && !group.isCollapsed && !group.pins.isEmpty();
}

bool GroupsCanvas::labels() const
{
    return m_view.preferences().pinDisplay() == PinDisplayStyle::iconsAndLabels;
}

namespace {

// Two lists of shortcuts in the same order of the same identifiers; lists shared with each other
// are not walked.
bool sameIdentifiers(const QList<Pin>& a, const QList<Pin>& b)
{
    // Lists that still share their data are equal without a comparison, which is the usual case
    // for groups a change did not touch.
    if (a.isSharedWith(b))
        return true;
    // The four-iterator form also compares lengths, so lists of different sizes are simply
    // unequal.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const Pin& x, const Pin& y) { return x.id == y.id; });
}

} // namespace

void GroupsCanvas::libraryChanged()
{
    // Published state comes in bursts (a removal assigns the library once per group, a launch
    // records history without touching the groups): the list shared as it was, or cards of the
    // same sizes, cost no layout, and tiles that moved within a card re-report their frames only.
    const QList<PinGroup>& groups = m_view.state().library().groups;
    // Dropped on every path, even when the groups are still shared, since the paths are computed
    // from the whole library. The next tile painted computes them again.
    m_favoritePaths.reset();
    if (groups.isSharedWith(m_groups)) {
        viewport()->update();
        return;
    }
    // The layout depends on the number of cards, the shortcuts in each and whether each is
    // collapsed. Renaming a group keeps all three and ends in a repaint; going from 3 to 4
    // shortcuts, or collapsing, does not. The size test comes first and guards the indexing in the
    // loop.
    bool sameSizes = groups.size() == m_groups.size();
    for (qsizetype i = 0; sameSizes && i < groups.size(); ++i) {
        sameSizes = groups.at(i).pins.size() == m_groups.at(i).pins.size() &&
                    groups.at(i).isCollapsed == m_groups.at(i).isCollapsed;
    }
    if (!sameSizes) {
        m_groups = groups;
        // Both hold indices that may now point at another part or past the end. Clearing the press
        // also means that the coming release clicks nothing. They are assigned directly because
        // relayout repaints the whole viewport anyway.
        m_hovered = {};
        m_pressed = {};
        relayout();
        return;
    }
    // Compared by position while m_groups still holds the old lists. If two cards with three
    // shortcuts each swap places, both indices are recorded, because each position now holds other
    // identifiers.
    QList<qsizetype> moved;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (!sameIdentifiers(groups.at(i).pins, m_groups.at(i).pins))
            moved.append(i);
    }
    if (!moved.isEmpty()) {
        // Taken back from the channel first, so that changing them copies nothing.
        m_view.channels().reportPinTileFrames({});
        // The old identifiers of all moved cards are removed before any new ones are inserted.
        // Handling one card at a time would lose a frame: a shortcut going from card 1 to card 0
        // would be inserted with card 0 and then removed with card 1's old list.
        for (qsizetype card : std::as_const(moved)) {
            for (const Pin& pin : m_groups.at(card).pins)
                m_frames.remove(pin.id);
        }
    }
    // Replaced between the removal, which needs the old identifiers, and insertFrames, which reads
    // the new ones. m_layout stays valid because the sizes are the same.
    m_groups = groups;
    if (!moved.isEmpty()) {
        for (qsizetype card : std::as_const(moved))
            insertFrames(card);
        m_view.channels().reportPinTileFrames(m_frames);
    }
    viewport()->update();
}

// Rebuilds the layout from m_groups and the viewport's width, then the scroll range and the
// reported frames, which both read the new layout. Call it after m_groups has been replaced, not
// before.
void GroupsCanvas::relayout()
{
    const bool withLabels = labels();
    GroupsLayout::Metrics metrics;
    metrics.width = viewport()->width();
    metrics.sidePadding = listSidePadding;
    metrics.bottomPadding = listBottomPadding;
    metrics.cardSpacing = cardSpacing;
    metrics.cardPadding = cardPadding;
    metrics.cardStackSpacing = cardStackSpacing;
    metrics.headerHeight = GroupCardPainter::headerHeight();
    metrics.emptyHeight = GroupCardPainter::emptyButtonHeight();
    metrics.tileMinimum = withLabels ? tileColumnMinimum : iconColumnMinimum;
    metrics.tileMaximum = withLabels ? tileColumnMaximum : iconColumnMaximum;
    metrics.tileSpacing = gridSpacing;
    metrics.tileHeight = PinTilePainter::height(withLabels);

    QList<GroupsLayout::Group> groups;
    groups.reserve(m_groups.size());
    for (const PinGroup& group : std::as_const(m_groups))
        groups.append({group.pins.size(), group.isCollapsed});
    m_layout = GroupsLayout(groups, metrics);
    // Remembered so that tiles are painted in the style they were measured for, whatever the
    // preference says by then.
    m_layoutLabels = withLabels;
    updateScrollRange();
    reportFrames();
    viewport()->update();
}

void GroupsCanvas::reportFrames()
{
    m_frames.clear();
    // Only a guess at the capacity, a quarter of the largest possible number; the hash grows if
    // more tiles are shown.
    m_frames.reserve(m_layout.cards().size() * Library::maximumPinsPerGroup / 4);
    for (qsizetype card = 0; card < m_layout.cards().size(); ++card)
        insertFrames(card);
    m_view.channels().reportPinTileFrames(m_frames);
}

// Frames are stored in content coordinates, so scrolling does not require a new report. A card
// without visible tiles, such as a collapsed one, adds nothing.
void GroupsCanvas::insertFrames(qsizetype card)
{
    if (!m_layout.cards().at(card).showsTiles())
        return;
    const QList<Pin>& pins = m_groups.at(card).pins;
    for (qsizetype i = 0; i < pins.size(); ++i)
        m_frames.insert(pins.at(i).id, m_layout.tileFrame(card, i));
}

void GroupsCanvas::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    // Rounded up so that a fractional last point can still be reached: a layout 950.4 high in a
    // viewport of 600 gives 951 - 600 = 351 as the maximum. Content that fits gives 0, so there is
    // nothing to scroll.
    bar->setRange(0, std::max(0, int(std::ceil(m_layout.height())) - viewport()->height()));
}

void GroupsCanvas::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only the width affects the layout. A change of height alone, or an event with the same
    // width, just needs a new scroll range.
    if (viewport()->width() != int(m_layout.metrics().width))
        relayout();
    else
        updateScrollRange();
}

void GroupsCanvas::scrollContentsBy(int, int)
{
    // Painting and hit testing read the scroll bar's value themselves, so nothing has to be moved
    // here.
    viewport()->update();
}

int GroupsCanvas::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void GroupsCanvas::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

QPointF GroupsCanvas::toContent(const QPoint& point) const
{
    return QPointF(point) + QPointF(0, scrollPosition());
}

QRectF GroupsCanvas::toViewport(const QRectF& rect) const
{
    return rect.translated(0, -scrollPosition());
}

// Hit testing

GroupsCanvas::Element GroupsCanvas::elementAt(const QPoint& point) const
{
    // The layout knows nothing of scrolling: with the list scrolled by 200, viewport point (10,
    // 30) is tested as (10, 230).
    const QPointF at = toContent(point);
    const std::optional<qsizetype> card = m_layout.cardAt(at);
    if (!card)
        return {};
    const GroupsLayout::Card& geometry = m_layout.cards().at(*card);
    const PinGroup& group = m_groups.at(*card);
    if (geometry.header.contains(at)) {
        const GroupCardPainter::HeaderParts parts =
            GroupCardPainter::headerParts(geometry.header, showsFavoritesHint(group));
        if (parts.toggle.contains(at))
            return {Kind::toggle, *card};
        if (parts.menu.contains(at))
            return {Kind::menu, *card};
        // The rest of the header, the shortcut hint included, is not clickable.
        return {};
    }
    if (geometry.showsEmptyButton() && geometry.body.contains(at))
        return {Kind::emptyButton, *card};
    if (const std::optional<qsizetype> tile = m_layout.tileAt(*card, at))
        return {Kind::tile, *card, *tile};
    return {};
}

QRect GroupsCanvas::elementRect(const Element& element) const
{
    // Elements may be kept across events, so a card index outside the layout gives an empty
    // rectangle, which repaint ignores.
    if (element.card < 0 || element.card >= m_layout.cards().size())
        return {};
    const GroupsLayout::Card& geometry = m_layout.cards().at(element.card);
    const PinGroup& group = m_groups.at(element.card);
    const GroupCardPainter::HeaderParts parts =
        GroupCardPainter::headerParts(geometry.header, showsFavoritesHint(group));
    QRectF rect;
    switch (element.kind) {
    case Kind::none:
        return {};
    case Kind::toggle:
        rect = parts.toggle;
        break;
    case Kind::menu:
        rect = parts.menu;
        break;
    case Kind::emptyButton:
        rect = geometry.body;
        break;
    case Kind::tile:
        rect = m_layout.tileFrame(element.card, element.pin);
        break;
    }
    // Rounded outwards to whole pixels, so that a repaint of this rectangle covers fractional
    // edges.
    return toViewport(rect).toAlignedRect();
}

std::optional<GroupsCanvas::Element> GroupsCanvas::tileOf(const QUuid& pinID) const
{
    for (qsizetype card = 0; card < m_groups.size(); ++card) {
        const QList<Pin>& pins = m_groups.at(card).pins;
        for (qsizetype i = 0; i < pins.size(); ++i) {
            if (pins.at(i).id == pinID) {
                // The shortcut exists but its card shows no tiles, so there is nothing to
                // highlight, scroll to or press.
                if (!m_layout.cards().at(card).showsTiles())
                    return std::nullopt;
                return Element{Kind::tile, card, i};
            }
        }
    }
    return std::nullopt;
}

std::optional<QUuid> GroupsCanvas::groupAt(const QPoint& point) const
{
    if (const std::optional<qsizetype> card = m_layout.cardAt(toContent(point)))
        return m_groups.at(*card).id;
    return std::nullopt;
}

std::optional<QString> GroupsCanvas::dragPayloadAt(const QPoint& point) const
{
    const Element element = elementAt(point);
    if (element.kind != Kind::tile)
        return std::nullopt;
    // The payload carries the shortcut's identifier rather than its indices, so it still names the
    // same shortcut if the list changes during the drag.
    return InternalDrag::pinPayload(m_groups.at(element.card).pins.at(element.pin).id);
}

QString GroupsCanvas::toolTipAt(const QPoint& point) const
{
    const Element element = elementAt(point);
    switch (element.kind) {
    case Kind::toggle:
        return m_groups.at(element.card).isCollapsed
                   ? QCoreApplication::translate("GroupCard", "Expand group")
                   : QCoreApplication::translate("GroupCard", "Collapse group");
    case Kind::tile: {
        const Pin& pin = m_groups.at(element.card).pins.at(element.pin);
        return PinTileFacts::tooltip(pin, resolvedTarget(m_view.state(), pin.id));
    }
    default:
        return {};
    }
}

// State shown

void GroupsCanvas::setDropTarget(const std::optional<QUuid>& groupID)
{
    if (groupID == m_dropTarget)
        return;
    m_dropTarget = groupID;
    viewport()->update();
}

void GroupsCanvas::selectionChanged(const std::optional<QString>& selection)
{
    // A selection that is not an identifier parses to nothing, and so clears the tile highlight
    // just as no selection does.
    const std::optional<QUuid> pin = selection ? UuidText::parse(*selection) : std::nullopt;
    if (pin == m_selectedPin)
        return;
    // Both the old and the new tile are marked for repainting. The update is only scheduled, so
    // painting happens after m_selectedPin has changed below.
    for (const std::optional<QUuid>& changed : {m_selectedPin, pin}) {
        if (!changed)
            continue;
        if (const std::optional<Element> tile = tileOf(*changed))
            repaint(*tile);
    }
    m_selectedPin = pin;
    if (selection)
        reveal(*selection);
}

void GroupsCanvas::reveal(const QString& entryID)
{
    const std::optional<QUuid> pin = UuidText::parse(entryID);
    const std::optional<Element> tile = pin ? tileOf(*pin) : std::nullopt;
    if (!tile)
        return;
    const QRectF frame = m_layout.tileFrame(tile->card, tile->pin);
    const int top = int(std::floor(frame.top()));
    const int bottom = int(std::ceil(frame.bottom()));
    QScrollBar* bar = verticalScrollBar();
    // Scrolls by the least that shows the tile. With a viewport of 600 at position 100, a tile
    // from 700 to 790 ends below 700, so the position becomes 790 - 600 = 190. A tile already in
    // full view moves nothing.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height());
}

void GroupsCanvas::repaint(const Element& element)
{
    const QRect rect = elementRect(element);
    // An element of kind none has an empty rectangle, so setHovered and setPressed can pass their
    // old and new values without checking.
    if (!rect.isEmpty())
        viewport()->update(rect.adjusted(-2, -2, 2, 2));
}

void GroupsCanvas::setHovered(const Element& element)
{
    if (element == m_hovered)
        return;
    // Called before and after the assignment because each call covers one element's rectangle:
    // first the part losing the state, then the part gaining it.
    repaint(m_hovered);
    m_hovered = element;
    repaint(m_hovered);
}

void GroupsCanvas::setPressed(const Element& element)
{
    if (element == m_pressed)
        return;
    repaint(m_pressed);
    m_pressed = element;
    repaint(m_pressed);
}

// Painting

void GroupsCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    const double top = scrollPosition() + dirty.top();
    // QRect::bottom() is the last row inside the rectangle, so one is added for an exclusive edge:
    // a rectangle at 0 with height 50 has bottom 49 and covers 0 to 50.
    const double bottom = scrollPosition() + dirty.bottom() + 1;
    const QPalette& colours = palette();
    const bool contrast = AccessibilitySettings::current().increasedContrast;

    // From here on the painter takes content coordinates, so layout rectangles are drawn
    // unconverted, and top and bottom above include the scroll position as well.
    painter.translate(0, -scrollPosition());
    // Only cards and tiles that meet the dirty band are drawn, which keeps a hover repaint cheap
    // in a long list. The end index is exclusive.
    const auto [firstCard, endCard] = m_layout.cardsIn(top, bottom);
    for (qsizetype c = firstCard; c < endCard; ++c) {
        const GroupsLayout::Card& geometry = m_layout.cards().at(c);
        const PinGroup& group = m_groups.at(c);
        GroupCardPainter::Card card;
        card.name = group.displayName();
        card.count = group.pins.size();
        card.collapsed = group.isCollapsed;
        card.favoritesHint = showsFavoritesHint(group);
        card.dropTarget = m_dropTarget == group.id;
        card.toggleHovered = m_hovered == Element{Kind::toggle, c};
        card.togglePressed = m_pressed == Element{Kind::toggle, c};
        card.emptyHovered = m_hovered == Element{Kind::emptyButton, c};
        card.emptyPressed = m_pressed == Element{Kind::emptyButton, c};
        GroupCardPainter::paint(painter, geometry, card, colours, contrast);

        const auto [first, end] = m_layout.tilesIn(c, top, bottom);
        for (qsizetype i = first; i < end; ++i) {
            PinTilePainter::Tile tile = tileLook(c, i);
            // Selection is matched by identifier, so it follows a shortcut that moves; hover and
            // press are matched by position.
            tile.selected = m_selectedPin == group.pins.at(i).id;
            tile.hovered = m_hovered == Element{Kind::tile, c, i};
            tile.pressed = m_pressed == Element{Kind::tile, c, i};
            PinTilePainter::paint(painter, m_layout.tileFrame(c, i), tile, colours, contrast);
        }
    }
}

// Input

bool GroupsCanvas::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The element's rectangle bounds the tip: Qt hides it once the pointer leaves that
            // area, so the next part gets its own text.
            QToolTip::showText(help->globalPos(), text, viewport(), elementRect(elementAt(help->pos())));
        }
        return true;
    }
    // No move event arrives once the pointer is outside, so the last hovered part would stay
    // highlighted.
    if (event->type() == QEvent::Leave)
        setHovered({});
    return QAbstractScrollArea::viewportEvent(event);
}

void GroupsCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Element element = elementAt(event->position().toPoint());
    // Cleared ahead of the menu branch, so a drag flag left from an earlier press does not carry
    // over.
    m_dragged = false;
    if (element.kind == Kind::menu) {
        activate(element); // a menu button opens on the press, as menus do
        return;
    }
    m_pressPosition = event->position().toPoint();
    setPressed(element);
}

void GroupsCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Copied before the reset below, which clears both. The state is reset before activate,
    // because a slot connected to its signals may change the groups.
    const Element pressed = m_pressed;
    const bool dragged = m_dragged;
    m_dragged = false;
    setPressed({});
    // A click needs the release on the part that was pressed, and no drag in between. Pressing one
    // tile and releasing over the next does nothing.
    if (!dragged && pressed.kind != Kind::none && elementAt(event->position().toPoint()) == pressed)
        activate(pressed);
}

// Shared by mouse clicks and accessibility presses. Indices are checked against m_groups, and an
// element that no longer fits is ignored. The signals carry identifiers, so receivers do not
// depend on positions in the list.
void GroupsCanvas::activate(const Element& element)
{
    if (element.card < 0 || element.card >= m_groups.size())
        return;
    const PinGroup& group = m_groups.at(element.card);
    switch (element.kind) {
    case Kind::toggle:
        emit toggleClicked(group.id);
        break;
    case Kind::menu: {
        const QRect button = elementRect(element);
        // The rectangle is given in screen coordinates, so the receiver can place a menu without
        // knowing the scroll position.
        emit groupMenuRequested(group.id, QRect(viewport()->mapToGlobal(button.topLeft()), button.size()));
        break;
    }
    case Kind::emptyButton:
        emit emptyButtonClicked(group.id);
        break;
    case Kind::tile:
        if (element.pin >= 0 && element.pin < group.pins.size())
            emit tileClicked(group.id, group.pins.at(element.pin).id);
        break;
    case Kind::none:
        break;
    }
}

// Lists the parts in view from top to bottom, the header's parts ahead of the card's body.
// GroupsAccessible uses positions in this list as child indices, so the order is the reading
// order.
QList<GroupsCanvas::Element> GroupsCanvas::visibleElements() const
{
    QList<Element> shown;
    const double top = scrollPosition();
    const double bottom = top + viewport()->height();
    const auto [firstCard, endCard] = m_layout.cardsIn(top, bottom);
    for (qsizetype c = firstCard; c < endCard; ++c) {
        const GroupsLayout::Card& card = m_layout.cards().at(c);
        // A partly visible header counts, one that only touches the edge does not: at scroll
        // position 100, a header from 60 to 100 fails 100 > 100.
        if (card.header.bottom() > top && card.header.top() < bottom)
            shown.append({{Kind::toggle, c}, {Kind::menu, c}});
        if (card.showsEmptyButton() && card.body.bottom() > top && card.body.top() < bottom)
            shown.append({Kind::emptyButton, c});
        const auto [first, end] = m_layout.tilesIn(c, top, bottom);
        for (qsizetype i = first; i < end; ++i)
            shown.append({Kind::tile, c, i});
    }
    return shown;
}

void GroupsCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    setHovered(elementAt(at));
    // Only tiles can be dragged. The distance adds both axes: a move from (10, 10) to (16, 14)
    // counts as 6 + 4 = 10.
    if (m_pressed.kind == Kind::tile && !m_dragged && (event->buttons() & Qt::LeftButton) &&
        (at - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        // Set before the drag starts, so this press starts no second drag and its release is not
        // taken as a click.
        m_dragged = true;
        startDrag(m_pressed);
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

PinTilePainter::Tile GroupsCanvas::tileLook(qsizetype card, qsizetype index) const
{
    const AppState& state = m_view.state();
    // Computed for the first tile painted after a change and then reused, instead of once per
    // tile. libraryChanged and pinURLsChanged drop it.
    if (!m_favoritePaths)
        m_favoritePaths = FavoritePaths::of(state.library(), state.pinURLs());
    const PinGroup& group = m_groups.at(card);
    const Pin& pin = group.pins.at(index);
    const std::optional<Location> location = resolvedTarget(state, pin.id);
    PinTilePainter::Tile tile;
    tile.icon = m_view.icons().icon(location).icon;
    tile.name = pin.name;
    tile.labels = m_layoutLabels;
    tile.star = PinTileFacts::showsStar(group, location, *m_favoritePaths);
    tile.badge = PinTileFacts::showsMissingBadge(location);
    return tile;
}

void GroupsCanvas::startDrag(const Element& tile)
{
    // The tile pressed, if it is still there: the library may have changed under the press.
    const std::optional<QString> payload = dragPayloadAt(m_pressPosition);
    if (!payload || elementAt(m_pressPosition) != tile)
        return;
    // Everything that reads tile must come before setPressed({}) below: mouseMoveEvent passes
    // m_pressed itself by reference, so clearing the press also clears tile.
    const QRectF frame = m_layout.tileFrame(tile.card, tile.pin);
    const QPixmap picture =
        PinTilePainter::dragPicture(frame.size(), tileLook(tile.card, tile.pin), palette(),
                                    AccessibilitySettings::current().increasedContrast, devicePixelRatioF());
    // Where the tile was grabbed, measured from its corner: a press at (50, 80) on a tile at (42,
    // 60) gives (8, 20), which keeps the picture under the pointer as the tile was.
    const QPoint hotSpot = m_pressPosition - toViewport(frame).topLeft().toPoint();
    setPressed({});
    auto* mime = new QMimeData;
    mime->setText(*payload);
    LauncherDrag::start(this, m_startDrag, mime, picture, hotSpot);
}

void GroupsCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    const Element element = elementAt(event->pos());
    if (element.kind != Kind::tile)
        return;
    const PinGroup& group = m_groups.at(element.card);
    emit tileMenuRequested(group.id, group.pins.at(element.pin).id, event->globalPos());
}

// Drops

namespace {

// A drop is taken as a copy wherever the source allows one: a file manager told that its files
// were moved would remove them.
void acceptCopy(QDropEvent* event)
{
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

bool carriesItems(const QDropEvent* event)
{
    return event->mimeData() && CardDrop::hasItems(*event->mimeData());
}

} // namespace

// Tracks the card under the drag and derives the highlighted target from it. Moves within one card
// return early. When crossing to another, the new card is entered before the old one is left, so
// CardDrop::left works on the target that entering produced.
void GroupsCanvas::dragOver(const std::optional<QUuid>& groupID)
{
    if (groupID == m_dragCard)
        return;
    std::optional<QUuid> target = m_dropTarget;
    if (groupID)
        target = CardDrop::entered(*groupID);
    if (m_dragCard)
        target = CardDrop::left(target, *m_dragCard);
    m_dragCard = groupID;
    setDropTarget(target);
}

void GroupsCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (!carriesItems(event)) {
        event->ignore();
        return;
    }
    acceptCopy(event);
    // Entering is accepted even between cards, since a widget that ignores the enter event gets no
    // move events; dragMoveEvent then decides for each position.
    dragOver(groupAt(event->position().toPoint()));
}

void GroupsCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    const std::optional<QUuid> card = groupAt(event->position().toPoint());
    dragOver(card);
    if (card && carriesItems(event))
        acceptCopy(event);
    else
        event->ignore(); // between the cards nothing takes a drop
}

void GroupsCanvas::dragLeaveEvent(QDragLeaveEvent*)
{
    dragOver(std::nullopt);
}

void GroupsCanvas::dropEvent(QDropEvent* event)
{
    const std::optional<QUuid> card = groupAt(event->position().toPoint());
    // A drop is not followed by a leave event, so the highlight is cleared here, whether or not
    // the drop is taken.
    dragOver(std::nullopt);
    if (!card || !carriesItems(event)) {
        event->ignore();
        return;
    }
    acceptCopy(event);
    // Read before appending: a queue that already holds actions has a call on its way, which will
    // reach the new ones too.
    const bool idle = m_drops.isEmpty();
    for (const CardDrop::Action& action : CardDrop::actions(*event->mimeData()))
        m_drops.append({*card, action});
    // Queued so that the drop event returns to the drag source before the library changes.
    if (idle && !m_drops.isEmpty())
        QMetaObject::invokeMethod(this, &GroupsCanvas::applyNextDrop, Qt::QueuedConnection);
}

void GroupsCanvas::applyNextDrop()
{
    // Applying an action may let another drop in, which posts a call of its own; a surplus call
    // finds the queue empty and ends here.
    if (m_drops.isEmpty())
        return;
    const auto [groupID, action] = m_drops.takeFirst();
    AppState& state = m_view.state();
    if (const auto* move = std::get_if<CardDrop::Move>(&action)) {
        state.movePin(move->pinID, groupID);
    } else {
        // The files of one drop go in together: one save and one rebuild of what the library
        // feeds, not one per file.
        QList<Location> locations{std::get<CardDrop::Add>(action).location};
        // Gathers only neighbouring additions to the same group, so the order of actions is kept.
        // Add, Add, Move, Add for one group takes three calls: two locations together, the move,
        // then the last location.
        while (!m_drops.isEmpty() && m_drops.first().first == groupID &&
               std::holds_alternative<CardDrop::Add>(m_drops.first().second))
            locations.append(std::get<CardDrop::Add>(m_drops.takeFirst().second).location);
        state.add(locations, groupID);
    }
    // What a queued call posts waits for the next turn of the event loop.
    if (!m_drops.isEmpty())
        QMetaObject::invokeMethod(this, &GroupsCanvas::applyNextDrop, Qt::QueuedConnection);
}
