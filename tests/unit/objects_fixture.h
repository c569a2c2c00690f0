// Shared fixture of the object, trap and editor tests: an empty stage and every object cleared.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/editor.h"
#include "game/main_loop.h"
#include "game/objects.h"
#include "game/objects_screen.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/stage_grid.h"
#include "game/traps.h"

// The fold expression memsets each array argument over its full sizeof, since an array bound to a
// reference keeps its whole size; multidimensional arrays are cleared in one call too.
template <typename... Arrays>
void Zero(Arrays&... arrays) {
  (std::memset(&arrays, 0, sizeof(arrays)), ...);
}

// Resets the shared globals so that every test, and every case that calls this function again,
// starts from an empty grid on all stages, stage 1, the player at rest at the origin and no object
// placed or sprung.
inline void ClearObjectState() {
  // stageGrid is walked as one flat run of GRID_CELLS tiles, so the cells of every stage become
  // TILE_SPACE, not only those of stage 1.
  for (int i = 0; i < GRID_CELLS; i++) (&stageGrid[0][0][0])[i] = TILE_SPACE;
  stage = 1;
  // These bounds decide which trap images each stage uses and that stage 22 is the ending.
  lastStage = 22;
  area1LastStage = 6;
  area3FirstStage = 11;
  area4FirstStage = 17;
  playerX = 0.0;
  playerY = 0.0;
  playerVy = 0;
  playerDeadFlag = 0;
  std::memset(keyHold, 0, sizeof(keyHold));
  Zero(leftSpikes, leftBounceSpikes, rightSpikes, rightBounceSpikes, upSpikes, upBounceSpikes,
       downSpikes, downBounceSpikes, fallingCeilings, itemBoxPos, upLeftSpikes, upRightSpikes,
       downLeftSpikes, downRightSpikes, fakeLadders, enemies);
  homingSpike = TrapRecord{0, 0, 0};
  pipeExitX = pipeExitY = 0;
  // With objectsPlaced at 0, the next PlaceObjects reads the grid again and puts every object back
  // on its spawn cell.
  objectsPlaced = 0;
  pipeExitPlaced = 0;
  Zero(leftSpikeTriggered, leftBounceTriggered, leftBounceReversed, rightSpikeTriggered,
       rightBounceTriggered, rightBounceReversed, upSpikeTriggered, upBounceTriggered, upBounceReversed,
       downSpikeTriggered, downBounceTriggered, downBounceReversed, ceilingTriggered, upLeftTriggered,
       upRightTriggered, downLeftTriggered, downRightTriggered, fakeLadderTriggered, gustUsed);
  homingActive = 0;
  // The stage 4 column starts at (700, 296); the sweep test counts its position down from 700.
  stage4SpikeX = 700;
  stage4SpikeY = 296;
  stage4SpikeTriggered = 0;
  editMode = 0;
  showTileCodes = 0;
  editTile = 0;
  mouseX = mouseY = 0;
}

class ObjectsFixture : public ::testing::Test {
 protected:
  void SetUp() override { ClearObjectState(); }
  // Put always writes into the current stage, so changing stage first moves where later Puts land.
  static void Put(int row, int col, TileCode code) { SetCell(stage, row, col, code); }
  static void PlacePlayer(double x, double y) {
    playerX = x;
    playerY = y;
  }
};

// Compares a record's position and facing in one go, for readable failures.
inline ::testing::AssertionResult IsAt(const TrapRecord& t, double x, double y, int facing) {
  // The doubles are compared exactly; the tests pass positions that are whole multiples of pixels
  // or values set directly.
  if (t.x == x && t.y == y && t.facing == facing) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "record at (" << t.x << ", " << t.y << ") facing "
                                       << t.facing << ", expected (" << x << ", " << y
                                       << ") facing " << facing;
}
