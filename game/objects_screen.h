// The objects on screen: trap drawing and hit tests, enemies, ceilings, item boxes, gust, fake ladders.
#pragma once
#include <cstdint>

extern uint8_t gustUsed[30][30];  // [player row][player column]: the gust lifted the player here

void DrawTrap(double x, double y, int facing);
void HitTestPlayer(int px, int py, int ox, int oy);

// Steps of the stage pass: the column pass, the sideways traps at the head of a row, and the
// object steps at the head of each cell.
void UpdateColumnObjects(int col);
void DrawRowTraps(int row);
void ApplyGust();
void StepFakeLadder(int row, int col);
void DrawDiagonalTraps(int row, int col);
