// The title with its ranking pages and intro movie, the difficulty choice and the start fade.
#include "game/title.h"

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/player.h"
#include "game/ranking.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "platform/platform.h"

int titleIdleFrames;
int titleRankPage;
int rankPageTimer;
int titlePromptAlpha;
int titlePromptFalling;
int startFadeActive;
int fadeAlpha;

constexpr int MOVIE_IDLE_FRAMES = 3000;
constexpr int AREA1_LOOP_POINT_MS = 14400;

struct RankPage {
  const GraphHandle* image;
  const int* places;
  int numberX;
};

static const RankPage rankPages[4] = {
    {&imgRanking, rankTimeEasy, 520},
    {&imgDRanking, rankDeathsEasy, 470},
    {&imgRanking2, rankTimeNormal, 520},
    {&imgDRanking2, rankDeathsNormal, 470},
};

static void PlayCoinIfSilent() {
  if (CheckSoundPlaying(sndCoin) == 0) PlaySoundHandle(sndCoin, PLAYTYPE_BACKGROUND, 1);
}

// The run takes the set of the choice as it stands; the fade goes on from where it is.
static void StartRun() {
  PlayCoinIfSilent();
  startFadeActive = 1;
  stage = 1;
  ResetStageState();
  SetRunValues();
  CopyStageSet(difficulty);
}

void HandleDecideInput() {
  if (DecidePressed() && scene == SCENE_TITLE) {
    scene = SCENE_SELECT;
    jumpKeyLatch = 1;  // the same press must not also start the run
    PlayCoinIfSilent();
  }
  if (DecidePressed() && scene == SCENE_SELECT) StartRun();
}

// Blocks the whole loop until the movie ends or a fresh press cancels it.
static void PlayIntroMovie() {
  titleIdleFrames = 0;
  StopSoundHandle(bgmArea1);
  StopSoundHandle(bgmTitleArea2);
  PlaySoundHandle(sndIntroMovie, PLAYTYPE_BACKGROUND, 1);
  PlayMovieFile("ruzoruzar.ogv", 1, MOVIE_CANCEL_BY_INPUT);
  StopSoundHandle(sndIntroMovie);
  PlaySoundHandle(bgmTitleArea2, PLAYTYPE_LOOP, 1);
}

static void WalkTitleFigure() {
  DrawGraphAt(TruncPixel(playerX), TruncPixel(playerY), imgPlayer[playerAnimFrame], 1);
  AdvanceWalkAnimation();
  playerX += 1.0;
  if (playerX > 640.0) playerX = 0.0;
  playerY = 384.0;
}

static void DrawRankPage() {
  const RankPage& page = rankPages[titleRankPage];
  DrawGraphAt(340, 0, *page.image, 1);
  DrawNumber(page.places[0], page.numberX, imgNumberW1, 35);
  DrawNumber(page.places[1], page.numberX, imgNumberW1, 95);
  DrawNumber(page.places[2], page.numberX, imgNumberW1, 155);
}

// The timer runs up on pages 0 and 2 and down on pages 1 and 3; each page's test sees the page
// the test before it left, so pages 1 to 3 show one frame less than page 0.
static void TurnRankPage() {
  for (int page = 0; page < 4; page++) {
    if (titleRankPage != page) continue;
    bool rising = page % 2 == 0;
    rankPageTimer += rising ? 2 : -2;
    if (rising ? rankPageTimer >= 1000 : rankPageTimer <= 0) titleRankPage = (page + 1) % 4;
  }
}

void RunTitleStep() {
  if (titleIdleFrames > MOVIE_IDLE_FRAMES) {
    PlayIntroMovie();
    return;
  }
  DrawGraphStretched(0, 0, 640, 480, imgTITLE, 1);
  StepPulse(&titlePromptAlpha, &titlePromptFalling, 2, 250, 100);  // swings between 248 and 100
  SetBlendMode(BLEND_ALPHA, titlePromptAlpha);
  DrawGraphAt(110, 380, imgBluebar, 1);
  DrawGraphAt(130, 375, imgTitlebutton, 1);
  SetBlendMode(BLEND_NONE, 0);
  WalkTitleFigure();
  difficulty = 0;
  DrawRankPage();
  TurnRankPage();
  titleIdleFrames++;
}

// One entry of the choice: the chosen one in red over its translucent bar.
static void DrawChoice(int barY, GraphHandle easy, GraphHandle normal) {
  SetBlendMode(BLEND_ALPHA, 204);
  DrawGraphAt(140, barY, imgBluebar1, 1);
  SetBlendMode(BLEND_NONE, 0);
  DrawGraphAt(150, 350, easy, 1);
  DrawGraphAt(150, 400, normal, 1);
}

void RunSelectStep() {
  padState = GetPadInputMask(INPUTSRC_KEYBOARD | INPUTSRC_PAD1);
  DrawGraphStretched(0, 0, 640, 480, imgTITLE, 1);
  playerX = 0.0;
  playerY = 50.0;
  if (difficulty == 0) {
    DrawChoice(360, imgEasyR, imgNormalW);
    if ((padState & PADBIT_DOWN) != 0) {
      difficulty = 1;
      PlaySoundHandle(sndCoin, PLAYTYPE_BACKGROUND, 1);
    }
  }
  if (difficulty == 1) {
    DrawChoice(410, imgEasyW, imgNormalR);
    if ((padState & PADBIT_UP) != 0) {
      difficulty = 0;
      PlaySoundHandle(sndCoin, PLAYTYPE_BACKGROUND, 1);
    }
  }
}

void RunStartFade() {
  SetBlendMode(BLEND_ALPHA, fadeAlpha);
  DrawGraphAt(0, 0, imgBlack, 1);
  SetBlendMode(BLEND_NONE, 0);
  if (fadeAlpha < 255) fadeAlpha += 2;
  if (fadeAlpha >= 255) {
    scene = SCENE_PLAY;
    StopSoundHandle(bgmArea1);
    StopSoundHandle(bgmTitleArea2);
    SetSoundLoopPointTime(AREA1_LOOP_POINT_MS, bgmArea1);
    PlaySoundHandle(bgmArea1, PLAYTYPE_LOOP, 1);
  }
}
