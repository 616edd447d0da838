// What the once-a-second look at the running applications costs the main thread: one listing
// of this user's processes (plus, without X11 here, no window list), cold and warm.
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/ProcessTable.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

static void BM_RunningApplications(benchmark::State& state)
{
    LinuxWorkspace workspace;
    for (auto _ : state)
        benchmark::DoNotOptimize(workspace.runningApplications());
    state.counters["processes"] = double(ProcessTable().ownProcesses().size());
}
BENCHMARK(BM_RunningApplications)->Unit(benchmark::kMicrosecond);

// A table that has never seen the processes reads every command line once.
static void BM_ProcessTableCold(benchmark::State& state)
{
    for (auto _ : state) {
        ProcessTable table;
        benchmark::DoNotOptimize(table.ownProcesses());
    }
}
BENCHMARK(BM_ProcessTableCold)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
