#pragma once

#include "Core/LauncherNavigation.h"
#include "Core/Models.h"
#include "Core/PopupMenuItem.h"
#include "Core/SearchEntry.h"
#include "Platform/TransientContent.h"
#include "Views/LayoutChannels.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class AppCatalog;
class AppState;
class ApplicationList;
class Divider;
class EditPrompt;
class FolderTab;
class GlobalShortcutService;
class GroupsPanel;
class IconCache;
class LauncherAlert;
class LauncherCard;
class LauncherFooter;
class LauncherLabel;
class PlaceRail;
class Preferences;
class PreferencesPopover;
class SearchHeader;
class SearchResultsPane;
class ShortcutErrorNotice;

// The launcher panel's whole content: the card with the search header, the rail, the
// application list or the search results, the groups panel (or its folder tab in the compact
// layout), the footer and two notices; the text prompt, the alerts and the inline preferences
// popover over it. It owns the view state (the keyboard selection, the prompt, the group
// awaiting deletion) and reacts to the store's query, focus token, preferences flag and
// message and to the launcher's notifications. Main thread only.
class LauncherView : public QWidget, public TransientContent {
    Q_OBJECT
public:
    // One text prompt; `submit` gets the final text, trimmed and never empty.
    struct EditRequest {
        QUuid id;
        QString title; // shown as it comes
        QString value;
        std::function<void(const QString&)> submit;
    };

    // The store outlives the view; the icons are the shared cache unless given.
    explicit LauncherView(AppState& state, QWidget* parent = nullptr, IconCache* icons = nullptr);
    ~LauncherView() override;

    AppState& state() const { return m_state; }
    Preferences& preferences() const;
    AppCatalog& catalog() const;
    GlobalShortcutService& shortcut() const;
    IconCache& icons() const { return m_icons; }
    LayoutChannels& channels() const { return *m_channels; }

    // The keyboard selection: the id of the highlighted entry.
    const std::optional<QString>& selection() const { return m_selection; }
    void setSelection(const std::optional<QString>& selection);
    // The shortcut tiles' frames as the groups panel last reported them.
    const LayoutChannels::TileFrames& pinFrames() const { return m_channels->pinTileFrames(); }

    // Search and keys.
    const QList<SearchEntry>& results() const { return m_results; }
    LauncherNavigation::Walk walk() const;
    QList<SearchEntry> navigable() const;
    void navigate(quint16 keyCode);
    std::optional<SearchEntry> selectedEntry() const;
    void resetSelection();
    // Return in the search field: opens the selected entry, else the first result.
    void openSelection();
    // A click on a result row.
    void openResult(SearchEntry entry);
    // Folds or unfolds a group's card; a selection left on a shortcut that can no longer be
    // walked to is repaired.
    void toggleGroup(const QUuid& groupID);
    // The groups panel's hide button and the compact layout's folder tab: the switch fades the
    // panel or the tab in, unless Reduce Motion is on.
    void expandGroups();
    void collapseGroups();
    // Ctrl+1 to Ctrl+9: the shortcut at the index (0 to 8) of the Favorites group.
    void openFavorite(int index);
    // Ctrl+Return: shows the selected entry in the file manager when it is a file.
    void reveal();
    QList<PopupMenuItem> searchEntryActions(const SearchEntry& entry);
    // The same for an application row, which offers Quit exactly when it is listed as running.
    QList<PopupMenuItem> applicationRowActions(const SearchEntry& entry, bool running);

    // The text prompt.
    void edit(const QString& title, const QString& value, std::function<void(const QString&)> submit);
    void submit();
    void cancelEdit();
    const std::optional<EditRequest>& editing() const { return m_editing; }

    // The delete confirmation of a group.
    const std::optional<PinGroup>& deleteGroup() const { return m_deleteGroup; }
    void setDeleteGroup(const std::optional<PinGroup>& group);
    void confirmDeleteGroup();

    // A prompt or an alert is up, or the preferences screen has a chooser or an alert of its own.
    bool hasTransientUI() const override;

    // The pieces.
    LauncherCard* card() const { return m_card; }
    SearchHeader* searchHeader() const { return m_header; }
    SearchResultsPane* searchResults() const { return m_resultsPane; }
    PlaceRail* quickRail() const { return m_rail; }
    ApplicationList* appList() const { return m_appList; }
    GroupsPanel* pinnedList() const { return m_groups; }
    FolderTab* pinnedTab() const { return m_tab; }
    LauncherFooter* footer() const { return m_footer; }
    ShortcutErrorNotice* shortcutNotice() const { return m_shortcutNotice; }
    LauncherLabel* catalogNote() const { return m_note; }
    EditPrompt* prompt() const { return m_prompt; }
    LauncherAlert* messageAlert() const { return m_messageAlert; }
    LauncherAlert* deleteAlert() const { return m_deleteAlert; }
    // Made when preferences are first shown.
    PreferencesPopover* preferencesPopover() const { return m_popover; }

signals:
    void selectionChanged(const std::optional<QString>& selection);
    void resultsChanged();
    void editingChanged();
    void deleteGroupChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildColumn();
    QList<PopupMenuItem> entryActions(const SearchEntry& entry,
                                      std::function<bool(const Location&)> isRunning);
    void observe();
    void updateResults();
    void updateMiddle();
    void updatePopover();
    void updateMessage();
    void updateNotices();
    void updateMask();
    void switchLayout(bool expand);
    // The walk without a query, kept until what it is made of changes: an arrow key over
    // 100,000 shortcuts must not rebuild it.
    const QList<SearchEntry>& browseEntries() const;
    const PinNavigation::Frames& browseFrames() const;
    void browseChanged();
    void focusTokenChanged();
    void showingPreferencesChanged(bool showing);
    // Gives the keys back to what should have them: an open overlay, else the search field.
    void restoreFocus();
    void focusSearchField();

    AppState& m_state;
    IconCache& m_icons;
    LayoutChannels* m_channels;

    std::optional<QString> m_selection;
    std::optional<EditRequest> m_editing;
    std::optional<PinGroup> m_deleteGroup;
    QList<SearchEntry> m_results;
    mutable std::optional<QList<SearchEntry>> m_browse;
    mutable std::optional<PinNavigation::Frames> m_browseFrames;
    bool m_animateLayout = false;

    LauncherCard* m_card = nullptr;
    QWidget* m_column = nullptr;
    SearchHeader* m_header = nullptr;
    PlaceRail* m_rail = nullptr;
    SearchResultsPane* m_resultsPane = nullptr;
    ApplicationList* m_appList = nullptr;
    Divider* m_listDivider = nullptr;
    GroupsPanel* m_groups = nullptr;
    QWidget* m_compactSpace = nullptr;
    LauncherFooter* m_footer = nullptr;
    ShortcutErrorNotice* m_shortcutNotice = nullptr;
    LauncherLabel* m_note = nullptr;
    FolderTab* m_tab = nullptr;
    EditPrompt* m_prompt = nullptr;
    LauncherAlert* m_messageAlert = nullptr;
    LauncherAlert* m_deleteAlert = nullptr;
    PreferencesPopover* m_popover = nullptr;
};
