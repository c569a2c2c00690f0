// Player physics: gravity, landing, jumps, walls, the ladder and the head bump, frame by frame.
#include "tests/unit/play_fixtures.h"

namespace {

using namespace play_test;

TEST_F(PlayPhysics, StandingStillEndsEveryFrameAtRest) {
  for (int frame = 0; frame < 5; frame++) {
    PlayFrame();
    EXPECT_EQ(playerY, STANDING_Y);
    EXPECT_EQ(playerVy, 0);
    EXPECT_EQ(grounded, 1);
    EXPECT_EQ(wallBlock, -1);
    EXPECT_EQ(headBlocked, 0);
  }
}

TEST_F(PlayPhysics, GroundJumpRisesFifteenToOneRestsThenFallsAndLands) {
  PlayFrame(true);
  EXPECT_EQ(playerY, STANDING_Y) << "the jump frame does not move";
  EXPECT_EQ(playerVy, 16);
  EXPECT_EQ(doubleJumpReady, 1);
  double previous = playerY;
  for (int rise = 15; rise >= 1; rise--) {
    PlayFrame();
    EXPECT_EQ(previous - playerY, rise);
    previous = playerY;
  }
  EXPECT_EQ(playerY, STANDING_Y - 120);
  PlayFrame();
  EXPECT_EQ(playerY, previous) << "one frame at the top";
  EXPECT_EQ(playerVy, 0);
  for (int fall = 1; fall <= 15; fall++) {
    PlayFrame();
    EXPECT_EQ(playerY - previous, fall);
    previous = playerY;
  }
  EXPECT_EQ(playerY, STANDING_Y);
  PlayFrame();
  EXPECT_EQ(playerY, STANDING_Y);
  EXPECT_EQ(playerVy, 0);
  EXPECT_EQ(grounded, 1);
}

TEST_F(PlayPhysics, FallSpeedIsCappedAtFifteen) {
  FillRow(FLOOR_ROW, TILE_SPACE);
  playerY = -60;
  grounded = 0;
  std::vector<double> steps;
  for (int i = 0; i < 24; i++) {
    double before = playerY;
    PlayFrame();
    steps.push_back(playerY - before);
  }
  for (int i = 0; i < 15; i++) EXPECT_EQ(steps[i], i + 1);
  for (int i = 15; i < 24; i++) EXPECT_EQ(steps[i], 15);
  EXPECT_EQ(playerVy, -15);
}

// A fall is stopped in the frame after the feet enter the floor row, whatever the depth reached.
TEST_F(PlayPhysics, LandingSnapsInTheFrameAfterTheFeetEnterTheFloor) {
  for (double startY : {0.0, 100.0, 250.0, 300.0, 330.0, 365.0}) {
    SCOPED_TRACE(startY);
    Stand(160.0);
    playerY = startY;
    grounded = 0;
    std::vector<double> ys = FramesUntilLanded(60);
    ASSERT_GE(ys.size(), 2u);
    double entered = ys[ys.size() - 2];
    EXPECT_GE(entered, STANDING_Y) << "the feet were in the floor row";
    EXPECT_LE(entered, STANDING_Y + 14);
    EXPECT_EQ(ys.back(), STANDING_Y);
    for (size_t i = 0; i + 2 < ys.size(); i++) EXPECT_LT(ys[i], STANDING_Y);
  }
}

TEST_F(PlayPhysics, AirJumpOnceAfterAGroundJump) {
  PlayFrame(true);
  for (int i = 0; i < 5; i++) PlayFrame();
  ASSERT_EQ(playerVy, 11);
  PlayFrame(true);
  EXPECT_EQ(playerVy, 16) << "the air jump sets the speed back";
  EXPECT_EQ(doubleJumpReady, 0);
  for (int i = 0; i < 20; i++) PlayFrame();
  int vy = playerVy;
  PlayFrame(true);
  EXPECT_EQ(playerVy, vy - 1) << "no second air jump";
}

TEST_F(PlayPhysics, NoAirJumpBeforeTheFirstGroundJump) {
  FillRow(FLOOR_ROW, TILE_SPACE);
  grounded = 0;
  PlayFrame();
  PlayFrame(true);
  EXPECT_EQ(playerVy, -2);
  EXPECT_EQ(airborne, 1);
}

TEST_F(PlayPhysics, HeldJumpButtonIsSpentWhenNoJumpIsPossible) {
  // In the air with no air jump left: a press of A is spent, and holding it on landing does not jump.
  playerY = 300;
  grounded = 0;
  StepFrame(PADBIT_BUTTON4);
  EXPECT_LT(playerVy, 0);
  for (int i = 0; i < 30; i++) StepFrame(PADBIT_BUTTON4);
  ASSERT_EQ(playerY, STANDING_Y);
  EXPECT_EQ(playerVy, 0) << "the held button does not jump on landing";
  StepFrame(0);
  StepFrame(PADBIT_BUTTON4);
  EXPECT_EQ(playerVy, 16) << "pressed afresh it does";
}

TEST_F(PlayPhysics, HeldSpaceJumpsOnlyOnItsFirstFrame) {
  PlayFrame(true);
  ASSERT_EQ(playerVy, 16);
  for (int i = 0; i < 40; i++) PlayFrame(true);
  EXPECT_EQ(playerY, STANDING_Y);
  EXPECT_EQ(playerVy, 0);
  EXPECT_EQ(doubleJumpReady, 1) << "the held key never took the air jump";
}

TEST_F(PlayPhysics, LeftAndRightTogetherStandAndFaceLeftWhileTheCycleRuns) {
  StepFrame(PADBIT_LEFT | PADBIT_RIGHT);
  EXPECT_EQ(playerX, 160.0);
  EXPECT_EQ(playerFacing, 1);
  EXPECT_EQ(playerWalking, 1);
  EXPECT_EQ(walkAnimCounter, 1);
}

struct WallCase {
  double startX;
  int pad;
  double stopX;
};

// Walking into a wall stops with an overlap of 0 to 2 pixels on the right and 1 to 3 on the left,
// and the wall never counts as floor or ceiling.
TEST_F(PlayPhysics, WallsStopTheWalkWithTheirMargins) {
  const WallCase cases[] = {
      {252.0, PADBIT_RIGHT, 288.0}, {250.0, PADBIT_RIGHT, 289.0}, {251.0, PADBIT_RIGHT, 290.0},
      {160.0, PADBIT_LEFT, 127.0},  {159.0, PADBIT_LEFT, 126.0},  {158.0, PADBIT_LEFT, 125.0},
  };
  for (int row : {12, 13}) {
    stageGrid[TEST_STAGE][row][10] = TILE_GROUND;  // right wall: x 320 to 351
    stageGrid[TEST_STAGE][row][3] = TILE_GROUND;   // left wall: x 96 to 127
  }
  for (const WallCase& wall : cases) {
    SCOPED_TRACE(wall.startX);
    Stand(wall.startX);
    for (int i = 0; i < 30; i++) {
      StepFrame(wall.pad);
      EXPECT_EQ(playerY, STANDING_Y);
      EXPECT_EQ(headBlocked, 0);
    }
    EXPECT_EQ(playerX, wall.stopX);
    EXPECT_EQ(wallBlock, wall.pad == PADBIT_RIGHT ? 2 : 1);
  }
}

TEST_F(PlayPhysics, SolidOnBothSidesBlocksTheRight) {
  Stand(160.0);  // body-left column 5, body-right column 6
  stageGrid[TEST_STAGE][13][5] = TILE_GROUND;
  stageGrid[TEST_STAGE][13][6] = TILE_GROUND;
  UpdateContactFlags();
  EXPECT_EQ(wallBlock, 2);
}

TEST_F(PlayPhysics, HoldingUpAtALadderStopsAFallAndAllowsAJump) {
  FillRow(FLOOR_ROW, TILE_SPACE);
  for (int r = 0; r < GRID_ROWS; r++) stageGrid[TEST_STAGE][r][6] = TILE_LADDER;  // body-right column
  playerY = 100;
  playerVy = -7;
  grounded = 0;
  StepFrame(0);
  ASSERT_EQ(playerY, 108.0);
  StepFrame(PADBIT_UP);
  EXPECT_EQ(playerY, 96.0) << "lifted to the row boundary";
  EXPECT_EQ(playerVy, 0);
  for (int i = 0; i < 3; i++) StepFrame(PADBIT_UP);
  EXPECT_EQ(playerY, 96.0) << "hangs there";
  StepFrame(PADBIT_UP, true);
  EXPECT_EQ(playerVy, 16);
}

// Rising past a ladder with up held goes on; the snap takes hold at the top, where the speed is 0.
TEST_F(PlayPhysics, LadderCatchesAJumpAtItsTop) {
  for (int r = 0; r < FLOOR_ROW; r++) stageGrid[TEST_STAGE][r][5] = TILE_LADDER;
  StepFrame(PADBIT_UP, true);
  ASSERT_EQ(playerVy, 16);
  for (int i = 0; i < 15; i++) StepFrame(PADBIT_UP);
  EXPECT_EQ(playerY, STANDING_Y - 120);
  StepFrame(PADBIT_UP);
  EXPECT_EQ(playerY, 256.0);
  EXPECT_EQ(playerVy, 0);
}

TEST_F(PlayPhysics, LadderIsOnlyHeldWithUp) {
  FillRow(FLOOR_ROW, TILE_SPACE);
  for (int r = 0; r < GRID_ROWS; r++) stageGrid[TEST_STAGE][r][5] = TILE_LADDER;  // body-left column
  playerY = 96;
  grounded = 0;
  StepFrame(0);
  EXPECT_EQ(playerY, 97.0);
  StepFrame(PADBIT_UP);
  EXPECT_EQ(playerY, 96.0);
}

// Rising into a ceiling: the frame whose head test fires still moves up; then a steady 11-pixel fall,
// no jump in the landing frame, and the first jump one frame after it.
TEST_F(PlayPhysics, HeadBumpGivesASteadyFallAndDelaysTheNextJump) {
  FillRow(8, TILE_GROUND);  // ceiling: y 256 to 287
  for (bool pressOnLanding : {true, false}) {
    SCOPED_TRACE(pressOnLanding);
    Stand(160.0);
    jumpKeyLatch = 0;
    PlayFrame(true);
    int bumpFrames = 0;
    for (int i = 0; i < 40 && headBlocked == 0; i++) {
      double before = playerY;
      int vyBefore = playerVy;
      PlayFrame();
      if (headBlocked == 1) {
        bumpFrames++;
        EXPECT_EQ(before - playerY, vyBefore - 1) << "the bump frame still rises";
        EXPECT_EQ(playerVy, -10);
      }
    }
    ASSERT_EQ(bumpFrames, 1);
    EXPECT_EQ(playerY, 279.0);
    for (int i = 0; i < 10; i++) {
      double before = playerY;
      PlayFrame(i % 2 == 0);  // fresh presses while the flag is set are refused
      EXPECT_EQ(playerY - before, 11) << "steady fall " << i;
      EXPECT_EQ(playerVy, -10);
    }
    ASSERT_EQ(playerY, 389.0);
    PlayFrame(pressOnLanding);
    EXPECT_EQ(playerY, STANDING_Y) << "landing frame";
    EXPECT_EQ(headBlocked, 1);
    EXPECT_EQ(playerVy, -10) << "no jump in the landing frame";
    PlayFrame(!pressOnLanding);
    EXPECT_EQ(headBlocked, 0);
    EXPECT_EQ(playerVy, pressOnLanding ? 0 : 16) << "a fresh press jumps one frame after landing";
  }
}

// Far above the stage the head and wall tests keep still; the grounded test reads the stage before.
TEST_F(PlayPhysics, HighAboveTheStageOnlyTheGroundedTestReads) {
  // Rows 22 to 24 of the stage before are rows -3 to -1 of this one.
  for (int r = 22; r < GRID_ROWS; r++)
    for (int c = 0; c < GRID_COLS; c++) stageGrid[TEST_STAGE - 1][r][c] = TILE_GROUND;
  Stand(64.0);
  playerY = -96.0;
  grounded = 0;
  UpdateContactFlags();
  EXPECT_EQ(headBlocked, 0);
  EXPECT_EQ(wallBlock, -1);

  playerY = -95.0;  // r = -2
  UpdateContactFlags();
  EXPECT_EQ(headBlocked, 1);
  EXPECT_EQ(wallBlock, 2);

  for (int c = 0; c < GRID_COLS; c++) stageGrid[TEST_STAGE - 1][23][c] = TILE_SPACE;
  headBlocked = 0;
  playerY = -96.0;  // knee row -2 free, foot row -1 solid
  UpdateContactFlags();
  EXPECT_EQ(grounded, 1);
  EXPECT_EQ(headBlocked, 0);
}

TEST(PlaySolidSet, ExactlyTheEighteenBlockingCodes) {
  const int solid[] = {0, 3, 4, 5, 6, 98, 99, 501, 508, 509, 510, 511, 520, 600, 700, 701, 702, 1000};
  int count = 0;
  for (int code = -5; code <= 1100; code++) {
    bool expected = std::find(std::begin(solid), std::end(solid), code) != std::end(solid);
    EXPECT_EQ(IsSolidCode(code), expected ? 1 : 0) << code;
    count += IsSolidCode(code);
  }
  EXPECT_EQ(count, 18);
}

// Contact points reach the stage before above the top edge, and truncate toward zero near x = 0.
TEST_F(PlayPhysics, ContactPointsUseTruncatedCells) {
  stageGrid[TEST_STAGE][2][0] = TILE_PIPE_BODY;
  playerX = 1.0;
  playerY = 0.0;
  EXPECT_EQ(IsSolidNearPlayer(2, 0, -3), 1) << "x - 3 just below 0 is column 0";
  EXPECT_EQ(IsSolidNearPlayer(2, 1, -3), 0);
  stageGrid[TEST_STAGE - 1][24][0] = TILE_INVISIBLE_SOLID;
  playerY = -32.0;
  EXPECT_EQ(IsSolidNearPlayer(0, 0, 4), 1) << "row -1 is row 24 of the stage before";
  stageGrid[TEST_STAGE][5][0] = TILE_GUST;
  playerX = 640.0;
  playerY = 128.0;
  EXPECT_EQ(IsSolidNearPlayer(0, 1, 0), 1) << "column 21 is column 0 of the next row";
}

struct WalkCycleCase {
  int counterBefore;
  int counterAfter;
  int frame;
};

TEST(PlayWalkCycle, AdvancesThroughThreeCellsAndWrapsAtThirty) {
  const WalkCycleCase cases[] = {{0, 1, 0},   {8, 9, 0},   {9, 10, 1},  {18, 19, 1},
                                 {19, 20, 2}, {28, 29, 2}, {29, 0, 0},  {59, 0, 0}};
  for (const WalkCycleCase& step : cases) {
    walkAnimCounter = step.counterBefore;
    playerAnimFrame = 7;
    AdvanceWalkAnimation();
    EXPECT_EQ(walkAnimCounter, step.counterAfter) << step.counterBefore;
    EXPECT_EQ(playerAnimFrame, step.frame) << step.counterBefore;
  }
}

TEST_F(PlayPhysics, WalkCycleResumesFromTheStoredCounterAndStandsOnCellZero) {
  walkAnimCounter = 0;
  for (int i = 0; i < 12; i++) StepFrame(PADBIT_RIGHT);
  EXPECT_EQ(walkAnimCounter, 12);
  EXPECT_EQ(playerAnimFrame, 1);
  EXPECT_EQ(playerX, 160.0 + 36);
  StepFrame(0);
  EXPECT_EQ(playerAnimFrame, 0);
  EXPECT_EQ(walkAnimCounter, 12) << "kept while standing";
  StepFrame(PADBIT_LEFT);
  EXPECT_EQ(walkAnimCounter, 13);
  EXPECT_EQ(playerAnimFrame, 1);
}

TEST_F(PlayPhysics, TheEndingStageSkipsThePlayerButKeepsGravity) {
  stage = 22;
  playerY = 100;
  playerVy = 0;
  PlayFrame(true);
  PlayFrame();
  EXPECT_EQ(playerY, 100.0);
  EXPECT_EQ(playerVy, -2);
}

}  // namespace
