#include "Services/AppState.h"

#include "Core/BuildInfo.h"
#include "Core/DesktopEntryName.h"
#include "Core/LibraryError.h"
#include "Core/LibraryPrefetch.h"
#include "Core/Logging.h"
#include "Core/ScopedAccess.h"
#include "Core/SearchIndex.h"
#include "Core/UuidText.h"
#include "Platform/FileChooser.h"
#include "Services/AppCatalog.h"
#include "Services/GlobalShortcutService.h"
#include "Services/LauncherNotifications.h"
#include "Services/LoginItemService.h"
#include "Services/PowerService.h"
#include "Services/Preferences.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A just-terminated application may still be listed for a moment; the running sets are
// computed again after this delay.
constexpr int runningRecheckMilliseconds = 700;

// The program's own bundle identifier; none when the build gives it none.
std::optional<QString> ownBundleIdentifier()
{
    const QString identifier = QString::fromLatin1(BuildInfo::bundleIdentifier);
    return identifier.isEmpty() ? std::nullopt : std::optional<QString>(identifier);
}

// The folder that holds an item: "/Applications" for "/Applications/Safari.app".
QString parentFolder(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

qsizetype pinCount(const QList<PinGroup>& groups)
{
    qsizetype count = 0;
    for (const PinGroup& group : groups)
        count += group.pins.size();
    return count;
}

} // namespace

AppState::AppState(const AppEnvironment& environment, QObject* parent)
    : QObject(parent), m_workspace(*environment.workspace), m_places(*environment.places),
      m_chooser(*environment.chooser), m_bundleInfo(environment.catalog.bundleInfo),
      m_dataFolder(environment.applicationSupport), m_disk(libraryPath(environment.applicationSupport)),
      m_resolution(this), m_indexing(this)
{
    m_preferences = std::make_unique<Preferences>(*environment.defaults, *environment.activation);
    m_catalog = std::make_unique<AppCatalog>(environment.catalog);
    m_shortcut = std::make_unique<GlobalShortcutService>(*environment.hotKeys);
    m_login = std::make_unique<LoginItemService>(*environment.loginItems, *environment.defaults,
                                                 environment.realHome);
    m_power = std::make_unique<PowerService>(*environment.powerChannel, *environment.workspace,
                                             *environment.alerts);

    m_writes.setMaxThreadCount(1);
    m_writes.setObjectName(QString::fromLatin1(BuildInfo::bundleIdentifier) + QStringLiteral(".persistence"));

    std::optional<Library> ordered = load(environment.libraryPrefetch);
    if (!ordered) {
        ordered = m_library;
        ordered->applyOrdering();
    }
    setLibrary(*ordered);

    m_catalog->observeApps(this, [this](const QList<CatalogApp>& apps) { rebuildSearchEntries(apps); });
    m_catalog->configure(m_preferences->locations());
    refreshEntries();
    updateRunning();
    observeWorkspace();
}

AppState::~AppState()
{
    m_resolution.cancel();
    m_indexing.cancel();
    // Pending writes finish; their failures have nobody left to tell.
    m_writes.waitForDone();
}

QString AppState::libraryPath(const QString& applicationSupport)
{
    return applicationSupport + QLatin1Char('/') + LibraryDisk::relativePath;
}

std::optional<Library> AppState::load(LibraryPrefetch* prefetch)
{
    // Only one copy runs by now, so no save of another copy can be under way.
    const QStringList strays = m_disk.removeStraySaves();
    if (!strays.isEmpty())
        qCInfo(lcLibrary, "Removed %lld temporary files of interrupted saves", qlonglong(strays.size()));
    try {
        // The loaded library in order too, when the prefetch worked that out as well.
        if (prefetch && prefetch->disk().path() == m_disk.path()) {
            LibraryPrefetch::Loaded loaded = prefetch->take();
            setLibrary(loaded.library);
            return std::move(loaded.ordered);
        }
        Library read = m_disk.read();
        setLibrary(read);
    } catch (const LibraryError& readError) {
        qCCritical(lcLibrary, "Could not read layout: %s", Logging::privateValue);
        try {
            const QString copy = m_disk.preserveCorrupt();
            setMessage(
                tr("Could not read saved layout. A recovery copy was preserved at %1. A fresh layout is "
                   "available. %2")
                    .arg(copy, readError.description()));
        } catch (const LibraryError& copyError) {
            setMessage(tr("Cannot read or preserve layout: %1. Changes will not be saved until you restore "
                          "defaults or fix access.")
                           .arg(copyError.description()));
            m_storageBlocked = true;
        }
    }
    return std::nullopt;
}

void AppState::observeWorkspace()
{
    const auto recheck = [this](std::optional<qint64> excluded) {
        updateRunning(excluded);
        QTimer::singleShot(runningRecheckMilliseconds, this, [this, excluded] { updateRunning(excluded); });
    };
    connect(&m_workspace, &Workspace::applicationLaunched, this,
            [recheck](const RunningApplication&) { recheck(std::nullopt); });
    connect(&m_workspace, &Workspace::applicationTerminated, this,
            [this, recheck](const RunningApplication& ended) {
                // The power menu offers to force quit the last active application only while it
                // runs, so it learns here that it has gone.
                if (m_lastActiveApplication && !m_lastActiveApplication->isTerminated &&
                    m_lastActiveApplication->processIdentifier == ended.processIdentifier) {
                    RunningApplication gone = *m_lastActiveApplication;
                    gone.isTerminated = true;
                    setLastActiveApplication(gone);
                }
                recheck(ended.processIdentifier);
            });
    connect(&m_workspace, &Workspace::volumeMounted, this, [this] { refreshEntries(); });
    connect(&m_workspace, &Workspace::volumeUnmounted, this, [this] { refreshEntries(); });
}

// Published properties

void AppState::setLastActiveApplication(const std::optional<RunningApplication>& application)
{
    emit objectWillChange();
    m_lastActiveApplication = application;
    emit lastActiveApplicationChanged();
}

void AppState::setLibrary(const Library& library)
{
    emit objectWillChange();
    const QList<PinGroup> previousGroups = m_library.groups;
    m_library = library;
    emit libraryChanged();
    if (m_library.groups != previousGroups) {
        refreshEntries();
        refreshCompact();
    }
}

void AppState::setMessage(const std::optional<QString>& message)
{
    emit objectWillChange();
    m_message = message;
    emit messageChanged();
}

void AppState::setShowingPreferences(bool showing)
{
    emit objectWillChange();
    m_showingPreferences = showing;
    emit showingPreferencesChanged(showing);
}

void AppState::setQuery(const QString& query)
{
    emit objectWillChange();
    m_query = query;
    emit queryChanged(query);
}

void AppState::setFocusToken(const QUuid& token)
{
    emit objectWillChange();
    m_focusToken = token;
    emit focusTokenChanged(token);
}

void AppState::setPinnedOpen(bool open)
{
    emit objectWillChange();
    m_pinnedOpen = open;
    emit pinnedOpenChanged(open);
    refreshCompact();
}

void AppState::dismiss(bool keepFront) const
{
    if (m_dismiss)
        m_dismiss(keepFront);
}

void AppState::showPreferences() const
{
    if (m_showPreferences)
        m_showPreferences();
}

void AppState::returnToLauncher() const
{
    if (m_returnToLauncher)
        m_returnToLauncher();
}

// Compact layout

bool AppState::hasAnyPins() const
{
    return std::any_of(m_library.groups.cbegin(), m_library.groups.cend(),
                       [](const PinGroup& group) { return !group.pins.isEmpty(); });
}

void AppState::refreshCompact()
{
    const bool compact = m_preferences->groupsCollapsed() || (!hasAnyPins() && !m_pinnedOpen);
    if (compact == m_compactLayout)
        return;
    emit objectWillChange();
    m_compactLayout = compact;
    emit compactLayoutChanged(compact);
}

QMetaObject::Connection AppState::observeCompactLayout(QObject* context, std::function<void(bool)> slot)
{
    slot(m_compactLayout);
    return connect(this, &AppState::compactLayoutChanged, context, std::move(slot));
}

void AppState::expandGroups()
{
    m_preferences->setGroupsCollapsed(false);
    setPinnedOpen(true);
    refreshCompact();
}

void AppState::collapseGroups()
{
    m_preferences->setGroupsCollapsed(true);
    setPinnedOpen(false);
    refreshCompact();
}

// Search entries and the resolution of shortcut targets

void AppState::refreshEntries()
{
    const qint64 generation = ++m_generation;
    // The groups are implicitly shared: the worker walks the shortcuts as they are now, whatever
    // the library becomes meanwhile, and the main thread copies none of them.
    const QList<PinGroup> groups = m_library.groups;
    m_resolution.cancel();
    rebuildSearchEntries(m_catalog->apps());

    // The worker reads the file system (slow or absent volumes included) on the snapshot and
    // touches nothing of the store; it stops at the next shortcut once superseded.
    m_resolution.start([groups](const std::atomic_bool& cancelled) { return resolve(groups, cancelled); },
                       [this, generation](Resolution resolution) {
                           if (generation == m_generation)
                               publishTargets(std::move(resolution));
                       });
}

AppState::Resolution AppState::resolve(const QList<PinGroup>& groups, const std::atomic_bool& cancelled)
{
    Resolution resolution;
    const qsizetype count = pinCount(groups);
    resolution.targets.reserve(count);
    for (const PinGroup& group : groups) {
        for (const Pin& pin : group.pins) {
            // A superseded resolution is never published: what it found so far is enough.
            if (cancelled.load())
                return resolution;
            // A later shortcut with the same identifier replaces an earlier one.
            if (std::optional<Location> target = pin.resolvedURL())
                resolution.targets.insert(pin.id, *target);
        }
    }
    // Everything a rebuild needs of each shortcut, prepared here rather than on the main
    // thread; the target is taken from the finished map, so that it is what the map says.
    resolution.shortcuts.reserve(count);
    resolution.places.reserve(count);
    for (const PinGroup& group : groups) {
        for (const Pin& pin : group.pins) {
            const auto target = resolution.targets.constFind(pin.id);
            resolution.places.insert(pin.id, resolution.shortcuts.size());
            resolution.shortcuts.append(
                {pin.id, UuidText::text(pin.id),
                 target == resolution.targets.cend() ? std::nullopt : std::optional<Location>(*target)});
        }
    }
    return resolution;
}

void AppState::publishTargets(Resolution resolution)
{
    emit objectWillChange();
    m_pinURLs = std::move(resolution.targets);
    emit pinURLsChanged();
    m_resolved = std::move(resolution.shortcuts);
    m_resolvedPlaces = std::move(resolution.places);
    rebuildSearchEntries(m_catalog->apps());
}

qsizetype AppState::resolvedPlace(qsizetype guess, const QUuid& pinID) const
{
    if (guess < m_resolved.size() && m_resolved[guess].id == pinID)
        return guess;
    return m_resolvedPlaces.value(pinID, -1);
}

void AppState::rebuildSearchEntries(const QList<CatalogApp>& apps)
{
    // The same applications, groups and targets as last time give the same entries: the panel
    // refreshes on every show, and start-up twice in a row. The lists kept are shared, never
    // changed in place, so the same data means the same content.
    const RebuildInputs inputs{apps, m_library.groups, m_resolved};
    if (m_rebuiltFrom && m_rebuiltFrom->sameAs(inputs)) {
        emit objectWillChange();
        emit searchEntriesChanged();
        return;
    }
    m_rebuiltFrom = inputs;

    QList<SearchEntry> entries;
    entries.reserve(apps.size() + pinCount(m_library.groups));

    // Searches fold the names on the fly until the index of this list is built (below).
    const std::shared_ptr<const SearchIndexSlot> slot = std::make_shared<SearchIndexSlot>();
    for (const CatalogApp& app : apps) {
        const QString path = app.url().path();
        entries.append(SearchEntry{app.id(),
                                   app.name(),
                                   parentFolder(path),
                                   app.url(),
                                   std::nullopt,
                                   {QFileInfo(path).completeBaseName()},
                                   slot});
    }

    // The shortcuts mostly stand in the order of the last resolution: each one's identifier
    // text and target are found at the place after the previous one, and only a shortcut added,
    // removed or moved since costs a look-up. One not resolved yet has no target (the map has
    // none for it either).
    qsizetype next = 0;
    const QString separator = QStringLiteral(" · ");
    for (const PinGroup& group : std::as_const(m_library.groups)) {
        // One detail text per kind and group, shared by all its shortcuts.
        std::array<QString, 4> details;
        const QString groupName = group.displayName();
        for (const Pin& pin : group.pins) {
            QString& detail = details[size_t(pin.kind)];
            if (detail.isNull())
                detail = PinKinds::title(pin.kind) + separator + groupName;
            const qsizetype place = resolvedPlace(next, pin.id);
            if (place < 0) {
                entries.append(
                    SearchEntry{UuidText::text(pin.id), pin.name, detail, std::nullopt, pin.id, {}, slot});
                continue;
            }
            const ResolvedShortcut& resolved = m_resolved.at(place);
            entries.append(SearchEntry{resolved.text, pin.name, detail, resolved.target, pin.id, {}, slot});
            next = place + 1;
        }
    }

    emit objectWillChange();
    QList<SearchEntry> replaced = std::exchange(m_searchEntries, std::move(entries));
    emit searchEntriesChanged();
    // Freeing a hundred thousand entries costs about as much as building them: the previous
    // list and its index go in the background (the list is only a reference when an observer
    // still holds it).
    QThreadPool::globalInstance()->start(
        [replaced = std::move(replaced), index = std::exchange(m_searchIndex, nullptr)] {});
    buildSearchIndex(slot);
}

void AppState::buildSearchIndex(const std::shared_ptr<const SearchIndexSlot>& slot)
{
    // The entries are searched as they are meanwhile, folding their names on the fly; folding
    // and ordering a hundred thousand names once is the work of a background thread.
    m_indexing.start(
        [entries = m_searchEntries](const std::atomic_bool& cancelled) {
            return SearchIndex::build(entries, &cancelled);
        },
        [this, slot](const std::shared_ptr<const SearchIndex>& index) {
            if (!index)
                return;
            slot->install(index);
            m_searchIndex = index;
        });
}

// Running applications

void AppState::updateRunning(std::optional<qint64> excluding)
{
    QSet<QString> running;
    QSet<QString> bundleIDs;
    for (const RunningApplication& application : m_workspace.runningApplications()) {
        if (application.isTerminated || (excluding && application.processIdentifier == *excluding))
            continue;
        if (application.bundleURL)
            running.insert(application.bundleURL->path());
        if (application.bundleIdentifier && application.activationPolicy == ActivationPolicy::regular)
            bundleIDs.insert(*application.bundleIdentifier);
    }
    emit objectWillChange();
    m_running = std::move(running);
    emit runningChanged();
    emit objectWillChange();
    m_runningBundleIDs = std::move(bundleIDs);
    emit runningBundleIDsChanged();
}

bool AppState::isRunning(const CatalogApp& app) const
{
    // An application without an identifier is this program when the program has none either.
    if (app.bundleID() == ownBundleIdentifier())
        return false;
    if (m_running.contains(app.url().path()))
        return true;
    return app.bundleID() && m_runningBundleIDs.contains(*app.bundleID());
}

std::optional<RunningApplication> AppState::runningApplication(const Location& bundle) const
{
    QList<RunningApplication> applications = m_workspace.runningApplications();
    applications.removeIf([](const RunningApplication& application) { return application.isTerminated; });
    for (const RunningApplication& application : applications) {
        if (application.bundleURL && application.bundleURL->path() == bundle.path())
            return application;
    }
    if (!bundle.isFile() || !m_bundleInfo)
        return std::nullopt;
    const std::optional<BundleInfo::Bundle> info = m_bundleInfo->bundle(bundle.path());
    if (!info || !info->identifier || info->identifier == ownBundleIdentifier())
        return std::nullopt;
    for (const RunningApplication& application : applications) {
        if (application.bundleIdentifier == info->identifier &&
            application.activationPolicy == ActivationPolicy::regular)
            return application;
    }
    return std::nullopt;
}

void AppState::quit(const Location& bundle, const QString& name)
{
    const std::optional<RunningApplication> application = runningApplication(bundle);
    if (!application) {
        updateRunning();
        return;
    }
    const QPointer<AppState> self(this);
    m_workspace.terminate(*application, [self, name](bool quit) {
        if (self && !quit)
            self->setMessage(tr("“%1” did not accept the quit request. Use Force Quit from the Power menu if "
                                "it is unresponsive.")
                                 .arg(name));
    });
}

// Editing

void AppState::edit(const std::function<void(Library&)>& change)
{
    Library edited = m_library;
    change(edited);
    setLibrary(edited);
}

bool AppState::editReporting(const std::function<bool(Library&)>& change)
{
    bool changed = false;
    edit([&](Library& library) { changed = change(library); });
    return changed;
}

const PinGroup* AppState::group(const QUuid& groupID) const
{
    for (const PinGroup& group : m_library.groups) {
        if (group.id == groupID)
            return &group;
    }
    return nullptr;
}

void AppState::addGroup(QString name)
{
    const bool full = m_library.groups.size() >= Library::maximumGroups;
    if (editReporting([&](Library& library) { return library.addGroup(name); })) {
        save();
    } else if (full) {
        setMessage(tr("You can have up to %1 groups. Remove a group before adding another.")
                       .arg(qlonglong(Library::maximumGroups)));
    }
}

void AppState::addWebsite(QString typed, QUuid groupID)
{
    if (const std::optional<Location> address = WebsiteAddress::url(typed))
        add(*address, groupID);
    else
        setMessage(tr("Enter a website such as example.com or https://example.com."));
}

std::optional<QString> AppState::listedEntryName(const Location& location) const
{
    // A desktop entry's file name is an identifier ("org.gnome.Maps.desktop"); the file manager
    // shows its Name, as the application list does.
    const QString path = Location::file(location.path()).path();
    if (!DesktopEntryName::matches(path))
        return std::nullopt;
    for (const CatalogApp& app : m_catalog->apps()) {
        if (app.url().path() == path)
            return app.name();
    }
    return std::nullopt;
}

void AppState::add(Location location, QUuid groupID)
{
    add(QList<Location>{std::move(location)}, groupID);
}

void AppState::add(const QList<Location>& locations, QUuid groupID)
{
    const PinGroup* target = group(groupID);
    if (!target)
        return;
    // One ordering, one publication and one save for them all, where one add each would sort
    // and rebuild everything per location; each refusal is worded as that add would have
    // worded it, against the group as the earlier ones left it, and the last one shows.
    QList<std::optional<Pin>> made;
    QList<Pin> pins;
    for (const Location& location : locations) {
        made.append(pinFor(location));
        if (made.last())
            pins.append(*made.last());
    }
    Library edited = m_library;
    const QList<bool> added = edited.add(pins, groupID);
    const qsizetype before = target->pins.size();
    qsizetype count = before;
    qsizetype next = 0;
    std::optional<QString> refusal;
    for (const std::optional<Pin>& pin : std::as_const(made)) {
        if (count >= Library::maximumPinsPerGroup)
            refusal = tr("Each group can hold up to %1 shortcuts. Choose another group.")
                          .arg(qlonglong(Library::maximumPinsPerGroup));
        else if (!pin)
            refusal = tr("Enter a valid http:// or https:// website URL.");
        else if (added.at(next))
            ++count;
        else
            refusal = tr("This shortcut is already in that group.");
        if (pin)
            ++next;
    }
    if (count > before) {
        setLibrary(edited);
        save();
    }
    if (refusal)
        setMessage(*refusal);
}

std::optional<Pin> AppState::pinFor(const Location& location) const
{
    if (location.isFile())
        return Pin::local(location, listedEntryName(location));
    const std::optional<Location> address = WebsiteAddress::url(location.absoluteString());
    if (!address || address->typedHost().isEmpty())
        return std::nullopt;
    return Pin{QUuid::createUuid(), address->typedHost(), PinKind::website, address->absoluteString(),
               std::nullopt};
}

void AppState::updatePin(QUuid pinID, const PinChange& change)
{
    for (qsizetype g = 0; g < m_library.groups.size(); ++g) {
        const QList<Pin>& pins = std::as_const(m_library.groups)[g].pins;
        for (qsizetype p = 0; p < pins.size(); ++p) {
            if (pins[p].id == pinID) {
                edit([&](Library& library) { change(library.groups[g].pins[p]); });
                save();
                return;
            }
        }
    }
}

void AppState::removePin(QUuid pinID)
{
    for (qsizetype g = 0; g < m_library.groups.size(); ++g)
        edit([&](Library& library) {
            library.groups[g].pins.removeIf([&](const Pin& pin) { return pin.id == pinID; });
        });
    save();
}

void AppState::movePin(QUuid pinID, QUuid groupID)
{
    const PinGroup* target = group(groupID);
    if (!target)
        return;
    if (target->pins.size() >= Library::maximumPinsPerGroup) {
        setMessage(tr("That group is full. Choose another group."));
        return;
    }
    edit([&](Library& library) { library.move(pinID, groupID); });
    save();
}

void AppState::movePin(QUuid pinID, int offset)
{
    if (editReporting([&](Library& library) { return library.movePin(pinID, offset); }))
        save();
}

void AppState::moveGroup(QUuid groupID, int offset)
{
    if (editReporting([&](Library& library) { return library.moveGroup(groupID, offset); }))
        save();
}

void AppState::setManualOrder(bool on)
{
    edit([&](Library& library) { library.setManualOrder(on); });
    save();
}

void AppState::toggleGroupCollapsed(QUuid groupID)
{
    edit([&](Library& library) { library.toggleGroupCollapsed(groupID); });
    save();
}

void AppState::reset()
{
    setLibrary(Library());
    m_storageBlocked = false;
    save();
}

void AppState::clearHistory()
{
    edit([](Library& library) { library.history.clear(); });
    edit([](Library& library) { library.usage.reset(); });
    save();
}

void AppState::chooseFiles(QUuid groupID)
{
    QPointer<AppState> self(this);
    m_chooser.chooseFiles([self, groupID](const QList<Location>& chosen) {
        if (!self)
            return;
        for (const Location& location : chosen)
            self->add(location, groupID);
    });
}

void AppState::repair(Pin pin)
{
    QPointer<AppState> self(this);
    const QString message = tr("Locate the original target for “%1”.").arg(pin.name);
    m_chooser.repair(message, [self, pin](const QList<Location>& chosen) {
        if (!self || chosen.isEmpty())
            return;
        const Pin fresh = Pin::local(chosen.first(), pin.name);
        self->updatePin(pin.id, [&fresh](Pin& repaired) {
            repaired.target = fresh.target;
            repaired.bookmark = fresh.bookmark;
            repaired.kind = fresh.kind;
        });
    });
}

// Launching and saving

void AppState::launch(std::optional<Location> location, QString name, std::optional<QUuid> pinID, bool record)
{
    if (!location) {
        setMessage(tr("“%1” is unavailable. Connect its volume or use Locate / Repair in its shortcut menu.")
                       .arg(name));
        return;
    }
    dismiss(true);
    QPointer<AppState> self(this);
    const Location opened = *location;
    m_workspace.open(opened, true, [self, opened, name, pinID, record](const std::optional<QString>& error) {
        if (!self)
            return;
        if (error) {
            qCCritical(lcLibrary, "Could not open item: %s", Logging::privateValue);
            self->setMessage(tr("Could not open “%1”: %2").arg(name, *error));
            LauncherNotifications::instance().postOpenLauncher();
            return;
        }
        if (pinID && opened.isFile()) {
            self->updatePin(*pinID, [&opened](Pin& pin) {
                pin.target = opened.path();
                pin.bookmark = ScopedAccess::shared().makeBookmark(opened);
            });
        }
        if (record && self->m_preferences->historyEnabled()) {
            self->edit([&](Library& library) { library.recordLaunch(opened, name, Date::now()); });
            self->save();
        }
    });
}

void AppState::save()
{
    edit([](Library& library) { library.applyOrdering(); });
    if (m_storageBlocked)
        return;
    // Each write gets its own snapshot; the queue runs them one at a time in order, so the
    // file always ends with the newest library.
    const Library snapshot = m_library;
    const LibraryDisk disk = m_disk;
    QPointer<AppState> self(this);
    m_writes.start([snapshot, disk, self, folder = m_dataFolder] {
        try {
            disk.write(snapshot);
        } catch (const LibraryError& error) {
            qCCritical(lcLibrary, "Could not save layout: %s", Logging::privateValue);
            const QString description = error.description();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, description, folder] {
                    if (self)
                        self->setMessage(saveFailureMessage(description, folder));
                },
                Qt::QueuedConnection);
        }
    });
}

QString AppState::saveFailureMessage(const QString& description, const QString& dataFolder)
{
    // The message puts its own period after the description, which may end in one already.
    QString reason = description;
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    // The data folder has no name every user knows, so the message gives its path.
    return tr("Could not save layout: %1. Check %2 permissions and available disk space.")
        .arg(reason, dataFolder);
}

void AppState::flush()
{
    m_writes.waitForDone();
}
