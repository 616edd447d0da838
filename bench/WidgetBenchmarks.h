#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// The main of a benchmark program whose cases need widgets: offscreen unless a platform is asked
// for. `run` runs the benchmarks while the application object exists, so that what they built can
// go before it does; by default it runs those the command line selects.
inline int runWidgetBenchmarks(
    int argc, char** argv, const std::function<void()>& run = [] { benchmark::RunSpecifiedBenchmarks(); })
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    run();
    benchmark::Shutdown();
    return 0;
}
