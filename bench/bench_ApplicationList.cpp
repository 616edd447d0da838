// The application list with 2,000 installed applications (bundles on disk, in 20 categories,
// 10 of them running), in the launcher view shown offscreen:
//   list build/2000           a rebuild after the running set changed, painted   target <= 10 ms
//   content/2000              the same content computed alone (arrangement, sections, rows)
//   scroll step/2000          three rows further, painted                         target <= 4 ms
//   switch arrangement/2000   A–Z <-> Category, written, rebuilt, painted          target <= 20 ms
//   unchanged running/2000    the running list published again: "rebuilds" must stay 0
//   arrow key/10000 shortcuts Down or Up without a query, 10,000 shortcuts in the library
//                                                                                 target <= 5 ms

#include "Core/AppListContent.h"
#include "Core/FavoritePaths.h"
#include "Core/KeyCodes.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Services/Preferences.h"
#include "Views/AppListView.h"
#include "Views/ApplicationList.h"
#include "Views/LauncherView.h"
#include "WidgetBenchmarks.h"
#include "support/AppStateFixture.h"
#include "support/CatalogFixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int appCount = 2000;
constexpr int runningCount = 10;
// 10 groups of 1,000 give the 10,000 shortcuts; with the 2,000 applications, `arrowKey` expects
// 12,000 search entries.
constexpr int shortcutGroups = 10;
constexpr int pinsPerGroup = 1000;

// Assigned in turn by index modulo 20, so 2,000 applications put 100 in each category. Indices 0
// to 9 and 100 to 109, the two running sets used below, fall in the same ten categories.
const char* const categories[] = {"productivity",    "utilities",
                                  "developer-tools", "video",
                                  "music",           "social-networking",
                                  "entertainment",   "graphics-design",
                                  "photography",     "business",
                                  "education",       "finance",
                                  "lifestyle",       "news",
                                  "reference",       "travel",
                                  "weather",         "sports",
                                  "medical",         "books"};
const char* const words[] = {"Atlas", "Beacon", "Cobalt",  "Delta",  "Ember",  "Falcon", "Garnet", "Harbor",
                             "Iris",  "Jasper", "Kestrel", "Lumen",  "Meadow", "Nimbus", "Onyx",   "Pioneer",
                             "Quill", "Raven",  "Summit",  "Tundra", "Umber",  "Vertex", "Willow", "Zephyr"};

// The first word changes with every index and the second after each full round of 24. Index 1999
// gives 1999 % 24 = 7 and (1999 / 24) % 24 = 83 % 24 = 11, hence "Harbor Lumen 1999". Word pairs
// repeat after 24 * 24 = 576 names, so the trailing index is what keeps names unique, and with
// them the bundle paths built from them.
QString appName(int index)
{
    const int count = int(std::size(words));
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromLatin1(words[index % count]), QString::fromLatin1(words[(index / count) % count]))
        .arg(index);
}

// Puts the bundles on disk, fills the store and shows the view, in that order, so that a case
// starts from a populated, laid-out window. The cases reach the pieces through the accessors and
// change them in place.
class Setup {
public:
    Setup()
    {
        for (int i = 0; i < appCount; ++i) {
            QVariantMap info =
                CatalogFixture::appInfo(appName(i), QStringLiteral("org.example.app%1").arg(i));
            info.insert(QStringLiteral("LSApplicationCategoryType"),
                        QStringLiteral("public.app-category.") +
                            QString::fromLatin1(categories[i % int(std::size(categories))]));
            // The path must be formed exactly as in `running()`, which names a running application
            // by the location of its bundle.
            CatalogFixture::makeApp(m_fixture.applications() + QStringLiteral("/%1.app").arg(appName(i)),
                                    info);
        }
        // Set before the store is made, so that it starts with applications 0 to 9 running.
        m_fixture.workspace.setRunning(running(0));
        QList<PinGroup> groups;
        for (int g = 0; g < shortcutGroups; ++g) {
            PinGroup group = AppStateFixture::group(g == 0 ? QStringLiteral("Favorites")
                                                           : QStringLiteral("Group %1").arg(g));
            // Group and position together make the name and address unique: group 3, position 42
            // is "Site 3 42" at site3-42.example.
            for (int p = 0; p < pinsPerGroup; ++p)
                group.pins.append(
                    AppStateFixture::websitePin(QStringLiteral("Site %1 %2").arg(g).arg(p),
                                                QStringLiteral("https://site%1-%2.example").arg(g).arg(p)));
            groups.append(group);
        }
        m_fixture.make().setLibrary(AppStateFixture::library(groups));
        // Lets the work started by the assignment finish before the view is built, so that it does
        // not run into the measurements.
        AppStateFixture::settle();
        m_view = std::make_unique<LauncherView>(m_fixture.state());
        m_view->resize(820, 600);
        m_view->show();
        // Delivers the events that showing the window has queued, so that the first timed repaint
        // does not include them.
        QApplication::processEvents();
    }

    // Ten running applications, from the `first` one on.
    QList<RunningApplication> running(int first) const
    {
        QList<RunningApplication> list;
        for (int i = 0; i < runningCount; ++i) {
            RunningApplication application;
            // Process identifiers follow the application index: `running(100)` yields 5100 to
            // 5109. `first` + 9 must stay below `appCount`, or the locations name bundles that
            // were not created.
            application.processIdentifier = 5000 + first + i;
            application.bundleURL =
                Location::file(m_fixture.applications() + QStringLiteral("/%1.app").arg(appName(first + i)));
            list.append(application);
        }
        return list;
    }

    AppStateFixture& fixture() { return m_fixture; }
    AppState& state() { return m_fixture.state(); }
    LauncherView& view() { return *m_view; }
    ApplicationList& column() { return *m_view->appList(); }
    AppListView& list() { return *column().list(); }

private:
    // Declared before the view, so destroyed after it: the view is constructed on this fixture's
    // state.
    AppStateFixture m_fixture;
    std::unique_ptr<LauncherView> m_view;
};

// Built by whichever selected case asks first, outside its timed loop, and shared from then on. A
// case therefore inherits the running set, arrangement, scroll offset and selection left by
// earlier ones, and has to set or restore what it depends on.
Setup& setup()
{
    static std::unique_ptr<Setup> made = std::make_unique<Setup>();
    return *made;
}

// SkipWithError() marks the run as failed but does not leave the calling function, so callers must
// return when this is false.
bool ready(benchmark::State& benchmarkState)
{
    if (setup().state().catalog().apps().size() != appCount) {
        benchmarkState.SkipWithError("the catalog does not hold every application");
        return false;
    }
    return true;
}

void listBuild(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    if (!ready(benchmarkState))
        return;
    const int before = bench.column().rebuilds();
    bool flip = false;
    for (auto _ : benchmarkState) {
        // Alternates between applications 100 to 109 and 0 to 9, so that consecutive iterations
        // publish different sets. The set is replaced before updateRunning(), which has to find
        // the new one.
        bench.fixture().workspace.setRunning(bench.running(flip ? 0 : 100));
        flip = !flip;
        bench.state().updateRunning();
        // repaint() paints at once, which puts the painting inside the timed iteration; update()
        // would leave it to a later event loop turn.
        bench.list().viewport()->repaint();
    }
    // The column counts over its whole life, so the starting value is subtracted; kAvgIterations
    // then divides by the iterations, making one rebuild per iteration read as 1.
    benchmarkState.counters["rebuilds"] =
        benchmark::Counter(double(bench.column().rebuilds() - before), benchmark::Counter::kAvgIterations);
    benchmarkState.counters["rows"] = double(bench.column().content().rows.size());
}

void contentOnly(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    if (!ready(benchmarkState))
        return;
    const AppState& state = bench.state();
    // A reference into the catalog, so the loop must do nothing that could replace the list.
    const QList<CatalogApp>& apps = state.catalog().apps();
    qsizetype sections = 0;
    for (auto _ : benchmarkState) {
        // Both sets are computed inside the loop because their cost belongs to the content being
        // measured.
        const QSet<QString> running = AppListContent::runningIDs(
            apps, [&state](const CatalogApp& app) { return state.isRunning(app); });
        const QSet<QString> favorites = FavoritePaths::of(state.library(), state.pinURLs());
        sections = AppListContent::build(apps, running, false, favorites).sections.size();
    }
    benchmarkState.counters["sections"] = double(sections);
}

void scrollStep(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    if (!ready(benchmarkState))
        return;
    AppListView& list = bench.list();
    const double step = 3 * list.listLayout().metrics().rowHeight;
    const double end = list.listLayout().maximumOffset(list.viewport()->height());
    list.setOffset(0);
    for (auto _ : benchmarkState) {
        const double next = list.offset() + step;
        // Goes back to the top instead of stopping at the end, where further steps would move
        // nothing. With a step of 30 and an end of 100 the offsets run 0, 30, 60, 90, then 0,
        // since 120 is past the end.
        list.setOffset(next > end ? 0 : next);
        list.viewport()->repaint();
    }
    list.setOffset(0);
}

void switchArrangement(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    if (!ready(benchmarkState))
        return;
    Preferences& preferences = bench.state().preferences();
    for (auto _ : benchmarkState) {
        preferences.setGroupByCategory(!preferences.groupByCategory());
        bench.list().viewport()->repaint();
    }
    // An odd number of iterations would leave the categories on for the cases that follow.
    preferences.setGroupByCategory(false);
}

void unchangedRunning(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    if (!ready(benchmarkState))
        return;
    // Publishes a known set before the count is taken, so that a change from the set an earlier
    // case left is not counted as a rebuild.
    bench.fixture().workspace.setRunning(bench.running(0));
    bench.state().updateRunning();
    const int before = bench.column().rebuilds();
    for (auto _ : benchmarkState)
        bench.state().updateRunning();
    // The plain total, not an average, so that a single rebuild among many iterations still shows.
    benchmarkState.counters["rebuilds"] = double(bench.column().rebuilds() - before);
}

void arrowKey(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    if (!ready(benchmarkState))
        return;
    if (bench.state().searchEntries().size() != appCount + shortcutGroups * pinsPerGroup) {
        benchmarkState.SkipWithError("the store does not hold every entry");
        return;
    }
    LauncherView& view = bench.view();
    // Starts without a selection, whatever ran before. Alternating Down and Up then keeps the
    // selection from travelling further down the list as iterations increase.
    view.setSelection(std::nullopt);
    bool down = true;
    for (auto _ : benchmarkState) {
        view.navigate(down ? KeyCodes::downArrowKey : KeyCodes::upArrowKey);
        down = !down;
        bench.list().viewport()->repaint();
    }
    benchmarkState.counters["entries"] = double(bench.state().searchEntries().size());
}

} // namespace

// MinTime makes the benchmark library call a function again with more iterations until a run lasts
// long enough, so code outside the timed loops can run several times per case.
BENCHMARK(listBuild)->Name("list build/2000")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(contentOnly)->Name("content/2000")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(scrollStep)->Name("scroll step/2000")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(switchArrangement)->Name("switch arrangement/2000")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(unchangedRunning)->Name("unchanged running/2000")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(arrowKey)->Name("arrow key/10000 shortcuts")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Passes no `run`, so the cases selected on the command line are run. The shared setup creates
// widgets and must not be made before the application object exists, which holds because it is
// first requested from inside a case.
int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
