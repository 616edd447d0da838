/*
 * Shows the search results as a list under a header with their count, or an empty state when there
 * are none. setResults fills the model and picks the page; setSelection marks a row in the model
 * and scrolls to it. A left click goes from the list's mouse handlers through the clicked callback
 * to openResult, and a context menu request opens a menu of the entry's actions. Both look the
 * entry up in the model by row at that moment.
 */
#include "Views/SearchResultsPane.h"

#include "Services/IconCache.h"
#include "Views/EmptyStateView.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherView.h"
#include "Views/PopupMenu.h"
#include "Views/SearchResultDelegate.h"
#include "Views/SearchResultsModel.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int titlePixelSize = 14;
constexpr int countPixelSize = 11;
constexpr QMargins headerPadding{20, 16, 20, 10};

// The list of rows: never focused, no selection of its own (the launcher's selection is drawn
// by the delegate), scrolled by pixels, on the card's background.
class ResultsList : public QListView {
public:
    explicit ResultsList(QWidget* parent) : QListView(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Holds only as long as the delegate gives every row the same height, as rowHeight does.
        setUniformItemSizes(true);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setContextMenuPolicy(Qt::CustomContextMenu);
        setDragEnabled(false);
        setAcceptDrops(false);
        // On the card's own background. Only the base role is set, so the panel's appearance
        // still reaches the other roles (a style sheet would cut the list off from it).
        QPalette clear = palette();
        clear.setColor(QPalette::Base, Qt::transparent);
        setPalette(clear);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }

    // A click is a press and a release of the left button on the same row's rectangle.
    std::function<void(int row)> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Any other button clears the pressed row, so a right press during a left one cancels the
        // click.
        m_pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
        QListView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int row = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
        const bool click = row >= 0 && row == m_pressed;
        // The press is forgotten and the base class has finished before the callback runs, so the
        // callback finds no press half handled.
        m_pressed = -1;
        QListView::mouseReleaseEvent(event);
        if (click && clicked)
            clicked(row);
    }

private:
    int rowAt(const QPoint& position) const
    {
        const QModelIndex index = indexAt(position);
        // The gap below a row and the insets at its sides belong to the item but not to rowRect,
        // so they count as no row.
        if (!index.isValid() || !SearchResultDelegate::rowRect(visualRect(index)).contains(position))
            return -1;
        return index.row();
    }

    int m_pressed = -1;
};

} // namespace

// m_delegate is built from *m_model, so the class must declare m_model before it: members are
// initialised in declaration order, not in the order written here.
SearchResultsPane::SearchResultsPane(LauncherView& view, QWidget* parent)
    : QWidget(parent), m_view(view),
      m_count(new LauncherLabel(QString(), countPixelSize, QFont::Normal, LauncherLabel::Tone::secondary)),
      m_model(new SearchResultsModel(this)),
      m_delegate(new SearchResultDelegate(*m_model, view.icons(), this)), m_list(new ResultsList(this)),
      m_empty(new EmptyStateView(tr("No results"), QStringLiteral("magnifyingglass"),
                                 tr("Try another app or shortcut name.")))
{
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(headerPadding);
    header->addWidget(new LauncherLabel(tr("Search results"), titlePixelSize, QFont::DemiBold));
    header->addStretch(1);
    header->addWidget(m_count);

    m_stack = new QStackedLayout;
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addLayout(m_stack, 1);

    // m_list was created as a ResultsList above, which is what the cast relies on.
    static_cast<ResultsList*>(m_list)->clicked = [this](int row) { m_view.openResult(m_model->entry(row)); };
    connect(m_list, &QListView::customContextMenuRequested, this, &SearchResultsPane::openContextMenu);
    // New icons repaint what is shown; nothing is rebuilt.
    connect(&view.icons(), &IconCache::changed, m_list->viewport(), qOverload<>(&QWidget::update));
    setResults({});
}

void SearchResultsPane::setResults(const QList<SearchEntry>& results)
{
    m_model->setEntries(results);
    m_count->setText(tr("%1 found").arg(results.size()));
    m_stack->setCurrentWidget(results.isEmpty() ? static_cast<QWidget*>(m_empty) : m_list);
}

void SearchResultsPane::setSelection(const std::optional<QString>& id)
{
    m_model->setSelection(id);
    // An id without a row is kept by the model but scrolls nothing. setResults does not scroll
    // either, so a selection that gains its row there is highlighted without being brought into
    // view.
    if (id && m_model->selectedRow() >= 0)
        m_list->scrollTo(m_model->index(m_model->selectedRow()), QAbstractItemView::EnsureVisible);
}

QRect SearchResultsPane::rowRect(int row) const
{
    // In the coordinates of the list's viewport, not of this pane.
    return SearchResultDelegate::rowRect(m_list->visualRect(m_model->index(row)));
}

void SearchResultsPane::openContextMenu(const QPoint& position)
{
    // Tests the whole item, so the gap around a row opens the menu too, unlike a click.
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid())
        return;
    PopupMenu::popUp(m_view.searchEntryActions(m_model->entry(index.row())), m_list,
                     m_list->viewport()->mapToGlobal(position));
}
