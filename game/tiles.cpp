// The per-frame pass over the stage: tile drawing and the block states of the cells.
#include "game/tiles.h"

#include "game/assets.h"
#include "game/editor.h"
#include "game/main_loop.h"
#include "game/objects.h"
#include "game/objects_screen.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/stage_grid.h"
#include "platform/platform.h"

// Bumped once per cell visit while bridgeFalling is 1, so 525 times a pass. The drawn drop
// therefore grows about 5.25 pixels a frame, and the limit below stops it at 512 pixels after
// about 98 passes.
int bridgeFallCounter;
int stage5PitShifted;

// Past this the falling bridge of row 0 is already below the window; the counter stops there so a
// long stay cannot overflow it.
constexpr int BRIDGE_FALL_COUNTER_LIMIT = (480 + CELL_SIZE) * 100;

// Column objects are stepped first, then the rows are drawn top to bottom. A row drawn later
// covers what an earlier row left where the two overlap, as the bridge drawn a cell higher does.
// ApplyGust and SpawnBoxItem sit in the inner loop, so they run on every cell visit: 525 and 25
// times a pass per column respectively.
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
  // These two run after every cell is drawn, so their cell changes first show on the next pass.
  ShiftStage5Pit();
  RevealTouchedBlocks();
}

// Every tile is drawn with transparency on, so transparent pixels leave the background.
static void DrawAt(int x, int y, GraphHandle graph) { DrawGraphAt(x, y, graph, 1); }

void DrawAreaTile(int row, int col) {
  int area = CurrentArea();
  if (area == 0) return;  // the ending draws no area pictures
  TileCode code = GetCell(stage, row, col);
  int x = col * CELL_SIZE;
  int y = row * CELL_SIZE;
  // Area 1 uses the plain bridge and pipe pictures; areas 2 to 4 share the M pictures.
  GraphHandle bridge = area == 1 ? imgBridge : imgBridgeM;
  switch (code) {
    // The bridge picture sits one cell above its code: a bridge at row 10 is drawn at y 288.
    case TILE_BRIDGE: DrawAt(x, y - CELL_SIZE, bridge); break;
    case TILE_PIPE_EXIT:
    case TILE_PIPE_ENTRANCE:
    case TILE_PIPE_TO_HIDDEN: DrawAt(x, y, area == 1 ? imgDokan : imgDokanM); break;
    case TILE_SPIKE_UP:
    case TILE_SPIKE_LEFT:
    case TILE_SPIKE_DOWN:
    // The four spike codes run up, left, down, right, so code - 90 gives 0 to 3 in FACING order.
    case TILE_SPIKE_RIGHT: DrawAt(x, y, SpikeImage(area, code - TILE_SPIKE_UP)); break;
    case TILE_FALLING_BRIDGE:
    case TILE_FALLING_BRIDGE_DOWN:
      // At counter 3200 the picture reaches its own cell; each further 100 lowers it one pixel.
      DrawAt(x, y - CELL_SIZE + bridgeFallCounter / 100, bridge);
      break;
    default: break;
  }
}

// The picture of a code drawn the same in every stage, or -1 when it has none.
static GraphHandle CommonTileImage(TileCode code) {
  // Several codes share a picture. A shown hidden block, a vanish block and pit ground look like
  // ground. Killer arrows look like plain arrows. A gust looks like the shut bottom one-way cell.
  switch (code) {
    case TILE_GROUND:
    case TILE_HIDDEN_BLOCK_SHOWN:
    case TILE_VANISH_BLOCK:
    case TILE_PIT_GROUND: return imgJimen;
    case TILE_ARROW_UP:
    case TILE_KILLER_ARROW_UP: return imgUparrow;
    case TILE_ARROW_LEFT:
    case TILE_KILLER_ARROW_LEFT: return imgLarrow;
    case TILE_ARROW_DOWN:
    case TILE_KILLER_ARROW_DOWN: return imgDarrow;
    case TILE_ARROW_RIGHT:
    case TILE_KILLER_ARROW_RIGHT: return imgRarrow;
    case TILE_LADDER: return imgHasigo;
    case TILE_COIN:
    case TILE_SWITCH_COIN: return imgCoin;
    case TILE_SWITCH: return imgBswitch;
    case TILE_ONEWAY_TOP_SHUT: return imgDownJimen;
    case TILE_ONEWAY_LEFT_SHUT: return imgRightJimen;
    case TILE_ONEWAY_BOTTOM_SHUT:
    case TILE_GUST: return imgUpJimen;
    case TILE_ONEWAY_RIGHT_SHUT: return imgLeftJimen;
    case TILE_ITEM_MUSHROOM: return imgKinoko;
    case TILE_ITEM_BOMB: return imgBomb;
    case TILE_ITEM_CLOCK: return imgTimer;
    default: return -1;
  }
}

void DrawCommonTile(int row, int col) {
  GraphHandle graph = CommonTileImage(GetCell(stage, row, col));
  if (graph != -1) DrawAt(col * CELL_SIZE, row * CELL_SIZE, graph);
}

// Only in edit mode 1 are the hidden, vanish and unshut one-way cells framed. Of these, only the
// vanish block has a picture of its own.
void DrawEditFrame(int row, int col) {
  if (editMode != 1) return;
  switch (GetCell(stage, row, col)) {
    case TILE_HIDDEN_BLOCK:
    case TILE_VANISH_BLOCK:
    case TILE_ONEWAY_TOP:
    case TILE_ONEWAY_LEFT:
    case TILE_ONEWAY_BOTTOM:
    case TILE_ONEWAY_RIGHT: DrawAt(col * CELL_SIZE, row * CELL_SIZE, imgEditframe); break;
    default: break;
  }
}

// Shown hidden blocks and gone vanish blocks go back to their base codes whenever their touched
// counter is 0. RevealTouchedBlocks flips them again while it is 1.
void RevertBlocks(int row, int col) {
  if (hiddenBlocksTouched == 0 && GetCell(stage, row, col) == TILE_HIDDEN_BLOCK_SHOWN) {
    SetCell(stage, row, col, TILE_HIDDEN_BLOCK);
  }
  if (vanishBlocksTouched == 0 && GetCell(stage, row, col) == TILE_VANISH_BLOCK_GONE) {
    SetCell(stage, row, col, TILE_VANISH_BLOCK);
  }
}

// A bridge is laid as four cells in its row: the bridge, its solid partner and two spaces.
static void LayBridge(int row, int col, TileCode bridge, TileCode partner) {
  // Columns past 20 fall into the next row through the flat index, and writes beyond the grid do
  // nothing.
  SetCell(stage, row, col, bridge);
  SetCell(stage, row, col + 1, partner);
  SetCell(stage, row, col + 2, TILE_SPACE);
  SetCell(stage, row, col + 3, TILE_SPACE);
}

// Values of bridgeFalling other than 0 and 1 leave the cells and the counter alone. The counter is
// not reset here when the bridge is laid back.
void StepFallingBridge(int row, int col) {
  if (bridgeFalling == 1) {
    if (GetCell(stage, row, col) == TILE_FALLING_BRIDGE) {
      LayBridge(row, col, TILE_FALLING_BRIDGE_DOWN, TILE_SPACE);
    }
    if (bridgeFallCounter < BRIDGE_FALL_COUNTER_LIMIT) bridgeFallCounter++;
  } else if (bridgeFalling == 0 && GetCell(stage, row, col) == TILE_FALLING_BRIDGE_DOWN) {
    LayBridge(row, col, TILE_FALLING_BRIDGE, TILE_INVISIBLE_SOLID);
  }
}

// Only slots 0 to 20 are checked, since the pass hands in column indices. The box's cell comes
// from its stored position.
void SpawnBoxItem(int col) {
  if (itemBoxHit[col] != 1) return;
  int boxRow = CellOf(itemBoxPos[col].y);
  int boxCol = CellOf(itemBoxPos[col].x);
  // The item goes one cell above the box: y 320 gives box row 10 and item row 9. Below y 32, both
  // cut to row 0.
  int itemRow = CellOf(itemBoxPos[col].y - CELL_SIZE);
  TileCode box = GetCell(stage, boxRow, boxCol);
  if (box == TILE_ITEM_BOX_MUSHROOM) {
    SetCell(stage, itemRow, boxCol, TILE_ITEM_MUSHROOM);
  } else if (box == TILE_ITEM_BOX_BOMB) {
    // The write repeats on each pass while the slot stays hit, so the fuse is set again each time.
    bombFuseActive = 1;
    SetCell(stage, itemRow, boxCol, TILE_ITEM_BOMB);
  } else if (box == TILE_ITEM_BOX_CLOCK) {
    SetCell(stage, itemRow, boxCol, TILE_ITEM_CLOCK);
  }
}

void ShiftStage5Pit() {
  // This fires on each pass in which the foot cell at the right offset is pit ground. It moves row
  // 14's pit ground from columns 6 and 7 to 8 and 9.
  if (stage != 5 || CellNearPlayer(PLAYER_FOOT_ROW, 0, PLAYER_RIGHT_DX) != TILE_PIT_GROUND) return;
  SetCell(5, 14, 8, TILE_PIT_GROUND);
  SetCell(5, 14, 9, TILE_PIT_GROUND);
  SetCell(5, 14, 7, TILE_PIT_GAP);
  SetCell(5, 14, 6, TILE_PIT_GAP);
  stage5PitShifted = 1;
}

// The player's touch cells a block group reveals at, as (row offset, column offset, pixel offset).
struct TouchCell {
  int rowOffset, colOffset, pixelOffsetX;
};
static constexpr TouchCell BODY_LEFT = {PLAYER_BODY_ROW, 0, 0};
static constexpr TouchCell BODY_RIGHT = {PLAYER_BODY_ROW, 1, 0};
static constexpr TouchCell FOOT_LEFT = {PLAYER_FOOT_ROW, 0, PLAYER_LEFT_DX};
static constexpr TouchCell HEAD_LEFT = {PLAYER_HEAD_ROW, 0, PLAYER_HEAD_LEFT_DX};

// While *touched is 1, each of the first cellCount touch cells that holds `from` becomes `to`.
struct RevealGroup {
  int32_t* touched;
  TileCode from, to;
  int cellCount;
  TouchCell cells[4];
};

// The hidden and vanish groups test all four touch cells; each one-way group tests three.
static const RevealGroup revealGroups[6] = {
    {&hiddenBlocksTouched, TILE_HIDDEN_BLOCK, TILE_HIDDEN_BLOCK_SHOWN, 4,
     {BODY_LEFT, BODY_RIGHT, FOOT_LEFT, HEAD_LEFT}},
    {&vanishBlocksTouched, TILE_VANISH_BLOCK, TILE_VANISH_BLOCK_GONE, 4,
     {BODY_LEFT, BODY_RIGHT, FOOT_LEFT, HEAD_LEFT}},
    {&oneWayTopTouched, TILE_ONEWAY_TOP, TILE_ONEWAY_TOP_SHUT, 3,
     {BODY_LEFT, BODY_RIGHT, HEAD_LEFT}},
    {&oneWayLeftTouched, TILE_ONEWAY_LEFT, TILE_ONEWAY_LEFT_SHUT, 3,
     {BODY_LEFT, FOOT_LEFT, HEAD_LEFT}},
    {&oneWayBottomTouched, TILE_ONEWAY_BOTTOM, TILE_ONEWAY_BOTTOM_SHUT, 3,
     {BODY_LEFT, BODY_RIGHT, FOOT_LEFT}},
    {&oneWayRightTouched, TILE_ONEWAY_RIGHT, TILE_ONEWAY_RIGHT_SHUT, 3,
     {BODY_RIGHT, FOOT_LEFT, HEAD_LEFT}},
};

// The comparison is by value, so any cell equal to FOOT_LEFT counts.
static bool IsFootLeft(const TouchCell& cell) {
  return cell.rowOffset == FOOT_LEFT.rowOffset && cell.colOffset == FOOT_LEFT.colOffset &&
         cell.pixelOffsetX == FOOT_LEFT.pixelOffsetX;
}

void RevealTouchedBlocks() {
  for (const RevealGroup& group : revealGroups) {
    if (*group.touched != 1) continue;
    for (int i = 0; i < group.cellCount; i++) {
      const TouchCell& cell = group.cells[i];
      // A converted cell no longer matches `from`, so playerVy is zeroed only on the pass when the
      // foot cell turns.
      if (CellNearPlayer(cell.rowOffset, cell.colOffset, cell.pixelOffsetX) != group.from) continue;
      SetCellNearPlayer(cell.rowOffset, cell.colOffset, cell.pixelOffsetX, group.to);
      // A block turning solid under the feet stops the fall there.
      if (IsFootLeft(cell)) playerVy = 0;
    }
  }
}
