// The objects on screen: trap drawing and hit tests, enemies, ceilings, item boxes, gust, fake ladders.
#include "game/objects_screen.h"

uint8_t gustUsed[30][30];

// Not yet built.
void DrawTrap(double, double, int) {}
void HitTestPlayer(int, int, int, int) {}
void UpdateColumnObjects(int) {}
void DrawRowTraps(int) {}
void ApplyGust() {}
void StepFakeLadder(int, int) {}
void DrawDiagonalTraps(int, int) {}
