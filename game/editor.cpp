// The in-game stage editor and the tile-code overlay.
#include "game/editor.h"

int editMode;
int showTileCodes;
TileCode editTile;
int mouseX, mouseY;

// Not yet built.
const char* TileLabel(TileCode) { return nullptr; }
void UpdateEditor() {}
void DrawTileCode(int, int) {}
