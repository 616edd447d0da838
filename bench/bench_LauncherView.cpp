// Keystroke to painted results in the launcher view: the query changes in the store (as a key
// in the search field makes it), the view ranks the entries once and replaces its model once,
// and the results list is painted. Libraries of 10,000 and 100,000 website shortcuts; half of
// the names hold a "q", so that the one-letter query "q" matches half of them. Each iteration
// is one keystroke; the reported time is the mean, "median_ms" the median keystroke.
//   keystroke/10000/typical      target: median <= 8 ms
//   keystroke/100000/typical     target: median <= 30 ms
//   keystroke/100000/one letter  target: median <= 80 ms
// "search only" runs just the ranking of that keystroke, for the view's share by difference.

#include "Services/AppState.h"
#include "Views/LauncherSearch.h"
#include "Views/LauncherView.h"
#include "Views/SearchResultsPane.h"
#include "WidgetBenchmarks.h"
#include "support/AppStateFixture.h"

#include <QListView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace {

constexpr int pinsPerGroup = 1000;

const char* const words[] = {"Garden", "Report",   "Travel",  "Recipe", "Budget", "Invoice",
                             "Draft",  "Project",  "Meeting", "Notes",  "Mail",   "Photo",
                             "Music",  "Calendar", "Design",  "Sketch", "Video",  "Audio",
                             "Player", "Reader",   "Writer",  "Server", "Backup", "Cloud"};
const char* const qWords[] = {"Quartz", "Quill", "Quest", "Quiet", "Quota", "Equal", "Square", "Liquid"};

// Distinct, varied names; even ones hold a "q".
QString name(int index)
{
    const int count = int(std::size(words));
    const QString first = index % 2 == 0 ? QString::fromLatin1(qWords[(index / 2) % int(std::size(qWords))])
                                         : QString::fromLatin1(words[(index / 2) % count]);
    return QStringLiteral("%1 %2 %3").arg(first, QString::fromLatin1(words[(index / 7) % count])).arg(index);
}

class Setup {
public:
    explicit Setup(int groups)
    {
        QList<PinGroup> all;
        for (int g = 0; g < groups; ++g) {
            PinGroup group = AppStateFixture::group(g == 0 ? QStringLiteral("Favorites")
                                                           : QStringLiteral("Group %1").arg(g));
            for (int p = 0; p < pinsPerGroup; ++p) {
                const int index = g * pinsPerGroup + p;
                group.pins.append(AppStateFixture::websitePin(
                    name(index), QStringLiteral("https://site%1.example").arg(index)));
            }
            all.append(group);
        }
        // Assigned rather than loaded: the file store's size limit is not what is measured.
        m_fixture.make().setLibrary(AppStateFixture::library(all));
        AppStateFixture::settle();
        m_view = std::make_unique<LauncherView>(m_fixture.state());
        m_view->resize(820, 600);
        m_view->show();
        QApplication::processEvents();
    }
    AppState& state() { return m_fixture.state(); }
    LauncherView& view() { return *m_view; }

private:
    AppStateFixture m_fixture;
    std::unique_ptr<LauncherView> m_view;
};

Setup& setup(int entries)
{
    static std::map<int, std::unique_ptr<Setup>> setups;
    std::unique_ptr<Setup>& made = setups[entries];
    if (!made)
        made = std::make_unique<Setup>(entries / pinsPerGroup);
    return *made;
}

// Alternates between two queries, so that every keystroke changes the results.
void keystroke(benchmark::State& benchmarkState, int entries, QString first, QString second)
{
    Setup& bench = setup(entries);
    AppState& state = bench.state();
    if (state.searchEntries().size() != entries) {
        benchmarkState.SkipWithError("the store does not hold every shortcut");
        return;
    }
    QWidget* viewport = bench.view().searchResults()->list()->viewport();
    std::vector<double> times;
    qsizetype results = 0;
    bool flip = false;
    for (auto _ : benchmarkState) {
        const QString& query = flip ? second : first;
        flip = !flip;
        const auto start = std::chrono::steady_clock::now();
        state.setQuery(query);
        viewport->repaint();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        benchmarkState.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
        results = bench.view().results().size();
    }
    std::sort(times.begin(), times.end());
    benchmarkState.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    benchmarkState.counters["results"] = double(results);
    // The rows are painted by one delegate: the widget count does not grow with them.
    benchmarkState.counters["widgets"] = double(QApplication::allWidgets().size());
    state.setQuery(QString());
}

void searchOnly(benchmark::State& benchmarkState, int entries, QString query)
{
    Setup& bench = setup(entries);
    AppState& state = bench.state();
    state.setQuery(query);
    qsizetype results = 0;
    for (auto _ : benchmarkState)
        results = LauncherSearch::results(state).size();
    benchmarkState.counters["results"] = double(results);
    state.setQuery(QString());
}

} // namespace

BENCHMARK_CAPTURE(keystroke, 10k typical, 10000, QStringLiteral("garden rep"), QStringLiteral("garden re"))
    ->Name("keystroke/10000/typical")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(keystroke, 100k typical, 100000, QStringLiteral("garden rep"), QStringLiteral("garden re"))
    ->Name("keystroke/100000/typical")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(keystroke, 100k one letter, 100000, QStringLiteral("q"), QStringLiteral("Q"))
    ->Name("keystroke/100000/one letter")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

BENCHMARK_CAPTURE(searchOnly, 100k typical, 100000, QStringLiteral("garden rep"))
    ->Name("search only/100000/typical")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(searchOnly, 100k one letter, 100000, QStringLiteral("q"))
    ->Name("search only/100000/one letter")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
