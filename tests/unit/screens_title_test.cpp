// The title step, the decide transitions, the difficulty choice's pictures and the start fade.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/assets.h"
#include "game/editor.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/player.h"
#include "game/ranking.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "game/tiles.h"
#include "game/title.h"
#include "platform/platform.h"
#include "tests/unit/screens_draws.h"

using screens_test::DrawsOf;
using screens_test::ExpectDraws;
using screens_test::FindDraw;

namespace {

constexpr int TITLE = 601, BLUEBAR = 602, TITLEBUTTON = 603, BLUEBAR1 = 604, BLACK = 605;
constexpr int EASY_R = 611, EASY_W = 612, NORMAL_R = 613, NORMAL_W = 614;
constexpr int PAGE = 620;      // the four page images are 620 to 623
constexpr int FIGURE = 630;    // imgPlayer cells 630 to 632
constexpr int DIGITS = 640;

class ScreensTitle : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = SCENE_TITLE;
    jumpKeyLatch = 0;
    padState = 0;
    for (int& hold : keyHold) hold = 0;
    difficulty = 0;
    titleIdleFrames = 0;
    titleRankPage = 0;
    rankPageTimer = 0;
    titlePromptAlpha = 0;
    titlePromptFalling = 0;
    startFadeActive = 0;
    fadeAlpha = 0;
    playerX = 0.0;
    playerY = 50.0;
    playerAnimFrame = 0;
    imgTITLE = TITLE;
    imgBluebar = BLUEBAR;
    imgTitlebutton = TITLEBUTTON;
    imgBluebar1 = BLUEBAR1;
    imgBlack = BLACK;
    imgEasyR = EASY_R;
    imgEasyW = EASY_W;
    imgNormalR = NORMAL_R;
    imgNormalW = NORMAL_W;
    imgRanking = PAGE;
    imgDRanking = PAGE + 1;
    imgRanking2 = PAGE + 2;
    imgDRanking2 = PAGE + 3;
    for (int i = 0; i < 3; i++) imgPlayer[i] = FIGURE + i;
    screens_test::FillDigits(imgNumberW1, DIGITS);
    for (int* table : {rankTimeEasy, rankTimeNormal, rankDeathsEasy, rankDeathsNormal})
      for (int i = 0; i < 3; i++) table[i] = 999;
    sndCoin = HeadlessCreateTestSound(1000);
    bgmArea1 = HeadlessCreateTestSound(60000);
    bgmTitleArea2 = HeadlessCreateTestSound(60000);
    ASSERT_GT(sndCoin, 0);
  }
  void TearDown() override {
    for (int sound : {sndCoin, bgmArea1, bgmTitleArea2}) StopSoundHandle(sound);
  }
};

// A decide press on the title only moves to the choice screen and plays the coin cue; it sets the
// latch that blocks another decide until the press is released, and it does not start the fade.
TEST_F(ScreensTitle, DecideOnTheTitleOpensTheChoiceOnly) {
  keyHold[KEYIDX_SPACE] = 1;
  HandleDecideInput();
  EXPECT_EQ(scene, SCENE_SELECT);
  EXPECT_EQ(jumpKeyLatch, 1);
  EXPECT_EQ(startFadeActive, 0);
  EXPECT_EQ(CheckSoundPlaying(sndCoin), 1);
}

// A decide needs button 4, or space held for exactly one frame, while the latch is clear. Space
// held for a second frame, a set latch or button 1 alone leaves the title in place.
TEST_F(ScreensTitle, DecideNeedsAFreshPress) {
  struct Case {
    int pad, space, latch;
    bool decides;
  } cases[] = {
      {PADBIT_BUTTON4, 0, 0, true}, {0, 1, 0, true},  {PADBIT_BUTTON4, 0, 1, false},
      {0, 1, 1, false},             {0, 2, 0, false}, {PADBIT_BUTTON1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pad << " " << c.space << " " << c.latch);
    scene = SCENE_TITLE;
    padState = c.pad;
    keyHold[KEYIDX_SPACE] = c.space;
    jumpKeyLatch = static_cast<uint8_t>(c.latch);
    HandleDecideInput();
    EXPECT_EQ(scene, c.decides ? SCENE_SELECT : SCENE_TITLE);
  }
}

// On the choice screen, decide resets the whole run for the chosen difficulty: 1 copies the normal
// set and 0 the easy set. The fade starts from the alpha already there, so 50 stays 50 this frame.
TEST_F(ScreensTitle, DecideOnTheChoiceStartsTheRunWithTheChosenSet) {
  for (int chosen : {1, 0}) {
    SCOPED_TRACE(chosen);
    scene = SCENE_SELECT;
    difficulty = chosen;
    padState = PADBIT_BUTTON4;
    fadeAlpha = 50;
    stage = 9;
    lastStage = 3;
    area1LastStage = area3FirstStage = area4FirstStage = 0;
    timeBonus = 7;
    deathCount = 5;
    stage5PitShifted = editMode = showTileCodes = 1;
    // Overwriting the whole grid first means the final memcmp passes only if every cell of the
    // chosen set was copied back in.
    std::memset(stageGrid, 0x5A, sizeof stageGrid);
    HandleDecideInput();
    EXPECT_EQ(scene, SCENE_SELECT);  // the choice stays on screen under the fade
    EXPECT_EQ(startFadeActive, 1);
    EXPECT_EQ(fadeAlpha, 50);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(lastStage, 22);
    EXPECT_EQ(area1LastStage, 6);
    EXPECT_EQ(area3FirstStage, 11);
    EXPECT_EQ(area4FirstStage, 17);
    EXPECT_EQ(timeBonus, 0);
    EXPECT_EQ(deathCount, 0);
    EXPECT_EQ(stage5PitShifted + editMode + showTileCodes, 0);
    EXPECT_EQ(std::memcmp(stageGrid, chosen == 1 ? stageSetNormal : stageSetEasy, sizeof stageGrid), 0);
  }
}

// The coin cue of a decide press is not started again while it plays.
TEST_F(ScreensTitle, DecideCueIsNotRestartedWhilePlaying) {
  // The cue is started and run 600 into its length of 1000. Another 500 ends it only if decide did
  // not restart it; a restart would leave it 500 into a fresh play and still sounding.
  PlaySoundHandle(sndCoin, PLAYTYPE_BACKGROUND, 1);
  HeadlessAdvanceClock(600);
  keyHold[KEYIDX_SPACE] = 1;
  HandleDecideInput();
  HeadlessAdvanceClock(500);
  EXPECT_EQ(CheckSoundPlaying(sndCoin), 0);
}

TEST_F(ScreensTitle, TitleFrameDrawsInOrder) {
  // Position 12.9 is drawn at column 12, then moves by 1 to 13.9, and y is set to 384 after the
  // draw at 50. A time of 57 on the first place draws as digits 0, 5 and 7, stepping 34 across and
  // 60 down between places.
  playerX = 12.9;
  playerY = 50.0;
  playerAnimFrame = 2;
  rankTimeEasy[0] = 57;
  std::vector<CoreDraw> draws = DrawsOf([] { RunTitleStep(); });
  ExpectDraws(draws, {
      {CORE_DRAW_STRETCHED, 0, 0, TITLE, BLEND_NONE, 0},
      {CORE_DRAW_AT, 110, 380, BLUEBAR, BLEND_ALPHA, 2},
      {CORE_DRAW_AT, 130, 375, TITLEBUTTON, BLEND_ALPHA, 2},
      {CORE_DRAW_AT, 12, 50, FIGURE + 2, BLEND_NONE, 0},
      {CORE_DRAW_AT, 340, 0, PAGE, BLEND_NONE, 0},
      {CORE_DRAW_AT, 486, 35, DIGITS + 0, BLEND_NONE, 0},
      {CORE_DRAW_AT, 520, 35, DIGITS + 5, BLEND_NONE, 0},
      {CORE_DRAW_AT, 554, 35, DIGITS + 7, BLEND_NONE, 0},
      {CORE_DRAW_AT, 486, 95, DIGITS + 9, BLEND_NONE, 0},  // an empty place shows 999
      {CORE_DRAW_AT, 520, 95, DIGITS + 9, BLEND_NONE, 0},
      {CORE_DRAW_AT, 554, 95, DIGITS + 9, BLEND_NONE, 0},
      {CORE_DRAW_AT, 486, 155, DIGITS + 9, BLEND_NONE, 0},
      {CORE_DRAW_AT, 520, 155, DIGITS + 9, BLEND_NONE, 0},
      {CORE_DRAW_AT, 554, 155, DIGITS + 9, BLEND_NONE, 0},
  });
  ASSERT_FALSE(draws.empty());
  // The stretched background spans the full 640 by 480 screen.
  EXPECT_EQ(draws[0].x2, 640);
  EXPECT_EQ(draws[0].y2, 480);
  EXPECT_DOUBLE_EQ(playerX, 13.9);
  EXPECT_EQ(playerY, 384.0);
  EXPECT_EQ(titleIdleFrames, 1);
}

// Each step moves the figure by 1 and wraps it to 0 only once the new x is past 640. So 639 gives
// 640, 639.5 gives 0 and 640 gives 0. Each step also resets the choice to easy.
TEST_F(ScreensTitle, TitleSetsTheEasyEntryAndWrapsTheFigure) {
  struct Case {
    double before, after;
  } cases[] = {{639.0, 640.0}, {639.5, 0.0}, {640.0, 0.0}, {0.0, 1.0}};
  for (const Case& c : cases) {
    difficulty = 1;
    playerX = c.before;
    RunTitleStep();
    EXPECT_EQ(playerX, c.after) << c.before;
    EXPECT_EQ(difficulty, 0);
  }
}

// The prompt fades in from 0, then swings between 248 and 100.
TEST_F(ScreensTitle, PromptPulse) {
  // This records the prompt bar's alpha on each of 400 title steps.
  std::vector<int> drawn;
  for (int i = 0; i < 400; i++) {
    std::vector<CoreDraw> draws = DrawsOf([] { RunTitleStep(); });
    const CoreDraw* bar = FindDraw(draws, BLUEBAR);
    ASSERT_NE(bar, nullptr);
    drawn.push_back(bar->blendParam);
  }
  std::vector<int> expected;
  // The fade-in takes 124 frames, from 2 to 248. After that, each swing takes 75 frames down to
  // 100 and 74 frames back up to 248.
  for (int a = 2; a <= 248; a += 2) expected.push_back(a);
  while (expected.size() < drawn.size()) {
    for (int a = 248; a >= 100; a -= 2) expected.push_back(a);
    for (int a = 102; a <= 248; a += 2) expected.push_back(a);
  }
  // The expected list is cut to the 400 recorded frames, so a swing may end partway.
  expected.resize(drawn.size());
  EXPECT_EQ(drawn, expected);
}

TEST_F(ScreensTitle, RankingPagesTurnAfter500And499Frames) {
  std::vector<int> pages;  // page drawn, frame by frame
  std::vector<int> lengths;
  // Each frame finds the ranking page drawn, and each unbroken run of one page becomes one entry
  // in lengths.
  for (int i = 0; i < 2600; i++) {
    const CoreDraw* page = nullptr;
    std::vector<CoreDraw> draws = DrawsOf([] { RunTitleStep(); });
    for (const CoreDraw& draw : draws)
      if (draw.graph >= PAGE && draw.graph < PAGE + 4) page = &draw;
    ASSERT_NE(page, nullptr);
    if (pages.empty() || pages.back() != page->graph - PAGE) lengths.push_back(0);
    pages.push_back(page->graph - PAGE);
    lengths.back()++;
  }
  ASSERT_GE(lengths.size(), 6u);
  EXPECT_EQ(std::vector<int>(lengths.begin(), lengths.begin() + 5),
            (std::vector<int>{500, 499, 499, 499, 500}));
  EXPECT_EQ(pages[0], 0);
  EXPECT_EQ(pages[500], 1);
  EXPECT_EQ(pages[999], 2);
  EXPECT_EQ(pages[1498], 3);
}

TEST_F(ScreensTitle, PageNumbersSitWhereEachPageWantsThem) {
  struct Case {
    int page, numberX;
    int* places;
  } cases[] = {{0, 520, rankTimeEasy}, {1, 470, rankDeathsEasy}, {2, 520, rankTimeNormal},
               {3, 470, rankDeathsNormal}};
  // For each page, the third place is set to 123. Its units digit 3 is the step's last draw, 34 to
  // the right of the page's number column: 520 for the time pages and 470 for the death pages, on
  // row 155.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    titleRankPage = c.page;
    rankPageTimer = 500;
    c.places[2] = 123;
    std::vector<CoreDraw> draws = DrawsOf([] { RunTitleStep(); });
    const CoreDraw* page = FindDraw(draws, PAGE + c.page);
    ASSERT_NE(page, nullptr);
    const CoreDraw& units = draws.back();
    EXPECT_EQ(units.graph, DIGITS + 3);
    EXPECT_EQ(units.x, c.numberX + 34);
    EXPECT_EQ(units.y, 155);
  }
}

// The movie frame draws nothing and leaves the pages alone; only the movie resets the count.
TEST_F(ScreensTitle, MovieAfterThreeThousandTitleFrames) {
  // At a count of 3000 the title still draws and counts on to 3001. The next step plays the movie
  // instead.
  titleIdleFrames = 3000;
  EXPECT_FALSE(DrawsOf([] { RunTitleStep(); }).empty());
  EXPECT_EQ(titleIdleFrames, 3001);
  rankPageTimer = 40;
  double x = playerX;
  EXPECT_TRUE(DrawsOf([] { RunTitleStep(); }).empty());
  EXPECT_EQ(titleIdleFrames, 0);
  EXPECT_EQ(rankPageTimer, 40);
  EXPECT_EQ(playerX, x);
  EXPECT_EQ(CheckSoundPlaying(bgmTitleArea2), 1);
}

// The choice puts the bar under the chosen entry, at 360 for easy and 410 for normal, with alpha
// 204. The chosen entry is drawn red and the other white. Each frame also puts the figure back at
// (0, 50).
TEST_F(ScreensTitle, ChoiceShowsTheChosenEntryInRed) {
  struct Case {
    int chosen, barY, easy, normal;
  } cases[] = {{0, 360, EASY_R, NORMAL_W}, {1, 410, EASY_W, NORMAL_R}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    difficulty = c.chosen;
    playerX = 300.0;
    playerY = 384.0;
    std::vector<CoreDraw> draws = DrawsOf([] { RunSelectStep(); });
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].graph, TITLE);
    EXPECT_EQ(draws[0].op, CORE_DRAW_STRETCHED);
    EXPECT_EQ(draws[1].graph, BLUEBAR1);
    EXPECT_EQ(draws[1].x, 140);
    EXPECT_EQ(draws[1].y, c.barY);
    EXPECT_EQ(draws[1].blendMode, BLEND_ALPHA);
    EXPECT_EQ(draws[1].blendParam, 204);
    EXPECT_EQ(draws[2].graph, c.easy);
    EXPECT_EQ(draws[2].y, 350);
    EXPECT_EQ(draws[3].graph, c.normal);
    EXPECT_EQ(draws[3].y, 400);
    EXPECT_EQ(draws[3].blendMode, BLEND_NONE);
    EXPECT_EQ(playerX, 0.0);
    EXPECT_EQ(playerY, 50.0);
  }
}

// The fade raises its alpha by 2 per frame from the start value. It switches to play once the
// alpha reaches 256: (256 - 0) / 2 = 128 frames, or (256 - 50) / 2 = 103 frames.
TEST_F(ScreensTitle, StartFadeLength) {
  struct Case {
    int startAlpha, frames;
  } cases[] = {{0, 128}, {50, 103}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startAlpha);
    scene = SCENE_SELECT;
    startFadeActive = 1;
    fadeAlpha = c.startAlpha;
    // Looping title music is started here so the test can check that the switch to play stops it
    // and starts the area 1 music.
    PlaySoundHandle(bgmTitleArea2, PLAYTYPE_LOOP, 1);
    for (int frame = 0; frame < c.frames; frame++) {
      ASSERT_EQ(scene, SCENE_SELECT) << "frame " << frame;
      std::vector<CoreDraw> draws = DrawsOf([] { RunStartFade(); });
      ASSERT_EQ(draws.size(), 1u);
      EXPECT_EQ(draws[0].graph, BLACK);
      EXPECT_EQ(draws[0].blendParam, c.startAlpha + 2 * frame);
    }
    EXPECT_EQ(scene, SCENE_PLAY);
    EXPECT_EQ(fadeAlpha, 256);
    EXPECT_EQ(startFadeActive, 1);
    EXPECT_EQ(CheckSoundPlaying(bgmArea1), 1);
    EXPECT_EQ(CheckSoundPlaying(bgmTitleArea2), 0);
  }
}

}  // namespace
