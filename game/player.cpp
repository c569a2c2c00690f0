// The player: contact flags, gravity, walking, ladder, jumps, drawing and the order of its steps.
#include "game/player.h"

#include "game/editor.h"
#include "game/main_loop.h"
#include "game/objects.h"
#include "game/player_tiles.h"
#include "platform/platform.h"

double playerX, playerY;
int32_t playerVy;
int32_t playerFacing;
uint8_t playerWalking;
uint8_t grounded;
uint8_t headBlocked;
uint8_t airborne;
int32_t doubleJumpReady;
int32_t wallBlock;
int32_t walkAnimCounter;
int32_t playerAnimFrame;

// Not yet built: the player's own steps.
int IsSolidNearPlayer(int, int, int) { return 0; }
int IsSolidCode(int) { return 0; }
void UpdateContactFlags() {}
void AdvanceWalkAnimation() {}
static void WalkPlayer() {}
static void HoldLadder() {}
static void MovePlayerVertically() {}
static void BumpHead() {}
static void JumpPlayer() {}
static void DrawPlayer() {}
static void AnimateWalk() {}

void UpdatePlayer() {
  if (stage < lastStage) {
    playerWalking = 0;
    TakeEntrancePipe();
    TakePipeToHidden();
    padState = GetPadInputMask(INPUTSRC_PAD1 | INPUTSRC_KEYBOARD);
    WalkPlayer();
    HoldLadder();
    CheckTouchTriggers();
    RunBombFuse();
    CheckStage4SpikeTrigger();
    CheckFallingBridgeTrigger();
    MovePlayerVertically();
    BumpHead();
    JumpPlayer();
    CheckPlayerDeath();
    CheckScreenEdges();
    DrawPlayer();
    AnimateWalk();
  }
  PlaceObjects();
  UpdateEditor();
}
