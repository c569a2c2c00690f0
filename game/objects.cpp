// The trap and enemy object records and their placement from the stage grid.
#include "game/objects.h"

TrapRecord leftSpikes[30], leftBounceSpikes[30], rightSpikes[30], rightBounceSpikes[30];
TrapRecord upSpikes[30], upBounceSpikes[30], downSpikes[30], downBounceSpikes[30];
TrapRecord fallingCeilings[30];
TrapRecord upLeftSpikes[30][30], upRightSpikes[30][30], downLeftSpikes[30][30], downRightSpikes[30][30];
TrapRecord fakeLadders[30][30];
EnemyRecord enemies[30];
TrapRecord homingSpike;
TrapRecord itemBoxPos[30];
double pipeExitX, pipeExitY;
int objectsPlaced;
int pipeExitPlaced;

// Not yet built.
void PlaceObjects() {}
