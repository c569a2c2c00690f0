// Test support for the screens' tests: the draw record as a list, and digit tables of test handles.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "game/assets.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace screens_test {

// The draws recorded while running f, from the blend every step of the game leaves behind.
template <typename F>
std::vector<CoreDraw> DrawsOf(F f) {
  SetBlendMode(BLEND_NONE, 0);
  HeadlessRecordDraws(1);
  f();
  HeadlessRecordDraws(0);
  std::vector<CoreDraw> draws;
  for (int i = 0; i < HeadlessDrawCount(); i++) draws.push_back(*HeadlessDrawAt(i));
  return draws;
}

// Fills a digit table with handles base + d, so a drawn handle tells its digit and its table.
inline void FillDigits(GraphHandle* digits, int base) {
  for (int d = 0; d < 10; d++) digits[d] = base + d;
}

// The first draw of a handle, or null.
inline const CoreDraw* FindDraw(const std::vector<CoreDraw>& draws, int graph) {
  for (const CoreDraw& draw : draws)
    if (draw.graph == graph) return &draw;
  return nullptr;
}
// A pointer into a temporary list would dangle.
const CoreDraw* FindDraw(const std::vector<CoreDraw>&& draws, int graph) = delete;

// A draw as a test expects it: what, where, which handle, and the blend in force.
struct ExpectedDraw {
  int op, x, y, graph, blendMode, blendParam;
};

inline void ExpectDraws(const std::vector<CoreDraw>& draws,
                        const std::vector<ExpectedDraw>& expected) {
  ASSERT_EQ(draws.size(), expected.size());
  for (size_t i = 0; i < draws.size(); i++) {
    SCOPED_TRACE(::testing::Message() << "draw " << i);
    EXPECT_EQ(draws[i].op, expected[i].op);
    EXPECT_EQ(draws[i].x, expected[i].x);
    EXPECT_EQ(draws[i].y, expected[i].y);
    EXPECT_EQ(draws[i].graph, expected[i].graph);
    EXPECT_EQ(draws[i].blendMode, expected[i].blendMode);
    EXPECT_EQ(draws[i].blendParam, expected[i].blendParam);
  }
}

}  // namespace screens_test
