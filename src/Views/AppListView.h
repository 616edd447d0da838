#pragma once

#include "Core/AppListContent.h"
#include "Core/AppListLayout.h"
#include "Views/LauncherDrag.h"

#include <QAbstractScrollArea>

#include <functional>
#include <optional>

class IconCache;
class JumpStrip;
class QMimeData;

// The scrolling list of the application list: section headers and rows painted from the
// arithmetic layout, only where they are visible (no widget per row), with the header of the
// section at the top pinned over the rows and the jump strip over the right edge. It follows
// hover and press itself, starts the drag of a row and reports clicks and menu requests.
class AppListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit AppListView(IconCache& icons, QWidget* parent = nullptr);

    // Shows new content; the scroll position stays where it was, as far as the list reaches.
    void setContent(AppListContent::Content content);
    const AppListContent::Content& content() const { return m_content; }
    const AppListLayout& listLayout() const { return m_layout; }

    // Highlights the application's row and scrolls just enough to show it; an id that is not
    // listed, or none, moves nothing.
    void setSelection(const std::optional<QString>& id);
    const std::optional<QString>& selection() const { return m_selection; }

    double offset() const;
    void setOffset(double offset);
    void scrollToTop();
    // The section's header to the top, as far as the list scrolls.
    void scrollToSection(qsizetype section);
    // The section at the top of the list, the jump strip's current entry.
    std::optional<qsizetype> currentSection() const { return m_currentSection; }
    void setCurrentSection(std::optional<qsizetype> section);

    JumpStrip* strip() const { return m_strip; }
    int rightPadding() const;
    // In the viewport's coordinates.
    QRectF rowRect(qsizetype row) const;
    QRectF headerRect(qsizetype section) const;
    // The row under a viewport position; -1 for none (headers, gaps, a pinned header's area).
    qsizetype rowAt(const QPointF& position) const;
    // The rows [first, end) that meet the viewport now.
    std::pair<qsizetype, qsizetype> visibleRows() const;
    // What a click on the row and a menu request at a screen position do (assistive technology
    // presses rows without the mouse).
    void activateRow(qsizetype row) { emit rowClicked(row); }
    void requestRowMenu(qsizetype row, const QPoint& globalPosition)
    {
        emit rowMenuRequested(row, globalPosition);
    }
    // The header drawn pinned at the top now, if any.
    std::optional<AppListLayout::Pinned> pinnedHeader() const;

    // What a dragged row carries: "vantorel-path:" and the application's path, as text.
    static QMimeData* dragPayload(const AppListContent::Row& row);
    // Carries out a row's drag, taking the payload; by default a QDrag that copies.
    using DragStarter = LauncherDrag::Starter;
    void setDragStarter(DragStarter starter) { m_startDrag = std::move(starter); }

signals:
    void rowClicked(qsizetype row);
    void rowMenuRequested(qsizetype row, const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void updateRange();
    void placeStrip();
    void followScroll();
    void setHovered(qsizetype row);
    void startDrag(qsizetype row);
    void paintIndicator(QPainter& painter);

    IconCache& m_icons;
    JumpStrip* m_strip;
    AppListContent::Content m_content;
    AppListLayout m_layout;
    std::optional<QString> m_selection;
    std::optional<qsizetype> m_currentSection;
    qsizetype m_hovered = -1;
    qsizetype m_pressed = -1;
    QPointF m_pressPosition;
    bool m_dragged = false;
    DragStarter m_startDrag;
};
