#pragma once

#include "Core/AppListContent.h"
#include "Core/CatalogApp.h"
#include "Core/PopupMenuItem.h"

#include <QSet>
#include <QWidget>

class AppListView;
class CompactSegmentedSwitch;
class CountBadge;
class EmptyStateView;
class LauncherView;
class QStackedLayout;

// The launcher's middle column while the search field is empty: a header with the number of
// installed applications and the A–Z / Category switch, then the list (running applications
// first) or, while there is none, what the catalog is doing. The list is rebuilt only when
// what it shows has changed: the running applications are published again on every check,
// mostly unchanged.
class ApplicationList : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 307; // LauncherPanelController's application-list width

    explicit ApplicationList(LauncherView& view, QWidget* parent = nullptr);

    AppListView* list() const { return m_list; }
    CountBadge* countBadge() const { return m_count; }
    CompactSegmentedSwitch* arrangementSwitch() const { return m_switch; }
    // The empty state on show, or none while the list shows.
    EmptyStateView* emptyState() const;
    const AppListContent::Content& content() const;
    // How many times the content has been built, for tests and benchmarks.
    int rebuilds() const { return m_rebuilds; }

    // A click on the row: selects its application and opens it, recorded in the history.
    void openRow(qsizetype row);
    // The row's context menu, as the state is now.
    QList<PopupMenuItem> rowActions(qsizetype row);

signals:
    // The rows were built anew: what runs, or the arrangement, has changed.
    void contentChanged();

private:
    struct Inputs {
        QList<CatalogApp> apps;
        QSet<QString> running;
        bool byCategory = false;
        QSet<QString> favorites;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    Inputs currentInputs() const;
    void refresh();
    void arrangementChanged();

    LauncherView& m_view;
    CountBadge* m_count;
    CompactSegmentedSwitch* m_switch;
    AppListView* m_list;
    EmptyStateView* m_loading;
    EmptyStateView* m_none;
    QStackedLayout* m_stack;
    std::optional<Inputs> m_inputs;
    int m_rebuilds = 0;
};
