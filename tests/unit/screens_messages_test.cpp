// The guide messages: arming while the cue is silent, the cue, the frame limit and the shared pulse.
#include <gtest/gtest.h>

#include <vector>

#include "game/assets.h"
#include "game/main_loop.h"
#include "game/messages.h"
#include "game/player.h"
#include "platform/platform.h"
#include "tests/unit/screens_draws.h"

using screens_test::DrawsOf;
using screens_test::ExpectDraws;

namespace {

constexpr int TEXT = 300;  // imgText[i] is 300 + i
// Picture handles are given distinct values, so each draw can be told apart by its graph field.
constexpr int BLACKBAR = 401, PORTRAIT_BLUE = 402, PORTRAIT = 403;
// The test sound lasts this many milliseconds on the headless clock; tests advance the clock past
// it to let the cue fall silent.
constexpr int CUE_MS = 1000;

// The text pictures drawn, in order.
std::vector<int> TextsDrawn(const std::vector<CoreDraw>& draws) {
  std::vector<int> texts;
  // Only graphs 301 to 325 count as text, matching imgText[1..25], so the bar and portrait handles
  // (401 to 403) are never taken for text.
  for (const CoreDraw& draw : draws)
    if (draw.graph > TEXT && draw.graph <= TEXT + 25) texts.push_back(draw.graph - TEXT);
  return texts;
}

class ScreensMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = 3;
    difficulty = 0;
    playerX = 0.0;
    playerY = 50.0;
    // Every message starts unarmed and uncounted, so each test begins before any message has been
    // shown.
    for (int i = 0; i < 30; i++) textShown[i] = textCounter[i] = 0;
    messageAlpha = 0;
    messageAlphaFalling = 0;
    for (int i = 1; i <= 25; i++) imgText[i] = TEXT + i;
    imgBlackbar = BLACKBAR;
    imgGuidePortraitBlue = PORTRAIT_BLUE;
    imgGuidePortrait = PORTRAIT;
    // The ASSERT stops SetUp, and so the test, when no sound handle was made.
    sndComment = HeadlessCreateTestSound(CUE_MS);
    ASSERT_GT(sndComment, 0);
  }
  void TearDown() override {
    // The sound state outlives the test, so a cue still playing is stopped here.
    StopSoundHandle(sndComment);
  }
  // Runs one frame of messages and keeps only the numbers of the text pictures drawn.
  static std::vector<int> Frame() { return TextsDrawn(DrawsOf([] { ShowStageMessages(); })); }
  static void Frames(int count) {
    for (int i = 0; i < count; i++) ShowStageMessages();
  }
};

TEST_F(ScreensMessages, ArmsOnlyWhileTheCueIsSilent) {
  PlaySoundHandle(sndComment, PLAYTYPE_BACKGROUND, 1);
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(textShown[3], 0);
  // At 500 ms the cue is still playing, so nothing arms.
  HeadlessAdvanceClock(CUE_MS / 2);
  EXPECT_TRUE(Frame().empty());
  // At 1500 ms in all, the 1000 ms cue has ended.
  HeadlessAdvanceClock(CUE_MS);
  EXPECT_EQ(Frame(), std::vector<int>{3});  // armed and drawn in the same frame
  EXPECT_EQ(textShown[3], 1);
  EXPECT_EQ(textCounter[3], 1);
}

TEST_F(ScreensMessages, CueSoundsOnlyBelowStageThree) {
  struct Case {
    int stage;
    double x;
    int text;
    bool cue;
  } cases[] = {{1, 0.0, 1, true}, {2, 31.0, 2, true}, {3, 0.0, 3, false}, {14, 0.0, 18, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Stops any cue left by the previous case, so this case's message can arm.
    StopSoundHandle(sndComment);
    stage = c.stage;
    playerX = c.x;
    EXPECT_EQ(Frame(), std::vector<int>{c.text});
    EXPECT_EQ(CheckSoundPlaying(sndComment), c.cue ? 1 : 0);
  }
}

TEST_F(ScreensMessages, ArmsOnlyPastItsStartAndAboveTheBottom) {
  stage = 2;
  playerX = 30.0;  // message 2 arms right of 30, strictly
  EXPECT_TRUE(Frame().empty());
  playerX = 30.5;
  // A y of 600 blocks arming while 599 allows it, so the bottom bound is strict.
  playerY = 600.0;
  EXPECT_TRUE(Frame().empty());
  playerY = 599.0;
  EXPECT_EQ(Frame(), std::vector<int>{2});
}

TEST_F(ScreensMessages, SpentAfterThreeHundredFramesFromStageTwoOn) {
  struct Case {
    int stage;
    double x;
    int text;
  } cases[] = {{2, 31.0, 2}, {3, 0.0, 3}, {8, 0.0, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    playerX = c.x;
    // After 299 frames, the 300th still draws and brings the count to 300; the frame after draws
    // nothing.
    Frames(299);
    EXPECT_EQ(Frame(), std::vector<int>{c.text});
    EXPECT_EQ(textCounter[c.text], 300);
    EXPECT_TRUE(Frame().empty());
    // Stops the cue the stage 2 message started, so the empty frame after it shows the message is
    // spent rather than waiting on the cue.
    StopSoundHandle(sndComment);
    EXPECT_TRUE(Frame().empty());  // spent: it does not arm again
    EXPECT_EQ(textShown[c.text], 1);
  }
}

TEST_F(ScreensMessages, FirstStagesHoldTheCountAndNeverRunOut) {
  for (int s : {0, 1}) {
    SCOPED_TRACE(s);
    stage = s;
    textShown[7] = 0;
    StopSoundHandle(sndComment);
    for (int frame = 0; frame < 1000; frame++) {
      // Calls the single-message routine directly, with message 7 and the stage under test.
      std::vector<int> texts = TextsDrawn(DrawsOf([&] { ShowStageMessage(7, s, -10, 600); }));
      ASSERT_EQ(texts, std::vector<int>{7}) << "frame " << frame;
    }
    // On these stages the count stops at 250, while the message is drawn on all 1000 frames.
    EXPECT_EQ(textCounter[7], 250);
  }
  stage = 1;
  StopSoundHandle(sndComment);
  Frames(1000);
  EXPECT_EQ(textCounter[1], 250);
  EXPECT_EQ(Frame(), std::vector<int>{1});
}

TEST_F(ScreensMessages, DrawnOnlyLeftOfItsEndAndCountedOnlyWhenDrawn) {
  stage = 3;
  playerX = 150.0;  // message 3 ends at 100: armed but not drawn
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(textShown[3], 1);
  // 400 frames go past the 300-frame limit, yet the count stays 0 because only drawn frames count.
  Frames(400);
  EXPECT_EQ(textCounter[3], 0);
  playerX = 99.9;
  EXPECT_EQ(Frame(), std::vector<int>{3});
  // The end bound is strict: 99.9 draws, 100.0 does not.
  playerX = 100.0;
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(textCounter[3], 1);
}

TEST_F(ScreensMessages, TwoPanelsInOneFrameStepThePulseTwice) {
  struct Case {
    int stage, first, second;
  } cases[] = {{2, 2, 25}, {14, 18, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    playerX = 200.0;
    textShown[c.first] = textShown[c.second] = 1;
    textCounter[c.first] = textCounter[c.second] = 0;
    // Each panel steps the pulse by 3: the first is drawn at 33, the second at 36, and 36 is what
    // remains.
    messageAlpha = 30;
    messageAlphaFalling = 0;
    std::vector<CoreDraw> draws = DrawsOf([] { ShowStageMessages(); });
    EXPECT_EQ(TextsDrawn(draws), (std::vector<int>{c.first, c.second}));
    EXPECT_EQ(messageAlpha, 36);
    // Each panel is four draws: bar, two portraits and text.
    ASSERT_EQ(draws.size(), 8u);
    EXPECT_EQ(draws[0].blendParam, 33);
    EXPECT_EQ(draws[4].blendParam, 36);
  }
}

TEST_F(ScreensMessages, StageTwentyOneMessageOnlyOnTheEasySet) {
  stage = 21;
  difficulty = 1;
  // On difficulty 1 the message neither draws nor arms.
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(textShown[24], 0);
  difficulty = 0;
  EXPECT_EQ(Frame(), std::vector<int>{24});
}

TEST_F(ScreensMessages, NoPanelEverWithoutTheCue) {
  StopSoundHandle(sndComment);
  // With no cue handle, no stage at any x draws or arms anything.
  sndComment = -1;
  for (int s : {1, 2, 3, 14, 21}) {
    stage = s;
    for (double x : {0.0, 350.0, 450.0}) {
      playerX = x;
      EXPECT_TRUE(DrawsOf([] { ShowStageMessages(); }).empty()) << "stage " << s << " x " << x;
    }
  }
  for (int i = 0; i < 30; i++) EXPECT_EQ(textShown[i], 0);
}

// One panel: bar and portraits at the pulse, the text 50 steps more opaque, then opaque again.
TEST_F(ScreensMessages, PanelLayersAndThePulseCycle) {
  stage = 1;
  std::vector<CoreDraw> draws = DrawsOf([] { ShowStageMessages(); });
  ExpectDraws(draws, {
      {CORE_DRAW_AT, 80, 65, BLACKBAR, BLEND_ALPHA, 3},
      {CORE_DRAW_AT, 0, 65, PORTRAIT_BLUE, BLEND_ALPHA, 3},
      {CORE_DRAW_AT, 0, 65, PORTRAIT, BLEND_ALPHA, 3},
      {CORE_DRAW_AT, 80, 65, TEXT + 1, BLEND_ALPHA, 53},
  });
  // The values drawn: 3, 6, ... 198, 198, 195, ... 99, 102, ... 198, 198, ...
  std::vector<int> alphas = {3};
  for (int i = 0; i < 200; i++) {
    ShowStageMessages();
    alphas.push_back(messageAlpha);
  }
  std::vector<int> expectedAlphas;
  for (int a = 3; a <= 198; a += 3) expectedAlphas.push_back(a);
  // After the first rise, each cycle falls from 198 to 99 and rises from 102 to 198, so the top
  // value appears twice in a row and the bottom value only once.
  for (int cycle = 0; expectedAlphas.size() < alphas.size(); cycle++) {
    for (int a = 198; a >= 99; a -= 3) expectedAlphas.push_back(a);
    for (int a = 102; a <= 198; a += 3) expectedAlphas.push_back(a);
  }
  // Trims the last cycle to the 201 values recorded: the first draw plus 200 frames.
  expectedAlphas.resize(alphas.size());
  EXPECT_EQ(alphas, expectedAlphas);
}

}  // namespace
