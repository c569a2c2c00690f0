// The player's steps that act on tiles and stages: pipes, touch triggers, bomb, item boxes,
// the death check and the stage change.
#include "game/player_tiles.h"

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/objects.h"
#include "game/player.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "game/traps.h"
#include "platform/platform.h"

int32_t stageBeforeHidden;
uint8_t fakeLadderTriggered[30][30];
int32_t hiddenBlocksTouched, vanishBlocksTouched;
int32_t oneWayTopTouched, oneWayLeftTouched, oneWayBottomTouched, oneWayRightTouched;
int32_t bridgeFalling;
uint8_t itemBoxHit[30];
uint8_t clockTaken[30];
uint8_t playerDeadFlag;
uint8_t bombFuseActive;
int32_t bombFuse;

constexpr double FALL_OUT_Y = 500.0;
constexpr double RIGHT_EDGE_X = 640.0;
constexpr int CLOCK_BONUS = 30;
constexpr int AREA_TIME = 120;
constexpr int PANEL_SLIDE_START = 405;

struct CellPos {
  int row;
  int col;
};

// The cell (r + rowOffset, (x + pixelOffsetX) / 32 + colOffset) of the player.
static CellPos PlayerCell(int rowOffset, int colOffset, int pixelOffsetX) {
  return {CellOf(playerY) + rowOffset, CellOf(playerX + pixelOffsetX) + colOffset};
}

static TileCode CodeAt(CellPos cell) { return GetCell(stage, cell.row, cell.col); }

// The shot cue of a touch: started again only once the last play has finished.
static void PlayShotIfQuiet() {
  if (CheckSoundPlaying(sndShot) == 0) PlaySoundHandle(sndShot, PLAYTYPE_BACKGROUND, 1);
}

static bool PipeCellHolds(TileCode code) {
  return CodeAt(PlayerCell(2, 0, 29)) == code || CodeAt(PlayerCell(2, 0, -3)) == code;
}

void TakeEntrancePipe() {
  if (!PipeCellHolds(TILE_PIPE_ENTRANCE) || (padState & PADBIT_DOWN) == 0) return;
  playerX = pipeExitX;
  playerY = pipeExitY;
}

void TakePipeToHidden() {
  if (!PipeCellHolds(TILE_PIPE_TO_HIDDEN) || (padState & PADBIT_DOWN) == 0) return;
  // No reset: the once-per-life flags and the objects carry over into the hidden stage.
  stageBeforeHidden = stage;
  stage = 0;
  playerX = 0.0;
  playerY = 0.0;
}

// The four touch cells, in the order head-left, foot-left, body-right, body-left.
constexpr int TOUCH_HEAD_LEFT = 0;
constexpr int TOUCH_FOOT_LEFT = 1;
constexpr int TOUCH_BODY_RIGHT = 2;
constexpr int TOUCH_BODY_LEFT = 3;

struct TouchCells {
  CellPos cell[4];
  TileCode code[4];
};

static TouchCells ReadTouchCells() {
  TouchCells touch;
  touch.cell[TOUCH_HEAD_LEFT] = PlayerCell(0, 0, 4);
  touch.cell[TOUCH_FOOT_LEFT] = PlayerCell(2, 0, 3);
  touch.cell[TOUCH_BODY_RIGHT] = PlayerCell(1, 1, 0);
  touch.cell[TOUCH_BODY_LEFT] = PlayerCell(1, 0, 0);
  for (int k = 0; k < 4; k++) touch.code[k] = CodeAt(touch.cell[k]);
  return touch;
}

// Whether one of the touch cells, leaving out the one given (-1: none), holds the code.
static bool Touches(const TouchCells& touch, TileCode code, int leftOut) {
  for (int k = 0; k < 4; k++) {
    if (k != leftOut && touch.code[k] == code) return true;
  }
  return false;
}

static void TriggerFakeLadders(const TouchCells& touch) {
  if (!Touches(touch, TILE_FAKE_LADDER, -1)) return;
  for (const CellPos& cell : touch.cell) {
    // Flags above the top row or past the table have nowhere to go.
    if (cell.row >= 0 && cell.row < 30 && cell.col >= 0 && cell.col < 30) {
      fakeLadderTriggered[cell.row][cell.col] = 1;
    }
  }
  PlayShotIfQuiet();
}

// A once-per-life block kind: the first touch sets its flag and sounds.
static bool TouchOnce(const TouchCells& touch, TileCode code, int leftOut, int32_t& flag) {
  if (flag != 0 || !Touches(touch, code, leftOut)) return false;
  flag = 1;
  PlayShotIfQuiet();
  return true;
}

void CheckTouchTriggers() {
  TouchCells touch = ReadTouchCells();
  TriggerFakeLadders(touch);
  if (!hiddenBlocksTouched && Touches(touch, TILE_HIDDEN_BLOCK, -1)) {
    hiddenBlocksTouched = 1;
    bridgeFalling = 1;
    playerVy = 0;
    PlayShotIfQuiet();
  }
  TouchOnce(touch, TILE_VANISH_BLOCK, -1, vanishBlocksTouched);
  // Each one-way block ignores the side it lets the player through from.
  TouchOnce(touch, TILE_ONEWAY_TOP, TOUCH_FOOT_LEFT, oneWayTopTouched);
  TouchOnce(touch, TILE_ONEWAY_LEFT, TOUCH_BODY_RIGHT, oneWayLeftTouched);
  TouchOnce(touch, TILE_ONEWAY_BOTTOM, TOUCH_HEAD_LEFT, oneWayBottomTouched);
  TouchOnce(touch, TILE_ONEWAY_RIGHT, TOUCH_BODY_LEFT, oneWayRightTouched);
  if (Touches(touch, TILE_ITEM_MUSHROOM, -1)) {
    playerDeadFlag = 1;
    PlayShotIfQuiet();
  }
}

void RunBombFuse() {
  if (bombFuseActive != 1) return;
  bombFuse--;
  if (bombFuse == 0) KillPlayer();
}

void CheckStage4SpikeTrigger() {
  if (stage != 4 || playerVy <= 0 || stage4SpikeTriggered != 0) return;
  if (playerY <= 200.0 || playerY >= 296.0 || playerX <= 128.0 || playerX >= 224.0) return;
  PlaySoundHandle(sndShot, PLAYTYPE_BACKGROUND, 1);
  stage4SpikeTriggered = 1;
}

void CheckFallingBridgeTrigger() {
  // Two columns left of the foot-right cell.
  if (CodeAt(PlayerCell(2, -2, 29)) != TILE_FALLING_BRIDGE) return;
  bridgeFalling = 1;
  PlaySoundHandle(sndShot, PLAYTYPE_BACKGROUND, 1);
}

int IsItemBoxCode(int code) {
  return code == TILE_ITEM_BOX_MUSHROOM || code == TILE_ITEM_BOX_BOMB || code == TILE_ITEM_BOX_CLOCK;
}

static void MarkBoxHit(int col, TileCode code) {
  if (IsItemBoxCode(code) && col >= 0 && col < 30) itemBoxHit[col] = 1;
}

void CheckItemBoxBump() {
  if (headBlocked != 1) return;
  CellPos head = PlayerCell(0, 0, 4);
  TileCode above = CodeAt(head);
  TileCode aboveRight = GetCell(stage, head.row, head.col + 1);
  MarkBoxHit(head.col, above);
  MarkBoxHit(head.col + 1, aboveRight);
  bool clockBumped = above == TILE_ITEM_BOX_CLOCK || aboveRight == TILE_ITEM_BOX_CLOCK;
  if (clockBumped && clockTaken[stage] == 0) {
    timeBonus += CLOCK_BONUS;
    clockTaken[stage] = 1;
  }
}

void CheckPlayerDeath() {
  if (playerY > FALL_OUT_Y) {
    playerDeadFlag = 1;
    KillPlayer();
  } else if (playerDeadFlag == 1) {
    KillPlayer();
  }
}

// Music of a new area: the old track stops, the new one loops from its start.
static void ChangeMusic(SoundHandle from, SoundHandle to, int loopPointMs) {
  StopSoundHandle(from);
  if (loopPointMs >= 0) SetSoundLoopPointTime(loopPointMs, to);
  PlaySoundHandle(to, PLAYTYPE_LOOP, 1);
}

// The time used in the area just left moves into the totals.
static void AccountAreaTime(bool refillArea) {
  int used = AREA_TIME - timeRemaining;
  totalTime += used;
  if (refillArea) timeBonus += used;
}

static void EnterStage() {
  if (stage == 3) {
    timerBase = playFrameCounter;
    trackPanelSlide = PANEL_SLIDE_START;
  } else if (stage == 7) {
    AccountAreaTime(true);
    ChangeMusic(bgmArea1, bgmTitleArea2, -1);
    trackPanelSlide = PANEL_SLIDE_START;
  } else if (stage == 11) {
    AccountAreaTime(true);
    ChangeMusic(bgmTitleArea2, bgmArea3, 75871);
    trackPanelSlide = PANEL_SLIDE_START;
  } else if (stage == 17) {
    AccountAreaTime(true);
    ChangeMusic(bgmArea3, bgmArea4, 12000);
    trackPanelSlide = PANEL_SLIDE_START;
  } else if (stage == lastStage) {
    AccountAreaTime(false);
    ChangeMusic(bgmArea4, bgmEnding, 9231);
  }
}

void CheckScreenEdges() {
  if (playerX < 0.0) {
    playerX = 0.0;
  } else if (playerX > RIGHT_EDGE_X) {
    stage++;
    ResetStageState();
    ResetObjectPositions();
    EnterStage();
  }
}
