/*
 * Builds the launcher's widgets and keeps them in step with the application state. The constructor
 * assembles the column and the overlays, observe() connects the signals, and the update methods
 * bring each part up to date, at the start and after changes. Without a query, navigation walks a
 * cached browse list and its tile frames, rebuilt on demand after browseChanged(); with one, it
 * walks m_results. The prompt and the alerts are overlays on the card, and restoreFocus() decides
 * which of them, or the search field, gets the keyboard.
 */
#include "Views/LauncherView.h"

#include "Views/GroupsMetrics.h"
#include "Views/LayoutFade.h"

#include "Core/BrowseOrder.h"
#include "Core/FavoriteShortcut.h"
#include "Core/PromptText.h"
#include "Core/SearchEntryMenu.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Services/GlobalShortcutService.h"
#include "Services/IconCache.h"
#include "Services/LauncherNotifications.h"
#include "Services/Preferences.h"
#include "Views/AccessibilitySettings.h"
#include "Views/ApplicationList.h"
#include "Views/Divider.h"
#include "Views/EditPrompt.h"
#include "Views/FolderTab.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherAlert.h"
#include "Views/LauncherCard.h"
#include "Views/LauncherFooter.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherNotices.h"
#include "Views/LauncherSearch.h"
#include "Views/PlaceRail.h"
#include "Views/PreferencesPopover.h"
#include "Views/PreferencesView.h"
#include "Views/SearchHeader.h"
#include "Views/SearchResultsPane.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double headerDividerOpacity = 0.6;
constexpr double columnDividerOpacity = 0.45;
constexpr int notePixelSize = 10;
constexpr int notePadding = 8;

const QString productName = QStringLiteral("Vantorel"); // never translated

} // namespace

// m_channels is made in the initializer list because the footer, built by buildColumn(), already
// reports its button through it. The prompt and the alerts are children of the card but outside
// its column, so disabling the column does not disable them.
LauncherView::LauncherView(AppState& state, QWidget* parent, IconCache* icons)
    : QWidget(parent), m_state(state), m_icons(icons ? *icons : IconCache::shared()),
      m_channels(new LayoutChannels(this))
{
    m_card = new LauncherCard(this);
    m_tab = new FolderTab(*this, this);
    m_column = buildColumn();
    m_card->setColumn(m_column);
    m_card->installEventFilter(this);

    m_prompt = new EditPrompt(m_card);
    m_deleteAlert = new LauncherAlert(m_card);
    m_messageAlert = new LauncherAlert(m_card);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_card, 1);
    layout->addWidget(m_tab);

    // Signals tell of changes only, so after connecting, the parts are updated once by hand from
    // the state as it is now.
    observe();
    updateResults();
    updateMiddle();
    updateNotices();
    // A message set while the store started (an unreadable library) waits for the view.
    updateMessage();
}

LauncherView::~LauncherView()
{
    // Taking the widgets down hides them, and a hidden Preferences button would call back
    // into this half-destroyed view.
    m_channels->disconnect(this);
    m_tab->disconnect(this);
    m_card->removeEventFilter(this);
}

Preferences& LauncherView::preferences() const
{
    return m_state.preferences();
}

AppCatalog& LauncherView::catalog() const
{
    return m_state.catalog();
}

GlobalShortcutService& LauncherView::shortcut() const
{
    return m_state.shortcut();
}

// The widgets are made without a parent; adding them to the layouts makes them children of the
// column, which then owns them. The panes of the middle sit side by side in one row, and
// updateMiddle() picks the ones to show.
QWidget* LauncherView::buildColumn()
{
    auto* column = new QWidget;
    m_header = new SearchHeader(*this);
    m_rail = new PlaceRail(*this);
    m_resultsPane = new SearchResultsPane(*this);
    m_appList = new ApplicationList(*this);
    m_listDivider = new Divider(Qt::Vertical, columnDividerOpacity);
    m_groups = new GroupsPanel(*this);
    m_compactSpace = new QWidget;
    m_compactSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_footer = new LauncherFooter(*this);
    m_shortcutNotice = new ShortcutErrorNotice;
    m_note = new LauncherLabel(QString(), notePixelSize, QFont::Normal, LauncherLabel::Tone::secondary);
    m_note->setWordWrap(true);
    m_note->setContentsMargins(notePadding, notePadding, notePadding, notePadding);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(m_rail);
    middle->addWidget(new Divider(Qt::Vertical, columnDividerOpacity));
    middle->addWidget(m_resultsPane, 1);
    middle->addWidget(m_appList);
    middle->addWidget(m_compactSpace, 1);
    middle->addWidget(m_listDivider);
    middle->addWidget(m_groups, 1);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(new Divider(Qt::Horizontal, headerDividerOpacity));
    layout->addLayout(middle, 1);
    layout->addWidget(new Divider(Qt::Horizontal, headerDividerOpacity));
    layout->addWidget(m_footer);
    layout->addWidget(m_shortcutNotice);
    layout->addWidget(m_note);
    return column;
}

void LauncherView::observe()
{
    AppState& state = m_state;
    // The results come first: resetSelection() walks m_results and would otherwise choose from
    // those of the previous query.
    connect(&state, &AppState::queryChanged, this, [this] {
        updateResults();
        updateMiddle();
        resetSelection();
    });
    // The results follow what they are ranked from; the selection stays where it is.
    const auto rerank = [this] {
        if (!m_state.query().isEmpty())
            updateResults();
    };
    connect(&state, &AppState::searchEntriesChanged, this, rerank);
    connect(&state, &AppState::libraryChanged, this, rerank);
    connect(&state.preferences(), &Preferences::historyEnabledChanged, this, rerank);
    // browseEntries() does not read the layout but browseFrames() does, so just the frames are
    // dropped.
    connect(&state, &AppState::compactLayoutChanged, this, [this] {
        m_browseFrames.reset();
        updateMiddle();
    });
    connect(&state, &AppState::searchEntriesChanged, this, &LauncherView::browseChanged);
    connect(&state, &AppState::libraryChanged, this, &LauncherView::browseChanged);
    connect(m_appList, &ApplicationList::contentChanged, this, &LauncherView::browseChanged);
    connect(m_channels, &LayoutChannels::pinTileFramesChanged, this, [this] { m_browseFrames.reset(); });
    connect(m_tab, &FolderTab::shapeChanged, this, &LauncherView::updateMask);
    connect(&state, &AppState::showingPreferencesChanged, this, &LauncherView::showingPreferencesChanged);
    connect(&state, &AppState::focusTokenChanged, this, &LauncherView::focusTokenChanged);
    connect(&state, &AppState::messageChanged, this, &LauncherView::updateMessage);
    connect(&shortcut(), &GlobalShortcutService::errorChanged, this, &LauncherView::updateNotices);
    connect(&catalog(), &AppCatalog::noteChanged, this, &LauncherView::updateNotices);
    connect(m_channels, &LayoutChannels::preferencesButtonChanged, this, &LauncherView::updatePopover);
    connect(m_shortcutNotice, &QAbstractButton::clicked, this, [this] { m_state.showPreferences(); });

    connect(m_prompt, &EditPrompt::submitRequested, this, &LauncherView::submit);
    connect(m_prompt, &EditPrompt::cancelRequested, this, &LauncherView::cancelEdit);
    connect(m_messageAlert, &LauncherAlert::buttonPressed, this,
            [this] { m_state.setMessage(std::nullopt); });
    // The index follows the order of the buttons given in setDeleteGroup(): 1 deletes, anything
    // else cancels. Reordering them there means changing this test as well.
    connect(m_deleteAlert, &LauncherAlert::buttonPressed, this, [this](int index) {
        if (index == 1)
            confirmDeleteGroup();
        else
            setDeleteGroup(std::nullopt);
    });

    LauncherNotifications& hub = LauncherNotifications::instance();
    connect(&hub, &LauncherNotifications::navigate, this, [this](quint16 keyCode) {
        if (m_state.showingPreferences() || m_editing || m_deleteGroup)
            return;
        navigate(keyCode);
    });
    connect(&hub, &LauncherNotifications::reveal, this, [this] {
        if (!m_state.showingPreferences())
            reveal();
    });
    connect(&hub, &LauncherNotifications::openFavorite, this, [this](int index) {
        if (!m_state.showingPreferences())
            openFavorite(index);
    });
}

// Search and selection

void LauncherView::updateResults()
{
    // One search per change of what the results depend on; reads between changes share it.
    m_results = m_state.query().isEmpty() ? QList<SearchEntry>() : LauncherSearch::results(m_state);
    m_resultsPane->setResults(m_results);
    emit resultsChanged();
}

// The snapshot that the navigation functions work on. Browse entries and frames are filled in only
// without a query, so that typing does not rebuild them.
LauncherNavigation::Walk LauncherView::walk() const
{
    LauncherNavigation::Walk walk;
    walk.hasQuery = !m_state.query().isEmpty();
    walk.results = m_results;
    if (!walk.hasQuery) {
        walk.browse = browseEntries();
        walk.pinFrames = browseFrames();
    }
    return walk;
}

// Filled on first use after browseChanged(). The reference points into the cache, so it must not
// be held across a change that resets it.
const QList<SearchEntry>& LauncherView::browseEntries() const
{
    if (!m_browse) {
        // The applications as the list shows them, then the shortcuts of expanded groups.
        static const QList<AppListContent::Row> noRows;
        // Before the application list exists, an empty set of rows stands in for its content.
        const QList<SearchEntry> applications =
            BrowseOrder::applications(m_state.entries(), m_appList ? m_appList->content().rows : noRows);
        m_browse = LauncherNavigation::browse(applications, m_state.entries(), m_state.library());
    }
    return *m_browse;
}

// Cached apart from the browse list, since moved tiles or a layout switch outdate the frames
// alone. The frames are built from the browse entries, though, so a change of the list drops both.
const PinNavigation::Frames& LauncherView::browseFrames() const
{
    if (!m_browseFrames) {
        // The compact layout shows no tiles; the frames the hidden groups panel last laid out
        // are not where anything is, so its shortcuts are walked in list order.
        m_browseFrames = m_state.compactLayout()
                             ? PinNavigation::Frames()
                             : LauncherNavigation::shortcutFrames(browseEntries(), pinFrames());
    }
    return *m_browseFrames;
}

void LauncherView::browseChanged()
{
    m_browse.reset();
    m_browseFrames.reset();
}

QList<SearchEntry> LauncherView::navigable() const
{
    return LauncherNavigation::navigable(walk());
}

// An unchanged selection returns early, so the pane and the listeners hear of real changes only.
void LauncherView::setSelection(const std::optional<QString>& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    m_resultsPane->setSelection(selection);
    emit selectionChanged(selection);
}

void LauncherView::navigate(quint16 keyCode)
{
    setSelection(LauncherNavigation::navigate(walk(), m_selection, keyCode));
}

std::optional<SearchEntry> LauncherView::selectedEntry() const
{
    return LauncherNavigation::selectedEntry(walk(), m_selection);
}

void LauncherView::resetSelection()
{
    setSelection(LauncherNavigation::resetSelection(walk()));
}

void LauncherView::openSelection()
{
    if (const std::optional<SearchEntry> entry = selectedEntry())
        m_state.launch(entry->url, entry->name, entry->pinID, true);
}

// Takes a copy: the entry may come from a list that is replaced while the launch changes the
// state.
void LauncherView::openResult(SearchEntry entry)
{
    setSelection(entry.id);
    m_state.launch(entry.url, entry.name, entry.pinID, true);
}

void LauncherView::toggleGroup(const QUuid& groupID)
{
    m_state.toggleGroupCollapsed(groupID);
    // The walk is taken after the toggle, so the selection is checked against the groups as they
    // are now.
    setSelection(LauncherNavigation::repairedSelection(walk(), m_selection));
}

void LauncherView::expandGroups()
{
    switchLayout(true);
}

void LauncherView::collapseGroups()
{
    switchLayout(false);
}

void LauncherView::switchLayout(bool expand)
{
    // When the calls below emit compactLayoutChanged, updateMiddle() runs inside them and reads
    // this flag. It is set just for their duration, so other updates of the middle switch without
    // a fade.
    m_animateLayout = !AccessibilitySettings::current().reduceMotion;
    if (expand)
        m_state.expandGroups();
    else
        m_state.collapseGroups();
    m_animateLayout = false;
}

void LauncherView::openFavorite(int index)
{
    const std::optional<Pin> pin = FavoriteShortcut::at(m_state.library(), index);
    if (!pin)
        return;
    const auto resolved = m_state.pinURLs().constFind(pin->id);
    // A pin with no resolved location still goes to launch(), with nullopt in its place; the early
    // return is just for an index without a pin.
    const std::optional<Location> location =
        resolved == m_state.pinURLs().cend() ? std::nullopt : std::optional<Location>(*resolved);
    m_state.launch(location, pin->name, pin->id, true);
}

void LauncherView::reveal()
{
    const std::optional<SearchEntry> entry = selectedEntry();
    if (entry && entry->url && entry->url->isFile())
        m_state.workspace().reveal({*entry->url});
}

QList<PopupMenuItem> LauncherView::searchEntryActions(const SearchEntry& entry)
{
    AppState& state = m_state;
    // Asks the state whenever the menu needs the answer; applicationRowActions() instead hands
    // over the value its caller already has.
    return entryActions(
        entry, [&state](const Location& bundle) { return state.runningApplication(bundle).has_value(); });
}

QList<PopupMenuItem> LauncherView::applicationRowActions(const SearchEntry& entry, bool running)
{
    return entryActions(entry, [running](const Location&) { return running; });
}

// The handlers that act on the state hold it by reference, so it has to outlive the menu items.
// Renaming also needs the view for its prompt, and the view may be gone by the time the item is
// chosen, hence the guarded pointer.
QList<PopupMenuItem> LauncherView::entryActions(const SearchEntry& entry,
                                                std::function<bool(const Location&)> isRunning)
{
    const QPointer<LauncherView> self(this);
    AppState& state = m_state;
    SearchEntryMenu::Handler handler;
    handler.open = [&state](const SearchEntry& chosen) {
        state.launch(chosen.url, chosen.name, chosen.pinID, true);
    };
    handler.quit = [&state](const Location& bundle, const QString& name) { state.quit(bundle, name); };
    handler.pinToGroup = [&state](const Location& location, const QUuid& groupID) {
        state.add(location, groupID);
    };
    handler.reveal = [&state](const Location& location) { state.workspace().reveal({location}); };
    handler.copy = [](const QString& text) {
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    };
    handler.rename = [self](const Pin& pin) {
        if (!self)
            return;
        // Only the ID is kept for later: the prompt can stay open while the pin changes, and
        // updatePin() is then asked for the pin by ID, not handed this old copy.
        const QUuid id = pin.id;
        AppState* store = &self->m_state;
        self->edit(tr("Rename Shortcut"), pin.name, [store, id](const QString& name) {
            store->updatePin(id, [name](Pin& renamed) { renamed.name = name; });
        });
    };
    handler.repair = [&state](const Pin& pin) { state.repair(pin); };
    handler.removePin = [&state](const QUuid& pinID) { state.removePin(pinID); };

    const SearchEntryMenu::Context context{m_state.library(), std::move(isRunning)};
    return SearchEntryMenu::items(entry, context, handler);
}

// The prompt and the alerts

void LauncherView::edit(const QString& title, const QString& value,
                        std::function<void(const QString&)> submit)
{
    // There is one request at a time; a second edit() replaces the first, whose action then never
    // runs.
    m_editing = EditRequest{QUuid::createUuid(), title, value, std::move(submit)};
    m_prompt->open(title, value);
    emit editingChanged();
}

void LauncherView::submit()
{
    if (!m_editing)
        return;
    // Without a submittable text the prompt stays open and the request stays in place.
    const std::optional<QString> text = PromptText::submittable(m_prompt->text());
    if (!text)
        return;
    // Closed first: the action may well open the next prompt.
    const EditRequest request = *m_editing;
    // The request was copied above because this reset destroys the stored action.
    m_editing.reset();
    m_prompt->hide();
    emit editingChanged();
    restoreFocus();
    if (request.submit)
        request.submit(*text);
}

void LauncherView::cancelEdit()
{
    if (!m_editing)
        return;
    m_editing.reset();
    m_prompt->hide();
    emit editingChanged();
    restoreFocus();
}

// A group opens the question and nullopt closes it, whether the deletion was confirmed or
// cancelled.
void LauncherView::setDeleteGroup(const std::optional<PinGroup>& group)
{
    m_deleteGroup = group;
    if (group) {
        m_deleteAlert->open(tr("Delete “%1”?").arg(group->name),
                            tr("The group and its shortcuts will be removed. Original files and applications "
                               "stay on this computer."),
                            {{tr("Cancel"), LauncherAlert::Role::cancel, false},
                             {tr("Delete Group and Shortcuts"), LauncherAlert::Role::destructive, false}});
    } else {
        m_deleteAlert->hide();
        restoreFocus();
    }
    emit deleteGroupChanged();
}

void LauncherView::confirmDeleteGroup()
{
    if (m_deleteGroup) {
        // The group is looked up again by its ID: one edited since the question opened is still
        // removed, and one already gone removes nothing. The library is edited as a copy and put
        // back whole, then saved.
        const QUuid id = m_deleteGroup->id;
        Library library = m_state.library();
        library.groups.removeIf([&id](const PinGroup& group) { return group.id == id; });
        m_state.setLibrary(library);
        m_state.save();
    }
    setDeleteGroup(std::nullopt);
}

void LauncherView::updateMessage()
{
    const std::optional<QString>& message = m_state.message();
    if (message) {
        m_messageAlert->open(productName, *message, {{tr("OK"), LauncherAlert::Role::normal, true}});
    } else if (!m_messageAlert->isHidden()) {
        // The focus moves only if the alert was open; clearing a message that was not shown leaves
        // it where it is.
        m_messageAlert->hide();
        restoreFocus();
    }
}

bool LauncherView::hasTransientUI() const
{
    // A message waiting in a hidden panel must not lock the panel out: the hot key and the tray
    // have to be able to show it, and the alert then shows with it.
    const auto* preferences =
        m_popover ? qobject_cast<const PreferencesView*>(m_popover->content()) : nullptr;
    return isVisible() && (m_editing || m_deleteGroup || m_state.message() ||
                           (preferences && preferences->hasTransientUI()));
}

void LauncherView::restoreFocus()
{
    // The order is the priority: with the message alert and the prompt both open, the alert gets
    // the keyboard. isHidden() also finds overlays opened while the whole panel is hidden, which
    // isVisible() would miss.
    for (CardOverlay* overlay :
         {static_cast<CardOverlay*>(m_messageAlert), static_cast<CardOverlay*>(m_deleteAlert),
          static_cast<CardOverlay*>(m_prompt)}) {
        if (!overlay->isHidden()) {
            if (overlay == m_prompt)
                m_prompt->field()->setFocus(Qt::OtherFocusReason);
            else
                overlay->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!m_state.showingPreferences())
        focusSearchField();
}

void LauncherView::focusSearchField()
{
    m_header->field()->setFocus(Qt::OtherFocusReason);
}

// Layout and reactions

void LauncherView::updateMiddle()
{
    const bool searching = !m_state.query().isEmpty();
    const bool compact = m_state.compactLayout();
    // Of these panes a search shows just the results. Browsing shows the application list,
    // followed by the empty space in the compact layout or by the divider and the groups in the
    // full one.
    m_resultsPane->setVisible(searching);
    m_appList->setVisible(!searching);
    m_compactSpace->setVisible(!searching && compact);
    m_listDivider->setVisible(!searching && !compact);
    // Read before setVisible(), after which a panel that has just come in could not be told from
    // one already there. isVisibleTo() ignores whether the view itself is on screen.
    const bool groupsAppear = !searching && !compact && !m_groups->isVisibleTo(this);
    m_groups->setVisible(!searching && !compact);
    const bool tabAppears = compact && !m_tab->isVisibleTo(this);
    m_tab->setVisible(compact);
    m_tab->refresh();
    if (m_animateLayout) {
        const std::chrono::milliseconds duration(GroupsMetrics::layoutAnimationMilliseconds);
        if (groupsAppear)
            LayoutFade::fadeIn(m_groups, duration);
        if (tabAppears)
            LayoutFade::fadeIn(m_tab->button(), duration);
    }
    updatePopover();
    updateMask();
}

void LauncherView::updateNotices()
{
    const std::optional<QString>& error = shortcut().error();
    m_shortcutNotice->setText(error.value_or(QString()));
    m_shortcutNotice->setVisible(error.has_value());
    m_note->setText(catalog().note());
    m_note->setVisible(!catalog().note().isEmpty());
}

void LauncherView::showingPreferencesChanged(bool showing)
{
    // The popover hangs on the card, not on the column, and so stays enabled while the column
    // behind it is switched off.
    m_column->setEnabled(!showing);
    if (showing && m_header->field()->hasFocus())
        m_header->field()->clearFocus();
    updatePopover();
}

void LauncherView::updatePopover()
{
    const std::optional<QRectF> button = m_channels->preferencesButtonRect(m_card);
    // Without a rectangle to anchor to, the popover stays hidden even while the state asks for the
    // preferences.
    const bool shown = m_state.showingPreferences() && button;
    // Built at the first showing and then kept. Closing goes through the state, whose signal leads
    // back here to hide it.
    if (shown && !m_popover) {
        auto* content = new PreferencesView(m_state, preferences(), shortcut(), m_state.login());
        m_popover = new PreferencesPopover(m_card, content);
        connect(m_popover, &PreferencesPopover::closeRequested, this, [this] { m_state.returnToLauncher(); });
    }
    if (!m_popover)
        return;
    m_popover->setAnchor(button, m_state.compactLayout());
    m_popover->setVisible(shown);
}

void LauncherView::focusTokenChanged()
{
    if (m_state.showingPreferences())
        return;
    if (!AccessibilitySettings::current().reduceMotion) {
        // The card turns transparent at once and the fade starts on a later turn of the event
        // loop; with reduced motion both are skipped. The card is the timer's context, so
        // destroying it cancels the call.
        m_card->resetAppearance();
        QTimer::singleShot(0, m_card, [card = m_card] { card->animateAppearance(); });
    }
    QTimer::singleShot(0, this, [this] { restoreFocus(); });
    resetSelection();
}

void LauncherView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for instance when a minimised window is
    // restored; selection and focus then stay as they were.
    if (event->spontaneous())
        return;
    m_state.refreshCompact();
    // The preferences may open between the event and this callback, so they are tested when it
    // runs.
    QTimer::singleShot(0, this, [this] {
        if (!m_state.showingPreferences())
            restoreFocus();
    });
    resetSelection();
}

bool LauncherView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // The popover's anchor and the mask both depend on the card's geometry and go stale when
        // it moves or changes size.
        updatePopover();
        updateMask();
    }
    return QWidget::eventFilter(watched, event);
}

void LauncherView::updateMask()
{
    // Without a compositor the panel cannot be see-through: its shape keeps the corners out.
    QWidget* panel = window();
    if (panel == this || parentWidget() != panel)
        return; // not the panel's whole content
    // The two regions are joined into one mask. It is a snapshot, which is why the layout, the
    // tab's shape and the card's geometry each lead back here.
    panel->setMask(m_card->windowShape() + m_tab->windowShape());
}
