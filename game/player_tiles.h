// The player's steps that act on tiles and stages: pipes, touch triggers, bomb, item boxes,
// the death check and the stage change.
#pragma once
#include <cstdint>

extern int32_t stageBeforeHidden;
extern uint8_t fakeLadderTriggered[30][30];  // [row][column]
extern int32_t hiddenBlocksTouched, vanishBlocksTouched;
extern int32_t oneWayTopTouched, oneWayLeftTouched, oneWayBottomTouched, oneWayRightTouched;
extern int32_t bridgeFalling;
extern uint8_t itemBoxHit[30];  // by column
extern uint8_t clockTaken[30];  // by stage
extern uint8_t playerDeadFlag;  // the frame's death request
extern uint8_t bombFuseActive;
extern int32_t bombFuse;

// 1 for the three item-box codes (mushroom, bomb and clock boxes).
int IsItemBoxCode(int code);

// The steps, at their places in UpdatePlayer.
void TakeEntrancePipe();
void TakePipeToHidden();
void CheckTouchTriggers();
void RunBombFuse();
void CheckStage4SpikeTrigger();
void CheckFallingBridgeTrigger();
void CheckItemBoxBump();  // after the head bump
void CheckPlayerDeath();
void CheckScreenEdges();
