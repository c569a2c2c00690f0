// Deaths and resets: the per-life reset, cell restore, death, object reset and game reset.
#include "game/resets.h"

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/messages.h"
#include "game/objects.h"
#include "game/objects_screen.h"
#include "game/player.h"
#include "game/player_tiles.h"
#include "game/stage_grid.h"
#include "game/tiles.h"
#include "game/title.h"
#include "game/traps.h"
#include "platform/platform.h"

// Raised once by each KillPlayer and set back to zero only by ResetGame.
int32_t deathCount;

// A fall out of the screen shows its death animation this far down instead.
constexpr double DEATH_Y_BELOW_SCREEN = 430.0;
// The same height past which CheckPlayerDeath kills the player, so every such fall is drawn at
// 430.
constexpr double FALL_OUT_Y = 500.0;
// A message that has been shown this long stays spent until the game is reset.
constexpr int MESSAGE_SPENT_FRAMES = 300;
constexpr double OFF_SCREEN = -100.0;
constexpr int AREA1_LOOP_MS = 14400;

// Index i means a column for itemBoxHit and a stage for clockTaken, so after a death or a stage
// change a clock box can give its 30 seconds again.
static void ClearTriggerEntries(int i) {
  leftSpikeTriggered[i] = 0;
  leftBounceTriggered[i] = 0;
  leftBounceReversed[i] = 0;
  rightSpikeTriggered[i] = 0;
  rightBounceTriggered[i] = 0;
  rightBounceReversed[i] = 0;
  upSpikeTriggered[i] = 0;
  upBounceTriggered[i] = 0;
  upBounceReversed[i] = 0;
  downSpikeTriggered[i] = 0;
  downBounceTriggered[i] = 0;
  downBounceReversed[i] = 0;
  ceilingTriggered[i] = 0;
  itemBoxHit[i] = 0;
  clockTaken[i] = 0;
}

static void ClearCellFlagRow(int i) {
  for (int j = 0; j < 30; j++) {
    gustUsed[i][j] = 0;
    fakeLadderTriggered[i][j] = 0;
    upLeftTriggered[i][j] = 0;
    upRightTriggered[i][j] = 0;
    downLeftTriggered[i][j] = 0;
    downRightTriggered[i][j] = 0;
    fakeLadders[i][j].x = 0.0;
    fakeLadders[i][j].y = 0.0;
  }
}

static void ClearOncePerLifeFlags() {
  homingActive = 0;
  bombFuseActive = 0;
  // RunBombFuse counts this down once a frame while the fuse is active, so a lit bomb kills on its
  // 30th frame.
  bombFuse = 30;
  wallBlock = -1;
  bridgeFallCounter = 0;
  bridgeFalling = 0;
  objectsPlaced = 0;
  pipeExitPlaced = 0;
  hiddenBlocksTouched = 0;
  vanishBlocksTouched = 0;
  oneWayTopTouched = 0;
  oneWayLeftTouched = 0;
  oneWayBottomTouched = 0;
  oneWayRightTouched = 0;
  stage4SpikeTriggered = 0;
}

// Runs both on a death and on a stage change, so every flag cleared here lasts at most one life on
// one stage.
void ResetStageState() {
  deathAnimFrame = 0;
  // The death animation stands where the player was, before the spawn point replaces it.
  deathX = playerX;
  deathY = playerY;
  if (playerY > FALL_OUT_Y) deathY = DEATH_Y_BELOW_SCREEN;
  playerX = 0.0;
  playerY = 50.0;
  airborne = 0;
  playerDeadFlag = 0;
  // The player respawns at (0, 50) already falling, so the first UpdateContactFlags finds the
  // floor.
  playerVy = -10;
  // Puts the stage-4 spike at x = 700, right of the 640-pixel edge.
  stage4SpikeX = 700.0;
  stage4SpikeY = 296.0;
  for (int i = 0; i < 30; i++) {
    // Messages shown for at least 300 frames stay marked shown, and shorter ones may show again.
    if (textCounter[i] < MESSAGE_SPENT_FRAMES) textShown[i] = 0;
    ClearTriggerEntries(i);
    ClearCellFlagRow(i);
    enemies[i].active = 0;
  }
  ClearOncePerLifeFlags();
}

void RestoreCell(int row, int col) {
  TileCode code = GetCell(stage, row, col);
  if (code >= TILE_ONEWAY_TOP_SHUT && code <= TILE_ONEWAY_RIGHT_SHUT) {
    // Subtracting the distance from TILE_ONEWAY_TOP_SHUT to TILE_ONEWAY_TOP maps each shut code to
    // its open code, as long as both groups of four codes keep the same order.
    code -= TILE_ONEWAY_TOP_SHUT - TILE_ONEWAY_TOP;
    SetCell(stage, row, col, code);
  }
  if (IsItemBoxCode(code)) {
    // The record is kept by column, so when a column holds two boxes the lower one, met later in
    // the top-down scan, sets it.
    itemBoxPos[col].x = col * CELL_SIZE;
    itemBoxPos[col].y = row * CELL_SIZE;
  }
  if (code >= TILE_ITEM_MUSHROOM && code <= TILE_ITEM_CLOCK) {
    code = TILE_SPACE;
    SetCell(stage, row, col, code);
  }
  if (code == TILE_PIT_GAP && stage5PitShifted == 1) {
    // The four pit cells go back in flat order, so a pit near the right edge runs into the next row.
    SetCell(stage, row, col, TILE_PIT_GROUND);
    SetCell(stage, row, col + 1, TILE_PIT_GROUND);
    SetCell(stage, row, col + 2, TILE_PIT_GAP);
    SetCell(stage, row, col + 3, TILE_PIT_GAP);
    // Clearing the flag means only the first pit gap met in scan order is reshaped.
    stage5PitShifted = 0;
  }
}

void KillPlayer() {
  // A death in the hidden stage returns the player to the stage taken before the pipe.
  if (stage == 0) stage = stageBeforeHidden;
  ResetStageState();
  uiSlide = 200;
  for (int row = 0; row < GRID_ROWS; row++) {
    for (int col = 0; col < GRID_COLS; col++) {
      // Each coin-switch cell turns back into ground before the restore looks at it.
      if (GetCell(stage, row, col) == TILE_SWITCH_COIN) SetCell(stage, row, col, TILE_GROUND);
      RestoreCell(row, col);
    }
  }
  deathAnimActive = 1;
  PlaySoundHandle(sndDeath, PLAYTYPE_BACKGROUND, 1);
  deathCount++;
}

static void MoveOffScreen(TrapRecord& record) {
  // At (-100, -100) each object is left and above the screen.
  record.x = OFF_SCREEN;
  record.y = OFF_SCREEN;
}

static void MoveObjectsOffScreen(int i) {
  MoveOffScreen(leftSpikes[i]);
  MoveOffScreen(upSpikes[i]);
  MoveOffScreen(downSpikes[i]);
  MoveOffScreen(rightSpikes[i]);
  MoveOffScreen(fallingCeilings[i]);
  MoveOffScreen(itemBoxPos[i]);
  MoveOffScreen(upBounceSpikes[i]);
  MoveOffScreen(rightBounceSpikes[i]);
  MoveOffScreen(leftBounceSpikes[i]);
  MoveOffScreen(downBounceSpikes[i]);
  for (int j = 0; j < 30; j++) {
    MoveOffScreen(upLeftSpikes[i][j]);
    MoveOffScreen(upRightSpikes[i][j]);
    MoveOffScreen(downLeftSpikes[i][j]);
    MoveOffScreen(downRightSpikes[i][j]);
  }
}

void ResetObjectPositions() {
  for (int i = 0; i < 30; i++) MoveObjectsOffScreen(i);
  MoveOffScreen(homingSpike);
  // The stage being entered starts with its pit closed.
  for (int row = 0; row < GRID_ROWS; row++) {
    for (int col = 0; col < GRID_COLS; col++) {
      // Gap cells become ground before RestoreCell sees them, so its pit-reshape branch never runs
      // on these cells.
      if (GetCell(stage, row, col) == TILE_PIT_GAP) SetCell(stage, row, col, TILE_PIT_GROUND);
      RestoreCell(row, col);
    }
  }
}

void ResetGame() {
  totalTime = 0;
  // With every counter at zero, the ResetStageState below clears every message's shown flag.
  for (int i = 0; i < 30; i++) textCounter[i] = 0;
  startFadeActive = 0;
  fadeAlpha = 50;
  timeBarOffset = 0;
  timerBase = 0;
  playFrameCounter = 0;
  ResetStageState();
  // Set after ResetStageState, so ResetObjectPositions restores stage 0's cells.
  stage = 0;
  deathCount = 0;
  ResetObjectPositions();
  StopSoundHandle(bgmArea1);
  StopSoundHandle(bgmTitleArea2);
  StopSoundHandle(bgmArea3);
  StopSoundHandle(bgmArea4);
  StopSoundHandle(bgmEnding);
  // The loop point is set before the track is played.
  SetSoundLoopPointTime(AREA1_LOOP_MS, bgmArea1);
  PlaySoundHandle(bgmArea1, PLAYTYPE_LOOP, 1);
}
