// The replay tree the guide's tests play on: every script, played among others, gives the frames it
// gives when played alone, and a script stopped at a death ends with the frame that counts it.
#include "tests/unit/replay_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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

// Two route replays, played among each other, give the traces hz-replay gives for them with every
// picture drawn: leaving the pictures and the canvas out changes nothing of the play.
TEST(ReplayTree, RouteReplaysGiveTheirExpectedTraces) {
  std::vector<std::string> scripts, expected;
  for (const char* name : {"route_easy_03", "route_normal_07"}) {
    const std::string base = std::string(HZ_SOURCE_DIR) + "/tests/replay/" + name;
    std::ifstream script(base + ".replay"), trace(base + ".expected");
    std::stringstream s, t;
    s << script.rdbuf();
    t << trace.rdbuf();
    scripts.push_back(s.str());
    expected.push_back(t.str());
  }
  const std::vector<std::vector<PlayedFrame>> played = PlayReplays(scripts, false);
  for (size_t i = 0; i < scripts.size(); i++) {
    std::istringstream lines(expected[i]);
    std::string line;
    size_t frame = 0;
    for (; std::getline(lines, line) && line.rfind("frame=", 0) == 0; frame++) {
      ASSERT_LT(frame, played[i].size()) << "replay " << i;
      const PlayedFrame& f = played[i][frame];
      std::ostringstream mine;
      mine << "frame=" << frame << " scene=" << f.scene << " stage=" << f.stage << " playerX=" << f.x
           << " playerY=" << f.y << " deathCount=" << f.deaths;
      ASSERT_EQ(line.substr(0, mine.str().size()), mine.str()) << "replay " << i;
    }
    EXPECT_EQ(frame, played[i].size()) << "replay " << i;
  }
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
