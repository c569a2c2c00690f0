// The benchmark program's entry point: Google Benchmark's measurements of the other files of this
// folder, or with --live the real window front end under Xvfb (live.cpp).
#include <benchmark/benchmark.h>

#include <cstring>

#include "tools/hz-bench/live.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--live") == 0) return RunLiveBenchmark(argc - 2, argv + 2);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
