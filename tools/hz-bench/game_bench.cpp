// Cost of the game's own work: start-up to the first frame, and a whole play frame.
#include <benchmark/benchmark.h>

#include "game/assets.h"
#include "game/editor.h"
#include "game/main_loop.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tools/hz-bench/in_content.h"

namespace {

// The stage with the most objects and trick cells of both sets.
void StartStage(int setDifficulty, int stageIndex) {
  difficulty = setDifficulty;
  CopyStageSet(setDifficulty);
  SetRunValues();
  stage = stageIndex;
  scene = SCENE_PLAY;
  ResetStageState();
}

}  // namespace

// From the start of the program to the first presented frame: platform, every asset, the title.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  InContent(state, [&] {
    for (auto _ : state) {
      HeadlessConfigure(0, 1, nullptr, nullptr, nullptr);
      benchmark::DoNotOptimize(WinMain());
    }
  });
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One play frame, logic and drawing, on a busy stage; with the tile-code overlay on as well.
void BM_PlayFrame(benchmark::State& state) {
  InContent(state, [&] {
    InitializeLibrary();
    LoadGameAssets();
    StartStage(1, static_cast<int>(state.range(0)));
    showTileCodes = static_cast<int>(state.range(1));
    for (auto _ : state) {
      ClearDrawTarget(nullptr);
      RunPlayFrame();
    }
    ShutdownLibrary();
  });
}
BENCHMARK(BM_PlayFrame)->Args({21, 0})->Args({15, 0})->Args({14, 0})->Args({21, 1})
    ->Unit(benchmark::kMicrosecond);
