// Trap triggers, deadly contacts, coins and the switch, and the movement of sprung traps.
#include "game/traps.h"

#include "game/assets.h"
#include "game/main_loop.h"
#include "game/objects.h"
#include "game/objects_screen.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/stage_grid.h"
#include "platform/platform.h"

uint8_t leftSpikeTriggered[30], leftBounceTriggered[30], leftBounceReversed[30];
uint8_t rightSpikeTriggered[30], rightBounceTriggered[30], rightBounceReversed[30];
uint8_t upSpikeTriggered[30], upBounceTriggered[30], upBounceReversed[30];
uint8_t downSpikeTriggered[30], downBounceTriggered[30], downBounceReversed[30];
uint8_t ceilingTriggered[30];
uint8_t upLeftTriggered[30][30], upRightTriggered[30][30], downLeftTriggered[30][30],
    downRightTriggered[30][30];
uint8_t homingActive;
double stage4SpikeX, stage4SpikeY;
int stage4SpikeTriggered;

namespace {

constexpr int FLAG_ENTRIES = 30;
constexpr double TRAP_SPEED = 10.0;
constexpr double HOMING_SPEED = 2.0;
constexpr double STAGE4_SPEED = 50.0;

// The player's cells, taken once at the start of the step.
struct PlayerCells {
  int h, l, f3, f29;
};

struct Cell {
  int row, col;
};

bool InFamily(TileCode code, TileCode base) { return code >= base && code <= base + 3; }

bool InFlagRange(int index) { return index >= 0 && index < FLAG_ENTRIES; }

// Sets a flag of a by-row or by-column table; an index outside the table belongs to no trap.
void SetFlag(uint8_t* flags, int index) {
  if (InFlagRange(index)) flags[index] = 1;
}

void SetFlag2(uint8_t (*flags)[30], int col, int row) {
  if (InFlagRange(col) && InFlagRange(row)) flags[col][row] = 1;
}

// The contact cells, in the order in which they are tested.
void ContactCells(const PlayerCells& p, Cell out[6]) {
  out[0] = {p.h + 2, p.f29};
  out[1] = {p.h + 2, p.f3};
  out[2] = {p.h + 1, p.l};
  out[3] = {p.h + 1, p.l + 1};
  out[4] = {p.h, p.l + 1};
  out[5] = {p.h, p.l};
}

bool AnyCellInRange(const Cell* cells, int count, TileCode low, TileCode high) {
  for (int i = 0; i < count; i++) {
    TileCode code = GetCell(stage, cells[i].row, cells[i].col);
    if (code >= low && code <= high) return true;
  }
  return false;
}

void CollectCoin(int row, int col) {
  if (GetCell(stage, row, col) != TILE_COIN) return;
  SetCell(stage, row, col, TILE_SPACE);
  PlaySoundHandle(sndCoin, PLAYTYPE_BACKGROUND, 1);
}

void PressSwitch() {
  for (int r = 0; r < GRID_ROWS; r++) {
    for (int c = 0; c < GRID_COLS; c++) {
      if (GetCell(stage, r, c) == TILE_GROUND) SetCell(stage, r, c, TILE_SWITCH_COIN);
    }
  }
}

void CheckContacts(const PlayerCells& p) {
  Cell cells[6];
  ContactCells(p, cells);
  if (AnyCellInRange(cells, 6, TILE_SPIKE_UP, TILE_SPIKE_RIGHT)) playerDeadFlag = 1;
  CollectCoin(p.h, p.l);
  CollectCoin(p.h, p.l + 1);
  if (AnyCellInRange(cells, 4, TILE_SWITCH, TILE_SWITCH)) PressSwitch();
  if (AnyCellInRange(cells, 6, TILE_KILLER_ARROW_UP, TILE_KILLER_ARROW_RIGHT)) playerDeadFlag = 1;
}

// A straight scan: `count` cells from (row, col), stepping by (dRow, dCol); true on a family match.
bool ScanLine(int row, int col, int dRow, int dCol, int count, TileCode base) {
  for (int i = 0; i < count; i++) {
    if (InFamily(GetCell(stage, row + i * dRow, col + i * dCol), base)) return true;
  }
  return false;
}

bool ScanCeiling(int row, int col) {
  for (int i = 0; i < 8; i++) {
    if (GetCell(stage, row - i, col) == TILE_FALLING_CEILING) return true;
  }
  return false;
}

// A diagonal scan: cells (h + k * dRow, l + k * dCol + shift) for k from `first` to 4, one flag each.
void ScanDiagonal(const PlayerCells& p, int dRow, int dCol, int shift, int first, TileCode base,
                  uint8_t (*flags)[30]) {
  for (int k = first; k <= 4; k++) {
    int row = p.h + k * dRow;
    int col = p.l + k * dCol + shift;
    if (InFamily(GetCell(stage, row, col), base)) SetFlag2(flags, col, row);
  }
}

void ScanTriggers(const PlayerCells& p) {
  int body = p.h + 1;
  if (ScanLine(body, p.l + 1, 0, 1, 4, TILE_HOMING_SPIKE)) homingActive = 1;
  if (ScanLine(body, p.l + 1, 0, 1, 4, TILE_LEFT_SPIKE)) SetFlag(leftSpikeTriggered, body);
  if (ScanLine(body, p.l + 1, 0, 1, 4, TILE_LEFT_BOUNCE_SPIKE)) SetFlag(leftBounceTriggered, body);
  if (ScanLine(body, p.l - 1, 0, -1, 4, TILE_RIGHT_SPIKE)) SetFlag(rightSpikeTriggered, body);
  if (ScanLine(body, p.l - 1, 0, -1, 4, TILE_RIGHT_BOUNCE_SPIKE)) {
    SetFlag(rightBounceTriggered, body);
  }
  // The column kinds keep their flag one entry below the trap's column.
  if (ScanLine(body, p.l + 1, 1, 0, 8, TILE_UP_SPIKE)) SetFlag(upSpikeTriggered, p.l);
  if (ScanLine(body, p.l + 1, 1, 0, 8, TILE_UP_BOUNCE_SPIKE)) SetFlag(upBounceTriggered, p.l);
  if (ScanLine(p.h - 1, p.l + 1, -1, 0, 8, TILE_DOWN_SPIKE)) SetFlag(downSpikeTriggered, p.l);
  if (ScanLine(p.h - 1, p.l + 1, -1, 0, 8, TILE_DOWN_BOUNCE_SPIKE)) {
    SetFlag(downBounceTriggered, p.l);
  }
  ScanDiagonal(p, 1, 1, 0, 2, TILE_UP_LEFT_SPIKE, upLeftTriggered);
  ScanDiagonal(p, 1, -1, 0, 2, TILE_UP_RIGHT_SPIKE, upRightTriggered);
  ScanDiagonal(p, -1, 1, 1, 1, TILE_DOWN_LEFT_SPIKE, downLeftTriggered);
  ScanDiagonal(p, -1, -1, -1, 1, TILE_DOWN_RIGHT_SPIKE, downRightTriggered);
  if (ScanCeiling(p.h - 1, p.l + 1)) SetFlag(ceilingTriggered, p.l);
}

// Closes in on the target by 2 pixels; a difference below 2 either side settles as it falls.
void HomeAxis(double& position, double target) {
  if (position - target > 0) position -= HOMING_SPEED;
  if (position - target < 0) position += HOMING_SPEED;
}

void MoveHomingSpike() {
  if (homingActive != 1) return;
  HomeAxis(homingSpike.x, playerX);
  HomeAxis(homingSpike.y, playerY);
}

// A bouncer goes forward until its corner enters ground, then back for good; (dx, dy) is forward.
void MoveBouncer(uint8_t triggered, uint8_t& reversed, TrapRecord& object, double dx, double dy) {
  if (triggered == 1 && reversed == 0) {
    object.x += dx;
    object.y += dy;
  }
  if (GetCell(stage, CellOf(object.y), CellOf(object.x)) == TILE_GROUND) reversed = 1;
  if (triggered == 1 && reversed == 1) {
    object.x -= dx;
    object.y -= dy;
  }
}

void MoveIf(uint8_t triggered, TrapRecord& object, double dx, double dy) {
  if (triggered != 1) return;
  object.x += dx;
  object.y += dy;
}

void MoveSprungTraps() {
  for (int r = 0; r < FLAG_ENTRIES; r++) {
    MoveIf(leftSpikeTriggered[r], leftSpikes[r], -TRAP_SPEED, 0);
    MoveIf(rightSpikeTriggered[r], rightSpikes[r], TRAP_SPEED, 0);
    MoveBouncer(leftBounceTriggered[r], leftBounceReversed[r], leftBounceSpikes[r], -TRAP_SPEED, 0);
    MoveBouncer(rightBounceTriggered[r], rightBounceReversed[r], rightBounceSpikes[r], TRAP_SPEED, 0);
  }
  // Flag i moves the trap of column i + 1; flag 29 has no trap.
  for (int i = 0; i < FLAG_ENTRIES - 1; i++) {
    MoveIf(upSpikeTriggered[i], upSpikes[i + 1], 0, -TRAP_SPEED);
    MoveIf(downSpikeTriggered[i], downSpikes[i + 1], 0, TRAP_SPEED);
    MoveIf(ceilingTriggered[i], fallingCeilings[i + 1], 0, TRAP_SPEED);
    MoveBouncer(upBounceTriggered[i], upBounceReversed[i], upBounceSpikes[i + 1], 0, -TRAP_SPEED);
    MoveBouncer(downBounceTriggered[i], downBounceReversed[i], downBounceSpikes[i + 1], 0, TRAP_SPEED);
  }
  for (int c = 0; c < FLAG_ENTRIES; c++) {
    for (int r = 0; r < FLAG_ENTRIES; r++) {
      MoveIf(upLeftTriggered[c][r], upLeftSpikes[c][r], -TRAP_SPEED, -TRAP_SPEED);
      MoveIf(upRightTriggered[c][r], upRightSpikes[c][r], TRAP_SPEED, -TRAP_SPEED);
      MoveIf(downLeftTriggered[c][r], downLeftSpikes[c][r], -TRAP_SPEED, TRAP_SPEED);
      MoveIf(downRightTriggered[c][r], downRightSpikes[c][r], TRAP_SPEED, TRAP_SPEED);
    }
  }
}

// The column of four spikes built upward from its foot sweeps in from the right once sprung.
void UpdateStage4Column() {
  if (stage != 4) return;
  for (int i = 0; i < 4; i++) {
    DrawGraphAt(TruncPixel(stage4SpikeX), TruncPixel(stage4SpikeY - 32 * i), imgToge, 1);
  }
  if (stage4SpikeX < playerX && playerX < stage4SpikeX + 32 && stage4SpikeY - 64 < playerY &&
      playerY < stage4SpikeY - 31) {
    playerDeadFlag = 1;
  }
  if (stage4SpikeTriggered == 1) stage4SpikeX -= STAGE4_SPEED;
  if (stage4SpikeX < 0) playerDeadFlag = 1;
}

}  // namespace

void UpdateTraps() {
  PlayerCells p{CellOf(playerY), CellOf(playerX), CellOf(playerX + 3), CellOf(playerX + 29)};
  CheckContacts(p);
  ScanTriggers(p);
  MoveHomingSpike();
  MoveSprungTraps();
  UpdateStage4Column();
}
