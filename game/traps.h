// Trap triggers, deadly contacts, coins and the switch, and the movement of sprung traps.
#pragma once
#include <cstdint>

// Row kinds by row; the five column kinds one entry below their trap (entry i: column i + 1).
extern uint8_t leftSpikeTriggered[30], leftBounceTriggered[30], leftBounceReversed[30];
extern uint8_t rightSpikeTriggered[30], rightBounceTriggered[30], rightBounceReversed[30];
extern uint8_t upSpikeTriggered[30], upBounceTriggered[30], upBounceReversed[30];
extern uint8_t downSpikeTriggered[30], downBounceTriggered[30], downBounceReversed[30];
extern uint8_t ceilingTriggered[30];
extern uint8_t upLeftTriggered[30][30], upRightTriggered[30][30], downLeftTriggered[30][30],
    downRightTriggered[30][30];  // [column][row]
extern uint8_t homingActive;
extern double stage4SpikeX, stage4SpikeY;  // foot of the stage-4 spike column
extern int stage4SpikeTriggered;

void UpdateTraps();
