/*
 * Keeps a column of applications in step with the catalog, the running state, the favourites and
 * the grouping preference. Signals from those sources lead to refresh(), which takes a snapshot of
 * the inputs, picks the page to show and rebuilds the rows if the snapshot differs from the last
 * one. The grouping switch goes the long way round: a press writes the preference, and the
 * preference's change signal moves the switch. Clicks and menu requests come back from the list as
 * row numbers, which are looked up in its current content.
 */
#include "Views/ApplicationList.h"

#include "Core/FavoritePaths.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Services/Preferences.h"
#include "Views/AppListStyle.h"
#include "Views/AppListView.h"
#include "Views/CompactSegmentedSwitch.h"
#include "Views/CountBadge.h"
#include "Views/EmptyStateView.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherView.h"
#include "Views/PopupMenu.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

// The child widgets are created without a parent; adding them to layouts that end up installed on
// this widget makes it their owner.
ApplicationList::ApplicationList(LauncherView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_count(new CountBadge),
      m_switch(new CompactSegmentedSwitch({{tr("A–Z"), false}, {tr("Category"), true}})),
      m_list(new AppListView(view.icons())),
      m_loading(new EmptyStateView(tr("Finding applications…"), QStringLiteral("app.dashed"),
                                   tr("Add a location or refresh in Preferences."))),
      m_none(new EmptyStateView(tr("No applications found"), QStringLiteral("app.dashed"),
                                tr("Add a location or refresh in Preferences."))),
      m_stack(new QStackedLayout)
{
    setFixedWidth(columnWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_switch->setToolTip(tr("Group applications"));
    m_switch->setAccessibleName(tr("Group applications by"));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(AppListStyle::headerPadding);
    header->setSpacing(AppListStyle::headerSpacing);
    header->addWidget(new LauncherLabel(tr("Applications"), AppListStyle::titlePixelSize, QFont::DemiBold));
    header->addWidget(m_count);
    header->addStretch(1);
    header->addWidget(m_switch);

    m_stack->addWidget(m_list);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_none);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addLayout(m_stack, 1);

    AppState& state = view.state();
    Preferences& preferences = state.preferences();
    // Writes the preference and leaves the switch alone; arrangementChanged() sets the switch once
    // the preference reports the change. The lambda holds a reference, so the preferences must
    // outlive this widget.
    connect(m_switch, &CompactSegmentedSwitch::selected, this,
            [&preferences](const QVariant& value) { preferences.setGroupByCategory(value.toBool()); });
    connect(&preferences, &Preferences::groupByCategoryChanged, this, &ApplicationList::arrangementChanged);
    // These sources may report at any time and in any order, even with nothing new; refresh()
    // reads everything afresh and drops the repeats.
    connect(&state.catalog(), &AppCatalog::appsChanged, this, &ApplicationList::refresh);
    connect(&state.catalog(), &AppCatalog::loadingChanged, this, &ApplicationList::refresh);
    connect(&state, &AppState::runningChanged, this, &ApplicationList::refresh);
    connect(&state, &AppState::runningBundleIDsChanged, this, &ApplicationList::refresh);
    connect(&state, &AppState::libraryChanged, this, &ApplicationList::refresh);
    connect(&state, &AppState::pinURLsChanged, this, &ApplicationList::refresh);
    connect(&state, &AppState::focusTokenChanged, m_list, &AppListView::scrollToTop);
    connect(&view, &LauncherView::selectionChanged, m_list, &AppListView::setSelection);
    connect(m_list, &AppListView::rowClicked, this, &ApplicationList::openRow);
    connect(m_list, &AppListView::rowMenuRequested, this, [this](qsizetype row, const QPoint& position) {
        PopupMenu::popUp(rowActions(row), m_list, position);
    });

    // The connections report later changes, so the starting state is set here by hand.
    m_switch->setSelection(preferences.groupByCategory());
    refresh();
    m_list->scrollToTop();
}

const AppListContent::Content& ApplicationList::content() const
{
    return m_list->content();
}

// The cast holds because the stack's pages other than m_list are both EmptyStateView; a page of
// another type would break it.
EmptyStateView* ApplicationList::emptyState() const
{
    QWidget* shown = m_stack->currentWidget();
    return shown == m_list ? nullptr : static_cast<EmptyStateView*>(shown);
}

ApplicationList::Inputs ApplicationList::currentInputs() const
{
    const AppState& state = m_view.state();
    Inputs inputs;
    inputs.apps = state.catalog().apps();
    // Worked out from the list just stored in the snapshot, so both fields describe the same
    // applications.
    inputs.running = AppListContent::runningIDs(
        inputs.apps, [&state](const CatalogApp& app) { return state.isRunning(app); });
    inputs.byCategory = state.preferences().groupByCategory();
    inputs.favorites = FavoritePaths::of(state.library(), state.pinURLs());
    return inputs;
}

void ApplicationList::refresh()
{
    Inputs inputs = currentInputs();
    const bool loading = m_view.state().catalog().loading();
    // Chosen before the comparison below, because loading is not part of Inputs. When a scan ends
    // without finding anything, the snapshot is still equal, yet the page has to go from m_loading
    // to m_none.
    m_stack->setCurrentWidget(!inputs.apps.isEmpty() ? static_cast<QWidget*>(m_list)
                              : loading              ? m_loading
                                                     : m_none);
    // Before the first build m_inputs is empty and equals no snapshot, so the constructor's
    // refresh() does build, even for an empty catalog.
    if (m_inputs == inputs)
        return; // the scroll position, the selection and the rows stay as they are
    m_count->setCount(inputs.apps.size());
    m_list->setContent(
        AppListContent::build(inputs.apps, inputs.running, inputs.byCategory, inputs.favorites));
    // Moved from only after the count and the rows have been made from it; the signal comes last,
    // so receivers find the new content in place.
    m_inputs = std::move(inputs);
    ++m_rebuilds;
    emit contentChanged();
}

void ApplicationList::arrangementChanged()
{
    m_switch->setSelection(m_view.state().preferences().groupByCategory());
    refresh();
    // After refresh(), so that it is the regrouped list that goes to its top.
    m_list->scrollToTop();
}

void ApplicationList::openRow(qsizetype row)
{
    // A copy, not a reference: it stays valid if a signal raised by the calls below leads to
    // refresh() and replaces the rows. The row number must lie within the current content.
    const CatalogApp app = content().rows.at(row).app;
    m_view.setSelection(app.id());
    m_view.state().launch(app.url(), app.name(), std::nullopt, true);
}

QList<PopupMenuItem> ApplicationList::rowActions(qsizetype row)
{
    // The running flag is the one stored when the rows were built, so the menu agrees with what
    // the row shows.
    const AppListContent::Row& shown = content().rows.at(row);
    const CatalogApp& app = shown.app;
    return m_view.applicationRowActions(SearchEntry{app.id(), app.name(), {}, app.url()}, shown.running);
}
