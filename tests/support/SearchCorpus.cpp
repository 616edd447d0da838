/*
 * Generates a reproducible data set for search: names come from RandomNames, and a second
 * generator with the same seed decides aliases, targets and usage. make() uses up the names in
 * order, first for applications and then for shortcuts, and draws usage and history from the
 * finished entries. prepared() keeps one corpus for each list and size and adds the index, which
 * make() leaves unset. The size must be at least 1, because usage is drawn from the entries.
 */
#include "support/SearchCorpus.h"

#include "Core/LocalizedCompare.h"
#include "Core/SearchIndex.h"
#include "Core/UuidText.h"
#include "support/RandomNames.h"

#include <algorithm>
#include <map>

namespace {

bool byNameThenID(const SearchEntry& a, const SearchEntry& b)
{
    // std::sort does not keep equal elements in order, so the id settles equal names and the
    // result stays the same.
    const int byName = LocalizedCompare::compare(a.name, b.name);
    return byName != 0 ? byName < 0 : a.id < b.id;
}

} // namespace

const Date SearchCorpus::now{760000000.0};

SearchCorpus SearchCorpus::make(Names names, int size)
{
    const quint32 seed = 20240611u + quint32(size);
    const QStringList made =
        names == Names::mixed ? RandomNames::mixed(size, seed) : RandomNames::nonLatin(size, seed);
    QRandomGenerator random(seed);
    SearchCorpus corpus;
    // A size of 10000 gives 2000 applications and 10 groups of 800 shortcuts; a size of 500 gives
    // 100 applications and a single group of 400.
    const int applications = std::min(2000, size / 5);
    const int groups = std::max(1, std::min(100, size / 1000));
    corpus.entries.reserve(size);
    int next = 0;
    for (int i = 0; i < applications; ++i) {
        const QString title = made[next++];
        // The number keeps paths, and so ids, distinct when titles repeat.
        const QString path = QStringLiteral("/Applications/%1 %2.app").arg(title).arg(i);
        // The alias is the bundle's file name: mostly the name itself.
        const QString alias = random.bounded(5) == 0 ? made[random.bounded(size)] : title;
        corpus.entries.append(
            {path, title, QStringLiteral("/Applications"), Location::file(path), std::nullopt, {alias}});
    }
    std::sort(corpus.entries.begin(), corpus.entries.end(), byNameThenID);
    const int shortcuts = size - applications;
    for (int group = 0; group < groups; ++group) {
        const qsizetype first = corpus.entries.size();
        const int end = shortcuts * (group + 1) / groups;
        for (int i = shortcuts * group / groups; i < end; ++i) {
            // Derived from the number alone, so each run gives a shortcut the same id.
            const QUuid id = QUuid::createUuidV5(QUuid(), QString::number(i));
            std::optional<Location> url;
            switch (random.bounded(8)) {
            case 0:
                url = Location::parse(QStringLiteral("https://example.com/page/%1").arg(i));
                break;
            case 1: // a target that could not be found
                break;
            default:
                url = Location::file(QStringLiteral("/home/me/Documents/File %1.txt").arg(i));
            }
            corpus.entries.append(
                {UuidText::text(id), made[next++], QStringLiteral("File · Work"), url, id, {}});
        }
        std::sort(corpus.entries.begin() + first, corpus.entries.end(), byNameThenID);
    }
    for (int i = 0; i < 1000; ++i) {
        const SearchEntry& entry = corpus.entries[random.bounded(int(corpus.entries.size()))];
        const Date opened = now.addingSeconds(-random.bounded(90.0) * 86400);
        // An entry can be drawn again: insert() then replaces its usage, while the history may
        // list it twice.
        corpus.usage.insert(entry.key(), {1 + random.bounded(200), opened});
        if (corpus.history.size() < 20)
            corpus.history.append({entry.key(), entry.name, opened});
    }
    return corpus;
}

const SearchCorpus& SearchCorpus::prepared(Names names, int size)
{
    static std::map<std::pair<Names, int>, std::unique_ptr<SearchCorpus>> made;
    // References into a std::map survive later insertions, and the corpus is held by pointer, so
    // returned references stay valid.
    std::unique_ptr<SearchCorpus>& slot = made[{names, size}];
    if (!slot) {
        slot = std::make_unique<SearchCorpus>(make(names, size));
        slot->index = SearchIndex::prepare(slot->entries);
    }
    return *slot;
}
