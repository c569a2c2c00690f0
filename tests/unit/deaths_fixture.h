// A blank play state for the death, reset and tile-step tests: an empty grid, stage 1 of a run,
// the player standing in mid-screen, and a record of every sound started or stopped.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "game/assets.h"
#include "game/editor.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/messages.h"
#include "game/objects.h"
#include "game/objects_screen.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "game/tiles.h"
#include "game/title.h"
#include "game/traps.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

// (handle, 1 started / 0 stopped), in the order the game made the calls.
inline std::vector<std::pair<int, int>>& SoundEvents() {
  static std::vector<std::pair<int, int>> events;
  return events;
}

inline void RecordSound(int sound, int started) { SoundEvents().push_back({sound, started}); }

class DeathsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    HeadlessConfigure(0, 1000000, nullptr, nullptr, RecordSound);
    sndShot = HeadlessCreateTestSound(500);
    sndDeath = HeadlessCreateTestSound(500);
    bgmArea1 = HeadlessCreateTestSound(20000);
    bgmTitleArea2 = HeadlessCreateTestSound(20000);
    bgmArea3 = HeadlessCreateTestSound(20000);
    bgmArea4 = HeadlessCreateTestSound(20000);
    bgmEnding = HeadlessCreateTestSound(20000);
    SoundEvents().clear();
  }

  // The globals only, for tests that run a table of cases.
  virtual void ResetState() {
    for (int s = 0; s < GRID_STAGES; s++)
      for (int r = 0; r < GRID_ROWS; r++)
        for (int c = 0; c < GRID_COLS; c++) stageGrid[s][r][c] = TILE_SPACE;
    stage = 1;
    lastStage = 22;
    area1LastStage = 6;
    area3FirstStage = 11;
    area4FirstStage = 17;
    stageBeforeHidden = 0;
    stage5PitShifted = 0;
    playerX = 96.0;
    playerY = 200.0;
    playerVy = 0;
    headBlocked = 0;
    padState = 0;
    playerDeadFlag = 0;
    bombFuseActive = 0;
    bombFuse = 30;
    deathCount = 0;
    deathAnimActive = 0;
    std::memset(fakeLadderTriggered, 0, sizeof fakeLadderTriggered);
    timeBonus = 0;
    totalTime = 0;
    timeRemaining = 120;
    for (int i = 0; i < 30; i++) {
      textShown[i] = 0;
      textCounter[i] = 0;
      clockTaken[i] = 0;
      itemBoxHit[i] = 0;
    }
    SoundEvents().clear();
  }

  static void Put(int row, int col, TileCode code) { stageGrid[stage][row][col] = code; }
  static TileCode At(int row, int col) { return stageGrid[stage][row][col]; }
  static int Plays(int sound) {
    int count = 0;
    for (auto& event : SoundEvents()) count += event.first == sound && event.second == 1;
    return count;
  }
};
