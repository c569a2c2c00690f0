// Runs a benchmark's body inside the generated content folder, as the game runs, and takes away the
// platform's log it writes there, so that no Log.txt is left where hz-bench was started.
#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>

template <typename Body>
void InContent(benchmark::State& state, Body body) {
  char previous[4096];
  if (!getcwd(previous, sizeof previous) || chdir(HZ_CONTENT_DIR) != 0) {
    state.SkipWithError("no generated content");
    return;
  }
  body();
  unlink("Log.txt");
  if (chdir(previous) != 0) state.SkipWithError("cannot go back");
}
