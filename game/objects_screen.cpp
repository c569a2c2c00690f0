// The objects on screen: trap drawing and hit tests, enemies, ceilings, item boxes, gust, fake ladders.
#include "game/objects_screen.h"

#include <cmath>

#include "game/assets.h"
#include "game/main_loop.h"
#include "game/objects.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/stage_grid.h"
#include "game/traps.h"
#include "platform/platform.h"

uint8_t gustUsed[30][30];

namespace {

constexpr double GUST_LIFT = 200.0;
constexpr double LADDER_FALL = 10.0;

// Only empty space lets an enemy fall; space and its own spawn code let it walk.
bool EnemyCanWalk(TileCode code) { return code == TILE_SPACE || code == TILE_ENEMY_SPAWN; }

void MoveEnemy(EnemyRecord& e) {
  int row = CellOf(e.y);
  // Walking left it tests the column its right edge is in, walking right the one its left edge is
  // in: either way it drops only once wholly over the gap.
  bool overGap = (e.dir == 0 && GetCell(stage, row + 1, CellOf(e.x - 1) + 1) == TILE_SPACE) ||
                 (e.dir == 1 && GetCell(stage, row + 1, CellOf(e.x)) == TILE_SPACE);
  if (overGap) {
    e.y += 1;
    return;
  }
  if (e.dir == 0 && !EnemyCanWalk(GetCell(stage, row, CellOf(e.x)))) e.dir = 1;
  if (e.dir == 1) {
    e.x += 1;
    if (!EnemyCanWalk(GetCell(stage, row, CellOf(e.x) + 1))) e.dir = 0;
  }
  if (e.dir == 0) e.x -= 1;
}

void StepEnemy(EnemyRecord& e) {
  if (e.active != 0 && stage < lastStage) DrawGraphAt(TruncPixel(e.x), TruncPixel(e.y), imgEnemy, 1);
  double dx = std::fabs(e.x - playerX);
  if (playerVy < 0 && dx > 0 && dx < 32 && e.y - 80 < playerY && playerY < e.y + 32) {
    e.active = 0;  // stomped: no hit test this frame
  } else if (e.active == 1) {
    HitTestPlayer(TruncPixel(playerX), TruncPixel(playerY), TruncPixel(e.x), TruncPixel(e.y));
  }
  MoveEnemy(e);
}

void DrawTrapRecord(const TrapRecord& t) { DrawTrap(t.x, t.y, t.facing); }

// The ceiling of column c has its flag at entry c - 1; the one of column 0 has none.
void StepFallingCeiling(int c) {
  const TrapRecord& t = fallingCeilings[c];
  if (t.x != 0.0 && t.y != 0.0 && stage < lastStage) {
    DrawGraphAt(TruncPixel(t.x), TruncPixel(t.y), imgJimen, 1);
  }
  if (c >= 1 && ceilingTriggered[c - 1] == 1) {
    HitTestPlayer(TruncPixel(playerX - 4), TruncPixel(playerY), TruncPixel(t.x), TruncPixel(t.y));
  }
}

void DrawItemBox(int c) {
  const TrapRecord& t = itemBoxPos[c];
  if ((t.x > 0 || t.y > 0) && stage < lastStage) {
    DrawGraphAt(TruncPixel(t.x), TruncPixel(t.y), imgItembox, 1);
  }
}

}  // namespace

void DrawTrap(double x, double y, int facing) {
  int area = CurrentArea();
  if (x != 0.0 && area != 0) DrawGraphAt(TruncPixel(x), TruncPixel(y), SpikeImage(area, facing), 1);
  HitTestPlayer(TruncPixel(playerX), TruncPixel(playerY), TruncPixel(x), TruncPixel(y));
}

void HitTestPlayer(int px, int py, int ox, int oy) {
  if (ox == 0 && oy == 0) return;
  if (ox - 31 <= px && px <= ox + 31 && px != ox && oy - 63 <= py && py <= oy) playerDeadFlag = 1;
}

void UpdateColumnObjects(int col) {
  StepEnemy(enemies[col]);
  DrawTrapRecord(homingSpike);
  DrawTrapRecord(downSpikes[col]);
  DrawTrapRecord(downBounceSpikes[col]);
  StepFallingCeiling(col);
  DrawItemBox(col);
  DrawTrapRecord(upSpikes[col]);
  DrawTrapRecord(upBounceSpikes[col]);
}

void DrawRowTraps(int row) {
  DrawTrapRecord(leftSpikes[row]);
  DrawTrapRecord(leftBounceSpikes[row]);
  DrawTrapRecord(rightSpikes[row]);
  DrawTrapRecord(rightBounceSpikes[row]);
}

// The gust belongs to the player's cell: each player cell lifts once per life.
void ApplyGust() {
  int pr = CellOf(playerY);
  int pc = CellOf(playerX);
  if (GetCell(stage, pr + 2, pc + 1) != TILE_GUST) return;
  if (pr < 0 || pr >= 30 || pc < 0 || pc >= 30) return;  // no flag for this cell
  if (gustUsed[pr][pc] != 0) return;
  playerY -= GUST_LIFT;
  gustUsed[pr][pc] = 1;
}

void StepFakeLadder(int row, int col) {
  TrapRecord& t = fakeLadders[row][col];
  if (t.x != 0.0) DrawGraphAt(TruncPixel(t.x), TruncPixel(t.y), imgHasigo, 1);
  if (fakeLadderTriggered[row][col] == 1) t.y += LADDER_FALL;
}

void DrawDiagonalTraps(int row, int col) {
  DrawTrapRecord(upLeftSpikes[col][row]);
  DrawTrapRecord(upRightSpikes[col][row]);
  DrawTrapRecord(downLeftSpikes[col][row]);
  DrawTrapRecord(downRightSpikes[col][row]);
}
