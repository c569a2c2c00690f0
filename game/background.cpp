// The bottom layer of a play frame: area pictures, the stage-1/2 overlay and the ending screen.
#include "game/background.h"

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/player.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "platform/platform.h"

// The player stands still at the left while the goal picture shows the run's figures.
static void DrawEndingScreen() {
  playerX = 0.0;
  playerY = 300.0;
  DrawGraphAt(0, 0, imgGoal, 1);
  DrawNumber(deathCount, 474, imgNumber, 230);
  DrawNumber(totalTime, 474, imgNumber, 150);
}

void DrawStageBackground() {
  int area = CurrentArea();
  if (area == 1) DrawGraphAt(0, 0, imgHaikei, 1);
  if (area == 2) DrawGraphStretched(0, 0, 640, 480, imgMORI, 1);
  if (area == 3) DrawGraphStretched(0, 0, 640, 480, imgSea, 1);
  if (area == 4) DrawGraphStretched(0, 0, 640, 480, imgCOSMO, 1);
  if (stage == lastStage) DrawEndingScreen();
  if (stage == 1 || stage == 2) DrawGraphAt(0, 0, imgStage1Back, 1);
}
