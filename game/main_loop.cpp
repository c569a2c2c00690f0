// The entry point: start-up, the main loop and its frame steps, and the play frame.
#include "game/main_loop.h"

#include "game/assets.h"
#include "game/background.h"
#include "game/editor.h"
#include "game/hud.h"
#include "game/messages.h"
#include "game/player.h"
#include "game/ranking.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "game/tiles.h"
#include "game/title.h"
#include "game/traps.h"
#include "platform/platform.h"

int scene;
int keyHold[256];
int padState;
uint8_t jumpKeyLatch;
int stage;
int lastStage;
int area1LastStage;
int area3FirstStage;
int area4FirstStage;
int difficulty;

constexpr int FRAME_MILLISECONDS = 17;
constexpr int CLOCK_MASK = 0x7FFFFFFF;  // the platform clock counts 31 bits

constexpr const char* GAME_NAME = "HASK ZOMVALE";
// The folders every picture and sound is loaded from, relative to the working directory.
constexpr const char* CONTENT_FOLDERS[] = {"Graphics", "musics"};
constexpr int CONTENT_FOLDER_COUNT = sizeof CONTENT_FOLDERS / sizeof CONTENT_FOLDERS[0];

bool DecidePressed() {
  bool pressed = (padState & PADBIT_BUTTON4) != 0 || keyHold[KEYIDX_SPACE] == 1;
  return pressed && jumpKeyLatch == 0;
}

void SetRunValues() {
  timeBonus = 0;
  stage = 1;
  lastStage = 22;
  deathCount = 0;
  stage5PitShifted = 0;
  editMode = 0;
  showTileCodes = 0;
  area1LastStage = 6;
  area3FirstStage = 11;
  area4FirstStage = 17;
}

void RunPlayFrame() {
  DrawStageBackground();
  UpdateStageAndObjects();
  UpdateTraps();
  UpdateContactFlags();
  UpdatePlayer();
  ShowStageMessages();
  UpdateTimerAndHud();
}

static void ReadKeys() {
  unsigned char keys[256] = {};
  GetAllKeyStates(keys);
  for (int k = 0; k < 256; k++) keyHold[k] = keys[k] == 1 ? keyHold[k] + 1 : 0;
}

static void RunSceneStep() {
  if (scene == SCENE_TITLE) RunTitleStep();
  if (scene == SCENE_SELECT) RunSelectStep();
  if (scene == SCENE_PLAY) RunPlayFrame();
}

static void UpdateDecideLatch() {
  jumpKeyLatch = ((padState & PADBIT_BUTTON4) != 0 || keyHold[KEYIDX_SPACE] == 1) ? 1 : 0;
}

// Waits out the rest of the frame without holding a core: one sleep to the frame's deadline, taken
// again only if it came back early. Differences are taken modulo 2^31 so the wait ends across the
// clock's wrap.
void WaitForFrameEnd(int frameStart) {
  int deadline = static_cast<int>((static_cast<unsigned>(frameStart) + FRAME_MILLISECONDS) & CLOCK_MASK);
  while (((GetMillisecondCount(0) - frameStart) & CLOCK_MASK) < FRAME_MILLISECONDS)
    WaitForMillisecondCount(deadline);
}

static void StartUp() {
  SetRunValues();
  CopyStageSet(0);
}

int WinMain() {
  SetWindowIconResource(333);
  ReadRankFile();
  SetWindowTitle(GAME_NAME);
  ChangeWindowMode(1);
  SetApplicationInfo(GAME_NAME, CONTENT_FOLDERS, CONTENT_FOLDER_COUNT,
                     "start the game with `make run` in its source folder");
  if (InitializeLibrary() == -1) return -1;
  SelectDrawTarget(DRAW_TARGET_BACK);
  LoadGameAssets();
  ResetStageState();
  StartUp();
  PlaySoundHandle(bgmTitleArea2, PLAYTYPE_LOOP, 1);

  if (PumpMessages() == 0) {
    while (ClearDrawTarget(nullptr) == 0) {
      ReadKeys();
      if (keyHold[KEYIDX_ESCAPE] != 0) break;
      int frameStart = GetMillisecondCount(0);
      padState = GetPadInputMask(INPUTSRC_KEYBOARD | INPUTSRC_PAD1);
      HandleDecideInput();
      RunSceneStep();
      CheckGameOver();
      CheckReturnToTitle();
      UpdateDecideLatch();
      if (scene == SCENE_SELECT && startFadeActive == 1) RunStartFade();
      PresentBackBuffer();
      WaitForFrameEnd(frameStart);
      if (PumpMessages() != 0) break;
    }
  }
  ShutdownLibrary();
  return 0;
}
