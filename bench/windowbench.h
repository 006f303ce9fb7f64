// The start of a benchmark program that measures real windows.
#pragma once

#include "pace.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Runs the benchmarks with an offscreen application, every wait shortened; afterDone runs while
// the application still exists, so windows kept between benchmarks can go before it.
template <typename AfterDone> int runWindowBenchmarks(int argc, char **argv, AfterDone afterDone)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pace::setTimeScale(0.001);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    afterDone();
    return 0;
}
