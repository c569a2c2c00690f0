// The replay tree the guide's tests play on: every script, played among others, gives the frames it
// gives when played alone, and a script stopped at a death ends with the frame that counts it.
#include "tests/unit/replay_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Same(const PlayedFrame& a, const PlayedFrame& b) {
  return a.scene == b.scene && a.stage == b.stage && a.deaths == b.deaths && a.x == b.x && a.y == b.y;
}

// Stage 3 walked: parting at the run start (the set), at the first move and at a jump's frame.
const std::vector<std::string> kScripts = {
    "#!args --frames 260\n0 A\n2 A\n3 set stage=3\n130-260 RIGHT\n168 A\n",
    "#!args --frames 260\n0 A\n2 A\n3 set stage=3\n130-260 RIGHT\n168 A\n230 A\n",
    "#!args --frames 240\n0 A\n2 A\n3 set stage=3\n140-240 RIGHT\n",
    "#!args --frames 260\n0 A\n1 set difficulty=1\n2 A\n3 set stage=3\n130-260 RIGHT\n168 A\n230 A\n",
};

TEST(ReplayTree, EachScriptPlaysAsItPlaysAlone) {
  const std::vector<std::vector<PlayedFrame>> together = PlayReplays(kScripts, false);
  ASSERT_EQ(together.size(), kScripts.size());
  for (size_t i = 0; i < kScripts.size(); i++) {
    const std::vector<std::vector<PlayedFrame>> alone = PlayReplays({kScripts[i]}, false);
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(together[i].size(), alone[0].size()) << "script " << i;
    for (size_t f = 0; f < alone[0].size(); f++)
      ASSERT_TRUE(Same(together[i][f], alone[0][f])) << "script " << i << " frame " << f;
  }
  EXPECT_EQ(together[0].back().stage, 3);
  EXPECT_EQ(together[0][129].scene, 2);  // play has begun
}

TEST(ReplayTree, AStoppedScriptEndsWithTheFrameThatCountsTheDeath) {
  // Walking into the spike of column 5 without a jump.
  const std::vector<std::vector<PlayedFrame>> played =
      PlayReplays({"#!args --frames 300\n0 A\n2 A\n3 set stage=3\n130-300 RIGHT\n",
                   "#!args --frames 300\n0 A\n2 A\n3 set stage=3\n"},
                  true);
  ASSERT_EQ(played.size(), 2u);
  ASSERT_LT(played[0].size(), 300u);
  EXPECT_EQ(played[0].back().deaths, 1);
  EXPECT_EQ(played[0][played[0].size() - 2].deaths, 0);
  EXPECT_EQ(played[1].size(), 300u);  // the one standing still plays on
  EXPECT_EQ(played[1].back().deaths, 0);
}

TEST(ReplayTree, AnUnreadableScriptIsNotPlayed) {
  const std::vector<std::vector<PlayedFrame>> played =
      PlayReplays({"#!args --frames 10\n0 NOSUCHKEY\n", kScripts[2]}, false);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_TRUE(played[0].empty());
  EXPECT_EQ(played[1].size(), 240u);
}

}  // namespace
