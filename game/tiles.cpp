// The per-frame pass over the stage: tile drawing and the block states of the cells.
#include "game/tiles.h"

#include "game/objects_screen.h"
#include "game/stage_grid.h"

int bridgeFallCounter;
int stage5PitShifted;

void UpdateStageAndObjects() {
  for (int c = 0; c < GRID_COLS; c++) UpdateColumnObjects(c);
  for (int r = 0; r < GRID_ROWS; r++) {
    DrawRowTraps(r);
    for (int c = 0; c < GRID_COLS; c++) {
      ApplyGust();
      StepFakeLadder(r, c);
      DrawDiagonalTraps(r, c);
      DrawAreaTile(r, c);
      DrawCommonTile(r, c);
      DrawEditFrame(r, c);
      RevertBlocks(r, c);
      StepFallingBridge(r, c);
      SpawnBoxItem(c);
    }
  }
  ShiftStage5Pit();
  RevealTouchedBlocks();
}

// Not yet built: the cell steps.
void DrawAreaTile(int, int) {}
void DrawCommonTile(int, int) {}
void DrawEditFrame(int, int) {}
void RevertBlocks(int, int) {}
void StepFallingBridge(int, int) {}
void SpawnBoxItem(int) {}
void ShiftStage5Pit() {}
void RevealTouchedBlocks() {}
