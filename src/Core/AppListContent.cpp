/*
 * Builds the launcher's application list as one flat run of rows, with sections that refer to it
 * by first row and row count. Running applications come first in the order given; the rest follow
 * as AppArrangement orders them. Section tokens and the row lookup are derived last, once the rows
 * are final, so they must be rebuilt whenever the rows change.
 */
#include "Core/AppListContent.h"

#include "Core/AppArrangement.h"
#include "Core/AppCategory.h"
#include "Core/FavoritePaths.h"
#include "Core/JumpStripLayout.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace AppListContent {

namespace {

Row makeRow(const CatalogApp& app, bool running, const QSet<QString>& favorites,
            const QHash<QString, int>& nameCounts)
{
    Row row{app, running, favorites.contains(FavoritePaths::standardized(app.url().path())), {}};
    // The folder is filled in only to tell applications of the same name apart; otherwise it stays
    // empty.
    if (nameCounts.value(app.name()) > 1)
        row.folder = QFileInfo(app.url().path()).path();
    return row;
}

} // namespace

qsizetype Content::sectionOf(qsizetype row) const
{
    // Finds the first section that starts after the row and steps back one. With sections starting
    // at 0, 3 and 7, row 4 finds index 2 and returns 1. Needs sections in ascending firstRow
    // order; with no sections the result is -1.
    const auto after = std::upper_bound(sections.cbegin(), sections.cend(), row,
                                        [](qsizetype r, const Section& s) { return r < s.firstRow; });
    return qsizetype(after - sections.cbegin()) - 1;
}

QSet<QString> runningIDs(const QList<CatalogApp>& apps,
                         const std::function<bool(const CatalogApp&)>& isRunning)
{
    QSet<QString> ids;
    for (const CatalogApp& app : apps) {
        if (isRunning(app))
            ids.insert(app.id());
    }
    return ids;
}

Content build(const QList<CatalogApp>& apps, const QSet<QString>& running, bool byCategory,
              const QSet<QString>& favorites)
{
    // Counted over the whole list, so a running application and a stopped one of the same name
    // both show their folder.
    QHash<QString, int> nameCounts;
    for (const CatalogApp& app : apps)
        ++nameCounts[app.name()];

    QList<CatalogApp> others;
    others.reserve(apps.size());
    Content content;
    content.appCount = apps.size();
    content.rows.reserve(apps.size());

    for (const CatalogApp& app : apps) {
        if (running.contains(app.id()))
            content.rows.append(makeRow(app, true, favorites, nameCounts));
        else
            others.append(app);
    }
    if (!content.rows.isEmpty()) {
        content.sections.append({JumpStripLayout::runningToken,
                                 QCoreApplication::translate("AppListContent", "Running"), true, 0,
                                 content.rows.size()});
    }

    // Only the applications not running are passed on, so running ones do not count towards a
    // category's minimum of two.
    const AppArrangement::Arranged arranged = AppArrangement::arranged(others, byCategory);
    for (qsizetype i = 0; i < arranged.apps.size(); ++i) {
        const QString& key = arranged.keys.at(i);
        // A section opens wherever the key differs from the previous row's, so equal keys must be
        // adjacent to share one section.
        if (i == 0 || key != arranged.keys.at(i - 1)) {
            const QString title = byCategory ? AppCategory::displayName(key) : key;
            // The first row is taken before the row itself is appended; the count starts at 0 and
            // grows below.
            content.sections.append({key, title, false, content.rows.size(), 0});
        }
        content.rows.append(makeRow(arranged.apps.at(i), false, favorites, nameCounts));
        ++content.sections.last().rowCount;
    }

    for (const Section& section : content.sections)
        content.tokens.append(section.token);
    if (!byCategory)
        content.letters = content.tokens;
    content.rowByID.reserve(content.rows.size());
    // Keyed by the plain application id, not by rowID(); if an id occurs twice, the later row
    // wins.
    for (qsizetype i = 0; i < content.rows.size(); ++i)
        content.rowByID.insert(content.rows.at(i).app.id(), i);
    return content;
}

QString rowID(const Row& row)
{
    // The prefix gives an application a different row id when it moves between the running section
    // and the others.
    return row.running ? QStringLiteral("running-") + row.app.id() : row.app.id();
}

} // namespace AppListContent
