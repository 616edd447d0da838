#pragma once

#include "Core/SearchEntry.h"

#include <QWidget>

#include <optional>

class EmptyStateView;
class LauncherLabel;
class LauncherView;
class QListView;
class QStackedLayout;
class SearchResultDelegate;
class SearchResultsModel;

// The ranked results that stand in for the application list and the groups while a query is
// typed: a header with the count, then the rows, or the empty state when nothing matches.
// One list view over one model: no widget per row.
class SearchResultsPane : public QWidget {
    Q_OBJECT
public:
    explicit SearchResultsPane(LauncherView& view, QWidget* parent = nullptr);

    // Shows these results; the model is replaced once.
    void setResults(const QList<SearchEntry>& results);
    // Highlights the entry and scrolls its row into view; none only removes the highlight.
    void setSelection(const std::optional<QString>& id);

    QListView* list() const { return m_list; }
    SearchResultsModel* model() const { return m_model; }
    LauncherLabel* countLabel() const { return m_count; }
    EmptyStateView* emptyState() const { return m_empty; }
    // The row's rectangle in the list's viewport, for clicks and menus.
    QRect rowRect(int row) const;

private:
    void openContextMenu(const QPoint& position);

    LauncherView& m_view;
    LauncherLabel* m_count;
    SearchResultsModel* m_model;
    SearchResultDelegate* m_delegate;
    QListView* m_list;
    EmptyStateView* m_empty;
    QStackedLayout* m_stack;
};
