// The groups panel at the model's limits: 100 groups of 1000 shortcuts. Each iteration is one
// thing a user does; the reported time is the mean, "median_ms" the median.
//   build          a new panel laid out and painted            target: <= 150 ms
//   rename         a shortcut renamed, the panel repainted     target: <= 50 ms
//   remove         a shortcut removed, the panel repainted     target: <= 50 ms
//   scroll step    one wheel step down, painted                target: <= 8 ms
//   arrow key      Right or Left between two tiles, painted    target: <= 2 ms
// "widgets" counts the panel's widgets (fewer than 500 at any time).

#include "Core/KeyCodes.h"
#include "Core/UuidText.h"
#include "Services/AppState.h"
#include "Views/GroupsCanvas.h"
#include "Views/GroupsPanel.h"
#include "Views/LauncherView.h"
#include "WidgetBenchmarks.h"
#include "support/AppStateFixture.h"

#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

constexpr int groupCount = 100;
constexpr int pinsPerGroup = 1000;

const char* const words[] = {"Garden", "Report",   "Travel",  "Recipe", "Budget", "Invoice",
                             "Draft",  "Project",  "Meeting", "Notes",  "Mail",   "Photo",
                             "Music",  "Calendar", "Design",  "Sketch"};

class Setup {
public:
    Setup()
    {
        QList<PinGroup> groups;
        for (int g = 0; g < groupCount; ++g) {
            PinGroup group = AppStateFixture::group(g == 0 ? QStringLiteral("Favorites")
                                                           : QStringLiteral("Group %1").arg(g));
            group.pins.reserve(pinsPerGroup);
            for (int p = 0; p < pinsPerGroup; ++p) {
                const int index = g * pinsPerGroup + p;
                const int count = int(std::size(words));
                group.pins.append(
                    AppStateFixture::websitePin(QStringLiteral("%1 %2 %3")
                                                    .arg(QString::fromLatin1(words[index % count]),
                                                         QString::fromLatin1(words[(index / count) % count]))
                                                    .arg(index),
                                                QStringLiteral("https://site%1.example").arg(index)));
            }
            groups.append(group);
        }
        // Assigned rather than loaded: the file store's size limit is not what is measured.
        m_fixture.make().setLibrary(AppStateFixture::library(groups, true));
        AppStateFixture::settle();
        m_view = std::make_unique<LauncherView>(m_fixture.state());
        m_view->resize(900, 640);
        m_view->show();
        QApplication::processEvents();
    }
    AppState& state() { return m_fixture.state(); }
    LauncherView& view() { return *m_view; }
    GroupsCanvas& canvas() { return *m_view->pinnedList()->canvas(); }
    bool complete() { return state().searchEntries().size() == groupCount * pinsPerGroup; }

private:
    AppStateFixture m_fixture;
    std::unique_ptr<LauncherView> m_view;
};

// Made on first use and taken down before the application object.
std::unique_ptr<Setup> made;

Setup& setup()
{
    if (!made)
        made = std::make_unique<Setup>();
    return *made;
}

// Times `step` per iteration; `between` runs untimed after each.
void timed(benchmark::State& benchmarkState, const std::function<void()>& step,
           const std::function<void()>& between = {})
{
    Setup& bench = setup();
    if (!bench.complete()) {
        benchmarkState.SkipWithError("the store does not hold every shortcut");
        return;
    }
    std::vector<double> times;
    for (auto _ : benchmarkState) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        benchmarkState.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
        if (between)
            between();
    }
    std::sort(times.begin(), times.end());
    benchmarkState.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    benchmarkState.counters["widgets"] = double(bench.view().pinnedList()->findChildren<QWidget*>().size());
}

void build(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    std::unique_ptr<GroupsPanel> panel;
    timed(
        benchmarkState,
        [&] {
            panel = std::make_unique<GroupsPanel>(bench.view());
            panel->resize(480, 560);
            panel->repaint();
            panel->canvas()->viewport()->repaint();
        },
        [&] { panel.reset(); });
}

// The first visible shortcut of the second group: its card is on screen at the top.
Pin firstPin(Setup& bench, int group = 0)
{
    return bench.state().library().groups.at(group).pins.first();
}

void rename(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    int round = 0;
    timed(benchmarkState, [&] {
        const QUuid id = firstPin(bench).id;
        const QString name = QStringLiteral("Renamed %1").arg(++round);
        bench.state().updatePin(id, [name](Pin& pin) { pin.name = name; });
        bench.canvas().viewport()->repaint();
    });
    AppStateFixture::settle();
}

void remove(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    int round = 0;
    timed(
        benchmarkState,
        [&] {
            bench.state().removePin(firstPin(bench).id);
            bench.canvas().viewport()->repaint();
        },
        [&] {
            // Put one back, untimed, so that the library stays at its limits.
            ++round;
            Library library = bench.state().library();
            library.groups[0].pins.prepend(AppStateFixture::websitePin(
                QStringLiteral("Again %1").arg(round), QStringLiteral("https://again%1.example").arg(round)));
            bench.state().setLibrary(library);
        });
    AppStateFixture::settle();
}

void scrollStep(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    QScrollBar* bar = bench.canvas().verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    timed(benchmarkState, [&] {
        bar->setValue(bar->value() + 3 * bar->singleStep() >= bar->maximum()
                          ? 0
                          : bar->value() + 3 * bar->singleStep());
        bench.canvas().viewport()->repaint();
    });
    bench.canvas().scrollToTop();
}

void arrowKey(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    // The walk is built on the first key after a change; the steady state is measured.
    bench.view().setSelection(UuidText::text(firstPin(bench).id));
    bench.view().navigate(KeyCodes::rightArrowKey);
    bench.view().navigate(KeyCodes::leftArrowKey);
    bool flip = false;
    timed(benchmarkState, [&] {
        flip = !flip;
        bench.view().navigate(flip ? KeyCodes::rightArrowKey : KeyCodes::leftArrowKey);
        QApplication::processEvents(); // the two tiles repainted
    });
    if (!bench.view().selection() ||
        (*bench.view().selection() == UuidText::text(firstPin(bench).id)) == flip)
        benchmarkState.SkipWithError("the arrow keys did not move between the tiles");
}

void firstArrowKeyAfterAnEdit(benchmark::State& benchmarkState)
{
    Setup& bench = setup();
    bench.view().setSelection(UuidText::text(firstPin(bench).id));
    int round = 0;
    timed(
        benchmarkState,
        [&] {
            bench.view().navigate(KeyCodes::rightArrowKey);
            QApplication::processEvents();
        },
        [&] {
            const QUuid id = firstPin(bench, 50).id;
            const QString name = QStringLiteral("Edited %1").arg(++round);
            bench.state().updatePin(id, [name](Pin& pin) { pin.name = name; });
            bench.view().setSelection(UuidText::text(firstPin(bench).id));
        });
    AppStateFixture::settle();
}

} // namespace

BENCHMARK(build)->Name("groups/build")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(rename)->Name("groups/rename")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(remove)->Name("groups/remove")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(scrollStep)
    ->Name("groups/scroll step")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);
BENCHMARK(arrowKey)->Name("groups/arrow key")->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(firstArrowKeyAfterAnEdit)
    ->Name("groups/first arrow key after an edit")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        made.reset();
    });
}
