/*
 * Paints the list and handles its input from one layout in content coordinates. The hidden
 * vertical scroll bar holds the scroll position: rowRect() and headerRect() subtract it, rowAt()
 * adds it, so painting and hit testing agree. A change of its value comes back through
 * scrollContentsBy(), which renews the hovered row and the current section and repaints. A press
 * only notes its row; the release on that row makes it a click, while moving far enough first
 * makes it a drag. New content replaces the layout and clears hover and press, which are row
 * indexes.
 */
#include "Views/AppListView.h"

#include "Core/CurrentSection.h"
#include "Core/InternalDrag.h"
#include "Services/IconCache.h"
#include "Views/AppListAccessible.h"
#include "Views/AppListStyle.h"
#include "Views/AppRowPainter.h"
#include "Views/JumpStrip.h"
#include "Views/LauncherDrag.h"
#include "Views/LauncherPalette.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

AppListView::AppListView(IconCache& icons, QWidget* parent)
    : QAbstractScrollArea(parent), m_icons(icons), m_strip(new JumpStrip(this)),
      m_layout(m_content, AppRowPainter::metrics())
{
    AppListAccessible::install();
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // The strip sits where a scroll bar would; a thin indicator is painted instead.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // Hover needs moves that arrive with no button held.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    verticalScrollBar()->setSingleStep(int(m_layout.metrics().rowHeight));
    m_strip->hide();
    connect(m_strip, &JumpStrip::jumpTo, this, [this](qsizetype position) { scrollToSection(position); });
    // Rows are painted with icons from the cache, so a change there needs a repaint.
    connect(&icons, &IconCache::changed, viewport(), qOverload<>(&QWidget::update));
}

void AppListView::setContent(AppListContent::Content content)
{
    m_content = std::move(content);
    m_layout = AppListLayout(m_content, AppRowPainter::metrics());
    // Old indexes could name another row or lie past the end. Clearing the press also means that a
    // button held across the change ends in neither a click nor a drag.
    m_hovered = -1;
    m_pressed = -1;
    m_strip->setLetters(m_content.letters);
    // The same limit of two letters as in rightPaddingFor(), so the rows give up width exactly
    // when the strip is there.
    m_strip->setVisible(m_content.letters.size() >= 2);
    // Needs the new layout. A shorter list can lower the scroll value here and reach
    // scrollContentsBy(); followScroll() is still called below because an unchanged value triggers
    // nothing.
    updateRange();
    followScroll();
    viewport()->update();
}

int AppListView::rightPadding() const
{
    return AppListStyle::rightPaddingFor(m_content.letters.size());
}

double AppListView::offset() const
{
    return verticalScrollBar()->value();
}

void AppListView::setOffset(double offset)
{
    // The scroll bar holds whole pixels and limits the value to its range, so callers may pass an
    // offset beyond the end.
    verticalScrollBar()->setValue(int(std::lround(offset)));
}

void AppListView::scrollToTop()
{
    setOffset(0);
    // Set explicitly, because a list already at 0 gets no scroll notification.
    setCurrentSection(m_content.sections.isEmpty() ? std::nullopt : std::optional<qsizetype>(0));
}

void AppListView::scrollToSection(qsizetype section)
{
    if (section < 0 || section >= m_layout.sectionCount())
        return;
    // The viewport's height goes in because a section near the end cannot always reach the top.
    setOffset(m_layout.offsetForHeader(section, viewport()->height()));
}

void AppListView::setCurrentSection(std::optional<qsizetype> section)
{
    m_currentSection = section;
    m_strip->setCurrentPosition(section);
    // Sections and tokens share their index; a section without a token leaves the strip with no
    // current one.
    m_strip->setCurrent(section && *section < m_content.tokens.size()
                            ? std::optional<QString>(m_content.tokens.at(*section))
                            : std::nullopt);
}

void AppListView::setSelection(const std::optional<QString>& id)
{
    m_selection = id;
    // Repainted before the returns below, so the highlight changes even when nothing scrolls.
    viewport()->update();
    if (!id)
        return;
    // While the search results stand in its place, their selection is no reason to move.
    if (!isVisible())
        return;
    const qsizetype row = m_content.rowOf(*id);
    // The present offset is passed along so that the list moves no further than needed.
    if (row >= 0)
        setOffset(m_layout.offsetShowing(row, offset(), viewport()->height()));
}

QRectF AppListView::rowRect(qsizetype row) const
{
    // In a viewport 300 wide a row is 284 wide, or 270 beside the jump strip (300 - 8 - 22).
    const double left = AppListStyle::leftPadding;
    return {left, m_layout.rowTop(row) - offset(), viewport()->width() - left - rightPadding(),
            m_layout.rowHeight(row)};
}

std::pair<qsizetype, qsizetype> AppListView::visibleRows() const
{
    const double top = offset();
    return m_layout.rowsBetween(top, top + viewport()->height());
}

QRectF AppListView::headerRect(qsizetype section) const
{
    const double left = AppListStyle::leftPadding;
    return {left, m_layout.headerTop(section) - offset(), viewport()->width() - left - rightPadding(),
            m_layout.metrics().headerHeight};
}

std::optional<AppListLayout::Pinned> AppListView::pinnedHeader() const
{
    return m_layout.pinnedHeader(offset());
}

qsizetype AppListView::rowAt(const QPointF& position) const
{
    // The padding on both sides belongs to no row, so clicks beside or under the strip hit
    // nothing.
    if (position.x() < AppListStyle::leftPadding || position.x() >= viewport()->width() - rightPadding())
        return -1;
    if (const std::optional<AppListLayout::Pinned> pinned = pinnedHeader()) {
        if (position.y() < pinned->top + m_layout.metrics().headerHeight)
            return -1; // under the pinned header
    }
    // Back to content coordinates: y 40 at offset 300 asks for the element at 340.
    const std::optional<AppListLayout::Element> element = m_layout.elementAt(position.y() + offset());
    if (!element || element->kind != AppListLayout::Element::Kind::row)
        return -1;
    return element->index;
}

void AppListView::updateRange()
{
    QScrollBar* bar = verticalScrollBar();
    // Rounded up, so that a fractional end stays reachable: a maximum of 100.4 gives a range to
    // 101.
    bar->setRange(0, int(std::ceil(m_layout.maximumOffset(viewport()->height()))));
    bar->setPageStep(viewport()->height());
}

void AppListView::placeStrip()
{
    const QMargins padding = AppListStyle::stripPadding;
    const int width = m_strip->sizeHint().width();
    // In the view's own coordinates, not the viewport's, because the strip is a child of the view.
    // It therefore stays put while the list scrolls.
    m_strip->setGeometry(this->width() - padding.right() - width, padding.top(), width,
                         std::max(0, height() - padding.top() - padding.bottom()));
}

void AppListView::followScroll()
{
    // If no section is found although the list has some, the last current one is kept; it is
    // cleared only for a list without sections.
    if (const std::optional<qsizetype> section =
            CurrentSection::from(m_layout.headerTops(offset()), m_layout.sectionCount()))
        setCurrentSection(section);
    else if (m_content.sections.isEmpty())
        setCurrentSection(std::nullopt);
}

void AppListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range depends on the viewport's height, and the section on the offset that the range may
    // have limited, hence this order.
    updateRange();
    placeStrip();
    followScroll();
}

void AppListView::scrollContentsBy(int, int)
{
    // The rows move under a resting pointer without a mouse event, so the hovered row is worked
    // out from the cursor's position.
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    setHovered(viewport()->rect().contains(pointer) ? rowAt(pointer) : -1);
    followScroll();
    // Everything is repainted, since the pinned header and the indicator do not move along with
    // the rows.
    viewport()->update();
}

void AppListView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const double top = offset();
    const double height = viewport()->height();
    const QPalette& colours = palette();

    const auto [first, end] = m_layout.rowsBetween(top, top + height);
    for (qsizetype row = first; row < end; ++row) {
        const AppListContent::Row& item = m_content.rows.at(row);
        AppRowPainter::RowState state;
        state.selected = m_selection == item.app.id();
        state.hovered = row == m_hovered;
        // The pressed look goes when the pointer leaves the row, just as a release there would not
        // click.
        state.pressed = row == m_pressed && !m_dragged && state.hovered;
        AppRowPainter::paintRow(painter, rowRect(row), item, state, colours, m_icons);
    }
    for (qsizetype section = 0; section < m_layout.sectionCount(); ++section) {
        const QRectF rect = headerRect(section);
        if (rect.bottom() >= 0 && rect.top() < height)
            AppRowPainter::paintHeader(painter, rect, m_content.sections.at(section), colours);
    }
    // Drawn after rows and ordinary headers so that it covers them; only its top differs from the
    // section's own header.
    if (const std::optional<AppListLayout::Pinned> pinned = pinnedHeader()) {
        QRectF rect = headerRect(pinned->section);
        rect.moveTop(pinned->top);
        AppRowPainter::paintHeader(painter, rect, m_content.sections.at(pinned->section), colours);
    }
    paintIndicator(painter);
}

void AppListView::paintIndicator(QPainter& painter)
{
    const double height = viewport()->height();
    const double content = m_layout.contentHeight();
    if (content <= height || height <= 0)
        return;
    // The share of the content in view, but at least 24: a height of 600 over 2400 gives 150, over
    // 60000 it would be 6 and becomes 24.
    const double length = std::max(24.0, height * height / content);
    // The bar travels height minus length, so at the maximum offset it ends at the viewport's
    // bottom edge. The divisor is at least 1 to avoid dividing by zero.
    const double top = (height - length) * offset() / std::max(1.0, m_layout.maximumOffset(height));
    const double width = AppListStyle::indicatorWidth;
    const QRectF bar(viewport()->width() - width - AppListStyle::indicatorInset, top, width, length);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(bar, width / 2, width / 2);
    painter.fillPath(capsule, LauncherPalette::primary(palette(), 0.22));
    painter.restore();
}

void AppListView::setHovered(qsizetype row)
{
    if (row == m_hovered)
        return;
    m_hovered = row;
    viewport()->update();
}

void AppListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_pressed = rowAt(event->position());
    m_pressPosition = event->position();
    m_dragged = false;
    viewport()->update();
}

void AppListView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(rowAt(event->position()));
    // The distance adds both axes: a move of 6 across and 4 down counts as 10. m_dragged is set
    // before the drag starts, so moves arriving meanwhile cannot start a second one.
    if (m_pressed >= 0 && !m_dragged && (event->buttons() & Qt::LeftButton) &&
        (event->position() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragged = true; // a drag is never also a click
        startDrag(m_pressed);
    }
}

void AppListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const qsizetype row = rowAt(event->position());
    // Decided before the state is reset below. Pressing one row and releasing on another is no
    // click.
    const bool click = row >= 0 && row == m_pressed && !m_dragged;
    m_pressed = -1;
    m_dragged = false;
    viewport()->update();
    // Emitted last, so a receiver that replaces the content finds the press already finished.
    if (click)
        emit rowClicked(row);
}

// The result has no parent; whoever receives it must take ownership.
QMimeData* AppListView::dragPayload(const AppListContent::Row& row)
{
    auto* mime = new QMimeData;
    mime->setText(InternalDrag::pathPayload(row.app.url().path()));
    return mime;
}

void AppListView::startDrag(qsizetype row)
{
    const AppListContent::Row item = m_content.rows.at(row);
    const QPixmap picture = AppRowPainter::dragPicture(item, palette(), m_icons, devicePixelRatioF());
    LauncherDrag::start(this, m_startDrag, dragPayload(item), picture,
                        QPoint(AppListStyle::dragPadding.left(), AppListStyle::dragPadding.top()));
    // The drag may have swallowed the button's release, so the press is ended here.
    m_pressed = -1;
    viewport()->update();
}

void AppListView::contextMenuEvent(QContextMenuEvent* event)
{
    const qsizetype row = rowAt(event->pos()); // the viewport's coordinates, as for the mouse
    if (row >= 0)
        emit rowMenuRequested(row, event->globalPos());
}

bool AppListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const qsizetype row = rowAt(help->pos());
        // Tying the tip to the row's rectangle makes it go when the pointer leaves the row.
        if (row >= 0)
            QToolTip::showText(help->globalPos(), m_content.rows.at(row).app.url().path(), viewport(),
                               rowRect(row).toAlignedRect());
        else
            QToolTip::hideText();
        // Handled either way, so the event does not reach the base class.
        return true;
    }
    case QEvent::Leave:
        // No more moves arrive once the pointer is outside, so the highlight would otherwise stay.
        setHovered(-1);
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
