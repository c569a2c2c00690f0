// Trap triggers, deadly contacts, coins and the switch, and the movement of sprung traps.
#include "game/traps.h"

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

// Not yet built.
void UpdateTraps() {}
