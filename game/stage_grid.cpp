// The working stage grid, its accessor and the copy of a built-in set.
#include "game/stage_grid.h"

#include <cstring>

#include "game/main_loop.h"

StageGrid stageGrid;

int TruncPixel(double position) {
  // Objects fly on without end; so far off, every position is off the screen and the grid anyway.
  if (position > 1e9) return 1000000000;
  if (position < -1e9) return -1000000000;
  return static_cast<int>(position);
}

int CellOf(double position) { return TruncPixel(position / CELL_SIZE); }

static long long FlatIndex(int stageIndex, int row, int col) {
  return static_cast<long long>(stageIndex) * GRID_ROWS * GRID_COLS +
         static_cast<long long>(row) * GRID_COLS + col;
}

TileCode GetCell(int stageIndex, int row, int col) {
  long long index = FlatIndex(stageIndex, row, col);
  if (index < 0 || index >= GRID_CELLS) return TILE_SPACE;
  return (&stageGrid[0][0][0])[index];
}

void SetCell(int stageIndex, int row, int col, TileCode code) {
  long long index = FlatIndex(stageIndex, row, col);
  if (index < 0 || index >= GRID_CELLS) return;
  (&stageGrid[0][0][0])[index] = code;
}

void CopyStageSet(int setDifficulty) {
  std::memcpy(stageGrid, setDifficulty == 1 ? stageSetNormal : stageSetEasy, sizeof(StageGrid));
}

int CurrentArea() {
  if (stage <= area1LastStage) return 1;
  if (stage < area3FirstStage) return 2;
  if (stage < area4FirstStage) return 3;
  if (stage < lastStage) return 4;
  return 0;
}
