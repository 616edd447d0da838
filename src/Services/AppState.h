#pragma once

#include "Core/CatalogApp.h"
#include "Core/LibraryDisk.h"
#include "Core/Models.h"
#include "Core/SearchEntry.h"
#include "Platform/Workspace.h"
#include "Services/AppEnvironment.h"
#include "Services/LatestTask.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class AppCatalog;
class GlobalShortcutService;
class LibraryPrefetch;
class LoginItemService;
class PowerService;
class Preferences;
class SearchIndex;
class SearchIndexSlot;
class UserPlaces;

// The state of the running launcher, confined to the main thread: it owns the five services,
// the library and its file, and publishes what the panel, the launcher view and the
// preferences observe. Every edit goes through here, is worded for the user when refused and
// saved in the background; a save never loses a write and never blocks the main thread.
//
// Every published property announces each assignment, also an unchanged one: first
// objectWillChange(), then its own signal with the new value.
class AppState : public QObject {
    Q_OBJECT
public:
    using ResolvedTargets = QHash<QUuid, Location>;
    using PinChange = std::function<void(Pin&)>;

    explicit AppState(const AppEnvironment& environment, QObject* parent = nullptr);
    ~AppState() override;

    // The library file below an Application Support folder.
    static QString libraryPath(const QString& applicationSupport);
    // What the user reads when a save fails: the failure's description and the data folder.
    static QString saveFailureMessage(const QString& description, const QString& dataFolder);

    Preferences& preferences() const { return *m_preferences; }
    AppCatalog& catalog() const { return *m_catalog; }
    GlobalShortcutService& shortcut() const { return *m_shortcut; }
    LoginItemService& login() const { return *m_login; }
    PowerService& power() const { return *m_power; }
    Workspace& workspace() const { return m_workspace; }
    UserPlaces& places() const { return m_places; }
    // The open panels, which the preferences screen also asks for a folder.
    FileChooser& chooser() const { return m_chooser; }

    // Published state.
    const std::optional<RunningApplication>& lastActiveApplication() const { return m_lastActiveApplication; }
    void setLastActiveApplication(const std::optional<RunningApplication>& application);
    const Library& library() const { return m_library; }
    // Runs the change rule: when the groups differ from before, the search entries and the
    // compact layout are refreshed. History and usage alone refresh nothing.
    void setLibrary(const Library& library);
    const QList<SearchEntry>& searchEntries() const { return m_searchEntries; }
    const ResolvedTargets& pinURLs() const { return m_pinURLs; }
    const std::optional<QString>& message() const { return m_message; }
    void setMessage(const std::optional<QString>& message);
    bool showingPreferences() const { return m_showingPreferences; }
    void setShowingPreferences(bool showing);
    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    const QUuid& focusToken() const { return m_focusToken; }
    void setFocusToken(const QUuid& token);
    bool compactLayout() const { return m_compactLayout; }
    // Calls the slot with the current layout at once and then after every change.
    QMetaObject::Connection observeCompactLayout(QObject* context, std::function<void(bool)> slot);
    bool pinnedOpen() const { return m_pinnedOpen; }
    void setPinnedOpen(bool open);
    const QSet<QString>& running() const { return m_running; }
    const QSet<QString>& runningBundleIDs() const { return m_runningBundleIDs; }
    bool storageBlocked() const { return m_storageBlocked; }

    // The panel's hooks; an absent hook does nothing when called.
    void setDismiss(std::function<void(bool keepFront)> hook) { m_dismiss = std::move(hook); }
    void setShowPreferences(std::function<void()> hook) { m_showPreferences = std::move(hook); }
    void setReturnToLauncher(std::function<void()> hook) { m_returnToLauncher = std::move(hook); }
    void dismiss(bool keepFront) const;
    void showPreferences() const;
    void returnToLauncher() const;

    bool hasAnyPins() const;
    void refreshCompact();
    void expandGroups();
    void collapseGroups();

    // Search entries and running applications.
    void refreshEntries();
    const QList<SearchEntry>& entries() const { return m_searchEntries; }
    void updateRunning(std::optional<qint64> excluding = std::nullopt);
    bool isRunning(const CatalogApp& app) const;
    std::optional<RunningApplication> runningApplication(const Location& bundle) const;
    void quit(const Location& bundle, const QString& name);

    // Editing, launching and saving. Arguments are taken by value: a caller may well pass a
    // value that lives in the library (a shortcut's identifier), which the first edit replaces.
    void addGroup(QString name);
    void addWebsite(QString typed, QUuid groupID);
    void add(Location location, QUuid groupID);
    // As one add of each location in turn, published and saved once.
    void add(const QList<Location>& locations, QUuid groupID);
    void updatePin(QUuid pinID, const PinChange& change);
    void removePin(QUuid pinID);
    void movePin(QUuid pinID, QUuid groupID);
    void movePin(QUuid pinID, int offset);
    void moveGroup(QUuid groupID, int offset);
    void setManualOrder(bool on);
    void toggleGroupCollapsed(QUuid groupID);
    void reset();
    void clearHistory();
    void chooseFiles(QUuid groupID);
    void repair(Pin pin);
    void launch(std::optional<Location> location, QString name, std::optional<QUuid> pinID, bool record);
    void save();
    // Waits until every write handed over before the call has finished.
    void flush();

signals:
    void objectWillChange();
    void lastActiveApplicationChanged();
    void libraryChanged();
    void searchEntriesChanged();
    void pinURLsChanged();
    void messageChanged();
    void showingPreferencesChanged(bool showing);
    void queryChanged(const QString& query);
    void focusTokenChanged(const QUuid& token);
    void compactLayoutChanged(bool compact);
    void pinnedOpenChanged(bool open);
    void runningChanged();
    void runningBundleIDsChanged();

private:
    // The name the application list shows for a desktop entry it lists; none for anything else.
    std::optional<QString> listedEntryName(const Location& location) const;
    // The shortcut that add() makes of a location; none for one that is no valid web address.
    std::optional<Pin> pinFor(const Location& location) const;
    // One shortcut as the last resolution saw it.
    struct ResolvedShortcut {
        QUuid id;
        QString text; // the identifier as text
        std::optional<Location> target;
    };
    // What one resolution found: the map that is published, and every shortcut in library
    // order with its place by identifier, so that a rebuild takes each shortcut's text and
    // target by its place instead of formatting and looking up 100,000 identifiers.
    struct Resolution {
        ResolvedTargets targets;
        QList<ResolvedShortcut> shortcuts;
        QHash<QUuid, qsizetype> places;
    };
    static Resolution resolve(const QList<PinGroup>& groups, const std::atomic_bool& cancelled);

    // What the search entries were last built from.
    struct RebuildInputs {
        QList<CatalogApp> apps;
        QList<PinGroup> groups;
        QList<ResolvedShortcut> resolved;
        bool sameAs(const RebuildInputs& other) const
        {
            return apps.constData() == other.apps.constData() && apps.size() == other.apps.size() &&
                   groups.constData() == other.groups.constData() && groups.size() == other.groups.size() &&
                   resolved.constData() == other.resolved.constData() &&
                   resolved.size() == other.resolved.size();
        }
    };

    // Loads the library into the store; gives it in order as well when that was worked out.
    std::optional<Library> load(LibraryPrefetch* prefetch);
    void observeWorkspace();
    void edit(const std::function<void(Library&)>& change);
    bool editReporting(const std::function<bool(Library&)>& change);
    void rebuildSearchEntries(const QList<CatalogApp>& apps);
    void buildSearchIndex(const std::shared_ptr<const SearchIndexSlot>& slot);
    void publishTargets(Resolution resolution);
    // The shortcut's place in m_resolved: `guess` when it stands there, else found by its
    // identifier; -1 when the last resolution did not see it.
    qsizetype resolvedPlace(qsizetype guess, const QUuid& pinID) const;
    const PinGroup* group(const QUuid& groupID) const;

    Workspace& m_workspace;
    UserPlaces& m_places;
    FileChooser& m_chooser;
    std::shared_ptr<const BundleInfo> m_bundleInfo;

    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppCatalog> m_catalog;
    std::unique_ptr<GlobalShortcutService> m_shortcut;
    std::unique_ptr<LoginItemService> m_login;
    std::unique_ptr<PowerService> m_power;

    std::optional<RunningApplication> m_lastActiveApplication;
    Library m_library;
    QList<SearchEntry> m_searchEntries;
    std::optional<RebuildInputs> m_rebuiltFrom;
    // Kept while it describes m_searchEntries: the entries reach it only weakly.
    std::shared_ptr<const SearchIndex> m_searchIndex;
    ResolvedTargets m_pinURLs;
    QList<ResolvedShortcut> m_resolved;
    QHash<QUuid, qsizetype> m_resolvedPlaces;
    std::optional<QString> m_message;
    bool m_showingPreferences = false;
    QString m_query;
    QUuid m_focusToken = QUuid::createUuid();
    bool m_compactLayout = false;
    bool m_pinnedOpen = false;
    QSet<QString> m_running;
    QSet<QString> m_runningBundleIDs;

    std::function<void(bool)> m_dismiss;
    std::function<void()> m_showPreferences;
    std::function<void()> m_returnToLauncher;

    // Where the library's folder lives (the first generic data location), named in messages.
    QString m_dataFolder;
    LibraryDisk m_disk;
    QThreadPool m_writes;
    // The resolution of shortcut targets (pinWorker with pinTask), and the search
    // index of the current entries.
    LatestTask<Resolution> m_resolution;
    LatestTask<std::shared_ptr<const SearchIndex>> m_indexing;
    qint64 m_generation = 0;
    bool m_storageBlocked = false;
};
