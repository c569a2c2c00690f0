// The scripted guide messages and their panels.
#include "game/messages.h"

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/player.h"
#include "platform/platform.h"

int textShown[30];
int textCounter[30];
int messageAlpha;
int messageAlphaFalling;

constexpr int MESSAGE_FRAMES = 300;  // frames a message is drawn before it is spent
constexpr int MESSAGE_HOLD = 250;    // where the first stages hold the count, so they never run out

struct StageMessage {
  int textIndex;
  int stage;
  int xFrom;  // arms once the player is right of this
  int xTo;    // drawn only while the player is left of this
};

// The first row is the easy set's alone.
static const StageMessage stageMessages[] = {
    {24, 21, -100, 600}, {1, 1, -10, 600},  {2, 2, 30, 300},   {25, 2, 400, 600},
    {3, 3, -10, 100},    {5, 4, -10, 100},  {8, 6, -10, 100},  {10, 7, -10, 200},
    {11, 8, -10, 300},   {13, 11, -10, 300}, {15, 12, 300, 600}, {18, 14, -10, 400},
    {19, 14, 400, 600},
};

void ShowStageMessages() {
  for (const StageMessage& message : stageMessages) {
    if (&message == &stageMessages[0] && difficulty != 0) continue;
    ShowStageMessage(message.textIndex, message.stage, message.xFrom, message.xTo);
  }
}

// One opacity shared by every panel: it steps once for each panel drawn, between 99 and 198.
static void DrawMessagePanel(int textIndex) {
  StepPulse(&messageAlpha, &messageAlphaFalling, 3, 200, 100);
  SetBlendMode(BLEND_ALPHA, messageAlpha);
  DrawGraphAt(80, 65, imgBlackbar, 1);
  DrawGraphAt(0, 65, imgGuidePortraitBlue, 1);
  DrawGraphAt(0, 65, imgGuidePortrait, 1);
  SetBlendMode(BLEND_NONE, 0);
  SetBlendMode(BLEND_ALPHA, messageAlpha + 50);
  DrawGraphAt(80, 65, imgText[textIndex], 1);
  SetBlendMode(BLEND_NONE, 0);
}

// A message arms only while the cue is silent, so one cue keeps the others waiting.
void ShowStageMessage(int textIndex, int messageStage, int xFrom, int xTo) {
  if (stage != messageStage || textIndex < 1 || textIndex > 25) return;
  int i = textIndex;
  if (playerX > static_cast<double>(xFrom) && playerY < 600.0 && textShown[i] == 0 &&
      CheckSoundPlaying(sndComment) == 0) {
    if (stage < 3) PlaySoundHandle(sndComment, PLAYTYPE_BACKGROUND, 1);
    textShown[i] = 1;
    textCounter[i] = 0;
  }
  if (textShown[i] == 1 && playerX < xTo && textCounter[i] < MESSAGE_FRAMES) {
    DrawMessagePanel(i);
    textCounter[i]++;
    if (textCounter[i] > MESSAGE_HOLD && stage < 2) textCounter[i] = MESSAGE_HOLD;
  }
}
