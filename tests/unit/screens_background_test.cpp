// The stage backgrounds: the area pictures, the first stages' overlay and the ending screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/assets.h"
#include "game/background.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/player.h"
#include "game/resets.h"
#include "platform/platform.h"
#include "tests/unit/screens_draws.h"

using screens_test::DrawsOf;

namespace {

// Distinct test handles go into the picture globals, so each recorded draw's handle shows which
// picture was drawn.
constexpr int HAIKEI = 501, MORI = 502, SEA = 503, COSMO = 504, GOAL = 505, OVERLAY = 506;
// Digit d of the number table is handle 520 + d, so DIGITS + 4 in an expected draw is the digit 4.
constexpr int DIGITS = 520;

class ScreensBackground : public ::testing::Test {
 protected:
  // Sets the stage bounds the background reads: area 1 ends at stage 6, area 3 starts at 11, area
  // 4 at 17, and 22 is the last stage; the cases show stages 7 to 10 drawing MORI.
  void SetUp() override {
    lastStage = 22;
    area1LastStage = 6;
    area3FirstStage = 11;
    area4FirstStage = 17;
    imgHaikei = HAIKEI;
    imgMORI = MORI;
    imgSea = SEA;
    imgCOSMO = COSMO;
    imgGoal = GOAL;
    imgStage1Back = OVERLAY;
    screens_test::FillDigits(imgNumber, DIGITS);
    // A player position unlike the ending's, so a test can tell whether drawing moved him.
    playerX = 123.0;
    playerY = 45.0;
  }
};

TEST_F(ScreensBackground, PictureOfEachStage) {
  const int AT = CORE_DRAW_AT, STRETCHED = CORE_DRAW_STRETCHED;
  struct Case {
    int stage;
    std::vector<screens_test::ExpectedDraw> drawn;
  } cases[] = {
      {0, {{AT, 0, 0, HAIKEI, BLEND_NONE, 0}}},  // the hidden stage has no overlay
      {1, {{AT, 0, 0, HAIKEI, BLEND_NONE, 0}, {AT, 0, 0, OVERLAY, BLEND_NONE, 0}}},
      {2, {{AT, 0, 0, HAIKEI, BLEND_NONE, 0}, {AT, 0, 0, OVERLAY, BLEND_NONE, 0}}},
      {3, {{AT, 0, 0, HAIKEI, BLEND_NONE, 0}}},
      {6, {{AT, 0, 0, HAIKEI, BLEND_NONE, 0}}},
      {7, {{STRETCHED, 0, 0, MORI, BLEND_NONE, 0}}},
      {10, {{STRETCHED, 0, 0, MORI, BLEND_NONE, 0}}},
      {11, {{STRETCHED, 0, 0, SEA, BLEND_NONE, 0}}},
      {16, {{STRETCHED, 0, 0, SEA, BLEND_NONE, 0}}},
      {17, {{STRETCHED, 0, 0, COSMO, BLEND_NONE, 0}}},
      {21, {{STRETCHED, 0, 0, COSMO, BLEND_NONE, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    // DrawsOf resets the blend to BLEND_NONE first and records only this call's draws, so every
    // expected draw carries BLEND_NONE, 0.
    std::vector<CoreDraw> draws = DrawsOf([] { DrawStageBackground(); });
    screens_test::ExpectDraws(draws, c.drawn);
    for (const CoreDraw& draw : draws) {
      // ExpectDraws checks only the top-left corner, so the far corner of a stretched picture is
      // checked here: it must fill the whole 640 by 480 screen.
      if (draw.op != STRETCHED) continue;
      EXPECT_EQ(draw.x2, 640);
      EXPECT_EQ(draw.y2, 480);
    }
    // Drawing an ordinary stage leaves the player where he was.
    EXPECT_EQ(playerX, 123.0);
  }
}

TEST_F(ScreensBackground, EndingShowsTheRunsFiguresAndHoldsThePlayer) {
  // A stage equal to lastStage selects the ending screen.
  stage = 22;
  deathCount = 1234;
  totalTime = 56;
  const int AT = CORE_DRAW_AT;
  // The 1234 deaths take four places 34 pixels apart from x 406, with the tens place at 474; a
  // time of 56 is under 1000, so it takes three places with a leading 0 at x 440.
  screens_test::ExpectDraws(DrawsOf([] { DrawStageBackground(); }), {
      {AT, 0, 0, GOAL, BLEND_NONE, 0},
      {AT, 406, 230, DIGITS + 1, BLEND_NONE, 0},  // deaths, all four places
      {AT, 440, 230, DIGITS + 2, BLEND_NONE, 0},
      {AT, 474, 230, DIGITS + 3, BLEND_NONE, 0},
      {AT, 508, 230, DIGITS + 4, BLEND_NONE, 0},
      {AT, 440, 150, DIGITS + 0, BLEND_NONE, 0},  // the time
      {AT, 474, 150, DIGITS + 5, BLEND_NONE, 0},
      {AT, 508, 150, DIGITS + 6, BLEND_NONE, 0},
  });
  // Drawing the ending also moves the player to (0, 300).
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 300.0);
}

}  // namespace
