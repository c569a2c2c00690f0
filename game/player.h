// The player: contact flags, gravity, walking, ladder, jumps, drawing and the order of its steps.
#pragma once
#include <cstdint>

#include "game/stage_grid.h"

extern double playerX, playerY;  // top-left of the 32 x 64 figure
extern int32_t playerVy;         // pixels a frame, positive upwards
extern int32_t playerFacing;     // 0 right, 1 left
extern uint8_t playerWalking;
extern uint8_t grounded;
extern uint8_t headBlocked;
extern uint8_t airborne;
extern int32_t doubleJumpReady;
extern int32_t wallBlock;        // -1 free, 1 blocked left, 2 blocked right
extern int32_t walkAnimCounter;  // 0 to 29
extern int32_t playerAnimFrame;  // cell of imgPlayer: 0, 1 or 2

// The contact points: rows below r = y / 32 (knee and body share row 1), pixel offsets from x.
constexpr int PLAYER_HEAD_ROW = 0, PLAYER_BODY_ROW = 1, PLAYER_FOOT_ROW = 2;
constexpr int PLAYER_LEFT_DX = 3, PLAYER_HEAD_LEFT_DX = 4, PLAYER_RIGHT_DX = 29;

// The cell (r + rowOffset, (x + pixelOffsetX) / 32 + colOffset) of the player at (x, y),
// r = y / 32, in the current stage: every contact point is of this form.
TileCode CellNearPlayer(int rowOffset, int colOffset, int pixelOffsetX);
void SetCellNearPlayer(int rowOffset, int colOffset, int pixelOffsetX, TileCode code);
// 1 when the cell (r + rowOffset, (x + pixelOffsetX) / 32 + colOffset) of the player is solid.
int IsSolidNearPlayer(int rowOffset, int colOffset, int pixelOffsetX);
// 1 for the 18 codes that block the player.
int IsSolidCode(int code);

void UpdateContactFlags();
void UpdatePlayer();

// The player's own steps, at their places in UpdatePlayer (the jump step sets airborne first).
void WalkPlayer();
void HoldLadder();
void MovePlayerVertically();
void BumpHead();
void JumpPlayer();
void DrawPlayer();
void AnimateWalk();

// The walk cycle shared with the title's walking figure.
void AdvanceWalkAnimation();
