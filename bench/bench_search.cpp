// How long one search takes over the launcher's entries, with a full history and usage map:
// lists of 1,000 to 1,000,000 entries with mixed names (mostly Latin, 10 % accented, 11 % in
// other scripts) and with names in other scripts only (Cyrillic, Greek, CJK, Hangul, Thai).
// Queries: typical ones, two words, one that matches nothing, one letter that matches most
// names, and the empty query that lists everything. "prepare" is what the entries' rebuild
// adds in the background: folding every name and ordering the names once.

#include "Core/SearchEngine.h"
#include "Core/SearchIndex.h"
#include "support/SearchCorpus.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using Names = SearchCorpus::Names;

void search(benchmark::State& state, Names names, int size, const QString& query)
{
    const SearchCorpus& data = SearchCorpus::prepared(names, size);
    qsizetype results = 0;
    for (auto _ : state) {
        const QList<SearchEntry> found =
            SearchEngine::search(data.entries, query, data.history, data.usage, SearchCorpus::now);
        results = found.size();
        benchmark::DoNotOptimize(found.constData());
    }
    state.counters["results"] = double(results);
}

void prepare(benchmark::State& state, Names names, int size)
{
    const SearchCorpus& data = SearchCorpus::prepared(names, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchIndex::build(data.entries));
}

const char* listName(Names names)
{
    return names == Names::mixed ? "mixed" : "non-latin";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    struct Case {
        const char* label;
        const char* query;
    };
    const Case cases[] = {
        {"typical/ph", "ph"},
        {"typical/termin", "termin"},
        {"typical/cafe", "cafe"},
        {"typical/ка", "ка"},
        {"typical/照", "照"},
        {"typical/메", "메"},
        {"two-word/photo st", "photo st"},
        {"no-match/xqzj", "xqzj"},
        {"one-letter/e", "e"},
        {"one-letter/s", "s"},
        {"everything/empty", ""},
    };
    for (Names names : {Names::mixed, Names::nonLatin}) {
        for (int size : {1000, 10000, 100000, 1000000}) {
            const std::string list = std::string(listName(names)) + "/" + std::to_string(size);
            const benchmark::TimeUnit unit =
                size >= 100000 ? benchmark::kMillisecond : benchmark::kMicrosecond;
            benchmark::RegisterBenchmark(("prepare/" + list).c_str(), [names, size](benchmark::State& state) {
                prepare(state, names, size);
            })->Unit(benchmark::kMillisecond);
            for (const Case& item : cases) {
                const QString query = QString::fromUtf8(item.query);
                benchmark::RegisterBenchmark(
                    ("search/" + list + "/" + item.label).c_str(),
                    [names, size, query](benchmark::State& state) { search(state, names, size, query); })
                    ->Unit(unit);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
