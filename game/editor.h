// The in-game stage editor and the tile-code overlay.
#pragma once
#include "game/stage_grid.h"

extern int editMode;
extern int showTileCodes;
extern TileCode editTile;
extern int mouseX, mouseY;

struct TileLabelEntry {
  TileCode code;
  const char* label;  // UTF-8
};
constexpr int TILE_LABEL_COUNT = 73;
extern const TileLabelEntry tileLabels[TILE_LABEL_COUNT];

// The label of a code, or null for a code without one.
const char* TileLabel(TileCode code);
void UpdateEditor();
// The overlay: the code of one cell of the current stage, drawn over it.
void DrawTileCode(int row, int col);
