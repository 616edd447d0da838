// The preferences screen as the user meets it, main-thread time on the offscreen platform:
//   first show   a launcher view on screen at 820 × 600, then the store's preferences flag turned
//                on: the popover and the screen are built, laid out and painted (the target is
//                under 50 ms); the launcher view itself is made and removed outside the timing
//   arrangement  the shown screen resized from 520 to 380 points wide and back, each time laid
//                out and painted: one switch to narrow and one back to wide per iteration

#include "Services/AppState.h"
#include "Views/LauncherView.h"
#include "Views/PreferencesPopover.h"
#include "Views/PreferencesView.h"
#include "WidgetBenchmarks.h"
#include "support/AppStateFixture.h"
#include "support/TestMain.h"

#include <benchmark/benchmark.h>

namespace {

void settle(QWidget& widget)
{
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    widget.repaint();
}

// Made in main() after the application object, removed before it.
AppStateFixture* theFixture = nullptr;

AppStateFixture& fixture()
{
    return *theFixture;
}

void firstShow(benchmark::State& benchmarkState)
{
    AppState& state = fixture().state();
    for (auto _ : benchmarkState) {
        benchmarkState.PauseTiming();
        state.setShowingPreferences(false);
        auto launcher = std::make_unique<LauncherView>(state);
        launcher->resize(820, 600);
        launcher->show();
        settle(*launcher);
        benchmarkState.ResumeTiming();

        state.setShowingPreferences(true);
        settle(*launcher);

        benchmarkState.PauseTiming();
        PreferencesPopover* popover = launcher->preferencesPopover();
        if (!popover || !popover->isVisible() || !qobject_cast<PreferencesView*>(popover->content())) {
            benchmarkState.SkipWithError("the preferences screen did not show");
            break;
        }
        launcher.reset();
        benchmarkState.ResumeTiming();
    }
    state.setShowingPreferences(false);
}

void arrangement(benchmark::State& benchmarkState)
{
    AppState& state = fixture().state();
    PreferencesView view(state, state.preferences(), state.shortcut(), state.login());
    view.resize(520, 540);
    view.show();
    settle(view);
    for (auto _ : benchmarkState) {
        view.resize(380, 540);
        settle(view);
        view.resize(520, 540);
        settle(view);
    }
    if (view.isNarrow())
        benchmarkState.SkipWithError("the screen did not return to the wide arrangement");
}

} // namespace

BENCHMARK(firstShow)->Name("first show")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(arrangement)->Name("arrangement")->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    TestEnvironment environment;
    return runWidgetBenchmarks(argc, argv, [] {
        AppStateFixture store;
        store.make();
        theFixture = &store;
        benchmark::RunSpecifiedBenchmarks();
        theFixture = nullptr;
    });
}
