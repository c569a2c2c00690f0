// The digit drawing shared by the HUD, the ranking pages, game over and the ending.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "game/hud.h"
#include "tests/unit/screens_draws.h"

using screens_test::DrawsOf;

namespace {

constexpr int BASE = 700;  // digit d is handle 700 + d

// (x offset from the tens place, digit) for each digit drawn, in drawing order.
typedef std::vector<std::pair<int, int>> Places;

Places DrawnPlaces(int value, int x, int y) {
  GraphHandle digits[10];
  screens_test::FillDigits(digits, BASE);
  Places places;
  for (const CoreDraw& draw : DrawsOf([&] { DrawNumber(value, x, digits, y); })) {
    EXPECT_EQ(draw.op, CORE_DRAW_AT);
    EXPECT_EQ(draw.y, y);
    places.push_back({draw.x - x, draw.graph - BASE});
  }
  return places;
}

TEST(ScreensDigits, PlacesShownForEachValue) {
  struct Case {
    int value;
    Places places;
  } cases[] = {
      {0, {{-34, 0}, {0, 0}, {34, 0}}},
      {7, {{-34, 0}, {0, 0}, {34, 7}}},
      {999, {{-34, 9}, {0, 9}, {34, 9}}},
      {1000, {{-68, 1}, {-34, 0}, {0, 0}, {34, 0}}},
      {9999, {{-68, 9}, {-34, 9}, {0, 9}, {34, 9}}},
      {10000, {{-34, 0}, {0, 0}, {34, 0}}},  // the thousands place stays empty from 10000
      {12345, {{-34, 3}, {0, 4}, {34, 5}}},
      {INT_MAX, {{-34, 6}, {0, 4}, {34, 7}}},
      {-1, {{-34, 0}, {0, 0}}},    // only the places whose digit comes out 0
      {-205, {{0, 0}}},
      {-1005, {{-34, 0}, {0, 0}}},
      {-1234, {}},
      {INT_MIN, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DrawnPlaces(c.value, 300, 95), c.places);
  }
}

TEST(ScreensDigits, HudNumberDrawsAtTheTop) {
  GraphHandle digits[10];
  screens_test::FillDigits(digits, BASE);
  std::vector<CoreDraw> draws = DrawsOf([&] { DrawHudNumber(42, 572, digits); });
  ASSERT_EQ(draws.size(), 3u);
  int xs[] = {538, 572, 606}, graphs[] = {BASE, BASE + 4, BASE + 2};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(draws[i].x, xs[i]);
    EXPECT_EQ(draws[i].y, 0);
    EXPECT_EQ(draws[i].graph, graphs[i]);
  }
}

}  // namespace
