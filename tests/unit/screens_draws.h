// Test support for the screens' tests: the draw record as a list, and digit tables of test handles.
#pragma once
#include <vector>

#include "game/assets.h"
#include "platform/headless/headless.h"

namespace screens_test {

// The draws recorded while running f.
template <typename F>
std::vector<HeadlessDraw> DrawsOf(F f) {
  HeadlessRecordDraws(1);
  f();
  HeadlessRecordDraws(0);
  std::vector<HeadlessDraw> draws;
  for (int i = 0; i < HeadlessDrawCount(); i++) draws.push_back(*HeadlessDrawAt(i));
  return draws;
}

// Fills a digit table with handles base + d, so a drawn handle tells its digit and its table.
inline void FillDigits(GraphHandle* digits, int base) {
  for (int d = 0; d < 10; d++) digits[d] = base + d;
}

// The first draw of a handle, or null.
inline const HeadlessDraw* FindDraw(const std::vector<HeadlessDraw>& draws, int graph) {
  for (const HeadlessDraw& draw : draws)
    if (draw.graph == graph) return &draw;
  return nullptr;
}

}  // namespace screens_test
