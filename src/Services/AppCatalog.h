#pragma once

#include "Core/BundleInfo.h"
#include "Core/CatalogApp.h"
#include "Core/Location.h"
#include "Platform/FileEventStream.h"
#include "Services/FolderWatcher.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

template<typename T> class QFutureWatcher;

// The live list of installed applications: scans the application folders in the background,
// publishes the newest result with a loading flag and a note about unreadable folders, and
// scans again by itself shortly after a watched folder changed. Main thread only.
class AppCatalog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<CatalogApp> apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
public:
    struct Environment {
        // Shared with the background scans, which may outlive the catalog by a moment.
        std::shared_ptr<const BundleInfo> bundleInfo;
        FileEventStreamFactory makeStream;
        // The folders scanned before the user's own, in priority order: on Linux the desktop
        // entry folders, then standardFolders(home).
        QStringList standardFolders;
        std::chrono::milliseconds latency = FolderWatcher::defaultLatency;
        std::chrono::milliseconds debounce{800};
    };

    // "/Applications", "/System/Applications" and the home folder's "Applications": where
    // application bundles are installed.
    static QStringList standardFolders(const QString& homeFolder);

    explicit AppCatalog(Environment environment, QObject* parent = nullptr);
    ~AppCatalog() override;

    // The standard folders followed by the user's extra folders: watches those that exist and
    // scans them all.
    void configure(const QStringList& locations);
    // Scans the current roots; only the newest refresh may publish its result.
    void refresh();

    const QList<CatalogApp>& apps() const { return m_apps; }
    bool loading() const { return m_loading; }
    const QString& note() const { return m_note; }
    const QList<Location>& roots() const { return m_roots; }
    const FolderWatcher& watcher() const { return m_watcher; }

    // Calls the slot with the current applications at once and then after every assignment.
    QMetaObject::Connection observeApps(QObject* context, std::function<void(const QList<CatalogApp>&)> slot);

signals:
    // Before any published property is assigned, also to the value it already has.
    void objectWillChange();
    void appsChanged(const QList<CatalogApp>& apps);
    void loadingChanged(bool loading);
    void noteChanged(const QString& note);

private:
    void cancelScan();
    void publish(quint64 generation, const QList<Location>& roots, QList<CatalogApp> apps);
    void setApps(QList<CatalogApp> apps);
    void setLoading(bool loading);
    void setNote(const QString& note);

    Environment m_environment;
    QList<CatalogApp> m_apps;
    bool m_loading = false;
    QString m_note;
    FolderWatcher m_watcher;
    QFutureWatcher<QList<CatalogApp>>* m_scanTask = nullptr;
    QTimer m_debounce;
    quint64 m_generation = 0;
    std::stop_source m_worker{std::nostopstate};
    QList<Location> m_roots;
};
