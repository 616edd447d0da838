#pragma once

#include "Core/CatalogApp.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// What the application list shows while the search field is empty: the running applications
// under "Running", then the others in sections (AppArrangement), with the strip's tokens.
// Sections are told apart by their position: one key can head two runs (E, É, E).
namespace AppListContent {

struct Row {
    CatalogApp app;
    bool running = false;
    bool favorite = false;
    // The containing folder, shown only when another application has the same name; else empty.
    QString folder;

    friend bool operator==(const Row&, const Row&) = default;
};

struct Section {
    QString token; // "•" for the running section, else the section key
    QString title; // as shown
    bool running = false;
    qsizetype firstRow = 0;
    qsizetype rowCount = 0;

    friend bool operator==(const Section&, const Section&) = default;
};

struct Content {
    qsizetype appCount = 0; // every catalog application, running ones included
    QList<Row> rows;        // in display order, section after section
    QList<Section> sections;
    QStringList tokens;  // one per section, in order
    QStringList letters; // the jump strip's entries: the tokens A–Z, none by category

    // The row of the application with this id; -1 when it is not listed.
    qsizetype rowOf(const QString& appID) const { return rowByID.value(appID, -1); }
    // The section a row stands in.
    qsizetype sectionOf(qsizetype row) const;

    friend bool operator==(const Content& a, const Content& b)
    {
        return a.appCount == b.appCount && a.rows == b.rows && a.sections == b.sections &&
               a.letters == b.letters;
    }

    QHash<QString, qsizetype> rowByID; // application id -> row
};

// The ids of the catalog applications that run.
QSet<QString> runningIDs(const QList<CatalogApp>& apps,
                         const std::function<bool(const CatalogApp&)>& isRunning);

// `running` holds ids (runningIDs); `favorites` standardized paths (FavoritePaths).
Content build(const QList<CatalogApp>& apps, const QSet<QString>& running, bool byCategory,
              const QSet<QString>& favorites);

// The row identifier: "running-" and the id for a running application, else the id.
QString rowID(const Row& row);

} // namespace AppListContent
