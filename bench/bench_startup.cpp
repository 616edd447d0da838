// How long the program takes from the start of its process until its panel is on the screen
// (mapped on the X server), on an X server of its own (Xvfb) with a home of its own: the first
// run in a fresh home with the default library, and a later run in a home that has been used.
#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString program = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");

// One start: the time to the panel's map, or none when it did not show.
std::optional<double> startOnce(XvfbSession& xvfb, const ProgramHome& home)
{
    X11Probe probe(xvfb.display());
    probe.watchMaps();
    QProcess process;
    const auto started = X11Probe::Clock::now();
    home.start(process, program);
    if (!process.waitForStarted(10000))
        return std::nullopt;
    const auto mapped =
        probe.mappedAt(process.processId(), QStringLiteral("Vantorel"), started + std::chrono::seconds(10));
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    if (!mapped)
        return std::nullopt;
    return std::chrono::duration<double>(*mapped - started).count();
}

void run(benchmark::State& state, bool freshHome)
{
    XvfbSession xvfb;
    QString problem;
    if (!xvfb.start(&problem)) {
        state.SkipWithError(qPrintable(problem));
        return;
    }
    std::unique_ptr<ProgramHome> home = std::make_unique<ProgramHome>(xvfb);
    if (!freshHome && !startOnce(xvfb, *home)) { // leaves its settings behind
        state.SkipWithError("the panel did not show");
        return;
    }
    for (auto _ : state) {
        if (freshHome)
            home = std::make_unique<ProgramHome>(xvfb);
        const std::optional<double> seconds = startOnce(xvfb, *home);
        if (!seconds) {
            state.SkipWithError("the panel did not show");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

void BM_StartToPanelShown_FirstRun(benchmark::State& state)
{
    run(state, true);
}
void BM_StartToPanelShown_LaterRun(benchmark::State& state)
{
    run(state, false);
}

} // namespace

BENCHMARK(BM_StartToPanelShown_FirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToPanelShown_LaterRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (!XvfbSession::isInstalled()) {
        std::fprintf(stderr, "Xvfb is not installed: no X server to start the program on.\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
