#pragma once

#include "Core/CardDrop.h"
#include "Core/GroupsLayout.h"
#include "Core/Models.h"
#include "Views/LauncherDrag.h"
#include "Views/LayoutChannels.h"
#include "Views/PinTilePainter.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QUuid>

#include <optional>

class LauncherView;

// The scrolling list of the groups panel: every group card with its tile grid, laid out by
// arithmetic (GroupsLayout) and painted where the viewport shows it, so that 100 groups of
// 1000 shortcuts cost what one screen of them costs. It has no widget per card or tile: hit
// testing, hover, pressing, tooltips, a tile's drag, the cards' drops and the tiles' frames for
// the arrow keys are its own. What a click means is its owner's business (the signals); what a
// drop means goes to the store, one task per dropped item.
class GroupsCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    // One clickable part of the content.
    struct Element {
        enum class Kind { none, toggle, menu, emptyButton, tile };
        Kind kind = Kind::none;
        qsizetype card = -1;
        qsizetype pin = -1; // tiles only

        friend bool operator==(const Element&, const Element&) = default;
    };

    explicit GroupsCanvas(LauncherView& view, QWidget* parent = nullptr);

    // The Ctrl+1–9 hint: on an expanded Favorites group that holds shortcuts.
    static bool showsFavoritesHint(const PinGroup& group);

    LauncherView& view() const { return m_view; }
    const GroupsLayout& layout() const { return m_layout; }
    const QList<PinGroup>& groups() const { return m_groups; }

    // In viewport coordinates.
    Element elementAt(const QPoint& point) const;
    QRect elementRect(const Element& element) const;
    std::optional<Element> tileOf(const QUuid& pinID) const;
    // The group whose card is under the point (where a drop would go).
    std::optional<QUuid> groupAt(const QPoint& point) const;
    // What dragging the thing under the point carries: a tile's shortcut payload.
    std::optional<QString> dragPayloadAt(const QPoint& point) const;
    QString toolTipAt(const QPoint& point) const;
    // What the viewport shows, in reading order.
    QList<Element> visibleElements() const;
    // What a click on the element does.
    void activate(const Element& element);

    // The card under a drag, highlighted.
    void setDropTarget(const std::optional<QUuid>& groupID);
    const std::optional<QUuid>& dropTarget() const { return m_dropTarget; }
    // A drag over the card of `groupID` (none: over no card) from the one it was over before:
    // the rule of CardDrop::entered and CardDrop::left, the new card entered first.
    void dragOver(const std::optional<QUuid>& groupID);

    // Carries out a tile's drag; by default a QDrag that copies.
    void setDragStarter(LauncherDrag::Starter starter) { m_startDrag = std::move(starter); }

    int scrollPosition() const;
    void scrollToTop();
    // The smallest scroll that shows the shortcut's tile; nothing for other identifiers.
    void reveal(const QString& entryID);

signals:
    void toggleClicked(const QUuid& groupID);
    void emptyButtonClicked(const QUuid& groupID);
    void tileClicked(const QUuid& groupID, const QUuid& pinID);
    // The actions button was pressed; the menu goes below `anchor` (global coordinates).
    void groupMenuRequested(const QUuid& groupID, const QRect& anchor);
    void tileMenuRequested(const QUuid& groupID, const QUuid& pinID, const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The content follows the library and the display setting; compared before it is rebuilt.
    void libraryChanged();
    void relayout();
    // Every tile's frame to the launcher's walk.
    void reportFrames();
    void insertFrames(qsizetype card);
    void updateScrollRange();
    void setHovered(const Element& element);
    void setPressed(const Element& element);
    void repaint(const Element& element);
    void selectionChanged(const std::optional<QString>& selection);
    bool labels() const;
    // A tile at rest: icon, name, star and badge, as painted and as dragged.
    PinTilePainter::Tile tileLook(qsizetype card, qsizetype index) const;
    void startDrag(const Element& tile);
    // Hands the next dropped item to the store, the pins to add to one group together, and
    // leaves the rest for later turns of the event loop.
    void applyNextDrop();
    QPointF toContent(const QPoint& point) const;
    QRectF toViewport(const QRectF& rect) const;

    LauncherView& m_view;
    QList<PinGroup> m_groups;
    GroupsLayout m_layout;
    bool m_layoutLabels = true;
    mutable std::optional<QSet<QString>> m_favoritePaths; // worked out when first needed
    LayoutChannels::TileFrames m_frames;
    std::optional<QUuid> m_selectedPin;
    std::optional<QUuid> m_dropTarget;
    std::optional<QUuid> m_dragCard; // the card a drag from elsewhere is over
    Element m_hovered;
    Element m_pressed;
    QPoint m_pressPosition;
    bool m_dragged = false; // the press became a drag, which is never also a click
    LauncherDrag::Starter m_startDrag;
    QList<std::pair<QUuid, CardDrop::Action>> m_drops; // group, item; oldest first
};
