// The per-frame pass over the stage: tile drawing and the block states of the cells.
#pragma once

extern int bridgeFallCounter;  // sink counter of the falling bridges; drawn offset is counter / 100
extern int stage5PitShifted;   // the stage-5 pit cells are in their shifted layout

// Walks, draws and hit-tests the objects and draws and steps every cell of the current stage.
void UpdateStageAndObjects();

// The cell steps, in the order the pass runs them at each cell.
void DrawAreaTile(int row, int col);
void DrawCommonTile(int row, int col);
void DrawEditFrame(int row, int col);
void RevertBlocks(int row, int col);
void StepFallingBridge(int row, int col);
void SpawnBoxItem(int col);
// The closing steps, once per pass.
void ShiftStage5Pit();
void RevealTouchedBlocks();
