// The player's steps that act on tiles and stages: pipes, touch triggers, bomb, item boxes,
// the death check and the stage change.
#include "game/player_tiles.h"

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

// Not yet built.
void TakeEntrancePipe() {}
void TakePipeToHidden() {}
void CheckTouchTriggers() {}
void RunBombFuse() {}
void CheckStage4SpikeTrigger() {}
void CheckFallingBridgeTrigger() {}
void CheckItemBoxBump() {}
void CheckPlayerDeath() {}
void CheckScreenEdges() {}
