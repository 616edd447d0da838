/*
 * Works out a display order together with a parallel list of section keys. Alphabetical mode does
 * no sorting, so the caller must pass the list already in the order it wants shown. Category mode
 * counts the categories, settles each application's final key, then sorts indices by a rank
 * computed once per key. Applications and keys are appended in step, which keeps both lists
 * index-aligned.
 */
#include "Core/AppArrangement.h"

#include "Core/AppCategory.h"
#include "Core/LocalizedCompare.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <vector>

namespace AppArrangement {

namespace {

Arranged alphabetical(const QList<CatalogApp>& apps)
{
    Arranged result{apps, {}};
    result.keys.reserve(apps.size());
    for (const CatalogApp& app : apps)
        result.keys.append(app.section());
    return result;
}

Arranged byCategories(const QList<CatalogApp>& apps)
{
    QStringList categories;
    categories.reserve(apps.size());
    QHash<QString, qsizetype> counts;
    for (const CatalogApp& app : apps) {
        categories.append(app.category());
        ++counts[categories.last()];
    }
    QStringList keys;
    keys.reserve(apps.size());
    // The categories Games, Games, Video become the keys Games, Games, Other. This has to wait
    // until the loop above has finished counting.
    for (const QString& category : categories)
        keys.append(counts.value(category) >= 2 ? category : AppCategory::other);

    // One collation key per category rather than one per comparison; "Other" has none and
    // goes last.
    QHash<QString, qsizetype> rank;
    {
        QStringList distinct;
        // The hash yields its keys in no fixed order, which does not affect the result because
        // ranks come from the sorted names.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() >= 2 && it.key() != AppCategory::other)
                distinct.append(it.key());
        }
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(size_t(distinct.size()));
        for (const QString& key : distinct)
            sortKeys.push_back(LocalizedCompare::sortKey(AppCategory::displayName(key)));
        std::vector<qsizetype> order(size_t(distinct.size()));
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0;
        });
        // Categories whose shown names collate equal share a rank, so their applications keep
        // the given order among each other.
        qsizetype current = -1;
        // With four sorted names of which the second and third collate equal, the ranks are 0, 1,
        // 1, 3.
        for (size_t i = 0; i < order.size(); ++i) {
            if (i == 0 || sortKeys[size_t(order[i - 1])].compare(sortKeys[size_t(order[i])]) != 0)
                current = qsizetype(i);
            rank.insert(distinct.at(order[i]), current);
        }
    }
    // Ranks are positions in the sorted list, so the highest is at most size minus one and this
    // value sorts after all of them. "Other" was never inserted and falls back to it.
    const qsizetype otherRank = rank.size();

    std::vector<qsizetype> order(size_t(apps.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return rank.value(keys.at(a), otherRank) < rank.value(keys.at(b), otherRank);
    });

    Arranged result;
    result.apps.reserve(apps.size());
    result.keys.reserve(apps.size());
    for (const qsizetype index : order) {
        result.apps.append(apps.at(index));
        result.keys.append(keys.at(index));
    }
    return result;
}

} // namespace

Arranged arranged(const QList<CatalogApp>& apps, bool byCategory)
{
    return byCategory ? byCategories(apps) : alphabetical(apps);
}

} // namespace AppArrangement
