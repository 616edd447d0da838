// The state store at full size: 1,000 installed applications and 100 groups of 1,000 file
// shortcuts. Each figure is main-thread time, except "resolution":
//   refresh      refreshEntries() as the panel calls it on show: the shortcut snapshot, and the
//                search entries, which nothing changed since the last rebuild (under 20 ms)
//   edit/...     an assignment of a changed library (the change rule's refresh) before the
//                resolution of the change has published: "in place" changes one group's flag,
//                "shifted" adds a shortcut in front of all others
//   resolution   wall time of a refresh until the background resolution of the 100,000
//                targets has published and the entries have been rebuilt with them

#include "Services/AppState.h"
#include "WidgetBenchmarks.h"
#include "support/AppStateFixture.h"

#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int appCount = 1000;
constexpr int groupCount = 100;
constexpr int pinsPerGroup = 1000;

class Setup {
public:
    Setup()
    {
        for (int i = 0; i < appCount; ++i)
            m_fixture.makeApp(QStringLiteral("App %1").arg(i, 4, 10, QLatin1Char('0')),
                              QStringLiteral("org.example.app%1").arg(i));
        QStringList targets;
        for (int i = 0; i < pinsPerGroup; ++i) {
            targets.append(
                m_fixture.path(QStringLiteral("Items/Item %1.txt").arg(i, 4, 10, QLatin1Char('0'))));
            m_fixture.makeFile(targets.last());
        }
        QList<PinGroup> groups{Library::defaultFavorites()};
        while (groups.size() < groupCount)
            groups.append(AppStateFixture::group(
                QStringLiteral("Group %1").arg(groups.size(), 3, 10, QLatin1Char('0'))));
        for (PinGroup& group : groups) {
            for (const QString& target : targets)
                group.pins.append(AppStateFixture::localPin(QFileInfo(target).completeBaseName(), target));
        }
        // Assigned rather than loaded: at this size, file paths make the document larger than the
        // file store accepts.
        m_base = AppStateFixture::library(groups);
        m_fixture.make().setLibrary(m_base);
        AppStateFixture::settle();
    }
    AppState& state() { return m_fixture.state(); }
    const Library& base() const { return m_base; }

private:
    AppStateFixture m_fixture;
    Library m_base;
};

// Made and destroyed by main() while the application exists: the store's teardown waits for
// its background work, which needs the application and the global thread pool.
Setup* current = nullptr;

Setup& setup()
{
    return *current;
}

bool fullSize(benchmark::State& benchmarkState, const AppState& state)
{
    if (state.searchEntries().size() == appCount + groupCount * pinsPerGroup &&
        state.pinURLs().size() == groupCount * pinsPerGroup)
        return true;
    benchmarkState.SkipWithError("the store does not hold every application and shortcut");
    return false;
}

void refresh(benchmark::State& benchmarkState)
{
    AppState& state = setup().state();
    if (!fullSize(benchmarkState, state))
        return;
    for (auto _ : benchmarkState) {
        state.refreshEntries();
        benchmarkState.PauseTiming();
        // The superseded resolution's watcher goes; the resolution itself never publishes here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmarkState.ResumeTiming();
    }
    benchmarkState.counters["entries"] = double(state.searchEntries().size());
}

void edit(benchmark::State& benchmarkState, bool shifted)
{
    AppState& state = setup().state();
    if (!fullSize(benchmarkState, state))
        return;
    const Library& base = setup().base();
    Library changed = base;
    if (shifted)
        changed.groups.first().pins.prepend(
            AppStateFixture::localPin(QStringLiteral("Added"), QStringLiteral("/added")));
    else
        changed.groups[groupCount / 2].isCollapsed = true;
    bool toChanged = true;
    for (auto _ : benchmarkState) {
        state.setLibrary(toChanged ? changed : base);
        toChanged = !toChanged;
        benchmarkState.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmarkState.ResumeTiming();
    }
    state.setLibrary(base);
    AppStateFixture::settle();
}

void resolution(benchmark::State& benchmarkState)
{
    AppState& state = setup().state();
    if (!fullSize(benchmarkState, state))
        return;
    for (auto _ : benchmarkState) {
        QEventLoop loop;
        const QMetaObject::Connection published =
            QObject::connect(&state, &AppState::pinURLsChanged, &loop, &QEventLoop::quit);
        state.refreshEntries();
        loop.exec();
        QObject::disconnect(published);
    }
    if (state.pinURLs().size() != groupCount * pinsPerGroup)
        benchmarkState.SkipWithError("the resolution lost targets");
    benchmarkState.counters["targets"] = double(state.pinURLs().size());
}

} // namespace

BENCHMARK(refresh)->Name("refresh")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(edit, inPlace, false)->Name("edit/in place")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(edit, shifted, true)->Name("edit/shifted")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(resolution)->Name("resolution")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        {
            Setup made;
            current = &made;
            benchmark::RunSpecifiedBenchmarks();
            current = nullptr;
        }
        QThreadPool::globalInstance()->waitForDone();
    });
}
