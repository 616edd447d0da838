// What the program costs while it waits in the tray: started on an X server of its own (Xvfb),
// its panel hidden with Escape, then left alone for 30 s. The CPU time it used meanwhile is read
// from /proc: "cpu_ms" from the kernel's per-process user and system times (10 ms ticks),
// "run_ms" from the scheduler's run times of the threads alive at both readings (nanoseconds).
// The aim is 0 for both.
#include "Core/LibraryDisk.h"
#include "support/LargeLibrary.h"
#include "support/ProcessUsage.h"
#include "support/ProgramHome.h"
#include "support/X11Probe.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString program = QStringLiteral(VANTOREL_BINARY_DIR "/src/vantorel");
const QString panelTitle = QStringLiteral("Vantorel");
constexpr int idleSeconds = 30;

void idle(benchmark::State& state)
{
    XvfbSession xvfb;
    QString problem;
    if (!xvfb.start(&problem)) {
        state.SkipWithError(qPrintable(problem));
        return;
    }
    const ProgramHome home(xvfb);
    if (const int shortcuts = int(state.range(0))) {
        const QString path = home.environment().value(QStringLiteral("XDG_DATA_HOME")) + QLatin1Char('/') +
                             LibraryDisk::relativePath;
        LibraryDisk(path).write(LargeLibrary::make(shortcuts));
    }
    const X11Probe probe(xvfb.display());
    for (auto _ : state) {
        QProcess process;
        home.start(process, program);
        const qint64 pid = process.waitForStarted(10000) ? process.processId() : 0;
        const bool shown = pid && probe.waitUntilShown(pid, panelTitle, true, std::chrono::seconds(20));
        const bool hidden = shown && xvfb.xdotool({QStringLiteral("key"), QStringLiteral("Escape")}) &&
                            probe.waitUntilShown(pid, panelTitle, false);
        std::optional<double> cpuBefore, cpuAfter;
        QHash<qint64, double> runBefore, runAfter;
        if (hidden) {
            // What the start left running in the background (scans, resolution) ends first.
            QThread::sleep(3);
            cpuBefore = ProcessUsage::cpuSeconds(pid);
            runBefore = ProcessUsage::threadRunSeconds(pid);
            QThread::sleep(idleSeconds);
            cpuAfter = ProcessUsage::cpuSeconds(pid);
            runAfter = ProcessUsage::threadRunSeconds(pid);
        }
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
        if (!cpuBefore || !cpuAfter || runBefore.isEmpty() || runAfter.isEmpty()) {
            state.SkipWithError(hidden ? "/proc could not be read" : "the panel did not show and hide");
            return;
        }
        state.SetIterationTime(idleSeconds);
        state.counters["cpu_ms"] = (*cpuAfter - *cpuBefore) * 1000;
        state.counters["run_ms"] = ProcessUsage::runSecondsBetween(runBefore, runAfter) * 1000;
    }
}

} // namespace

BENCHMARK(idle)
    ->Name("idle/hidden 30 s/shortcuts")
    ->Arg(0)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (!XvfbSession::isInstalled() || !XvfbSession::hasXdotool()) {
        std::fprintf(stderr, "Xvfb and xdotool are needed to start the program and hide its panel.\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
