// The trap and enemy object records and their placement from the stage grid.
#pragma once
#include <cstdint>

struct TrapRecord {
  double x;
  double y;
  int32_t facing;  // FACING_*: chooses the image
};

struct EnemyRecord {
  double x;
  double y;
  int32_t active;  // 1 alive, 0 absent or stomped
  int32_t dir;     // 0 walking left, 1 walking right
};

extern TrapRecord leftSpikes[30], leftBounceSpikes[30], rightSpikes[30], rightBounceSpikes[30];  // by row
extern TrapRecord upSpikes[30], upBounceSpikes[30], downSpikes[30], downBounceSpikes[30];        // by column
extern TrapRecord fallingCeilings[30];                                                            // by column
extern TrapRecord upLeftSpikes[30][30], upRightSpikes[30][30], downLeftSpikes[30][30],
    downRightSpikes[30][30];            // [column][row]
extern TrapRecord fakeLadders[30][30];  // [row][column], x and y only
extern EnemyRecord enemies[30];         // by column
extern TrapRecord homingSpike;
extern TrapRecord itemBoxPos[30];       // by column, x and y only
extern double pipeExitX, pipeExitY;
extern int objectsPlaced;
extern int pipeExitPlaced;

void PlaceObjects();
