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

constexpr int HAIKEI = 501, MORI = 502, SEA = 503, COSMO = 504, GOAL = 505, OVERLAY = 506;
constexpr int DIGITS = 520;

struct Drawn {
  int op, x, y, graph;
  bool operator==(const Drawn&) const = default;
};

class ScreensBackground : public ::testing::Test {
 protected:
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
    playerX = 123.0;
    playerY = 45.0;
  }
};

TEST_F(ScreensBackground, PictureOfEachStage) {
  const int AT = HEADLESS_DRAW_AT, STRETCHED = HEADLESS_DRAW_STRETCHED;
  struct Case {
    int stage;
    std::vector<Drawn> drawn;
  } cases[] = {
      {0, {{AT, 0, 0, HAIKEI}}},  // the hidden stage has no overlay
      {1, {{AT, 0, 0, HAIKEI}, {AT, 0, 0, OVERLAY}}},
      {2, {{AT, 0, 0, HAIKEI}, {AT, 0, 0, OVERLAY}}},
      {3, {{AT, 0, 0, HAIKEI}}},
      {6, {{AT, 0, 0, HAIKEI}}},
      {7, {{STRETCHED, 0, 0, MORI}}},
      {10, {{STRETCHED, 0, 0, MORI}}},
      {11, {{STRETCHED, 0, 0, SEA}}},
      {16, {{STRETCHED, 0, 0, SEA}}},
      {17, {{STRETCHED, 0, 0, COSMO}}},
      {21, {{STRETCHED, 0, 0, COSMO}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    std::vector<Drawn> drawn;
    for (const HeadlessDraw& draw : DrawsOf([] { DrawStageBackground(); })) {
      drawn.push_back({draw.op, draw.x, draw.y, draw.graph});
      EXPECT_EQ(draw.blendMode, BLEND_NONE);
      if (draw.op == STRETCHED) {
        EXPECT_EQ(draw.x2, 640);
        EXPECT_EQ(draw.y2, 480);
      }
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(playerX, 123.0);
  }
}

TEST_F(ScreensBackground, EndingShowsTheRunsFiguresAndHoldsThePlayer) {
  stage = 22;
  deathCount = 1234;
  totalTime = 56;
  std::vector<Drawn> drawn;
  for (const HeadlessDraw& draw : DrawsOf([] { DrawStageBackground(); }))
    drawn.push_back({draw.op, draw.x, draw.y, draw.graph});
  const int AT = HEADLESS_DRAW_AT;
  std::vector<Drawn> expected = {
      {AT, 0, 0, GOAL},
      {AT, 406, 230, DIGITS + 1}, {AT, 440, 230, DIGITS + 2}, {AT, 474, 230, DIGITS + 3},
      {AT, 508, 230, DIGITS + 4},
      {AT, 440, 150, DIGITS + 0}, {AT, 474, 150, DIGITS + 5}, {AT, 508, 150, DIGITS + 6},
  };
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 300.0);
}

}  // namespace
