// The frame wait: 17 ms of the platform clock, also across the wrap of its 31 bits.
#include <gtest/gtest.h>

#include "game/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

int WaitFrom(int clockStart) {
  HeadlessConfigure(clockStart, 1000, nullptr, nullptr, nullptr);
  int start = GetMillisecondCount(0);
  WaitForFrameEnd(start);
  return GetMillisecondCount(0);
}

}  // namespace

TEST(MainLoopWait, EndsExactly17MillisecondsOn) {
  struct Case { int start; int end; };
  const Case cases[] = {
      {0, 17},
      {1000, 1017},
      {0x7FFFFFFF - 16, 0},   // the 17th millisecond is the wrap itself
      {0x7FFFFFFF - 5, 11},   // a start within the last 16 ms before the wrap still ends
      {0x7FFFFFFF, 16},
  };
  for (const Case& c : cases) EXPECT_EQ(WaitFrom(c.start), c.end) << "start " << c.start;
}
