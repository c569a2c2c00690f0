// The play timer, the W key, the death animation and the HUD of each area.
#include <gtest/gtest.h>

#include <vector>

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/resets.h"
#include "platform/platform.h"
#include "tests/unit/screens_draws.h"

using screens_test::DrawsOf;
using screens_test::ExpectDraws;
using screens_test::FindDraw;

namespace {

// Fake handles, each distinct, so every captured draw can be matched to the image it shows.
constexpr int UIBAR = 801, UIBAR2 = 802, DEATH_LABEL = 803, TIME_LABEL = 804, TIME_LABEL_Y = 805;
constexpr int SOUND_PANEL = 810;  // the four panels are 810 to 813
// The digit sets start at 900 and 920, so a draw of DIGITS_W + 5 means the white digit 5, and the
// 47 death frames take 1000 to 1046.
constexpr int DIGITS_W = 900, DIGITS_Y = 920, DEATH_ANIM = 1000;

// Every timer, slide and HUD global is reset before each test, so the frame counts traced below
// start from zero in stage 3, the first stage with a HUD.
class ScreensHud : public ::testing::Test {
 protected:
  // The area bounds set here (stages 3 to 6, 7 to 10, 11 to 16, 17 to 21) are the edges the area
  // cases below test on both sides.
  void SetUp() override {
    stage = 3;
    lastStage = 22;
    area1LastStage = 6;
    area3FirstStage = 11;
    area4FirstStage = 17;
    playFrameCounter = 0;
    timerBase = 0;
    timeBonus = 0;
    timeRemaining = 0;
    deathCount = 0;
    deathAnimActive = 0;
    deathAnimFrame = 0;
    deathX = 0.0;
    deathY = 0.0;
    uiSlide = 0;
    timeBarOffset = 0;
    trackPanelSlide = 0;
    for (int& hold : keyHold) hold = 0;
    imgUIbar = UIBAR;
    imgUIbar2 = UIBAR2;
    imgDeathLabel = DEATH_LABEL;
    imgTime = TIME_LABEL;
    imgTimeY = TIME_LABEL_Y;
    imgSound0 = SOUND_PANEL;
    imgSound1 = SOUND_PANEL + 1;
    imgSound2 = SOUND_PANEL + 2;
    imgSound3 = SOUND_PANEL + 3;
    screens_test::FillDigits(imgNumberW, DIGITS_W);
    screens_test::FillDigits(imgNumberY, DIGITS_Y);
    for (int k = 0; k < 47; k++) imgDeathAnim[k] = DEATH_ANIM + k;
  }
  // Runs frames without capturing, to advance the counters up to the frame under test.
  static void Frames(int count) {
    for (int i = 0; i < count; i++) UpdateTimerAndHud();
  }
  // Captures the draws of exactly one frame, which still advances every counter like any other
  // frame.
  static std::vector<CoreDraw> Frame() { return DrawsOf([] { UpdateTimerAndHud(); }); }
  // The x of a handle's first draw; a missing draw fails the test.
  static int XOf(const std::vector<CoreDraw>& draws, int graph) {
    const CoreDraw* draw = FindDraw(draws, graph);
    EXPECT_NE(draw, nullptr) << "handle " << graph << " not drawn";
    return draw ? draw->x : -100000;
  }
};

// The cases fit remaining = 120 + bonus - (counter - base) / 100 in C++ integer division. For
// example, {0, 0, 150} gives -150 / 100 = -1 and so 121, where flooring would give 122. The last
// case gives 120 - 14900 / 100 = -29.
TEST_F(ScreensHud, RemainingTimeTruncatesTowardZero) {
  struct Case {
    int bonus, counter, base, remaining;
  } cases[] = {
      {0, 0, 0, 120},     {0, 99, 0, 120},   {0, 100, 0, 119},   {0, 12099, 0, 0},
      {0, 12100, 0, -1},  {30, 250, 0, 148}, {0, 5, 10, 120},    {0, 0, 150, 121},
      {12, 5000, 1000, 92}, {0, 1000, 1000 - 14900, -29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bonus << " " << c.counter << " " << c.base);
    timeBonus = c.bonus;
    playFrameCounter = c.counter;
    timerBase = c.base;
    UpdateTimerAndHud();
    EXPECT_EQ(timeRemaining, c.remaining);
  }
}

// Stages 0 to 2 and the ending stage 22 leave the counter alone; each stage from 3 to 21 adds one
// per frame.
TEST_F(ScreensHud, PlayFramesCountOnlyInStagesThreeToTwentyOne) {
  struct Case {
    int stage;
    int counted;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {11, 1}, {21, 1}, {22, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    playFrameCounter = 500;
    UpdateTimerAndHud();
    EXPECT_EQ(playFrameCounter, 500 + c.counted);
  }
}

// Entering each area moves the used time into the bonus, as the stage change does.
TEST_F(ScreensHud, TimerAcrossAreaEntriesAndTheClockBonus) {
  // The first frame computes with counter 0 and the last with 2344, so 120 - 23 = 97. Adding 23 to
  // the bonus on entering stage 7 cancels the 23 used units, and the next frame shows 120 again.
  timerBase = playFrameCounter;  // entering stage 3
  Frames(2345);
  EXPECT_EQ(timeRemaining, 97);  // 2344 frames counted before this frame's computation
  stage = 7;
  timeBonus += 120 - timeRemaining;
  Frames(1);
  EXPECT_EQ(timeRemaining, 120);
  Frames(1000);
  EXPECT_EQ(timeRemaining, 110);
  timeBonus += 30;  // a clock item
  Frames(1);
  EXPECT_EQ(timeRemaining, 140);
  stage = 11;
  timeBonus += 120 - timeRemaining;
  Frames(1);
  EXPECT_EQ(timeRemaining, 120);
}

// The press is seen only while keyHold is 1. The next frame shows -29, which is 149 units below
// 120.
TEST_F(ScreensHud, WKeyTakesTheTimeFromTheNextFrameOn) {
  playFrameCounter = 4321;
  timerBase = 4321;
  keyHold[KEYIDX_W] = 1;
  UpdateTimerAndHud();
  EXPECT_EQ(timeRemaining, 120);  // this frame's time was computed first
  keyHold[KEYIDX_W] = 2;          // held on: no further shift
  UpdateTimerAndHud();
  EXPECT_EQ(timeRemaining, -29);
  Frames(98);
  EXPECT_EQ(timeRemaining, -29);  // 99 frames counted since the press
  UpdateTimerAndHud();
  EXPECT_EQ(timeRemaining, -30);  // 100
}

// The ending does not count frames, yet the W press still moves the time by the same 149 units.
TEST_F(ScreensHud, WKeyOnTheEndingShiftsTheTimeToo) {
  stage = 22;
  playFrameCounter = 700;
  timerBase = 700;
  keyHold[KEYIDX_W] = 1;
  UpdateTimerAndHud();
  keyHold[KEYIDX_W] = 0;
  UpdateTimerAndHud();
  EXPECT_EQ(timeRemaining, -29);
  EXPECT_EQ(playFrameCounter, 700);
}

// The image is drawn at (deathX - 160, deathY - 64). Here 100.7 - 160 = -59.3 is truncated to -59,
// and 430 - 64 = 366.
TEST_F(ScreensHud, DeathAnimationRunsFortyEightFrames) {
  stage = 1;  // no HUD: only the animation draws
  deathAnimActive = 1;
  deathX = 100.7;
  deathY = 430.0;
  for (int frame = 0; frame < 47; frame++) {
    std::vector<CoreDraw> draws = Frame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].graph, DEATH_ANIM + frame);
    EXPECT_EQ(draws[0].x, -59);  // truncated toward zero
    EXPECT_EQ(draws[0].y, 366);
  }
  std::vector<CoreDraw> last = Frame();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].graph, DEATH_ANIM);  // the 48th frame shows frame 0 once more
  EXPECT_EQ(deathAnimActive, 0);
  EXPECT_EQ(deathAnimFrame, 1);
  EXPECT_TRUE(Frame().empty());
}

// Zeroing deathAnimFrame partway through starts the 48 frames over at the new spot: 64 - 160 = -96
// and 96 - 64 = 32.
TEST_F(ScreensHud, SecondDeathRestartsTheAnimation) {
  stage = 1;
  deathAnimActive = 1;
  deathX = 300.0;
  deathY = 200.0;
  Frames(20);
  deathAnimFrame = 0;  // a second death, as the reset leaves it
  deathX = 64.0;
  deathY = 96.0;
  std::vector<CoreDraw> draws = Frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].graph, DEATH_ANIM);
  EXPECT_EQ(draws[0].x, -96);
  EXPECT_EQ(draws[0].y, 32);
  Frames(46);
  EXPECT_EQ(deathAnimActive, 1);
  Frames(1);
  EXPECT_EQ(deathAnimActive, 0);
}

// Outside the HUD stages nothing draws, and the panel's slide counter is not stepped either.
TEST_F(ScreensHud, NoHudOutsideStagesThreeToTwentyOne) {
  for (int s : {0, 1, 2, 22}) {
    SCOPED_TRACE(s);
    stage = s;
    trackPanelSlide = 405;
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(trackPanelSlide, 405);
  }
}

// The HUD of each area: bar opacity, time digits and label, the panel and where it stands.
TEST_F(ScreensHud, EachAreaDrawsItsOwnLook) {
  // deathCount 57 is drawn as three digits 0, 5, 7 at 34 pixel steps from x 0. The time 105 is
  // drawn as 1, 0, 5 from x 538. With trackPanelSlide at 200 the panel is already settled, and its
  // alpha is 199, one below the slide value.
  struct Case {
    int stage, opacity, timeDigits, timeLabel, panel, panelX;
  } cases[] = {
      {3, 178, DIGITS_W, TIME_LABEL, SOUND_PANEL, 390},
      {6, 178, DIGITS_W, TIME_LABEL, SOUND_PANEL, 390},
      {7, 178, DIGITS_W, TIME_LABEL, SOUND_PANEL + 1, 470},
      {10, 178, DIGITS_W, TIME_LABEL, SOUND_PANEL + 1, 470},
      {11, 127, DIGITS_Y, TIME_LABEL_Y, SOUND_PANEL + 2, 270},
      {16, 127, DIGITS_Y, TIME_LABEL_Y, SOUND_PANEL + 2, 270},
      {17, 127, DIGITS_Y, TIME_LABEL_Y, SOUND_PANEL + 3, 310},
      {21, 127, DIGITS_Y, TIME_LABEL_Y, SOUND_PANEL + 3, 310},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    deathCount = 57;
    timeBarOffset = 30;
    trackPanelSlide = 200;
    timeBonus = -15;  // 105 left
    std::vector<CoreDraw> draws = Frame();
    ExpectDraws(draws, {
        {CORE_DRAW_AT, 0, 0, UIBAR, BLEND_ALPHA, c.opacity},
        {CORE_DRAW_AT, 521, 0, UIBAR2, BLEND_ALPHA, c.opacity},  // 105 left: one step right
        {CORE_DRAW_AT, 102, 0, DEATH_LABEL, BLEND_NONE, 0},
        {CORE_DRAW_AT, 0, 0, DIGITS_W + 0, BLEND_NONE, 0},
        {CORE_DRAW_AT, 34, 0, DIGITS_W + 5, BLEND_NONE, 0},
        {CORE_DRAW_AT, 68, 0, DIGITS_W + 7, BLEND_NONE, 0},
        {CORE_DRAW_AT, 538, 0, c.timeDigits + 1, BLEND_NONE, 0},
        {CORE_DRAW_AT, 572, 0, c.timeDigits + 0, BLEND_NONE, 0},
        {CORE_DRAW_AT, 606, 0, c.timeDigits + 5, BLEND_NONE, 0},
        {CORE_DRAW_AT, 410, 0, c.timeLabel, BLEND_NONE, 0},
        {CORE_DRAW_STRETCHED, c.panelX, 450, UIBAR, BLEND_ALPHA, 199},
        {CORE_DRAW_AT, c.panelX, 450, c.panel, BLEND_ALPHA, 199},
    });
    // Exactly twelve draws, with the stretched bar at index 10. Once the panel has settled, in
    // every area, that bar reaches (1000, 480).
    ASSERT_EQ(draws.size(), 12u);
    EXPECT_EQ(draws[10].x2, 1000);
    EXPECT_EQ(draws[10].y2, 480);
  }
}

// Where the time bar's left edge settles with 120 units left, and how it gets there.
TEST_F(ScreensHud, TimeBarApproachInEachArea) {
  // The offset moves one unit per frame toward its target. With 120 left, that target is 30 in the
  // first area and 29 in the later ones. With 200 left, the later areas move back toward 0.
  struct Case {
    int stage, remaining, startOffset, frames, offset;
  } cases[] = {
      {3, 120, 0, 1, 1},     {3, 120, 0, 30, 30},  {3, 120, 0, 90, 30},
      {7, 120, 0, 1, 1},     {7, 120, 0, 90, 29},  {11, 120, 0, 90, 29},  {17, 120, 0, 90, 29},
      {3, 200, 30, 60, 30},  // the first area's bar never moves back
      {7, 200, 30, 60, 0},   {11, 200, 30, 10, 20}, {17, 200, 30, 60, 0},
      {7, 149, 40, 5, 35},   {3, -10, 0, 165, 161},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " left " << c.remaining
                                      << " frames " << c.frames);
    stage = c.stage;
    playFrameCounter = 0;
    timerBase = 0;
    // The bonus sets the starting time left, since the counter and base both start at 0.
    timeBonus = c.remaining - 120;
    timeBarOffset = c.startOffset;
    // Runs c.frames - 1 frames uncaptured, so the captured frame is the c.frames-th one.
    for (int i = 0; i + 1 < c.frames; i++) UpdateTimerAndHud();
    std::vector<CoreDraw> draws = Frame();
    const CoreDraw* bar = FindDraw(draws, UIBAR2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(timeBarOffset, c.offset);
    EXPECT_EQ(bar->x, 490 + c.offset);
  }
}

// Each frame lowers trackPanelSlide by one before drawing. The alpha equals the new value, and x
// is 390 plus how far that value stands above 300. For example, 405 becomes 404, giving x 494 and
// the bar's right end at 494 + 610 = 1104.
TEST_F(ScreensHud, MusicPanelSlidesInThenFades) {
  stage = 3;
  trackPanelSlide = 405;  // entering the area
  struct Step {
    int frame, x, barRight, alpha;
  } steps[] = {
      {1, 494, 1104, 404}, {2, 493, 1103, 403}, {104, 391, 1001, 301},
      {105, 390, 1000, 300}, {150, 390, 1000, 255}, {151, 390, 1000, 254}, {405, 390, 1000, 0},
  };
  int frame = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.frame);
    // Catches up to the frame just before step.frame, since the captured frame counts as one more.
    for (; frame + 1 < step.frame; frame++) UpdateTimerAndHud();
    std::vector<CoreDraw> draws = Frame();
    frame++;
    const CoreDraw* bar = FindDraw(draws, UIBAR);
    // The first UIBAR draw is the left bar; the panel's is the stretched one.
    const CoreDraw* stretched = nullptr;
    for (const CoreDraw& draw : draws)
      if (draw.op == CORE_DRAW_STRETCHED) stretched = &draw;
    const CoreDraw* panel = FindDraw(draws, SOUND_PANEL);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(stretched, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(stretched->x, step.x);
    EXPECT_EQ(stretched->x2, step.barRight);
    EXPECT_EQ(panel->x, step.x);
    EXPECT_EQ(panel->y, 450);
    EXPECT_EQ(panel->blendMode, BLEND_ALPHA);
    if (step.alpha <= 255) EXPECT_EQ(panel->blendParam, step.alpha);
    else EXPECT_GE(panel->blendParam, 255);  // the platform clamps what is above 255
  }
  // Long after the slide reaches zero the panel stays invisible; its alpha is never seen rising
  // back above 0.
  Frames(1000);
  std::vector<CoreDraw> draws = Frame();
  const CoreDraw* panel = FindDraw(draws, SOUND_PANEL);
  ASSERT_NE(panel, nullptr);
  EXPECT_LE(panel->blendParam, 0);  // invisible for good
}

// A death in stage 1 or 2 leaves the left part pushed out until the HUD shows in stage 3.
TEST_F(ScreensHud, LeftPartSlidesBackAfterADeathBeforeStageThree) {
  // Stage 2 has no HUD, so the pushed-out left part holds its slide through 30 frames.
  stage = 2;
  uiSlide = 200;
  Frames(30);
  EXPECT_EQ(uiSlide, 200);
  stage = 3;
  std::vector<CoreDraw> first = Frame();
  EXPECT_EQ(XOf(first, UIBAR), -200);  // the first area slides after drawing
  EXPECT_EQ(XOf(first, DEATH_LABEL), -98);
  EXPECT_EQ(XOf(first, TIME_LABEL), 410);
  // The slide drops 5 a frame, 200 to 195, then 38 more frames reach 5. It stops at 0 without
  // going below.
  EXPECT_EQ(uiSlide, 195);
  Frames(38);
  EXPECT_EQ(uiSlide, 5);
  Frames(1);
  EXPECT_EQ(uiSlide, 0);
  Frames(1);
  EXPECT_EQ(uiSlide, 0);
}

// In area 3 the slide is applied before the draw, so the first frame already shows -195 and the
// death label 5 pixels further right, at -93.
TEST_F(ScreensHud, LaterAreasSlideBeforeDrawing) {
  stage = 11;
  uiSlide = 200;
  std::vector<CoreDraw> first = Frame();
  EXPECT_EQ(XOf(first, UIBAR), -195);
  EXPECT_EQ(XOf(first, DEATH_LABEL), -93);
  EXPECT_EQ(uiSlide, 195);
}

}  // namespace
