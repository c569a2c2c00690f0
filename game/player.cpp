// The player: contact flags, gravity, walking, ladder, jumps, drawing and the order of its steps.
#include "game/player.h"

#include "game/assets.h"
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

// Above this height the head and wall tests never fire.
constexpr double HIGH_ABOVE_STAGE = -96.0;
constexpr int WALK_SPEED = 3;
constexpr int MAX_FALL_SPEED = 15;
constexpr int JUMP_SPEED = 16;
constexpr int BUMPED_SPEED = -10;
constexpr int WALK_CYCLE = 30;

// The pixel offset is added before dividing by CELL_SIZE, so a contact point moves into the next
// column only when x lands far enough into its cell; with x = 35 and pixelOffsetX = 29, (35 + 29)
// / 32 gives column 2, while x = 34 stays in column 1.
TileCode CellNearPlayer(int rowOffset, int colOffset, int pixelOffsetX) {
  return GetCell(stage, CellOf(playerY) + rowOffset, CellOf(playerX + pixelOffsetX) + colOffset);
}

void SetCellNearPlayer(int rowOffset, int colOffset, int pixelOffsetX, TileCode code) {
  SetCell(stage, CellOf(playerY) + rowOffset, CellOf(playerX + pixelOffsetX) + colOffset, code);
}

int IsSolidNearPlayer(int rowOffset, int colOffset, int pixelOffsetX) {
  return IsSolidCode(CellNearPlayer(rowOffset, colOffset, pixelOffsetX));
}

// The open one-way codes and the plain hidden block are missing from this list, so the player
// passes through them until they take their shut or shown codes.
int IsSolidCode(int code) {
  switch (code) {
    case TILE_GROUND:
    case TILE_BRIDGE:
    case TILE_PIPE_EXIT:
    case TILE_PIPE_ENTRANCE:
    case TILE_PIPE_TO_HIDDEN:
    case TILE_PIPE_BODY:
    case TILE_INVISIBLE_SOLID:
    case TILE_HIDDEN_BLOCK_SHOWN:
    case TILE_ONEWAY_TOP_SHUT:
    case TILE_ONEWAY_LEFT_SHUT:
    case TILE_ONEWAY_BOTTOM_SHUT:
    case TILE_ONEWAY_RIGHT_SHUT:
    case TILE_GUST:
    case TILE_FALLING_BRIDGE:
    case TILE_ITEM_BOX_MUSHROOM:
    case TILE_ITEM_BOX_BOMB:
    case TILE_ITEM_BOX_CLOCK:
    case TILE_PIT_GROUND: return 1;
    default: return 0;
  }
}

// Standing on one side: a solid cell under the foot with a free cell above it at the knee.
static bool FootOnGround(int dx) {
  return IsSolidNearPlayer(PLAYER_FOOT_ROW, 0, dx) && !IsSolidNearPlayer(PLAYER_BODY_ROW, 0, dx);
}

// Gravity is applied here, one pixel a frame off playerVy, before the flags are read again.
void UpdateContactFlags() {
  playerVy -= 1;
  // Here grounded still holds the previous call's value, so headBlocked stays set through a jump
  // and is cleared only once the player stands again.
  if (grounded == 1 && playerVy < 0) headBlocked = 0;
  bool nearStage = playerY > HIGH_ABOVE_STAGE;
  if ((IsSolidNearPlayer(PLAYER_HEAD_ROW, 0, PLAYER_HEAD_LEFT_DX) ||
       IsSolidNearPlayer(PLAYER_HEAD_ROW, 0, PLAYER_RIGHT_DX)) &&
      nearStage) {
    headBlocked = 1;
  }
  grounded = (FootOnGround(PLAYER_RIGHT_DX) || FootOnGround(PLAYER_LEFT_DX)) ? 1 : 0;
  // The right wall is read one column right of the column holding x, the left wall in that column
  // itself; when both are solid, only walking right is stopped.
  if (IsSolidNearPlayer(PLAYER_BODY_ROW, 1, 0) && nearStage) {
    wallBlock = 2;
  } else if (IsSolidNearPlayer(PLAYER_BODY_ROW, 0, 0) && nearStage) {
    wallBlock = 1;
  } else {
    wallBlock = -1;
  }
}

void AdvanceWalkAnimation() {
  walkAnimCounter += 1;
  // The counter counts 1 to 29 and gives frame 0 up to 9, frame 1 from 10 to 19 and frame 2 from
  // 20 to 29; at 30 it wraps to 0.
  if (walkAnimCounter % WALK_CYCLE == 0) {
    walkAnimCounter = 0;
    playerAnimFrame = 0;
  } else {
    playerAnimFrame = walkAnimCounter < 10 ? 0 : walkAnimCounter < 20 ? 1 : 2;
  }
}

void WalkPlayer() {
  // Both directions can apply in one frame: holding both moves 3 right and then 3 left, and the
  // player ends facing left.
  if ((padState & PADBIT_RIGHT) != 0 && wallBlock != 2) {
    playerX += WALK_SPEED;
    playerWalking = 1;
    playerFacing = 0;
  }
  if ((padState & PADBIT_LEFT) != 0 && wallBlock != 1) {
    playerX -= WALK_SPEED;
    playerWalking = 1;
    playerFacing = 1;
  }
}

// Holding up beside a ladder counts as standing; there is no climbing of its own.
void HoldLadder() {
  if ((padState & PADBIT_UP) == 0) return;
  // This runs after UpdateContactFlags, so the forced grounded flag makes MovePlayerVertically
  // zero any fall and lets JumpPlayer start a jump from the ladder.
  if (CellNearPlayer(PLAYER_BODY_ROW, 1, 0) == TILE_LADDER ||
      CellNearPlayer(PLAYER_BODY_ROW, 0, 0) == TILE_LADDER) {
    grounded = 1;
  }
}

void MovePlayerVertically() {
  // Only falling is capped, at 15 pixels a frame; playerY falls as playerVy rises because playerVy
  // counts upwards.
  if (playerVy < -MAX_FALL_SPEED) playerVy = -MAX_FALL_SPEED;
  playerY -= playerVy;
  // While rising (playerVy 16 on a jump's first frame) the snap is skipped, so the player can
  // leave the ground; y = 70 snaps to 64.
  if (grounded == 1 && playerVy <= 0) {
    playerY = CELL_SIZE * static_cast<double>(CellOf(playerY));  // snap to the row boundary
    playerVy = 0;
  }
}

void BumpHead() {
  if (headBlocked != 1) return;
  // Falling at once at 10 pixels a frame ends the rise; headBlocked is still 1 for the item-box
  // check.
  playerVy = BUMPED_SPEED;
  CheckItemBoxBump();
}

void JumpPlayer() {
  // airborne comes from this frame's grounded, so in the frame of a ground jump the second branch
  // cannot fire as well.
  airborne = grounded == 0 ? 1 : 0;
  bool pressed = DecidePressed();
  // Requiring playerVy == 0 means only a frame that MovePlayerVertically snapped to the ground can
  // start a jump.
  if (pressed && grounded == 1 && playerVy == 0 && headBlocked == 0) {
    PlaySoundHandle(sndJump, PLAYTYPE_BACKGROUND, 1);
    playerVy = JUMP_SPEED;
    doubleJumpReady = 1;
  }
  if (pressed && airborne == 1 && doubleJumpReady == 1 && headBlocked == 0) {
    playerVy = JUMP_SPEED;
    doubleJumpReady = 0;
    PlaySoundHandle(sndJump, PLAYTYPE_BACKGROUND, 1);
  }
}

void DrawPlayer() {
  if (stage >= lastStage) return;  // the screen edge may have entered the ending
  int x = TruncPixel(playerX);
  int y = TruncPixel(playerY);
  if (playerFacing == 0) {
    DrawGraphAt(x, y, imgPlayer[playerAnimFrame], 1);
  } else {
    DrawGraphMirrored(x, y, imgPlayer[playerAnimFrame], 1);
  }
}

void AnimateWalk() {
  if (playerWalking == 1) {
    AdvanceWalkAnimation();
  } else {
    playerAnimFrame = 0;
  }
}

// Once stage reaches lastStage, only the object placement and the editor still run.
void UpdatePlayer() {
  if (stage < lastStage) {
    // WalkPlayer is the only step that sets this again, so it means the player walked in this
    // frame.
    playerWalking = 0;
    // The pipe steps run before the pad is read, so they act on the previous frame's padState.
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
    // A stage change here resets the player before DrawPlayer, which is why that step checks
    // lastStage again.
    CheckScreenEdges();
    // The image is drawn before AnimateWalk, so it shows the frame chosen in the previous update.
    DrawPlayer();
    AnimateWalk();
  }
  PlaceObjects();
  UpdateEditor();
}
