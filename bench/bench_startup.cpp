// How long the program takes from the start of its process until its panel is on the screen
// (mapped on the X server), on an X server of its own (Xvfb) with a home of its own: the first
// run in a fresh home with the default library, a later run in a home that has been used, and
// later runs with libraries of 10,000 and 56,600 shortcuts (the largest that stays under the
// file's 16 MB limit). "median_ms" is the median start (the machine may be shared: the mean
// takes every hiccup of other work with it); "rss_MB" is the program's resident memory 5 s
// after its panel showed.
#include "Core/LibraryDisk.h"
#include "support/LargeLibrary.h"
#include "support/ProcessUsage.h"
#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString program = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");

struct Start {
    double seconds = 0;
    qint64 residentBytes = 0;
};

// One start: the time to the panel's map, or none when it did not show.
std::optional<Start> startOnce(XvfbSession& xvfb, const ProgramHome& home, bool measureMemory = false)
{
    X11Probe probe(xvfb.display());
    probe.watchMaps();
    QProcess process;
    const auto started = X11Probe::Clock::now();
    home.start(process, program);
    if (!process.waitForStarted(10000))
        return std::nullopt;
    const auto mapped =
        probe.mappedAt(process.processId(), QStringLiteral("Vantorel"), started + std::chrono::seconds(20));
    Start result;
    if (mapped && measureMemory) {
        QThread::sleep(5);
        result.residentBytes = ProcessUsage::residentBytes(process.processId()).value_or(0);
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    if (!mapped)
        return std::nullopt;
    result.seconds = std::chrono::duration<double>(*mapped - started).count();
    return result;
}

// A home whose library file holds this many shortcuts; the file's size in bytes.
qint64 writeLibrary(const ProgramHome& home, int shortcuts)
{
    const QString path = home.environment().value(QStringLiteral("XDG_DATA_HOME")) + QLatin1Char('/') +
                         LibraryDisk::relativePath;
    LibraryDisk(path).write(LargeLibrary::make(shortcuts));
    return QFileInfo(path).size();
}

void run(benchmark::State& state, bool freshHome, int shortcuts = 0)
{
    XvfbSession xvfb;
    QString problem;
    if (!xvfb.start(&problem)) {
        state.SkipWithError(qPrintable(problem));
        return;
    }
    std::unique_ptr<ProgramHome> home = std::make_unique<ProgramHome>(xvfb);
    if (shortcuts > 0)
        state.counters["file_MB"] = double(writeLibrary(*home, shortcuts)) / 1e6;
    // A later run: the first one leaves its settings behind (and the file in the page cache).
    if (!freshHome && !startOnce(xvfb, *home)) {
        state.SkipWithError("the panel did not show");
        return;
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        if (freshHome)
            home = std::make_unique<ProgramHome>(xvfb);
        const std::optional<Start> start = startOnce(xvfb, *home);
        if (!start) {
            state.SkipWithError("the panel did not show");
            return;
        }
        state.SetIterationTime(start->seconds);
        seconds.push_back(start->seconds);
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000;
    if (const std::optional<Start> start = startOnce(xvfb, *home, true))
        state.counters["rss_MB"] = double(start->residentBytes) / 1e6;
}

void BM_StartToPanelShown_FirstRun(benchmark::State& state)
{
    run(state, true);
}
void BM_StartToPanelShown_LaterRun(benchmark::State& state)
{
    run(state, false);
}
void BM_StartToPanelShown_Shortcuts(benchmark::State& state)
{
    run(state, false, int(state.range(0)));
}

} // namespace

BENCHMARK(BM_StartToPanelShown_FirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToPanelShown_LaterRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToPanelShown_Shortcuts)
    ->Arg(10000)
    ->Arg(56600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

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
