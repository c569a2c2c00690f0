// The guide's advice followed to the letter in the whole game: every instruction a shown text gives
// works at every frame of its window in each stage set and fails just outside it, and every danger a
// text names kills the player who walks into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/stage_grid.h"
#include "tests/unit/replay_tree.h"
#include "tools/hz-content/guide_texts.h"

namespace {

using Trace = std::vector<PlayedFrame>;
constexpr int kSets[] = {kEasySet, kNormalSet};
// Play begins here in a run started as Play() starts it; a player who holds right from this frame
// on is at x 3 * (f - 129) at the end of frame f (3 pixels a frame) until something stops him.
constexpr int PLAY = 130;

std::string SetName(int set) { return set == kEasySet ? "easy" : "normal"; }

// A run of `frames` frames started as a player starts one (A on the title, down to the normal set
// if need be, A on the choice), the stage taken during the fade as the route replays take it;
// `moves` are replay lines from then on.
std::string Play(int set, int stage, int frames, const std::vector<std::string>& moves) {
  std::string text = "#!args --frames " + std::to_string(frames) + "\n0 A\n";
  if (set == kNormalSet) text += "1 set difficulty=1\n";
  text += "2 A\n3 set stage=" + std::to_string(stage) + "\n";
  for (const std::string& line : moves) text += line + "\n";
  return text;
}

std::string At(int frame, const char* input) { return std::to_string(frame) + " " + input; }
std::string During(int from, int to, const char* input) {
  return std::to_string(from) + "-" + std::to_string(to) + " " + input;
}

// The text's lines as one, a space between lines.
std::string TextOf(int text) {
  std::string whole;
  for (const char* line : kGuideTexts[text - 1].lines)
    if (line) whole += (whole.empty() ? "" : " ") + std::string(line);
  return whole;
}

::testing::AssertionResult Says(int text, const std::string& words) {
  if (TextOf(text).find(words) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "text " << text << " does not say \"" << words << "\": \"" << TextOf(text) << "\"";
}

bool Died(const Trace& t) { return !t.empty() && t.back().deaths > 0; }
bool Alive(const Trace& t) { return !t.empty() && !Died(t); }
// Where the player was on the frame before the one that counted his death.
PlayedFrame LastPlace(const Trace& t) { return t.size() >= 2 ? t[t.size() - 2] : PlayedFrame{}; }
// Died by falling out of the bottom of the screen (a death counts once y passes 500).
bool Fell(const Trace& t) { return Died(t) && LastPlace(t).y > 450; }
// Died on his feet or in the air, by something he met there.
bool Hit(const Trace& t) { return Died(t) && LastPlace(t).y <= 450; }
bool ReachedStage(const Trace& t, int stage) {
  for (const PlayedFrame& f : t)
    if (f.stage == stage) return true;
  return false;
}

// One replay and what is expected of it.
struct Case {
  std::string name;
  std::string replay;
  std::function<bool(const Trace&)> expect;
};

// Plays every case (one start-up of the game for all) and checks each.
void Check(const std::vector<Case>& cases) {
  std::vector<std::string> replays;
  for (const Case& c : cases) replays.push_back(c.replay);
  const std::vector<Trace> traces = PlayReplays(replays, true);
  ASSERT_EQ(traces.size(), cases.size());
  for (size_t i = 0; i < cases.size(); i++) {
    const Trace& t = traces[i];
    ASSERT_FALSE(t.empty()) << cases[i].name << ": the replay was not played";
    const PlayedFrame& end = Died(t) ? LastPlace(t) : t.back();
    EXPECT_TRUE(cases[i].expect(t)) << cases[i].name << ": " << (Died(t) ? "died" : "alive") << " at frame "
                                    << t.size() - 1 << ", stage " << end.stage << ", x " << end.x << ", y "
                                    << end.y;
  }
}

// A timed action: the replay that takes it at frame f.
using Timed = std::function<std::string(int f)>;

// Cases for the action taken at every frame from first to last, each expected to work, and, where
// the window has an edge, at the frame before and the frame after, each expected to fail as given.
void AddWindow(std::vector<Case>& cases, const std::string& what, int first, int last, const Timed& replay,
               const std::function<bool(const Trace&)>& works,
               const std::function<bool(const Trace&)>& failsBefore,
               const std::function<bool(const Trace&)>& failsAfter) {
  EXPECT_GE(last - first + 1, 8) << what << ": a window of fewer than 8 frames";
  for (int f = first; f <= last; f++)
    cases.push_back({what + " at frame " + std::to_string(f), replay(f), works});
  if (failsBefore)
    cases.push_back(
        {what + " one frame early, at " + std::to_string(first - 1), replay(first - 1), failsBefore});
  if (failsAfter)
    cases.push_back({what + " one frame late, at " + std::to_string(last + 1), replay(last + 1), failsAfter});
}

const StageGrid& SetGrid(int set) { return set == kEasySet ? stageSetEasy : stageSetNormal; }

// The first column of a stage's row holding a code, or -1.
int ColumnOf(int set, int stage, int row, TileCode code) {
  for (int c = 0; c < GRID_COLS; c++)
    if (SetGrid(set)[stage][row][c] == code) return c;
  return -1;
}

// Walking right from the start of play, the frame at whose end the player is at x (a multiple of 3).
constexpr int WalkFrame(int x) { return PLAY - 1 + x / 3; }

// The frames at which a player walking right has his figure (columns 6 to 29 of his 32) over the
// second post of a falling bridge's picture (33 to 35 pixels in): x from post - 29 to post - 4.
std::pair<int, int> AtSecondPost(int set, int stage) {
  const int post = ColumnOf(set, stage, 14, TILE_FALLING_BRIDGE) * CELL_SIZE + 33;
  return {WalkFrame(post - 29 + 2), WalkFrame(post - 4)};
}

// Alive and standing (or at the top of a jump) at height y on some frame from `from` on.
bool StoodAt(const Trace& t, int from, double y) {
  for (size_t f = size_t(from); f < t.size(); f++)
    if (t[f].y == y && t[f].deaths == 0) return true;
  return false;
}

// Alive at (x, y) on some frame.
bool WasAt(const Trace& t, double x, double y) {
  for (const PlayedFrame& f : t)
    if (f.deaths == 0 && f.x == x && f.y == y) return true;
  return false;
}

}  // namespace

// Text 1, stage 1: the controls, the double jump, and the two pits.
TEST(ScreensGuideAdvice, Stage1JumpTwiceAndJumpThePits) {
  EXPECT_TRUE(Says(1, "ARROW KEYS WALK. A OR SPACE JUMPS - PRESS IT AGAIN IN THE AIR TO JUMP TWICE."));
  EXPECT_TRUE(Says(1, "NOW, OVER THOSE PITS."));
  std::vector<Case> cases;
  for (int set : kSets) {
    const std::string in = " (" + SetName(set) + ")";
    // From standing at x 0 (the player lands there at frame 153) a jump rises to y 264.
    for (const char* key : {"A", "SPACE"})
      cases.push_back({std::string(key) + " jumps" + in, Play(set, 1, 180, {At(160, key)}),
                       [](const Trace& t) { return Alive(t) && t[176].y == 264; }});
    // Pressed again anywhere in the air (let go first: a key held on is one press; the jump lands at
    // frame 191), it jumps afresh: the next frame it rises 15 pixels, as on the frame after a take-off.
    for (int f = 162; f <= 190; f++)
      cases.push_back({"again in the air at frame " + std::to_string(f) + in,
                       Play(set, 1, f + 2, {At(160, "A"), At(f, "A")}), [f](const Trace& t) {
                         return Alive(t) && t[size_t(f)].y < 384 && t[size_t(f) + 1].y == t[size_t(f)].y - 15;
                       }});
    // Walking right, a jump over the first pit (x 224-287) from its last blocks: take-off x 165 to 222.
    const auto overFirstPit = [](const Trace& t) {
      return Alive(t) && t.back().x >= 288 && t.back().y == 384;
    };
    AddWindow(
        cases, "the first pit" + in, 184, 203,
        [set](int f) {
          return Play(set, 1, f + 55, {During(PLAY, 400, "RIGHT"), At(f, "A")});
        },
        overFirstPit, Fell, Fell);
    // Then onto the step (from x 318) and over the second pit (x 448-511) from the step or the floor
    // after it; late presses are air jumps, the step's jump having left one.
    const auto overSecondPit = [](const Trace& t) {
      return Alive(t) && (ReachedStage(t, 2) || t.back().x >= 512);
    };
    AddWindow(
        cases, "the second pit" + in, 252, 288,
        [set](int f) {
          return Play(set, 1, f + 60, {During(PLAY, 400, "RIGHT"), At(195, "A"), At(235, "A"), At(f, "A")});
        },
        overSecondPit, Fell, Fell);
  }
  Check(cases);
}

// Text 2, stage 2: "ONE STEP, ONE JUMP". The player walks right and jumps each step where its riser
// stops him (x 96, 192, 288, 384, from frames 161, 195, 228, 261). One jump pressed at any frame
// from landing on a level to standing 8 frames at the next riser lands on the next step; the
// window has no end (standing at a riser, any press goes up), so it has no edges to fail.
TEST(ScreensGuideAdvice, Stage2OneStepOneJump) {
  EXPECT_TRUE(Says(2, "STAIRS! ONE STEP, ONE JUMP."));
  const int riserJumps[] = {162, 195, 228, 261};
  struct Step {
    int first, last;  // from landing on the level below to 8 frames at the step's riser
  } steps[] = {{153, 169}, {192, 203}, {225, 236}, {258, 269}};
  std::vector<Case> cases;
  for (int set : kSets)
    for (int k = 0; k < 4; k++) {
      const double onStep = 384 - 32 * (k + 1);
      for (int f = steps[k].first; f <= steps[k].last; f++) {
        std::vector<std::string> moves = {During(PLAY, 400, "RIGHT")};
        for (int j = 0; j < k; j++) moves.push_back(At(riserJumps[j], "A"));
        moves.push_back(At(f, "A"));
        cases.push_back(
            {"step " + std::to_string(k + 1) + " (" + SetName(set) + ") from frame " + std::to_string(f),
             Play(set, 2, f + 36, moves), [f, onStep](const Trace& t) { return StoodAt(t, f + 1, onStep); }});
      }
    }
  Check(cases);
}

// Texts 2 and 25, stage 2: "NO TRAPS HERE" and "THE GAP IS THREE BLOCKS WIDE ... NO TRICKS": the
// stage holds nothing but ground, and the floor after the top step has a gap of three blocks.
TEST(ScreensGuideAdvice, Stage2HasNoTrapsAndAGapThreeBlocksWide) {
  EXPECT_TRUE(Says(2, "NO TRAPS HERE."));
  EXPECT_TRUE(Says(25, "THE GAP IS THREE BLOCKS WIDE"));
  EXPECT_TRUE(Says(25, "NO TRICKS."));
  for (int set : kSets) {
    for (int r = 0; r < GRID_ROWS; r++)
      for (int c = 0; c < GRID_COLS; c++) {
        const TileCode code = SetGrid(set)[2][r][c];
        EXPECT_TRUE(code == TILE_GROUND || code == TILE_SPACE)
            << SetName(set) << " row " << r << " column " << c;
      }
    for (int c = 14; c <= 18; c++)
      EXPECT_EQ(SetGrid(set)[2][14][c], c >= 15 && c <= 17 ? TILE_SPACE : TILE_GROUND)
          << SetName(set) << " column " << c;
  }
}

// Text 25, stage 2: "JUMP IT FROM THE TOP STEP'S EDGE". Climbing as above, the player lands on the top
// step at its edge (x 471, frame 291): a press from then on clears the gap, up to frame 314 (an air
// jump, the step's jump having left one, while he drops past the edge); at 315 he falls. (Before he
// lands, a press is an air jump off the step below, not a jump from the top step.) Standing still on
// the top step instead, a jump clears it from x 426 to the edge (x 468); from x 423 it falls short.
TEST(ScreensGuideAdvice, Stage2JumpTheGapFromTheTopStepsEdge) {
  EXPECT_TRUE(Says(25, "JUMP IT FROM THE TOP STEP'S EDGE."));
  std::vector<Case> cases;
  const auto climbed = [](int set, int frames, std::vector<std::string> moves) {
    for (int f : {162, 195, 228, 261}) moves.push_back(At(f, "A"));
    return Play(set, 2, frames, moves);
  };
  const auto across = [](const Trace& t) { return Alive(t) && (ReachedStage(t, 3) || t.back().x >= 576); };
  for (int set : kSets) {
    AddWindow(
        cases, "walking (" + SetName(set) + ")", 291, 314,
        [&](int f) {
          return climbed(set, f + 45, {During(PLAY, 400, "RIGHT"), At(f, "A")});
        },
        across, nullptr, Fell);
    // Stopped on landing (x 468), walked back k frames, then a jump from standing at x 468 - 3k.
    AddWindow(
        cases, "standing (" + SetName(set) + ")", 0, 14,
        [&](int k) {
          std::vector<std::string> moves = {During(PLAY, 290, "RIGHT")};
          if (k > 0) moves.push_back(During(292, 291 + k, "LEFT"));
          moves.push_back(During(293 + k, 353 + k, "RIGHT"));
          moves.push_back(At(293 + k, "A"));
          return climbed(set, 354 + k, moves);
        },
        across, nullptr, Fell);
  }
  Check(cases);
}

namespace {

// A falling bridge jumped off at its second post, walking right from the start of play: the
// hazard before it jumped once (which leaves an air jump), then a press at frame f.
struct BridgeJump {
  int stage;
  int hazardJump;              // the frame of the jump over the spike or burr before the bridge
  int first, last;             // the press window
  int feetOnFromX, feetOnToX;  // the old "at once": x from the feet's reaching the bridge on
  int stopX;                   // right held until here, past the pit
};

void AddBridgeJumps(std::vector<Case>& cases, int set, const BridgeJump& b) {
  const Timed jumpAt = [set, b](int f) {
    return Play(set, b.stage, std::max(f + 50, WalkFrame(b.stopX) + 5),
                {During(PLAY, WalkFrame(b.stopX), "RIGHT"), At(b.hazardJump, "A"), At(f, "A")});
  };
  const auto [postFirst, postLast] = AtSecondPost(set, b.stage);
  EXPECT_GE(postFirst, b.first);
  EXPECT_LE(postLast, b.last);
  EXPECT_GE(postLast - postFirst + 1, 8);
  const int stopX = b.stopX;
  AddWindow(
      cases, "the pit (" + SetName(set) + ")", b.first, b.last, jumpAt,
      [stopX](const Trace& t) { return Alive(t) && t.back().x == stopX && t.back().y == 384; }, Fell, Fell);
  for (int f = WalkFrame(b.feetOnFromX); f <= WalkFrame(b.feetOnToX); f++)
    cases.push_back({"at once (" + SetName(set) + ") at frame " + std::to_string(f), jumpAt(f), Fell});
}

}  // namespace

// Text 3, stage 3: "JUMP AT THE BRIDGE'S SECOND POST". The falling bridge is solid only over its
// first half and drops once the player's feet near its middle (x 323). Walking right and single-
// jumping the spike (frame 168), a jump clears the pit from x 291 (frame 226) to the trigger, and a
// press up to frame 251 is an air jump (the spike's jump left one) that carries him off the dropping
// bridge; at 225 he lands on the bridge's missing half, at 252 it is too late. The old words, "at
// once", read as a jump as soon as the feet are on the bridge (x 259 to 285), fall in.
TEST(ScreensGuideAdvice, Stage3JumpAtTheBridgesSecondPost) {
  EXPECT_TRUE(Says(3, "JUMP AT THE BRIDGE'S SECOND POST"));
  std::vector<Case> cases;
  for (int set : kSets) AddBridgeJumps(cases, set, {3, 168, 226, 251, 259, 285, 420});
  Check(cases);
}

// Text 5, stage 4: "DON'T JUMP NEAR THE BRIDGE!". A rise over the bridge's first three blocks calls
// a column of spikes that sweeps the stage: jumps taking off from x 84 (a block before the bridge) to
// x 195 die. Walking over it without jumping, the player comes to the bump at x 288 and hops onto it.
TEST(ScreensGuideAdvice, Stage4DontJumpNearTheBridge) {
  EXPECT_TRUE(Says(5, "DON'T JUMP NEAR THE BRIDGE!"));
  std::vector<Case> cases;
  for (int set : kSets) {
    const std::string in = " (" + SetName(set) + ")";
    cases.push_back({"walked over" + in, Play(set, 4, 300, {During(PLAY, 270, "RIGHT"), At(228, "A")}),
                     [](const Trace& t) { return Alive(t) && t.back().x > 400 && t.back().y == 352; }});
    for (int x : {84, 96, 128, 160, 195})
      cases.push_back({"a jump from x " + std::to_string(x) + in,
                       Play(set, 4, 260, {During(PLAY, 260, "RIGHT"), At(WalkFrame(x), "A")}), Hit});
  }
  Check(cases);
}

// Text 8, stage 6: "A SPIKE SHOOTS UP BY THE PIPE!". A spike under the block before the pipe flies
// up once the player walks to x 96 and kills from x 97: walking to the pipe, he dies by it. The old
// words, "stop a block short of the pipe", held only for a stop at x 96 exactly (then, walking on,
// he comes to the pipe at x 129): stopped at x 87 to 93 he dies when he walks on, stopped at
// 99 he dies at once.
TEST(ScreensGuideAdvice, Stage6ASpikeShootsUpByThePipe) {
  EXPECT_TRUE(Says(8, "A SPIKE SHOOTS UP BY THE PIPE!"));
  std::vector<Case> cases;
  const auto byThePipe = [](const Trace& t) {
    return Hit(t) && LastPlace(t).x > 96 && LastPlace(t).x < 160 && LastPlace(t).y == 384;
  };
  for (int set : kSets) {
    const std::string in = " (" + SetName(set) + ")";
    cases.push_back({"walked to the pipe" + in, Play(set, 6, 260, {During(PLAY, 260, "RIGHT")}), byThePipe});
    for (int x = 87; x <= 99; x += 3) {
      const int stop = WalkFrame(x);
      cases.push_back({"stopped at x " + std::to_string(x) + in,
                       Play(set, 6, 240, {During(PLAY, stop, "RIGHT"), During(stop + 20, 240, "RIGHT")}),
                       [x, byThePipe](const Trace& t) {
                         return x == 96 ? Alive(t) && t.back().x >= 128 : byThePipe(t);
                       }});
    }
  }
  Check(cases);
}

// Text 10, stage 7: "THE WOODS: BURRS STING, THE SECOND BRIDGE DROPS. JUMP OFF IT AT ITS SECOND
// POST!". A burr stands at x 320 and kills on touch; the second bridge is solid over its first half
// and drops once the player's feet near its middle (x 419). Single-jumping the burr (frame 221), a
// jump from x 387 (frame 258) to the trigger clears the pit, and a press up to frame 283 is an air
// jump off the dropping bridge; at 257 he lands on the missing half, at 284 it is too late. The old
// words, "at once", read as a jump as soon as the feet are on the bridge (x 357 to 384), fall in.
TEST(ScreensGuideAdvice, Stage7JumpOffTheSecondBridgeAtItsSecondPost) {
  EXPECT_TRUE(Says(10, "THE WOODS: BURRS STING, THE SECOND BRIDGE DROPS. JUMP OFF IT AT ITS SECOND POST!"));
  std::vector<Case> cases;
  for (int set : kSets) {
    cases.push_back({"walked into the burr (" + SetName(set) + ")",
                     Play(set, 7, 240, {During(PLAY, 240, "RIGHT")}),
                     [](const Trace& t) { return Hit(t) && LastPlace(t).x >= 288 && LastPlace(t).x < 352; }});
    AddBridgeJumps(cases, set, {7, 221, 258, 283, 357, 384, 543});
  }
  Check(cases);
}

// Text 11, stage 8: "LAND, THEN DOUBLE JUMP ONTO THE PIPE: A BURR SHOOTS UP FROM THE BLOCK BEFORE IT.
// OUT OF THE PIPE, JUMP STRAIGHT UP AT ONCE!". A burr under the block before the pipe (x 64) flies up
// once the player is over x 32 to 63 near the floor and kills from x 33 to 95. Landing without
// walking (x 0, frame 153), a double jump holding right (to x 120, then down on the pipe) reaches
// the exit pipe with the second press 4 to 24 frames after the first; at 3 or 25 the burr gets him.
// The natural second press, at the jump's top (16 frames in) or soon after the first, is inside.
// Out of the exit pipe (x 512, arrival at frame 201 after a second press 12 frames in), a jump
// straight up at arrival to 7 frames after lets the burr flying along the pipe top pass under; 8
// frames after it is too late (a press the frame before arrival is spent in the air over the
// entrance pipe), and a jump forward (right held) is too late from 6 frames after.
// The old words, "touch it and back off fast": walking from the landing sets the burr off at x 33
// (frame 163), and turning back left from 1 to 4 frames later escapes it; 5 frames later is too
// late: a window of 4 frames.
TEST(ScreensGuideAdvice, Stage8LandDoubleJumpOntoThePipeJumpStraightUpOutOfIt) {
  EXPECT_TRUE(Says(11, "LAND, THEN DOUBLE JUMP ONTO THE PIPE: A BURR SHOOTS UP FROM THE BLOCK BEFORE IT."));
  EXPECT_TRUE(Says(11, "OUT OF THE PIPE, JUMP STRAIGHT UP AT ONCE!"));
  constexpr int LANDED = 153, ARRIVED = 201;
  std::vector<Case> cases;
  const auto byTheBlock = [](const Trace& t) {
    return Hit(t) && LastPlace(t).x > 32 && LastPlace(t).x < 96 && LastPlace(t).y < 400;
  };
  const auto atTheExitPipe = [](const Trace& t) { return WasAt(t, 512, 320); };
  // The double jump taking off at frame `up`, pressed again at `again`.
  const auto doubleJump = [](int set, int frames, int up, int again, std::vector<std::string> moves) {
    moves.insert(moves.begin(), {During(up, up + 39, "RIGHT"), At(up, "A"), At(again, "A"),
                                 During(up + 40, up + 60, "DOWN")});
    return Play(set, 8, frames, moves);
  };
  for (int set : kSets) {
    const std::string in = " (" + SetName(set) + ")";
    cases.push_back(
        {"walked to the pipe" + in, Play(set, 8, 200, {During(LANDED, 200, "RIGHT")}), byTheBlock});
    cases.push_back(
        {"walked while falling in" + in, Play(set, 8, 200, {During(PLAY, 200, "RIGHT")}), byTheBlock});
    AddWindow(
        cases, "the second press" + in, LANDED + 4, LANDED + 24,
        [&](int again) { return doubleJump(set, LANDED + 75, LANDED, again, {}); }, atTheExitPipe, byTheBlock,
        byTheBlock);
    for (int up = LANDED; up < LANDED + 8; up++)
      cases.push_back({"the first press at frame " + std::to_string(up) + in,
                       doubleJump(set, up + 75, up, up + 12, {}), atTheExitPipe});
    const auto nextStage = [](const Trace& t) { return ReachedStage(t, 9); };
    const auto onThePipe = [](const Trace& t) { return Hit(t) && LastPlace(t).x == 512; };
    AddWindow(
        cases, "straight up out of the pipe" + in, ARRIVED, ARRIVED + 7,
        [&](int f) {
          return doubleJump(set, 300, LANDED, LANDED + 12, {At(f, "A"), During(240, 300, "RIGHT")});
        },
        nextStage, onThePipe, onThePipe);
    for (int late = 1; late <= 5; late++)
      cases.push_back(
          {"backed off " + std::to_string(late) + " frames after the touch" + in,
           Play(set, 8, 220, {During(LANDED, 162 + late, "RIGHT"), During(163 + late, 174 + late, "LEFT")}),
           [late, byTheBlock](const Trace& t) { return late <= 4 ? Alive(t) : byTheBlock(t); }});
    cases.push_back(
        {"forward out of the pipe, 6 frames after" + in,
         doubleJump(set, 300, LANDED, LANDED + 12, {At(ARRIVED + 6, "A"), During(ARRIVED, 300, "RIGHT")}),
         [](const Trace& t) { return Hit(t) && LastPlace(t).x > 512; }});
  }
  Check(cases);
}

// Text 13, stage 11: "THE NEAR LADDER IS FAKE. ON THE REAL ONE, HOLD UP AND JUMP TO CLIMB. UP TOP, JUMP
// A BLOCK BEFORE THE TALL CORAL: IT FLIES UP.". Up and a jump at the near ladder (x 93) leave the
// player on the floor. At the real one (x 150 from frame 179, up held), a jump at any frame takes
// him up to hang at y 256 from 16 frames later (frame 198 for a jump at 182); a second jump from
// then on takes him up level with the path (y 128); pressed before he hangs it does nothing. The
// tall coral (x 320, five rows below the path) flies up through the path once he walks over x 288.
// Walking off the ladder onto the path (frame 218 on), a jump clears it from landing on the path
// (x 216, frame 239) to x 336 (frame 279) in the easy set, and from x 243 (frame 248) to x 282
// (frame 261) in the normal one, whose path has false blocks over the coral (x 288-383); outside
// these the coral or the false blocks kill. "A block before the coral", the front of the figure a
// block before its column, give or take half a block, is x 243 to 275 (frames 248 to 258).
TEST(ScreensGuideAdvice, Stage11ClimbTheRealLadderAndJumpABlockBeforeTheTallCoral) {
  EXPECT_TRUE(Says(13, "THE NEAR LADDER IS FAKE. ON THE REAL ONE, HOLD UP AND JUMP TO CLIMB."));
  EXPECT_TRUE(Says(13, "UP TOP, JUMP A BLOCK BEFORE THE TALL CORAL: IT FLIES UP."));
  std::vector<Case> cases;
  const auto climbed = [](const Trace& t) { return Alive(t) && t.back().y == 128; };
  const auto hangsLow = [](const Trace& t) { return Alive(t) && t.back().y == 256; };
  for (int set : kSets) {
    const std::string in = " (" + SetName(set) + ")";
    cases.push_back({"the near ladder" + in,
                     Play(set, 11, 230, {During(PLAY, 160, "RIGHT"), During(150, 230, "UP"), At(162, "A")}),
                     [](const Trace& t) { return Alive(t) && t.back().y == 384; }});
    const auto ladder = [set](int first, int second) {
      return Play(set, 11, std::max(first, second) + 40,
                  {During(PLAY, 179, "RIGHT"), During(170, 260, "UP"), At(first, "A"), At(second, "A")});
    };
    for (int first = 180; first < 188; first++)
      cases.push_back(
          {"up the ladder from frame " + std::to_string(first) + in, ladder(first, first + 18), climbed});
    AddWindow(
        cases, "up again" + in, 198, 205, [&](int f) { return ladder(182, f); }, climbed, hangsLow, nullptr);
    const bool easy = set == kEasySet;
    AddWindow(
        cases, "the path over the coral" + in, easy ? 239 : 248, easy ? 279 : 261,
        [set](int f) {
          return Play(set, 11, f + 60,
                      {During(PLAY, 179, "RIGHT"), During(170, 230, "UP"), At(182, "A"), At(200, "A"),
                       During(218, 330, "RIGHT"), At(f, "A")});
        },
        [](const Trace& t) { return Alive(t) && t.back().x >= 352; }, Died, Died);
  }
  Check(cases);
}

// Text 15, stage 12, shown from x 300: "MORE LIES AHEAD: SOME GROUND PAST THE CORAL GIVES WAY, THE
// EMPTY BIT AFTER IT HOLDS. WALK ON UNDER THE CORAL.". Taken as far as the route replay takes it
// (the homing spike led away, the first false stretch jumped), the player lands at x 369 (frame
// 424) under a coral (x 384) that drops as he comes: walking on, it misses him; stopped anywhere
// from there to x 414, it kills him. Walking on without a jump, the ground past the coral (x 448 on)
// gives way; double-jumping it as the route does, he lands on the empty-looking bit beyond and
// leaves the stage.
TEST(ScreensGuideAdvice, Stage12WalkOnUnderTheCoralPastTheFalseGround) {
  EXPECT_TRUE(
      Says(15, "MORE LIES AHEAD: SOME GROUND PAST THE CORAL GIVES WAY, THE EMPTY BIT AFTER IT HOLDS."));
  EXPECT_TRUE(Says(15, "WALK ON UNDER THE CORAL."));
  constexpr int LANDED = 424;
  std::vector<Case> cases;
  for (int set : kSets) {
    const std::string in = " (" + SetName(set) + ")";
    const auto route = [set](int frames, std::vector<std::string> moves) {
      for (int f : {192, 208, 295, 311, 362, 378}) moves.push_back(At(f, "A"));
      return Play(set, 12, frames, moves);
    };
    cases.push_back({"walked on" + in, route(520, {During(302, 520, "RIGHT")}),
                     [](const Trace& t) { return Fell(t) && LastPlace(t).x > 448; }});
    cases.push_back({"walked on and double-jumped the false ground" + in,
                     route(530, {During(302, 515, "RIGHT"), At(448, "A"), At(464, "A")}),
                     [](const Trace& t) { return ReachedStage(t, 13); }});
    // (Stopped exactly at the coral's own x, 384, he is spared: objects never hit a player level with them.)
    for (int stop = LANDED; stop <= LANDED + 15; stop++)
      if (stop != LANDED + 5)
        cases.push_back(
            {"stopped under the coral at frame " + std::to_string(stop) + in,
             route(480, {During(302, stop, "RIGHT"), During(stop + 36, 480, "RIGHT")}),
             [](const Trace& t) { return Hit(t) && LastPlace(t).x > 352 && LastPlace(t).x < 416; }});
  }
  Check(cases);
}

// Texts 18 and 19, stage 14: "THE PIPE UNDER THREE ARROWS TAKES YOU UP TO THE EXIT; THE OTHER PIPES
// SEND YOU FAR BACK. NEVER JUMP UNDER THE CORAL CEILING." and "PRESS DOWN ON THE PIPE UNDER THREE
// ARROWS: IT TAKES YOU UP TO THE EXIT.". Along the lower hall the player hops over the first pipes
// (frame 154), walks under the first coral ceiling (x 256-319) to the foot of the third pipe (x 321)
// and hops from there (frame 241) onto the pipe under three arrows (x 416), landing at frame 271.
// Down held from then to frame 286 (x 450) takes it up to the exit pipe and out of the stage (held
// from early in the hop it does too; from the hop's first frames, still level with the third pipe,
// it takes that one); from 287 he has walked past it, drops into the hall under the last ceiling
// and is killed there (a dropping coral in the easy set, one flying along the hall in the normal
// one): the hall does not walk out. Down on any other pipe takes him to the hidden stage, whose exit
// is stage 1. A jump that peaks under either ceiling meets its corals: from x 213 to 300 (pipe or
// floor) under the first, from the pipe under the last.
TEST(ScreensGuideAdvice, Stage14TakeThePipeUnderThreeArrowsNeverJumpUnderTheCeiling) {
  EXPECT_TRUE(
      Says(18, "THE PIPE UNDER THREE ARROWS TAKES YOU UP TO THE EXIT; THE OTHER PIPES SEND YOU FAR BACK."));
  EXPECT_TRUE(Says(18, "NEVER JUMP UNDER THE CORAL CEILING."));
  EXPECT_TRUE(Says(19, "PRESS DOWN ON THE PIPE UNDER THREE ARROWS: IT TAKES YOU UP TO THE EXIT."));
  constexpr int LANDED = 271;
  std::vector<Case> cases;
  const auto hidden = [](const Trace& t) { return ReachedStage(t, 0); };
  for (int set : kSets) {
    const std::string in = " (" + SetName(set) + ")";
    const auto hall = [set](int frames, std::vector<std::string> moves) {
      moves.insert(moves.begin(), {At(154, "A"), At(241, "A")});
      return Play(set, 14, frames, moves);
    };
    AddWindow(
        cases, "down on the pipe under three arrows" + in, LANDED, LANDED + 15,
        [&](int f) {
          return hall(f + 60, {During(PLAY, f + 60, "RIGHT"), During(f, f + 60, "DOWN")});
        },
        [](const Trace& t) { return ReachedStage(t, 15); }, nullptr, Hit);
    cases.push_back({"down from the hop's fourth frame" + in,
                     hall(330, {During(PLAY, 330, "RIGHT"), During(244, 330, "DOWN")}), hidden});
    cases.push_back({"down from the hop's fifth frame" + in,
                     hall(330, {During(PLAY, 330, "RIGHT"), During(245, 330, "DOWN")}),
                     [](const Trace& t) { return ReachedStage(t, 15); }});
    cases.push_back({"walked out along the hall" + in, hall(330, {During(PLAY, 330, "RIGHT")}),
                     [](const Trace& t) { return Hit(t) && LastPlace(t).x > 480 && LastPlace(t).y == 384; }});
    cases.push_back({"down on the first pipe" + in,
                     Play(set, 14, 200, {During(PLAY, 161, "RIGHT"), At(154, "A"), During(165, 200, "DOWN")}),
                     hidden});
    cases.push_back({"down on the second pipe" + in,
                     hall(200, {During(PLAY, 200, "RIGHT"), During(195, 200, "DOWN")}), hidden});
    cases.push_back({"down on the third pipe" + in,
                     hall(300, {During(PLAY, LANDED, "RIGHT"), During(LANDED + 1, LANDED + 14, "LEFT"),
                                During(LANDED + 14, 300, "DOWN")}),
                     hidden});
    for (int x : {213, 258, 288, 300})
      cases.push_back({"a jump under the first ceiling from x " + std::to_string(x) + in,
                       Play(set, 14, 260, {During(PLAY, 260, "RIGHT"), At(154, "A"), At(WalkFrame(x), "A")}),
                       [](const Trace& t) { return Hit(t) && LastPlace(t).y < 300; }});
    cases.push_back({"a jump under the last ceiling, from the pipe" + in,
                     hall(300, {During(PLAY, 300, "RIGHT"), At(LANDED + 2, "A")}),
                     [](const Trace& t) { return Hit(t) && LastPlace(t).y < 300; }});
  }
  Check(cases);
}

// Text 24, stage 21 of the easy set only: "LAST STAGE! DROP STRAIGHT DOWN, CLIMB THE LADDER, JUMP
// RIGHT: THE AIR OVER THE UFOS HOLDS. WALK IT, NO JUMPS. ITS END LIES.". Falling in without a move,
// the player passes the false ledge and lands at x 0; walking in, a UFO beside the ladder (x 96,
// deadly from x 66) kills him. Walking right from frame 160 and stopped with the figure at the
// ladder (x 33 to 63: frames 170 to 180), up and a jump take him to its top, level with the
// walkway (y 288); at x 30 he is not at the ladder, at 66 the UFO gets him. From the top, a jump
// right at any frame lands on the invisible walkway over the UFOs (walking off instead, he drops
// onto them). Walking it he reaches its end (x 474); a jump from x 228 to 264 meets a UFO flying up
// behind him. Past the end two ground-looking blocks give way over the UFOs.
TEST(ScreensGuideAdvice, Stage21ClimbJumpRightAndWalkTheAirToItsFalseEnd) {
  EXPECT_TRUE(
      Says(24, "LAST STAGE! DROP STRAIGHT DOWN, CLIMB THE LADDER, JUMP RIGHT: THE AIR OVER THE UFOS HOLDS."));
  EXPECT_TRUE(Says(24, "WALK IT, NO JUMPS. ITS END LIES."));
  // Stopped at x 48, the player stands on the ladder's top from this frame; jumping right from there
  // at this frame, he is at x 51 + 3 (f - TOP) at frame f.
  constexpr int TOP = 215;
  std::vector<Case> cases;
  const auto onWalkway = [](const Trace& t) {
    for (const PlayedFrame& f : t)
      if (f.deaths == 0 && f.x >= 128 && f.y == 288) return true;
    return false;
  };
  cases.push_back({"dropped straight down", Play(kEasySet, 21, 170, {}),
                   [](const Trace& t) { return Alive(t) && t.back().x == 0 && t.back().y == 384; }});
  cases.push_back({"walked while falling in", Play(kEasySet, 21, 200, {During(PLAY, 200, "RIGHT")}), Hit});
  AddWindow(
      cases, "stopped at the ladder", 170, 180,
      [](int stop) {
        return Play(kEasySet, 21, 240, {During(160, stop, "RIGHT"), During(185, 240, "UP"), At(190, "A")});
      },
      [](const Trace& t) { return Alive(t) && t.back().y == 288; },
      [](const Trace& t) { return Alive(t) && t.back().y == 384; }, Hit);
  const auto fromTheTop = [](int frames, std::vector<std::string> moves) {
    moves.insert(moves.begin(), {During(160, 175, "RIGHT"), During(185, TOP - 1, "UP"), At(190, "A")});
    return Play(kEasySet, 21, frames, moves);
  };
  AddWindow(
      cases, "a jump right from the top", TOP, TOP + 7,
      [&](int f) {
        return fromTheTop(f + 40, {During(TOP - 1, f - 1, "UP"), During(f, f + 40, "RIGHT"), At(f, "A")});
      },
      onWalkway, nullptr, nullptr);
  cases.push_back({"walked off the top", fromTheTop(260, {During(TOP, 260, "RIGHT")}), Hit});
  const auto walked = fromTheTop(380, {During(TOP, 380, "RIGHT"), At(TOP, "A")});
  cases.push_back({"walked to the end", walked, [](const Trace& t) { return WasAt(t, 474, 288); }});
  cases.push_back(
      {"walked past the end", walked, [](const Trace& t) { return Hit(t) && LastPlace(t).x > 474; }});
  for (int x : {228, 246, 264})
    cases.push_back({"a jump on the walkway from x " + std::to_string(x),
                     fromTheTop(320, {During(TOP, 320, "RIGHT"), At(TOP, "A"), At(TOP + (x - 51) / 3, "A")}),
                     [](const Trace& t) { return Hit(t) && LastPlace(t).y < 288; }});
  Check(cases);
}
