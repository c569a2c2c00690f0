// Trap triggers, deadly contacts, coins, the switch and the movement of sprung traps.
#include <functional>

#include "game/assets.h"
#include "objects_fixture.h"
#include "platform/headless/headless.h"

// Places the player's top-left corner exactly on cell (H, L), i.e. (256, 320), so every scan reach
// below can be written as an offset from that cell.
class ObjectsTriggers : public ObjectsFixture {
 protected:
  // Player head row H = 10, left column L = 8.
  static constexpr int H = 10;
  static constexpr int L = 8;
  void SetUp() override {
    ObjectsFixture::SetUp();
    PlacePlayer(L * 32, H * 32);
  }
};

// Each case puts one code relative to the player and runs one UpdateTraps. Homing, left and right
// spikes are scanned along row H + 1, up to four cells right (homing, left) or left (right). Up
// spikes are scanned down column L + 1 for up to eight rows, and down spikes and ceilings up that
// column for up to eight rows.
TEST_F(ObjectsTriggers, EachScanSpringsAtItsReachAndNotOneCellBeyond) {
  using Flag = std::function<uint8_t()>;
  struct Case {
    TileCode code;
    int row, col;
    // Reads the trigger flag the case expects to change; row kinds use index H + 1, column kinds
    // index L, although their cells lie in column L + 1.
    Flag flag;
    bool springs;
  };
  const Flag left = [] { return leftSpikeTriggered[H + 1]; };
  const Flag leftB = [] { return leftBounceTriggered[H + 1]; };
  const Flag right = [] { return rightSpikeTriggered[H + 1]; };
  const Flag rightB = [] { return rightBounceTriggered[H + 1]; };
  const Flag up = [] { return upSpikeTriggered[L]; };
  const Flag upB = [] { return upBounceTriggered[L]; };
  const Flag down = [] { return downSpikeTriggered[L]; };
  const Flag downB = [] { return downBounceTriggered[L]; };
  const Flag ceiling = [] { return ceilingTriggered[L]; };
  const Flag homing = [] { return homingActive; };
  // The last case of each scan lies one cell beyond its reach or outside the scanned row or
  // column, and its flag must stay 0.
  const Case cases[] = {
      {TILE_HOMING_SPIKE, H + 1, L + 1, homing, true},
      {TILE_HOMING_SPIKE + 3, H + 1, L + 4, homing, true},
      {TILE_HOMING_SPIKE, H + 1, L + 5, homing, false},
      {TILE_HOMING_SPIKE, H + 1, L, homing, false},
      {TILE_LEFT_SPIKE, H + 1, L + 1, left, true},
      {TILE_LEFT_SPIKE + 2, H + 1, L + 4, left, true},
      {TILE_LEFT_SPIKE, H + 1, L + 5, left, false},
      {TILE_LEFT_SPIKE, H, L + 2, left, false},
      {TILE_LEFT_BOUNCE_SPIKE + 1, H + 1, L + 4, leftB, true},
      {TILE_LEFT_BOUNCE_SPIKE, H + 1, L + 5, leftB, false},
      {TILE_RIGHT_SPIKE, H + 1, L - 1, right, true},
      {TILE_RIGHT_SPIKE + 3, H + 1, L - 4, right, true},
      {TILE_RIGHT_SPIKE, H + 1, L - 5, right, false},
      {TILE_RIGHT_SPIKE, H + 1, L + 1, right, false},
      {TILE_RIGHT_BOUNCE_SPIKE, H + 1, L - 4, rightB, true},
      {TILE_RIGHT_BOUNCE_SPIKE, H + 1, L - 5, rightB, false},
      {TILE_UP_SPIKE, H + 1, L + 1, up, true},
      {TILE_UP_SPIKE + 1, H + 8, L + 1, up, true},
      {TILE_UP_SPIKE, H + 9, L + 1, up, false},
      {TILE_UP_SPIKE, H, L + 1, up, false},
      {TILE_UP_SPIKE, H + 3, L, up, false},
      {TILE_UP_BOUNCE_SPIKE, H + 8, L + 1, upB, true},
      {TILE_UP_BOUNCE_SPIKE, H + 9, L + 1, upB, false},
      {TILE_DOWN_SPIKE, H - 1, L + 1, down, true},
      {TILE_DOWN_SPIKE + 2, H - 8, L + 1, down, true},
      {TILE_DOWN_SPIKE, H - 9, L + 1, down, false},
      {TILE_DOWN_SPIKE, H - 3, L + 2, down, false},
      {TILE_DOWN_BOUNCE_SPIKE, H - 8, L + 1, downB, true},
      {TILE_DOWN_BOUNCE_SPIKE, H - 9, L + 1, downB, false},
      {TILE_FALLING_CEILING, H - 1, L + 1, ceiling, true},
      {TILE_FALLING_CEILING, H - 8, L + 1, ceiling, true},
      {TILE_FALLING_CEILING, H - 9, L + 1, ceiling, false},
      {TILE_FALLING_CEILING, H + 1, L + 1, ceiling, false},
      // Diagonals: one flag per matching cell, by the cell's own column and row.
      {TILE_UP_LEFT_SPIKE, H + 2, L + 2, [] { return upLeftTriggered[L + 2][H + 2]; }, true},
      {TILE_UP_LEFT_SPIKE + 1, H + 4, L + 4, [] { return upLeftTriggered[L + 4][H + 4]; }, true},
      {TILE_UP_LEFT_SPIKE, H + 5, L + 5, [] { return upLeftTriggered[L + 5][H + 5]; }, false},
      {TILE_UP_LEFT_SPIKE, H + 1, L + 1, [] { return upLeftTriggered[L + 1][H + 1]; }, false},
      {TILE_UP_RIGHT_SPIKE, H + 2, L - 2, [] { return upRightTriggered[L - 2][H + 2]; }, true},
      {TILE_UP_RIGHT_SPIKE + 2, H + 4, L - 4, [] { return upRightTriggered[L - 4][H + 4]; }, true},
      {TILE_UP_RIGHT_SPIKE, H + 5, L - 5, [] { return upRightTriggered[L - 5][H + 5]; }, false},
      {TILE_DOWN_LEFT_SPIKE, H - 1, L + 2, [] { return downLeftTriggered[L + 2][H - 1]; }, true},
      {TILE_DOWN_LEFT_SPIKE + 3, H - 4, L + 5, [] { return downLeftTriggered[L + 5][H - 4]; }, true},
      {TILE_DOWN_LEFT_SPIKE, H - 5, L + 6, [] { return downLeftTriggered[L + 6][H - 5]; }, false},
      {TILE_DOWN_LEFT_SPIKE, H - 1, L + 1, [] { return downLeftTriggered[L + 1][H - 1]; }, false},
      {TILE_DOWN_RIGHT_SPIKE, H - 1, L - 2, [] { return downRightTriggered[L - 2][H - 1]; }, true},
      {TILE_DOWN_RIGHT_SPIKE, H - 4, L - 5, [] { return downRightTriggered[L - 5][H - 4]; }, true},
      {TILE_DOWN_RIGHT_SPIKE, H - 5, L - 6, [] { return downRightTriggered[L - 6][H - 5]; }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "code " << k.code << " at (" << k.row << ", " << k.col << ")");
    // Every case starts from an empty grid with the player back on cell (H, L), so a flag set by
    // an earlier case cannot carry over.
    ClearObjectState();
    PlacePlayer(L * 32, H * 32);
    Put(k.row, k.col, k.code);
    UpdateTraps();
    EXPECT_EQ(k.flag(), k.springs ? 1 : 0);
    // Springing a trap never kills in the same frame at these distances.
    EXPECT_EQ(playerDeadFlag, 0);
  }
}

// A column kind's flag k moves the record in column k + 1, 10 pixels per frame: upSpikes[1] rises
// from 300 to 290, downSpikes[4] falls from 100 to 110, and fallingCeilings[9] falls from 64 to
// 74. upSpikes[0] stays.
TEST_F(ObjectsTriggers, ColumnKindsMoveTheTrapOneColumnRightOfTheirFlag) {
  upSpikes[0] = TrapRecord{0, 300, 0};
  upSpikes[1] = TrapRecord{32, 300, 0};
  downSpikes[4] = TrapRecord{128, 100, 0};
  fallingCeilings[9] = TrapRecord{288, 64, 0};
  upSpikeTriggered[0] = 1;
  downSpikeTriggered[3] = 1;
  ceilingTriggered[8] = 1;
  PlacePlayer(600, 0);
  UpdateTraps();
  EXPECT_EQ(upSpikes[0].y, 300);
  EXPECT_EQ(upSpikes[1].y, 290);
  EXPECT_EQ(downSpikes[4].y, 110);
  EXPECT_EQ(fallingCeilings[9].y, 74);
}

// With the player at x -40 none of the column flags is set, and the spike in column 0 stays where
// it was placed.
TEST_F(ObjectsTriggers, ColumnZeroTrapCannotSpring) {
  // Only a player with L = -1 scans column 0, and flag -1 does not exist.
  Put(H + 1, 0, TILE_UP_SPIKE);
  Put(H - 1, 0, TILE_DOWN_SPIKE);
  Put(H - 2, 0, TILE_FALLING_CEILING);
  upSpikes[0] = TrapRecord{0, (H + 1) * 32.0, 0};
  PlacePlayer(-40, H * 32);
  UpdateTraps();
  for (int i = 0; i < 30; i++) {
    EXPECT_EQ(upSpikeTriggered[i], 0);
    EXPECT_EQ(downSpikeTriggered[i], 0);
    EXPECT_EQ(ceilingTriggered[i], 0);
  }
  EXPECT_EQ(upSpikes[0].y, (H + 1) * 32.0);
}

// From column 18, the reach L + 1 to L + 4 runs past the last column, 20, and continues into row H
// + 2. The left spike at (H + 2, 0) is then found by row H + 1's scan and springs leftSpikes[H +
// 1], not H + 2.
TEST_F(ObjectsTriggers, RightwardScanRunsPastColumn20IntoTheNextRow) {
  PlacePlayer(18 * 32, H * 32);
  Put(H + 2, 0, TILE_LEFT_SPIKE);
  leftSpikes[H + 1] = TrapRecord{300, (H + 1) * 32.0, 0};
  leftSpikes[H + 2] = TrapRecord{0, (H + 2) * 32.0, 0};
  UpdateTraps();
  EXPECT_EQ(leftSpikeTriggered[H + 1], 1);
  EXPECT_EQ(leftSpikeTriggered[H + 2], 0);
  // A trap sprung in a frame also takes its first step in that frame: 300 becomes 290.
  EXPECT_EQ(leftSpikes[H + 1].x, 290);  // its first 10 pixels in the frame it springs
  EXPECT_EQ(leftSpikes[H + 2].x, 0);
}

// Both placements send the scans outside the stage grid. Neither the off-grid cells nor the spike
// in row 0 set any flag or kill.
TEST_F(ObjectsTriggers, ScansOffTheGridReadNothingAndWriteNoFlag) {
  // Hidden stage, player high above it: every scan upward leaves the grid.
  stage = 0;
  SetCell(0, 0, 0, TILE_DOWN_LEFT_SPIKE);
  PlacePlayer(-200, -300);
  UpdateTraps();
  PlacePlayer(40, -70);  // body row -1: the row flags have no entry
  Put(0, 2, TILE_LEFT_SPIKE);
  UpdateTraps();
  for (int i = 0; i < 30; i++) {
    EXPECT_EQ(leftSpikeTriggered[i], 0);
    for (int j = 0; j < 30; j++) EXPECT_EQ(downLeftTriggered[i][j], 0);
  }
  EXPECT_EQ(playerDeadFlag, 0);
}

// A sprung trap moves 10 pixels per UpdateTraps on each axis it travels. After three frames it is
// 30 pixels along, and its facing of 2 is unchanged.
TEST_F(ObjectsTriggers, SprungTrapsMoveTenPixelsAFrameForGood) {
  struct Case {
    std::function<void()> spring;
    TrapRecord* record;
    double dx, dy;
  };
  const Case cases[] = {
      {[] { leftSpikeTriggered[29] = 1; }, &leftSpikes[29], -10, 0},
      {[] { rightSpikeTriggered[0] = 1; }, &rightSpikes[0], 10, 0},
      {[] { upSpikeTriggered[28] = 1; }, &upSpikes[29], 0, -10},
      {[] { downSpikeTriggered[5] = 1; }, &downSpikes[6], 0, 10},
      {[] { ceilingTriggered[2] = 1; }, &fallingCeilings[3], 0, 10},
      {[] { upLeftTriggered[29][0] = 1; }, &upLeftSpikes[29][0], -10, -10},
      {[] { upRightTriggered[3][4] = 1; }, &upRightSpikes[3][4], 10, -10},
      {[] { downLeftTriggered[0][29] = 1; }, &downLeftSpikes[0][29], -10, 10},
      {[] { downRightTriggered[7][7] = 1; }, &downRightSpikes[7][7], 10, 10},
  };
  for (const Case& k : cases) {
    ClearObjectState();
    *k.record = TrapRecord{5000, 5000, 2};
    k.spring();
    for (int frame = 1; frame <= 3; frame++) UpdateTraps();
    EXPECT_TRUE(IsAt(*k.record, 5000 + 3 * k.dx, 5000 + 3 * k.dy, 2));
  }
}

class ObjectsBouncers : public ObjectsFixture {};

// The sprung left bouncer moves left 10 pixels per frame, from 210 to 200. The next frame, the
// turn, leaves it at 200, and from then on it moves right 10 pixels per frame. The ground it
// passes on the way back does not turn it again.
TEST_F(ObjectsBouncers, TurnFrameEndsWhereItWasThenBackForGood) {
  Put(7, 5, TILE_GROUND);
  Put(7, 9, TILE_GROUND);  // ground on the way back changes nothing
  leftBounceSpikes[7] = TrapRecord{210, 224, 1};
  leftBounceTriggered[7] = 1;
  PlacePlayer(600, 0);
  const double expected[] = {200, 200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300};
  for (double x : expected) {
    UpdateTraps();
    EXPECT_EQ(leftBounceSpikes[7].x, x);
  }
  EXPECT_EQ(leftBounceReversed[7], 1);
}

// Up bouncer 4 uses flag index 3 for both trigger and reversal. The invisible solid at row 3 does
// not turn it; it rises to 70, stays there for the turn frame, then falls 10 pixels per frame.
TEST_F(ObjectsBouncers, ColumnBouncerTurnsOnGroundOnlyWithTheOffsetFlag) {
  Put(3, 4, TILE_INVISIBLE_SOLID);  // solid, but not ground: no turn
  Put(1, 4, TILE_GROUND);
  upBounceSpikes[4] = TrapRecord{128, 130, 0};
  upBounceTriggered[3] = 1;
  PlacePlayer(600, 0);
  const double expected[] = {120, 110, 100, 90, 80, 70, 70, 80, 90};
  for (double y : expected) {
    UpdateTraps();
    EXPECT_EQ(upBounceSpikes[4].y, y);
  }
  EXPECT_EQ(upBounceReversed[3], 1);
}

// An unsprung bouncer over ground is marked reversed without moving. Once sprung it moves the
// reversed way, 100 to 90, instead of right.
TEST_F(ObjectsBouncers, AnUnsprungBouncerOnGroundIsMarkedButDoesNotMove) {
  Put(2, 3, TILE_GROUND);
  rightBounceSpikes[2] = TrapRecord{100, 64, 3};
  PlacePlayer(600, 0);
  UpdateTraps();
  EXPECT_EQ(rightBounceReversed[2], 1);
  EXPECT_EQ(rightBounceSpikes[2].x, 100);
  rightBounceTriggered[2] = 1;  // sprung afterwards: it only goes back
  UpdateTraps();
  EXPECT_EQ(rightBounceSpikes[2].x, 90);
}

// The switch turns the ground at (7, 5) into switch coins in the same UpdateTraps call. The
// bouncer then moves 200 to 190 and is never marked reversed.
TEST_F(ObjectsBouncers, AfterTheSwitchNoBouncerTurns) {
  Put(7, 5, TILE_GROUND);
  Put(13, 1, TILE_SWITCH);  // under the player's feet
  PlacePlayer(32, 352);
  leftBounceSpikes[7] = TrapRecord{200, 224, 1};
  leftBounceTriggered[7] = 1;
  UpdateTraps();
  EXPECT_EQ(GetCell(stage, 7, 5), TILE_SWITCH_COIN);
  EXPECT_EQ(leftBounceSpikes[7].x, 190);
  EXPECT_EQ(leftBounceReversed[7], 0);
}

class ObjectsContacts : public ObjectsFixture {};

// For a player at (128, 192) the killing cells are (8, 4), (7, 4), (7, 5), (6, 5) and (6, 4). Each
// of the four deadly codes is tried in every listed cell, including the neighbours that must not
// kill.
TEST_F(ObjectsContacts, FixedSpikesAndKillerArrowsKillInTheSixContactCells) {
  // Player wholly inside column 4: F3 = F29 = L = 4, H = 6.
  struct Case {
    int row, col;
    bool kills;
  };
  const Case cells[] = {
      {8, 4, true},  {7, 4, true},  {7, 5, true},  {6, 5, true},  {6, 4, true},
      {8, 5, false}, {8, 3, false}, {5, 4, false}, {6, 3, false}, {9, 4, false},
  };
  for (TileCode code : {TILE_SPIKE_UP, TILE_SPIKE_RIGHT, TILE_KILLER_ARROW_UP, TILE_KILLER_ARROW_RIGHT}) {
    for (const Case& k : cells) {
      SCOPED_TRACE(testing::Message() << "code " << code << " at (" << k.row << ", " << k.col << ")");
      ClearObjectState();
      PlacePlayer(128, 192);
      Put(k.row, k.col, code);
      UpdateTraps();
      EXPECT_EQ(playerDeadFlag, k.kills ? 1 : 0);
    }
  }
  // Feet across two columns: the right foot's cell counts.
  ClearObjectState();
  // Moving one pixel right from 130 to 131 takes the right foot into column 5, so the down spike
  // at (8, 5) then kills.
  PlacePlayer(130, 192);  // F29 = (159) / 32 = 4, F3 = 4; at 131 F29 is 5
  Put(8, 5, TILE_SPIKE_DOWN);
  UpdateTraps();
  EXPECT_EQ(playerDeadFlag, 0);
  PlacePlayer(131, 192);
  UpdateTraps();
  EXPECT_EQ(playerDeadFlag, 1);
}

// A plain arrow in a contact cell does not kill, and UpdateTraps does not reset a playerDeadFlag
// that is already 1.
TEST_F(ObjectsContacts, HarmlessArrowsAndTheFlagIsNeverCleared) {
  PlacePlayer(128, 192);
  Put(7, 4, TILE_ARROW_UP);
  UpdateTraps();
  EXPECT_EQ(playerDeadFlag, 0);
  playerDeadFlag = 1;
  UpdateTraps();
  EXPECT_EQ(playerDeadFlag, 1);
}

// Only the coins at head row 6 in columns 4 and 5 are taken and become TILE_SPACE; the body-height
// coin and the one in column 6 stay.
TEST_F(ObjectsContacts, CoinsAtHeadHeightOnlyTwoInOneFrame) {
  PlacePlayer(128, 192);
  Put(6, 4, TILE_COIN);
  Put(6, 5, TILE_COIN);
  Put(7, 4, TILE_COIN);  // body height: stays
  Put(6, 6, TILE_COIN);
  UpdateTraps();
  EXPECT_EQ(GetCell(stage, 6, 4), TILE_SPACE);
  EXPECT_EQ(GetCell(stage, 6, 5), TILE_SPACE);
  EXPECT_EQ(GetCell(stage, 7, 4), TILE_COIN);
  EXPECT_EQ(GetCell(stage, 6, 6), TILE_COIN);
  EXPECT_EQ(playerDeadFlag, 0);
}

namespace {
// Counts the coin sound starts reported through the headless hook; it is reset at the start of the
// test.
int coinPlays;
// Only starts of sndCoin count, so other sounds or other hook calls leave the count alone.
void CountCoinPlays(int sound, int started) {
  if (sound == sndCoin && started == 1) coinPlays++;
}
}  // namespace

// The two coins taken in one frame give two starts of a 1000-length test sound, so the second
// start does not wait for the first to end; a frame with no coin adds none.
TEST_F(ObjectsContacts, EachCoinPlaysTheCueEvenWhilePlaying) {
  sndCoin = HeadlessCreateTestSound(1000);
  ASSERT_GT(sndCoin, 0);
  coinPlays = 0;
  HeadlessConfigure(0, -1, nullptr, nullptr, CountCoinPlays);
  PlacePlayer(128, 192);
  Put(6, 4, TILE_COIN);
  Put(6, 5, TILE_COIN);
  UpdateTraps();
  EXPECT_EQ(coinPlays, 2);
  UpdateTraps();  // nothing left to take
  EXPECT_EQ(coinPlays, 2);
  // The hook is removed again so that later tests do not call CountCoinPlays.
  HeadlessConfigure(0, -1, nullptr, nullptr, nullptr);
}

// Standing on a switch in the body-right cell turns every ground cell of the current stage into
// TILE_SWITCH_COIN. Of the 25 × 21 = 525 cells, all but the switch cell become coins, hence 524.
TEST_F(ObjectsContacts, SwitchTurnsEveryGroundCellOfTheStageIntoCoins) {
  for (int r = 0; r < GRID_ROWS; r++) {
    for (int c = 0; c < GRID_COLS; c++) Put(r, c, TILE_GROUND);
  }
  // Cells of stages 0 and 2 are set to ground so the test can check that the switch changes only
  // the current stage.
  SetCell(0, 24, 20, TILE_GROUND);  // neighbouring stages stay as they are
  SetCell(2, 0, 0, TILE_GROUND);
  PlacePlayer(128, 192);
  Put(7, 5, TILE_SWITCH);  // body-right cell
  UpdateTraps();
  int coins = 0;
  for (int r = 0; r < GRID_ROWS; r++) {
    for (int c = 0; c < GRID_COLS; c++) coins += GetCell(stage, r, c) == TILE_SWITCH_COIN;
  }
  EXPECT_EQ(coins, 524);
  EXPECT_EQ(GetCell(stage, 7, 5), TILE_SWITCH);
  EXPECT_EQ(GetCell(0, 24, 20), TILE_GROUND);
  EXPECT_EQ(GetCell(2, 0, 0), TILE_GROUND);
}

// Switches at head height are not pressed, so the ground at (3, 3) stays ground.
TEST_F(ObjectsContacts, SwitchAtHeadHeightDoesNothing) {
  Put(3, 3, TILE_GROUND);
  PlacePlayer(128, 192);
  Put(6, 4, TILE_SWITCH);
  Put(6, 5, TILE_SWITCH);
  UpdateTraps();
  EXPECT_EQ(GetCell(stage, 3, 3), TILE_GROUND);
}

class ObjectsHoming : public ObjectsFixture {};

// Each axis moves 2 pixels toward the player when the spike is 2 or more ahead; offsets from 0 to
// 1.5 stay; any negative offset gains 2. So -1 overshoots to 1 and -0.5 to 1.5.
TEST_F(ObjectsHoming, ClosesInTwoPixelsAnAxisAndSettlesWithinTwo) {
  struct Case {
    double offset, after;  // spike minus player, before and after one frame
  };
  const Case cases[] = {{5, 3},  {2, 0},   {1, 1},    {1.5, 1.5}, {0, 0},
                        {-1, 1}, {-2, 0},  {-5, -3},  {-0.5, 1.5}, {-1.5, 0.5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << k.offset);
    ClearObjectState();
    PlacePlayer(300, 200);
    // The same offset on both axes lets one value per case check x and y together, and the facing
    // must stay 1.
    homingSpike = TrapRecord{300 + k.offset, 200 + k.offset, 1};
    homingActive = 1;
    UpdateTraps();
    EXPECT_TRUE(IsAt(homingSpike, 300 + k.after, 200 + k.after, 1));
  }
}

// The homing spike stays still until its scan finds the cell at (11, 12), which is H + 1 and L + 4
// for this player. In that same frame it steps 2 pixels on each axis, from (400, 352) to (398,
// 350).
TEST_F(ObjectsHoming, StillUntilSprungByItsScan) {
  PlacePlayer(256, 320);  // H 10, L 8
  homingSpike = TrapRecord{400, 352, 0};
  UpdateTraps();
  EXPECT_TRUE(IsAt(homingSpike, 400, 352, 0));
  Put(11, 12, TILE_HOMING_SPIKE);
  UpdateTraps();
  EXPECT_EQ(homingActive, 1);
  EXPECT_TRUE(IsAt(homingSpike, 398, 350, 0));  // it follows from the frame it springs
}

class ObjectsStage4Column : public ObjectsFixture {
 protected:
  void SetUp() override {
    ObjectsFixture::SetUp();
    // Stage 4 is the only stage on which the column is moved and tested.
    stage = 4;
  }
};

// Once triggered, the column moves left 50 pixels per frame from 700. For fourteen frames it
// misses the player at x 140; in frame 15 it reaches -50 and kills. Its y stays 296.
TEST_F(ObjectsStage4Column, SweepsFiftyAFrameAndKillsInTheFifteenthFrame) {
  PlacePlayer(140, 256);  // lies in no tested window on the way
  stage4SpikeTriggered = 1;
  for (int frame = 1; frame <= 14; frame++) {
    UpdateTraps();
    EXPECT_EQ(stage4SpikeX, 700 - 50 * frame);
    ASSERT_EQ(playerDeadFlag, 0) << "frame " << frame;
  }
  UpdateTraps();
  EXPECT_EQ(stage4SpikeX, -50);
  EXPECT_EQ(playerDeadFlag, 1);
  EXPECT_EQ(stage4SpikeY, 296);
}

// With the column at x 300 and its foot at 296, a player hits only when x lies strictly between
// 300 and 332 and y strictly between 232 and 265. The column does this even untriggered, and it
// does not move.
TEST_F(ObjectsStage4Column, HitWindowIsStrictOnBothAxes) {
  stage4SpikeX = 300;
  struct Case {
    double x, y;
    bool hits;
  };
  const Case cases[] = {{301, 250, true},   {300, 250, false},  {331.9, 250, true}, {332, 250, false},
                        {310, 232.5, true}, {310, 232, false},  {310, 264.9, true}, {310, 265, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "player at (" << k.x << ", " << k.y << ")");
    playerDeadFlag = 0;
    PlacePlayer(k.x, k.y);
    UpdateTraps();
    EXPECT_EQ(playerDeadFlag, k.hits ? 1 : 0);
    EXPECT_EQ(stage4SpikeX, 300);  // not sprung: it stays
  }
}

// On stage 5 the column neither moves nor kills, even when triggered and touching the player.
TEST_F(ObjectsStage4Column, OtherStagesLeaveItAlone) {
  stage = 5;
  stage4SpikeX = 20;
  stage4SpikeTriggered = 1;
  PlacePlayer(21, 250);
  UpdateTraps();
  EXPECT_EQ(stage4SpikeX, 20);
  EXPECT_EQ(playerDeadFlag, 0);
}

// Every cell of every stage is ground, yet on stage 0 bouncers parked at (-100, -100) outside the
// grid never reverse. On stage 3 the same position reads cells of stage 2, which are ground, so
// left bouncer 5 reverses.
TEST_F(ObjectsBouncers, ParkedOffTheGridInTheHiddenStageNothingTurns) {
  stage = 0;
  for (int i = 0; i < GRID_CELLS; i++) (&stageGrid[0][0][0])[i] = TILE_GROUND;
  for (int i = 0; i < 30; i++) {
    leftBounceSpikes[i] = rightBounceSpikes[i] = upBounceSpikes[i] = downBounceSpikes[i] =
        TrapRecord{-100, -100, 0};
  }
  PlacePlayer(300, 200);
  UpdateTraps();
  for (int i = 0; i < 30; i++) {
    EXPECT_EQ(leftBounceReversed[i] + rightBounceReversed[i] + upBounceReversed[i] + downBounceReversed[i], 0);
  }
  // Parked in a later stage, the same corner lies in the stage before, which is ground here.
  stage = 3;
  UpdateTraps();
  EXPECT_EQ(leftBounceReversed[5], 1);
}
