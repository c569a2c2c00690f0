// The trap and enemy object records and their placement from the stage grid.
#include "game/objects.h"

#include "game/editor.h"
#include "game/main_loop.h"
#include "game/stage_grid.h"

// One record per row for each sideways family, so a second cell of a family in the same row
// replaces the first.
TrapRecord leftSpikes[30], leftBounceSpikes[30], rightSpikes[30], rightBounceSpikes[30];
TrapRecord upSpikes[30], upBounceSpikes[30], downSpikes[30], downBounceSpikes[30];
TrapRecord fallingCeilings[30];
TrapRecord upLeftSpikes[30][30], upRightSpikes[30][30], downLeftSpikes[30][30], downRightSpikes[30][30];
// Indexed [row][column], unlike the diagonal tables; placement writes only x and y.
TrapRecord fakeLadders[30][30];
// One enemy per column: of several spawn cells in a column, the lowest wins.
EnemyRecord enemies[30];
// A single record: of every homing-spike cell on the stage, the last one scanned is kept.
TrapRecord homingSpike;
TrapRecord itemBoxPos[30];
// The exit cell's top-left pixel raised 64 pixels; every exit cell scanned in the first call
// overwrites it, so the lowest one of the rightmost column is kept.
double pipeExitX, pipeExitY;
int objectsPlaced;
// Unlike objectsPlaced, Paint does not clear this, so editing leaves the exit where it was first
// found.
int pipeExitPlaced;

// A code of a four-facing family puts its object on the cell, facing as the code says.
static void PlaceFamily(TrapRecord& object, TileCode code, TileCode base, double x, double y) {
  // Facing is the code minus its family base: code 202 with base 200 sets facing 2; a code outside
  // base to base + 3 leaves the record untouched.
  for (int k = 0; k < 4; k++) {
    if (code == base + k) object = TrapRecord{x, y, k};
  }
}

static void PlaceFirstPassCell(int r, int c, TileCode code) {
  double x = c * CELL_SIZE;
  double y = r * CELL_SIZE;
  if (code == TILE_FAKE_LADDER) {
    fakeLadders[r][c].x = x;
    fakeLadders[r][c].y = y;
  }
  // An enemy spawn starts alive and walking left.
  if (code == TILE_ENEMY_SPAWN) enemies[c] = EnemyRecord{x, y, 1, 0};
  PlaceFamily(homingSpike, code, TILE_HOMING_SPIKE, x, y);
  PlaceFamily(leftSpikes[r], code, TILE_LEFT_SPIKE, x, y);
  PlaceFamily(leftBounceSpikes[r], code, TILE_LEFT_BOUNCE_SPIKE, x, y);
  PlaceFamily(rightSpikes[r], code, TILE_RIGHT_SPIKE, x, y);
  PlaceFamily(rightBounceSpikes[r], code, TILE_RIGHT_BOUNCE_SPIKE, x, y);
  PlaceFamily(upLeftSpikes[c][r], code, TILE_UP_LEFT_SPIKE, x, y);
  PlaceFamily(upRightSpikes[c][r], code, TILE_UP_RIGHT_SPIKE, x, y);
  PlaceFamily(downLeftSpikes[c][r], code, TILE_DOWN_LEFT_SPIKE, x, y);
  PlaceFamily(downRightSpikes[c][r], code, TILE_DOWN_RIGHT_SPIKE, x, y);
}

// Runs only after the first pass has covered the whole grid.
static void PlaceSecondPassCell(int r, int c, TileCode code) {
  double x = c * CELL_SIZE;
  double y = r * CELL_SIZE;
  PlaceFamily(upSpikes[c], code, TILE_UP_SPIKE, x, y);
  PlaceFamily(upBounceSpikes[c], code, TILE_UP_BOUNCE_SPIKE, x, y);
  PlaceFamily(downSpikes[c], code, TILE_DOWN_SPIKE, x, y);
  PlaceFamily(downBounceSpikes[c], code, TILE_DOWN_BOUNCE_SPIKE, x, y);
  if (code == TILE_FALLING_CEILING) {
    fallingCeilings[c].x = x;
    fallingCeilings[c].y = y;
  }
}

void PlaceObjects() {
  // Columns outer, rows inner: of several cells of one family in a column the lowest wins,
  // in a row the rightmost.
  for (int c = 0; c < GRID_COLS; c++) {
    for (int r = 0; r < GRID_ROWS; r++) {
      TileCode code = GetCell(stage, r, c);
      // Placement happens only while objectsPlaced is 0; the exit check and the overlay run on
      // every call.
      if (objectsPlaced == 0) PlaceFirstPassCell(r, c, code);
      if (code == TILE_PIPE_EXIT && pipeExitPlaced == 0) {
        pipeExitX = c * CELL_SIZE;
        pipeExitY = r * CELL_SIZE - 64;
      }
      if (showTileCodes == 1) DrawTileCode(r, c);
    }
  }
  if (objectsPlaced == 0) {
    for (int c = 0; c < GRID_COLS; c++) {
      for (int r = 0; r < GRID_ROWS; r++) PlaceSecondPassCell(r, c, GetCell(stage, r, c));
    }
  }
  // Set after both passes, so later calls only scan for the exit and overlay until the flag is
  // cleared, as Paint does.
  objectsPlaced = 1;
  pipeExitPlaced = 1;
}
