// The player's tile steps: pipes, touch triggers, bomb fuse, trap triggers, item boxes, the death
// check and the screen edges with the stage change.
#include "tests/unit/deaths_fixture.h"

namespace {

// Groups the pipe tests; each case starts from the fixture's blank grid on stage 1 with the player
// at (96, 200).
class DeathsPipes : public DeathsFixture {};

// The two foot cells follow from integer division: x 96 gives (96 + 29) / 32 = 3 and (96 - 3) / 32
// = 2, x 98 gives 95 / 32 = 2, while x 99 gives 96 / 32 = 3 and 128 / 32 = 4, so a pipe in column
// 2 is missed. Only down counts (down plus right still does), the exit point is taken exactly, and
// speed and stage stay as they were.
TEST_F(DeathsPipes, TheEntrancePipeTakesOnlyADownHeldAtTheStartOfTheFrame) {
  // The player at y 200 has its pipe cells in row 8, at (x + 29) / 32 and (x - 3) / 32.
  struct Case {
    double x;
    int pipeCol;
    int pad;
    bool taken;
  } cases[] = {
      {96.0, 3, PADBIT_DOWN, true},                 // under the foot-right corner
      {98.0, 2, PADBIT_DOWN, true},                 // 3 pixels left of the figure still counts
      {99.0, 2, PADBIT_DOWN, false},
      {96.0, 3, PADBIT_DOWN | PADBIT_RIGHT, true},
      {96.0, 3, PADBIT_UP, false},
      {96.0, 1, PADBIT_DOWN, false},
  };
  pipeExitX = 416.0;
  pipeExitY = 288.0;
  for (const Case& c : cases) {
    ResetState();
    // ResetState does not touch the exit point, so it is set here to give every case the same
    // target.
    pipeExitX = 416.0;
    pipeExitY = 288.0;
    Put(8, c.pipeCol, TILE_PIPE_ENTRANCE);
    playerX = c.x;
    // A nonzero speed lets the check below show that taking the pipe leaves vertical speed as it
    // was.
    playerVy = -4;
    padState = c.pad;
    TakeEntrancePipe();
    EXPECT_EQ(playerX, c.taken ? 416.0 : c.x) << "x " << c.x << " pipe " << c.pipeCol;
    EXPECT_EQ(playerY, c.taken ? 288.0 : 200.0) << "x " << c.x << " pipe " << c.pipeCol;
    EXPECT_EQ(playerVy, -4);
    EXPECT_EQ(stage, 1);
  }
}

// Runs three steps on one grid: an ordinary entrance pipe with down held, a hidden-stage pipe with
// no input, then that pipe with down held. Only the last one moves the player, to stage 0 at (0,
// 0), and it keeps stage 3 in stageBeforeHidden.
TEST_F(DeathsPipes, ThePipeToTheHiddenStageReactsToItsOwnCodeOnly) {
  stage = 3;
  Put(8, 3, TILE_PIPE_ENTRANCE);
  padState = PADBIT_DOWN;
  TakePipeToHidden();
  EXPECT_EQ(stage, 3);
  EXPECT_EQ(playerX, 96.0);

  // Column 2 is the left foot cell for x 96: (96 - 3) / 32 = 2.
  Put(8, 2, TILE_PIPE_TO_HIDDEN);
  padState = 0;
  TakePipeToHidden();
  EXPECT_EQ(stage, 3);

  padState = PADBIT_DOWN;
  TakePipeToHidden();
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(stageBeforeHidden, 3);
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 0.0);
}

// The player at (64, 64): head-left (2, 2), foot-left (4, 2), body-right (3, 3), body-left (3, 2).
class DeathsTouch : public DeathsFixture {
 protected:
  // Moves the player to (64, 64) so that the four touch cells named above are the ones the tests
  // fill.
  void ResetState() override {
    DeathsFixture::ResetState();
    playerX = 64.0;
    playerY = 64.0;
  }
  struct Cell {
    int row, col;
    const char* name;
  };
  // The one-way test refers to entries by index, so their order must stay: 0 head-left, 1
  // foot-left, 2 body-right, 3 body-left.
  static constexpr Cell kTouchCells[4] = {
      {2, 2, "head-left"}, {4, 2, "foot-left"}, {3, 3, "body-right"}, {3, 2, "body-left"}};
};

// Each of the four one-way kinds is placed in each touch cell in turn. Its own flag must be
// raised, and no other flag, in every cell except the one its ignoredCell index names. For
// example, the top one-way block placed at foot-left (4, 2) raises nothing.
TEST_F(DeathsTouch, EachOneWayBlockIgnoresTheSideItLetsThroughFrom) {
  struct Kind {
    TileCode code;
    int32_t* flag;
    int ignoredCell;  // index into kTouchCells
  } kinds[] = {
      {TILE_ONEWAY_TOP, &oneWayTopTouched, 1},
      {TILE_ONEWAY_LEFT, &oneWayLeftTouched, 2},
      {TILE_ONEWAY_BOTTOM, &oneWayBottomTouched, 0},
      {TILE_ONEWAY_RIGHT, &oneWayRightTouched, 3},
  };
  for (const Kind& kind : kinds) {
    for (int k = 0; k < 4; k++) {
      ResetState();
      // These flags are not part of ResetState, so they are cleared here for each case.
      oneWayTopTouched = oneWayLeftTouched = oneWayBottomTouched = oneWayRightTouched = 0;
      Put(kTouchCells[k].row, kTouchCells[k].col, kind.code);
      CheckTouchTriggers();
      // Summing all four flags also fails a block that raises a flag other than its own.
      int raised = oneWayTopTouched + oneWayLeftTouched + oneWayBottomTouched + oneWayRightTouched;
      bool expected = k != kind.ignoredCell;
      EXPECT_EQ(*kind.flag, expected ? 1 : 0) << kind.code << " at " << kTouchCells[k].name;
      EXPECT_EQ(raised, expected ? 1 : 0) << kind.code << " at " << kTouchCells[k].name;
    }
  }
}

// The first touch of a hidden block counts it, sets bridgeFalling and stops the vertical speed. A
// second touch leaves the speed alone. A vanishing block then put in the same cell is counted on
// its own counter.
TEST_F(DeathsTouch, HiddenAndVanishingBlocksAnswerAnyTouchCellOncePerLife) {
  for (int k = 0; k < 4; k++) {
    ResetState();
    hiddenBlocksTouched = vanishBlocksTouched = bridgeFalling = 0;
    Put(kTouchCells[k].row, kTouchCells[k].col, TILE_HIDDEN_BLOCK);
    // A nonzero speed makes the reset to 0 visible.
    playerVy = 9;
    CheckTouchTriggers();
    EXPECT_EQ(hiddenBlocksTouched, 1) << kTouchCells[k].name;
    EXPECT_EQ(bridgeFalling, 1) << kTouchCells[k].name;
    EXPECT_EQ(playerVy, 0) << kTouchCells[k].name;
    EXPECT_EQ(vanishBlocksTouched, 0);

    // Later touches in the same life leave the speed alone.
    playerVy = 9;
    CheckTouchTriggers();
    EXPECT_EQ(playerVy, 9);

    Put(kTouchCells[k].row, kTouchCells[k].col, TILE_VANISH_BLOCK);
    CheckTouchTriggers();
    EXPECT_EQ(vanishBlocksTouched, 1) << kTouchCells[k].name;
  }
}

TEST_F(DeathsTouch, AFakeLadderFlagsAllFourTouchCellsWhateverTheyHold) {
  // A single ladder at body-right is enough to flag all four touch cells, including the three that
  // hold space; a total of 4 shows no other cell was flagged.
  Put(3, 3, TILE_FAKE_LADDER);
  CheckTouchTriggers();
  int flagged = 0;
  for (int r = 0; r < 30; r++)
    for (int c = 0; c < 30; c++) flagged += fakeLadderTriggered[r][c];
  EXPECT_EQ(flagged, 4);
  for (const Cell& cell : kTouchCells) EXPECT_EQ(fakeLadderTriggered[cell.row][cell.col], 1) << cell.name;
}

TEST_F(DeathsTouch, AFakeLadderTouchedAboveTheTopFlagsOnlyTheRowsInside) {
  // At y -40 the head row -1 lies outside the grid, so only three cells are flagged: body and foot
  // rows in column 2, plus body-right (0, 3).
  playerY = -40.0;  // head row -1, body row 0, foot row 1
  Put(0, 2, TILE_FAKE_LADDER);
  CheckTouchTriggers();
  int flagged = 0;
  for (int r = 0; r < 30; r++)
    for (int c = 0; c < 30; c++) flagged += fakeLadderTriggered[r][c];
  EXPECT_EQ(flagged, 3);
  EXPECT_EQ(fakeLadderTriggered[0][2], 1);
  EXPECT_EQ(fakeLadderTriggered[0][3], 1);
  EXPECT_EQ(fakeLadderTriggered[1][2], 1);
}

TEST_F(DeathsTouch, ThePoisonMushroomKillsInEveryFrameOfContact) {
  for (const Cell& cell : kTouchCells) {
    ResetState();
    Put(cell.row, cell.col, TILE_ITEM_MUSHROOM);
    CheckTouchTriggers();
    EXPECT_EQ(playerDeadFlag, 1) << cell.name;
  }
  // Cells that are no touch cell: the foot-right corner and the row below the feet.
  ResetState();
  // Both of these cells lie outside the touch set, so two mushrooms there leave the player alive.
  Put(4, 3, TILE_ITEM_MUSHROOM);
  Put(5, 2, TILE_ITEM_MUSHROOM);
  CheckTouchTriggers();
  EXPECT_EQ(playerDeadFlag, 0);
}

TEST_F(DeathsTouch, TheBombKillsInTheThirtiethFrameOfItsFuse) {
  ResetStageState();
  playerX = 300.0;
  playerY = 100.0;
  bombFuseActive = 1;
  // Frames 1 to 29 must not kill. The 30th kills, moves the player to (0, 50), ends the fuse and
  // sets it back to 30.
  for (int frame = 1; frame < 30; frame++) {
    RunBombFuse();
    ASSERT_EQ(deathCount, 0) << "frame " << frame;
  }
  RunBombFuse();
  EXPECT_EQ(deathCount, 1);
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 50.0);
  EXPECT_EQ(bombFuseActive, 0);
  EXPECT_EQ(bombFuse, 30);
  // Without a bomb the fuse stands still.
  RunBombFuse();
  EXPECT_EQ(bombFuse, 30);
}

class DeathsTriggers : public DeathsFixture {};

TEST_F(DeathsTriggers, TheStage4ColumnSpringsOnlyInsideItsStrictBounds) {
  struct Case {
    int stageNumber, vy;
    double x, y;
    bool springs;
  } cases[] = {
      {4, 1, 176.0, 248.0, true},    {4, 0, 176.0, 248.0, false},   {4, -5, 176.0, 248.0, false},
      {4, 1, 176.0, 200.0, false},   {4, 1, 176.0, 200.5, true},    {4, 1, 176.0, 296.0, false},
      {4, 1, 176.0, 295.5, true},    {4, 1, 128.0, 248.0, false},   {4, 1, 128.5, 248.0, true},
      {4, 1, 224.0, 248.0, false},   {4, 1, 223.5, 248.0, true},    {5, 1, 176.0, 248.0, false},
      {3, 16, 176.0, 248.0, false},
  };
  for (const Case& c : cases) {
    stage = c.stageNumber;
    // This loop does not call ResetState, so every value the check reads is set here for each
    // case.
    stage4SpikeTriggered = 0;
    playerVy = c.vy;
    playerX = c.x;
    playerY = c.y;
    CheckStage4SpikeTrigger();
    EXPECT_EQ(stage4SpikeTriggered, c.springs ? 1 : 0)
        << "stage " << c.stageNumber << " vy " << c.vy << " at " << c.x << "," << c.y;
  }
}

TEST_F(DeathsTriggers, TheBridgeTriggerCellIsTwoColumnsLeftOfTheFootRightCell) {
  // Player at (96, 200): foot-right cell (8, 3), so the trigger cell is (8, 1).
  struct Case {
    int row, col;
    bool falls;
  } cases[] = {{8, 1, true}, {8, 3, false}, {8, 2, false}, {8, 0, false}, {7, 1, false}, {9, 1, false}};
  for (const Case& c : cases) {
    ResetState();
    bridgeFalling = 0;
    Put(c.row, c.col, TILE_FALLING_BRIDGE);
    CheckFallingBridgeTrigger();
    EXPECT_EQ(bridgeFalling, c.falls ? 1 : 0) << c.row << "," << c.col;
  }
  ResetState();
  bridgeFalling = 0;
  // The trigger cell holding the downward bridge code does not start a fall; only
  // TILE_FALLING_BRIDGE does.
  Put(8, 1, TILE_FALLING_BRIDGE_DOWN);
  CheckFallingBridgeTrigger();
  EXPECT_EQ(bridgeFalling, 0);
}

// The player at (96, 200): head row 6, h = (96 + 4) / 32 = 3.
class DeathsItemBox : public DeathsFixture {
 protected:
  void ResetState() override {
    DeathsFixture::ResetState();
    // Every item-box case runs with the head marked blocked.
    headBlocked = 1;
  }
};

// Only box codes at the head cell (6, 3) or diagonally right of it at (6, 4) are marked, in
// itemBoxHit by column. A box to the left, above or below, a loose bomb item and ground mark
// nothing.
TEST_F(DeathsItemBox, ABoxAtTheHeadOrDiagonallyRightOfItCountsAsBumped) {
  struct Case {
    int row, col;
    TileCode code;
    int hitCol;  // -1: none
  } cases[] = {
      {6, 3, TILE_ITEM_BOX_MUSHROOM, 3}, {6, 4, TILE_ITEM_BOX_BOMB, 4}, {6, 4, TILE_ITEM_BOX_CLOCK, 4},
      {6, 2, TILE_ITEM_BOX_BOMB, -1},    {5, 3, TILE_ITEM_BOX_BOMB, -1}, {7, 3, TILE_ITEM_BOX_BOMB, -1},
      {6, 3, TILE_ITEM_BOMB, -1},        {6, 3, TILE_GROUND, -1},
  };
  for (const Case& c : cases) {
    ResetState();
    Put(c.row, c.col, c.code);
    CheckItemBoxBump();
    for (int col = 0; col < 30; col++)
      EXPECT_EQ(itemBoxHit[col], col == c.hitCol ? 1 : 0)
          << "code " << c.code << " at " << c.row << "," << c.col << ": column " << col;
  }
}

TEST_F(DeathsItemBox, TwoBoxesSideBySideAreBothBumped) {
  // (110 + 4) / 32 = 3, so the head cell stays in column 3.
  playerX = 110.0;  // h = 3 still, the head reaching into column 4
  Put(6, 3, TILE_ITEM_BOX_BOMB);
  Put(6, 4, TILE_ITEM_BOX_MUSHROOM);
  CheckItemBoxBump();
  EXPECT_EQ(itemBoxHit[3], 1);
  EXPECT_EQ(itemBoxHit[4], 1);
}

// Each take adds 30. Two clocks in one bump give 10 to 40 only once, and a second bump adds
// nothing.
TEST_F(DeathsItemBox, TheClockGivesItsBonusOncePerLifeInAStage) {
  stage = 8;
  timeBonus = 10;
  Put(6, 3, TILE_ITEM_BOX_CLOCK);
  Put(6, 4, TILE_ITEM_BOX_CLOCK);
  CheckItemBoxBump();
  EXPECT_EQ(timeBonus, 40);
  EXPECT_EQ(clockTaken[8], 1);
  CheckItemBoxBump();
  EXPECT_EQ(timeBonus, 40);

  // A new life in the same stage: the bonus can be won again.
  KillPlayer();
  playerX = 96.0;
  playerY = 200.0;
  headBlocked = 1;
  CheckItemBoxBump();
  EXPECT_EQ(timeBonus, 70);

  // The flag is kept by stage: another stage's clock still gives its bonus in this life.
  stage = 9;
  Put(6, 4, TILE_ITEM_BOX_CLOCK);
  CheckItemBoxBump();
  EXPECT_EQ(timeBonus, 100);
  EXPECT_EQ(clockTaken[9], 1);
}

TEST_F(DeathsItemBox, ADiagonalClockGivesTheBonusToo) {
  Put(6, 4, TILE_ITEM_BOX_CLOCK);
  Put(6, 3, TILE_ITEM_BOX_BOMB);
  CheckItemBoxBump();
  EXPECT_EQ(timeBonus, 30);
}

class DeathsCheck : public DeathsFixture {};

// Only y above 500 kills (500.0 does not, 500.001 does), and so does the dead flag. A death moves
// x to 0, and the flag ends at 0 in every case.
TEST_F(DeathsCheck, OnlyAPositionBelow500OrTheDeathRequestKills) {
  struct Case {
    double y;
    uint8_t deadFlag;
    bool dies;
  } cases[] = {
      {500.0, 0, false}, {500.001, 0, true}, {700.0, 0, true}, {-300.0, 0, false}, {100.0, 1, true},
  };
  for (const Case& c : cases) {
    ResetState();
    playerX = 250.0;
    playerY = c.y;
    playerDeadFlag = c.deadFlag;
    CheckPlayerDeath();
    EXPECT_EQ(deathCount, c.dies ? 1 : 0) << "y " << c.y;
    EXPECT_EQ(playerX, c.dies ? 0.0 : 250.0) << "y " << c.y;
    EXPECT_EQ(playerDeadFlag, 0) << "y " << c.y;
  }
}

class DeathsEdges : public DeathsFixture {};

// A negative x is held at 0 on the same stage, and x 640 stays where it is. Any x above 640 enters
// stage 6 at (0, 50), with no death counted.
TEST_F(DeathsEdges, TheLeftEdgeHoldsAndOnlyAStepPast640ChangesTheStage) {
  struct Case {
    double x;
    double after;
    int stageAfter;
  } cases[] = {
      {-3.0, 0.0, 5}, {-0.5, 0.0, 5}, {0.0, 0.0, 5}, {640.0, 640.0, 5}, {640.5, 0.0, 6}, {643.0, 0.0, 6},
  };
  for (const Case& c : cases) {
    ResetState();
    stage = 5;
    playerX = c.x;
    CheckScreenEdges();
    EXPECT_EQ(playerX, c.after) << "x " << c.x;
    EXPECT_EQ(stage, c.stageAfter) << "x " << c.x;
    EXPECT_EQ(playerY, c.stageAfter == 6 ? 50.0 : 200.0) << "x " << c.x;
    EXPECT_EQ(deathCount, 0);
  }
}

// 45 remaining means 75 used. Entering stage 3 sets timerBase to the frame counter. Entering 7, 11
// or 17 adds the 75 to both totals (100 to 175, 20 to 95), and those four stages open the panel at
// 405. Entering 22 adds only to totalTime, and the other stages change nothing.
TEST_F(DeathsEdges, EnteringAStageSettlesItsTimeAndPanel) {
  struct Case {
    int entered;
    int timerBase, totalTime, timeBonus, panel;
  } cases[] = {
      // From timeRemaining 45 (75 used), timeBonus 20, totalTime 100, playFrameCounter 7777.
      {3, 7777, 100, 20, 405},
      {7, -1, 175, 95, 405},
      {11, -1, 175, 95, 405},
      {17, -1, 175, 95, 405},
      {22, -1, 175, 20, 0},
      {2, -1, 100, 20, 0},
      {8, -1, 100, 20, 0},
      {1, -1, 100, 20, 0},  // out of the hidden stage
  };
  for (const Case& c : cases) {
    ResetState();
    stage = c.entered - 1;
    playerX = 641.0;
    timeRemaining = 45;
    timeBonus = 20;
    totalTime = 100;
    playFrameCounter = 7777;
    // These start values show when the edge step leaves the timer base and the panel untouched.
    timerBase = -1;
    trackPanelSlide = 0;
    CheckScreenEdges();
    EXPECT_EQ(stage, c.entered);
    EXPECT_EQ(timerBase, c.timerBase) << "stage " << c.entered;
    EXPECT_EQ(totalTime, c.totalTime) << "stage " << c.entered;
    EXPECT_EQ(timeBonus, c.timeBonus) << "stage " << c.entered;
    EXPECT_EQ(trackPanelSlide, c.panel) << "stage " << c.entered;
  }
}

// With 150 left, the used time is -30 on the same reckoning that turns 45 into 75, so totalTime
// drops from 200 to 170 and the bonus from 30 to 0.
TEST_F(DeathsEdges, TimeWonFromAClockMakesTheUsedTimeNegative) {
  stage = 6;
  playerX = 641.0;
  timeRemaining = 150;
  timeBonus = 30;
  totalTime = 200;
  CheckScreenEdges();
  EXPECT_EQ(totalTime, 170);
  EXPECT_EQ(timeBonus, 0);
}

}  // namespace
