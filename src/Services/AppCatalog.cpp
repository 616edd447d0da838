/*
 * Keeps a list of applications found under a set of root folders, with a loading flag and a note
 * on unreadable roots. configure() sets the roots, watches those that exist and starts the first
 * refresh; later changes reach refresh() through the debounce timer. Each refresh cancels the scan
 * before it and runs a new one on the global thread pool. The result comes back through a future
 * watcher to publish(), which updates the list, the flag and the note in that order.
 */
#include "Services/AppCatalog.h"

#include "Core/CatalogScanner.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <unistd.h>

namespace {

// Exists as a file or folder, but this user may not read it.
bool isUnreadable(const QString& path)
{
    // A missing path does not count, so an absent standard folder never shows up in the note.
    return QFileInfo::exists(path) && ::access(QFile::encodeName(path).constData(), R_OK) != 0;
}

} // namespace

QStringList AppCatalog::standardFolders(const QString& homeFolder)
{
    QString home = homeFolder;
    // "/home/ann//" becomes "/home/ann", while a lone "/" is kept and handled below, giving
    // "/Applications" rather than "//Applications".
    while (home.size() > 1 && home.endsWith(QLatin1Char('/')))
        home.chop(1);
    return {QStringLiteral("/Applications"), QStringLiteral("/System/Applications"),
            (home == QLatin1String("/") ? QString() : home) + QStringLiteral("/Applications")};
}

AppCatalog::AppCatalog(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_watcher(m_environment.makeStream, m_environment.latency)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(m_environment.debounce);
    connect(&m_debounce, &QTimer::timeout, this, &AppCatalog::refresh);
}

AppCatalog::~AppCatalog()
{
    m_debounce.stop();
    cancelScan();
}

void AppCatalog::configure(const QStringList& locations)
{
    QList<Location> roots;
    for (const QString& folder : std::as_const(m_environment.standardFolders))
        roots.append(Location::file(folder));
    for (const QString& location : locations) {
        // An empty text would name the file-system root.
        if (!location.isEmpty())
            roots.append(Location::file(location));
    }
    m_roots = roots;

    // Each relevant batch starts the wait again, so a burst of changes gives one refresh.
    QPointer<AppCatalog> self(this);
    m_watcher.setChanged([self] {
        if (self)
            self->m_debounce.start();
    });

    // Missing roots are left out of the watch only; they stay in m_roots and go to every scan.
    QStringList existing;
    for (const Location& root : std::as_const(m_roots)) {
        if (QFileInfo::exists(root.path()))
            existing.append(root.path());
    }
    m_watcher.watch(existing);
    refresh();
}

void AppCatalog::refresh()
{
    const quint64 generation = ++m_generation;
    const QList<Location> roots = m_roots;
    cancelScan();
    setLoading(true);

    // A stop request cannot be taken back, so each scan needs a fresh source.
    m_worker = std::stop_source();
    const std::shared_ptr<const BundleInfo> reader = m_environment.bundleInfo;
    // The task holds its own copies and never touches the catalog, so it may outlast it.
    QFuture<QList<CatalogApp>> future =
        QtConcurrent::run(QThreadPool::globalInstance(), [roots, reader, stop = m_worker.get_token()] {
            return reader ? CatalogScanner::scan(roots, *reader, stop) : QList<CatalogApp>();
        });

    auto* task = new QFutureWatcher<QList<CatalogApp>>(this);
    m_scanTask = task;
    connect(task, &QFutureWatcherBase::finished, this, [this, task, generation, roots] {
        task->deleteLater();
        if (m_scanTask != task)
            return;
        // Cleared before publishing, so that a slot that calls refresh() does not delete the
        // watcher whose signal is still being handled.
        m_scanTask = nullptr;
        publish(generation, roots, task->result());
    });
    task->setFuture(future);
}

void AppCatalog::cancelScan()
{
    if (m_worker.stop_possible())
        m_worker.request_stop();
    // Deleting the watcher disconnects it: a late result reaches no one.
    delete m_scanTask;
    m_scanTask = nullptr;
}

void AppCatalog::publish(quint64 generation, const QList<Location>& roots, QList<CatalogApp> apps)
{
    if (generation != m_generation)
        return;
    setApps(std::move(apps));
    setLoading(false);
    QStringList unreadable;
    for (const Location& root : roots) {
        if (isUnreadable(root.path()))
            unreadable.append(root.path());
    }
    setNote(unreadable.isEmpty()
                ? QString()
                : tr("Some locations are unavailable: %1").arg(unreadable.join(QStringLiteral(", "))));
}

QMetaObject::Connection AppCatalog::observeApps(QObject* context,
                                                std::function<void(const QList<CatalogApp>&)> slot)
{
    // The current list is delivered at once, before connecting, because the slot is moved away
    // below.
    slot(m_apps);
    return connect(this, &AppCatalog::appsChanged, context, std::move(slot));
}

void AppCatalog::setApps(QList<CatalogApp> apps)
{
    // Sent before the assignment, so listeners called directly still see the old value.
    emit objectWillChange();
    m_apps = std::move(apps);
    emit appsChanged(m_apps);
}

void AppCatalog::setLoading(bool loading)
{
    emit objectWillChange();
    m_loading = loading;
    emit loadingChanged(m_loading);
}

void AppCatalog::setNote(const QString& note)
{
    emit objectWillChange();
    m_note = note;
    emit noteChanged(m_note);
}
