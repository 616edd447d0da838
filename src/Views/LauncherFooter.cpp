#include "Views/LauncherFooter.h"

#include "Core/FooterHints.h"
#include "Core/LauncherMenus.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Views/ActivitySpinner.h"
#include "Views/KeyboardHints.h"
#include "Views/LauncherButton.h"
#include "Views/LauncherView.h"
#include "Views/LayoutChannels.h"
#include "Views/PopupMenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHBoxLayout>

namespace {
constexpr int spacing = 12;
constexpr QMargins padding{12, 6, 12, 6};
constexpr int titlePixelSize = 12;
constexpr QMargins buttonPadding{6, 5, 6, 5};
constexpr int minimumGap = 8;
constexpr int actionsPixelSize = 15;
constexpr int actionsSide = 24;
} // namespace

LauncherFooter::LauncherFooter(LauncherView& view, QWidget* parent)
    : QWidget(parent), m_view(view), m_preferences(new LauncherButton(this)),
      m_hints(new KeyboardHints(this)), m_spinner(new ActivitySpinner(this)),
      m_actions(new LauncherButton(this))
{
    m_preferences->setSymbol(QStringLiteral("slider.horizontal.3"), titlePixelSize);
    m_preferences->setTitle(tr("Preferences"), titlePixelSize);
    m_preferences->setPadding(buttonPadding);
    m_preferences->setSecondaryLabel(true);
    connect(m_preferences, &LauncherButton::clicked, this, [this] { m_view.state().showPreferences(); });

    m_spinner->setToolTip(tr("Updating applications"));
    m_actions->setSymbol(QStringLiteral("ellipsis"), actionsPixelSize);
    m_actions->setFixedSize(actionsSide, actionsSide);
    m_actions->setSecondaryLabel(true);
    m_actions->setAccessibleName(tr("Launcher actions"));
    connect(m_actions, &LauncherButton::clicked, this,
            [this] { PopupMenu::popUp(launcherActions(), m_actions, QCursor::pos()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(spacing);
    layout->addWidget(m_preferences);
    layout->addSpacerItem(new QSpacerItem(minimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_hints);
    layout->addSpacerItem(new QSpacerItem(minimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_spinner);
    layout->addWidget(m_actions);
    view.channels().reportPreferencesButton(m_preferences);

    AppState& state = view.state();
    AppCatalog& catalog = state.catalog();
    connect(&catalog, &AppCatalog::loadingChanged, m_spinner, &QWidget::setVisible);
    m_spinner->setVisible(catalog.loading());

    connect(&state, &AppState::queryChanged, this, &LauncherFooter::updateHints);
    connect(&state, &AppState::compactLayoutChanged, this, &LauncherFooter::updateHints);
    connect(&state, &AppState::searchEntriesChanged, this, &LauncherFooter::updateHints);
    connect(&view, &LauncherView::selectionChanged, this, &LauncherFooter::updateHints);
    connect(&view, &LauncherView::resultsChanged, this, &LauncherFooter::updateHints);
    updateHints();
}

void LauncherFooter::updateHints()
{
    const AppState& state = m_view.state();
    const QList<FooterHints::Hint> hints =
        FooterHints::hints(state.compactLayout(), state.query().isEmpty(), m_view.selectedEntry());
    m_hints->setHints(hints);
    m_hints->setVisible(!hints.isEmpty());
}

QList<PopupMenuItem> LauncherFooter::launcherActions()
{
    AppState& state = m_view.state();
    LauncherMenus::ActionsHandler handler;
    handler.refreshApplications = [&state] { state.catalog().refresh(); };
    handler.clearLaunchHistory = [&state] { state.clearHistory(); };
    // As the tray menu's Quit: ends the event loop, after which the pending writes are waited for.
    handler.quit = [] { QCoreApplication::exit(0); };
    return LauncherMenus::launcherActions(handler);
}
