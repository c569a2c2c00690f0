// Shared set-up of the play tests: a stage of empty cells, the player's state and frame drivers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/assets.h"
#include "game/editor.h"
#include "game/main_loop.h"
#include "game/objects.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/stage_grid.h"
#include "game/tiles.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace play_test {

constexpr int TEST_STAGE = 3;
constexpr int FLOOR_ROW = 14;        // ground under a standing player at y 384
constexpr double STANDING_Y = 384.0;

inline void FillStage(int stageIndex, TileCode code) {
  for (int r = 0; r < GRID_ROWS; r++)
    for (int c = 0; c < GRID_COLS; c++) stageGrid[stageIndex][r][c] = code;
}

inline void FillRow(int row, TileCode code) {
  for (int c = 0; c < GRID_COLS; c++) stageGrid[TEST_STAGE][row][c] = code;
}

// The main loop's end-of-frame latch: the jump input as seen in this frame.
inline void UpdateLatch() {
  jumpKeyLatch = ((padState & PADBIT_BUTTON4) != 0 || keyHold[KEYIDX_SPACE] == 1) ? 1 : 0;
}

inline void HoldSpace(bool down) { keyHold[KEYIDX_SPACE] = down ? keyHold[KEYIDX_SPACE] + 1 : 0; }

// One play frame's player part, run through UpdatePlayer (jumps by Space, which it does not re-read).
inline void PlayFrame(bool space = false) {
  HoldSpace(space);
  padState = 0;
  UpdateContactFlags();
  UpdatePlayer();
  UpdateLatch();
}

// The same frame through the player's own steps, with pad bits in place of the second pad read.
inline void StepFrame(int pad, bool space = false) {
  HoldSpace(space);
  padState = pad;
  UpdateContactFlags();
  playerWalking = 0;
  WalkPlayer();
  HoldLadder();
  MovePlayerVertically();
  BumpHead();
  JumpPlayer();
  DrawPlayer();
  AnimateWalk();
  UpdateLatch();
}

// Every global the play pass and the player's steps read, set to a quiet play state: all stages
// empty, stage 3 (area 1), no flags, no input.
inline void ResetPlayState() {
  for (int s = 0; s < GRID_STAGES; s++) FillStage(s, TILE_SPACE);
  SetRunValues();  // area bounds, editor off, pit unshifted
  stage = TEST_STAGE;
  scene = SCENE_PLAY;
  std::fill(std::begin(keyHold), std::end(keyHold), 0);
  padState = 0;
  jumpKeyLatch = 0;
  hiddenBlocksTouched = vanishBlocksTouched = 0;
  oneWayTopTouched = oneWayLeftTouched = oneWayBottomTouched = oneWayRightTouched = 0;
  bridgeFalling = 0;
  bridgeFallCounter = 0;
  playerDeadFlag = 0;
  bombFuseActive = 0;
  bombFuse = 30;
  std::fill(std::begin(itemBoxHit), std::end(itemBoxHit), 0);
  for (TrapRecord& box : itemBoxPos) box = {-100.0, -100.0, 0};
}

class PlayPhysics : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayState();
    FillRow(FLOOR_ROW, TILE_GROUND);
    Stand(160.0);
  }

  void Stand(double x) {
    playerX = x;
    playerY = STANDING_Y;
    playerVy = 0;
    grounded = 1;
    headBlocked = 0;
    airborne = 0;
    doubleJumpReady = 0;
    wallBlock = -1;
    playerFacing = 0;
    walkAnimCounter = 0;
    playerAnimFrame = 0;
  }

  // Runs frames until the player stands again (at most limit); gives the y of each frame.
  std::vector<double> FramesUntilLanded(int limit) {
    std::vector<double> ys;
    for (int i = 0; i < limit; i++) {
      PlayFrame();
      ys.push_back(playerY);
      if (grounded == 1 && playerVy == 0) break;
    }
    return ys;
  }
};

inline void LayRow(TileCode* row, std::initializer_list<TileCode> codes) {
  int i = 0;
  for (TileCode code : codes) row[i++] = code;
}

class PlayTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayState();
    // The player far below the window, where no cell of the tests lies.
    playerX = 608.0;
    playerY = 700.0;
    playerVy = -3;
  }

  TileCode& Cell(int row, int col) { return stageGrid[TEST_STAGE][row][col]; }
};

}  // namespace play_test
