// Deaths and resets: what a new life clears and keeps, the restored cells, and the game reset.
#include "tests/unit/deaths_fixture.h"

namespace {

// Fixture for what a death resets and what it keeps; SpringEverything raises the per-life flags
// and fields first, so one KillPlayer call can be checked against all of them.
class DeathsLife : public DeathsFixture {
 protected:
  // Every flag of a life raised, as after a life that set everything off.
  static void SpringEverything() {
    // Each of these rows holds 30 one-byte flags; setting every byte to 1 makes any entry the
    // death fails to clear show up in the checks below.
    uint8_t* byRow[] = {leftSpikeTriggered, leftBounceTriggered, leftBounceReversed,
                        rightSpikeTriggered, rightBounceTriggered, rightBounceReversed,
                        upSpikeTriggered, upBounceTriggered, upBounceReversed,
                        downSpikeTriggered, downBounceTriggered, downBounceReversed,
                        ceilingTriggered, itemBoxHit, clockTaken};
    for (uint8_t* flags : byRow) std::memset(flags, 1, 30);
    // These six are 30 by 30 byte grids, so each iteration clears 30 * 30 bytes from the row
    // pointer.
    for (auto* cells : {gustUsed, fakeLadderTriggered, upLeftTriggered, upRightTriggered,
                        downLeftTriggered, downRightTriggered})
      std::memset(cells, 1, 30 * 30);
    for (int i = 0; i < 30; i++) {
      // Fake ladders and enemies get non-zero values so the test can tell which fields a death
      // zeroes and which it keeps; enemy x differs per index (7 + i) so a kept x is checked entry
      // by entry.
      for (int j = 0; j < 30; j++) fakeLadders[i][j] = {5.0, 6.0, 2};
      enemies[i] = {7.0 + i, 8.0, 1, 1};
    }
    homingActive = 1;
    bombFuseActive = 1;
    bombFuse = 4;
    bridgeFallCounter = 900;
    bridgeFalling = 1;
    objectsPlaced = 1;
    pipeExitPlaced = 1;
    hiddenBlocksTouched = vanishBlocksTouched = 1;
    oneWayTopTouched = oneWayLeftTouched = oneWayBottomTouched = oneWayRightTouched = 1;
    stage4SpikeTriggered = 1;
    stage4SpikeX = 150.0;
    stage4SpikeY = 10.0;
    playerDeadFlag = 1;
    wallBlock = 2;
    airborne = 1;
    playerVy = 7;
  }
};

TEST_F(DeathsLife, ADeathArmsEveryTrapAgainAndPutsThePlayerAtTheSpawnPoint) {
  SpringEverything();
  KillPlayer();

  // The spawn point is (0, 50) with vy -10; the same point is checked after a stage change, a
  // return from the hidden stage and the game reset.
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 50.0);
  EXPECT_EQ(playerVy, -10);
  EXPECT_EQ(wallBlock, -1);
  EXPECT_EQ(airborne, 0);
  EXPECT_EQ(playerDeadFlag, 0);
  const uint8_t* byRow[] = {leftSpikeTriggered, leftBounceTriggered, leftBounceReversed,
                            rightSpikeTriggered, rightBounceTriggered, rightBounceReversed,
                            upSpikeTriggered, upBounceTriggered, upBounceReversed,
                            downSpikeTriggered, downBounceTriggered, downBounceReversed,
                            ceilingTriggered, itemBoxHit, clockTaken};
  // ASSERT stops at the first entry left raised, and the message names the entry.
  for (const uint8_t* flags : byRow)
    for (int i = 0; i < 30; i++) ASSERT_EQ(flags[i], 0) << "entry " << i;
  for (auto* cells : {gustUsed, fakeLadderTriggered, upLeftTriggered, upRightTriggered,
                      downLeftTriggered, downRightTriggered})
    for (int i = 0; i < 30; i++)
      for (int j = 0; j < 30; j++) ASSERT_EQ(cells[i][j], 0) << i << "," << j;
  for (int i = 0; i < 30; i++) {
    for (int j = 0; j < 30; j++) {
      // Fake ladders lose their place entirely, unlike enemies below, which keep x and dir.
      ASSERT_EQ(fakeLadders[i][j].x, 0.0);
      ASSERT_EQ(fakeLadders[i][j].y, 0.0);
    }
    // Enemies are only switched off; the placement scan brings back those of the stage.
    EXPECT_EQ(enemies[i].active, 0);
    EXPECT_EQ(enemies[i].x, 7.0 + i);
    EXPECT_EQ(enemies[i].dir, 1);
  }
  EXPECT_EQ(homingActive, 0);
  EXPECT_EQ(bombFuseActive, 0);
  // The fuse goes back to 30 from 4 and the stage-4 spike to (700, 296) from (150, 10), whatever
  // the life left in them.
  EXPECT_EQ(bombFuse, 30);
  EXPECT_EQ(bridgeFallCounter, 0);
  EXPECT_EQ(bridgeFalling, 0);
  EXPECT_EQ(objectsPlaced, 0);
  EXPECT_EQ(pipeExitPlaced, 0);
  EXPECT_EQ(hiddenBlocksTouched + vanishBlocksTouched, 0);
  EXPECT_EQ(oneWayTopTouched + oneWayLeftTouched + oneWayBottomTouched + oneWayRightTouched, 0);
  EXPECT_EQ(stage4SpikeTriggered, 0);
  EXPECT_EQ(stage4SpikeX, 700.0);
  EXPECT_EQ(stage4SpikeY, 296.0);
}

// Movement state, animation, the pipe exit, trap positions, stageBeforeHidden and the settings all
// survive a death; only the stage-start fields checked in the previous test are reset.
TEST_F(DeathsLife, ADeathKeepsWhatOutlivesALife) {
  playerFacing = 1;
  grounded = 1;
  headBlocked = 1;
  doubleJumpReady = 1;
  jumpKeyLatch = 1;
  walkAnimCounter = 17;
  playerAnimFrame = 1;
  pipeExitX = 300.0;
  pipeExitY = 64.0;
  leftSpikes[4] = {12.0, 34.0, FACING_LEFT};
  homingSpike = {40.0, 50.0, FACING_DOWN};
  itemBoxPos[3] = {96.0, 128.0, 0};
  stageBeforeHidden = 9;
  timeBonus = 60;
  difficulty = 1;
  stage = 5;
  KillPlayer();

  EXPECT_EQ(stage, 5);
  EXPECT_EQ(playerFacing, 1);
  EXPECT_EQ(grounded, 1);
  EXPECT_EQ(headBlocked, 1);
  EXPECT_EQ(doubleJumpReady, 1);
  EXPECT_EQ(jumpKeyLatch, 1);
  EXPECT_EQ(walkAnimCounter, 17);
  EXPECT_EQ(playerAnimFrame, 1);
  EXPECT_EQ(pipeExitX, 300.0);
  EXPECT_EQ(pipeExitY, 64.0);
  // A death leaves the trap objects where they are: the placement scan moves them home.
  EXPECT_EQ(leftSpikes[4].x, 12.0);
  EXPECT_EQ(homingSpike.y, 50.0);
  EXPECT_EQ(itemBoxPos[3].x, 96.0);
  EXPECT_EQ(stageBeforeHidden, 9);
  EXPECT_EQ(timeBonus, 60);
  EXPECT_EQ(difficulty, 1);
}

// deathX copies playerX; deathY copies playerY up to 500 and becomes 430 above it, so 500.25 shows
// at 430 while 500 and -40 stay as they are.
TEST_F(DeathsLife, TheDeathAnimationStandsWhereThePlayerDied) {
  struct Case {
    double x, y;
    double deathY;
  } cases[] = {
      {100.5, 500.0, 500.0},   // exactly 500 is still on screen
      {100.5, 500.25, 430.0},  // a fall out of the screen shows near the bottom
      {3.0, -40.0, -40.0},
  };
  for (const Case& c : cases) {
    // Each case starts again from deathCount 4 and frame 20, so every death must raise the count
    // to 5, zero the frame and start the animation.
    deathCount = 4;
    deathAnimActive = 0;
    deathAnimFrame = 20;
    uiSlide = 0;
    playerX = c.x;
    playerY = c.y;
    KillPlayer();
    EXPECT_EQ(deathX, c.x);
    EXPECT_EQ(deathY, c.deathY) << "y " << c.y;
    EXPECT_EQ(deathAnimFrame, 0);
    EXPECT_EQ(deathAnimActive, 1);
    // A death sets uiSlide to 200 from 0.
    EXPECT_EQ(uiSlide, 200);
    EXPECT_EQ(deathCount, 5);
  }
}

// A death re-arms a message whose counter is below 300 and keeps it shown at 300 or more: 299 and
// message 0 re-arm, 300 and 450 stay shown; the counters themselves are left as they were.
TEST_F(DeathsLife, MessagesArmAgainUnlessTheyHaveRunTheirFullTime) {
  for (int i = 0; i < 30; i++) textShown[i] = 1;
  textCounter[2] = 299;  // cut short by the death
  textCounter[3] = 300;  // shown in full
  textCounter[4] = 450;
  KillPlayer();
  EXPECT_EQ(textShown[0], 0);
  EXPECT_EQ(textShown[2], 0);
  EXPECT_EQ(textShown[3], 1);
  EXPECT_EQ(textShown[4], 1);
  EXPECT_EQ(textCounter[2], 299);

  // Unlike a death, ResetGame zeroes every counter and every shown flag.
  ResetGame();
  for (int i = 0; i < 30; i++) {
    EXPECT_EQ(textCounter[i], 0);
    EXPECT_EQ(textShown[i], 0) << "message " << i;
  }
}

// Only the current stage (4) is restored: switch coins turn to ground anywhere in its grid, shut
// one-ways open and loose items become space, while item boxes, coins and shown hidden blocks
// stay, and stages 5 and 3 keep their cells.
TEST_F(DeathsLife, ADeathPutsBackTheCellsOfItsOwnStageOnly) {
  stage = 4;
  Put(2, 3, TILE_SWITCH_COIN);
  Put(24, 20, TILE_SWITCH_COIN);  // off-screen cells are visited too
  Put(20, 19, TILE_ONEWAY_RIGHT_SHUT);
  Put(5, 5, TILE_ITEM_BOMB);
  Put(6, 5, TILE_ITEM_BOX_BOMB);
  Put(7, 7, TILE_COIN);
  Put(8, 8, TILE_HIDDEN_BLOCK_SHOWN);  // the tile pass turns these back, not the death
  stageGrid[5][2][3] = TILE_SWITCH_COIN;
  stageGrid[3][5][5] = TILE_ITEM_CLOCK;
  KillPlayer();

  EXPECT_EQ(At(2, 3), TILE_GROUND);
  EXPECT_EQ(At(24, 20), TILE_GROUND);
  EXPECT_EQ(At(20, 19), TILE_ONEWAY_RIGHT);
  EXPECT_EQ(At(5, 5), TILE_SPACE);
  EXPECT_EQ(At(6, 5), TILE_ITEM_BOX_BOMB);
  // The box at row 6, column 5 records its pixel place under its column: x = 5 * 32 = 160, y = 6 *
  // 32 = 192.
  EXPECT_EQ(itemBoxPos[5].x, 160.0);
  EXPECT_EQ(itemBoxPos[5].y, 192.0);
  EXPECT_EQ(At(7, 7), TILE_COIN);
  EXPECT_EQ(At(8, 8), TILE_HIDDEN_BLOCK_SHOWN);
  EXPECT_EQ(stageGrid[5][2][3], TILE_SWITCH_COIN);
  EXPECT_EQ(stageGrid[3][5][5], TILE_ITEM_CLOCK);
}

// Crossing the right edge (playerX 641) moves to stage 3 and restores that new stage, except that
// switch coins stay, unlike after a death.
TEST_F(DeathsLife, AStageChangeKeepsSwitchCoinsButClosesTheNewStage) {
  stage = 2;
  stageGrid[3][9][4] = TILE_SWITCH_COIN;
  stageGrid[3][9][5] = TILE_ONEWAY_TOP_SHUT;
  stageGrid[3][9][6] = TILE_ITEM_MUSHROOM;
  stageGrid[3][10][2] = TILE_PIT_GAP;
  stageGrid[2][1][1] = TILE_SWITCH_COIN;
  stage5PitShifted = 1;
  leftSpikeTriggered[3] = 1;
  playerX = 641.0;
  CheckScreenEdges();

  EXPECT_EQ(stage, 3);
  EXPECT_EQ(stageGrid[3][9][4], TILE_SWITCH_COIN);
  EXPECT_EQ(stageGrid[3][9][5], TILE_ONEWAY_TOP);
  EXPECT_EQ(stageGrid[3][9][6], TILE_SPACE);
  // The new stage's pit cells are closed without the pit being moved back.
  EXPECT_EQ(stageGrid[3][10][2], TILE_PIT_GROUND);
  // Only the gap cell itself turns to ground: the next column stays space and stage5PitShifted
  // stays 1, so RestoreCell's four-cell pit write does not happen on a stage change.
  EXPECT_EQ(stageGrid[3][10][3], TILE_SPACE);
  EXPECT_EQ(stage5PitShifted, 1);
  EXPECT_EQ(stageGrid[2][1][1], TILE_SWITCH_COIN);
  // A stage change still clears the life's flags and sends traps off-screen to -100, without
  // counting a death.
  EXPECT_EQ(leftSpikeTriggered[3], 0);
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 50.0);
  EXPECT_EQ(leftSpikes[0].x, -100.0);
  EXPECT_EQ(deathCount, 0);
}

// Down held on the pipe moves to stage 0, remembers stage 8, puts the player at (0, 0) and leaves
// speed, flags, placement and trap positions as they were.
TEST_F(DeathsLife, TheHiddenStageKeepsTheLifeAndADeathThereGoesBack) {
  stage = 8;
  Put(9, 3, TILE_PIPE_TO_HIDDEN);  // under the foot-right corner of the player at (80, 224)
  stageGrid[8][4][4] = TILE_SWITCH_COIN;
  stageGrid[0][4][4] = TILE_SWITCH_COIN;
  playerX = 80.0;
  playerY = 224.0;
  playerVy = -3;
  hiddenBlocksTouched = 1;
  leftSpikeTriggered[6] = 1;
  objectsPlaced = 1;
  leftSpikes[6] = {200.0, 192.0, FACING_LEFT};
  padState = PADBIT_DOWN;
  TakePipeToHidden();

  EXPECT_EQ(stage, 0);
  EXPECT_EQ(stageBeforeHidden, 8);
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 0.0);
  EXPECT_EQ(playerVy, -3);
  EXPECT_EQ(hiddenBlocksTouched, 1);
  EXPECT_EQ(leftSpikeTriggered[6], 1);
  EXPECT_EQ(objectsPlaced, 1);
  EXPECT_EQ(leftSpikes[6].x, 200.0);
  EXPECT_EQ(deathCount, 0);

  // With stageBeforeHidden at 8, a death here returns to stage 8 at the spawn point, clears the
  // life flags and counts one death.
  playerDeadFlag = 1;
  CheckPlayerDeath();
  EXPECT_EQ(stage, 8);
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 50.0);
  EXPECT_EQ(hiddenBlocksTouched, 0);
  EXPECT_EQ(deathCount, 1);
  // The stage gone back to is the one put back, not the hidden stage.
  EXPECT_EQ(stageGrid[8][4][4], TILE_GROUND);
  EXPECT_EQ(stageGrid[0][4][4], TILE_SWITCH_COIN);
}

// With stageBeforeHidden 0 the death returns to stage 0 itself, so the hidden stage's own switch
// coin is restored.
TEST_F(DeathsLife, WithoutAPipeTakenADeathInTheHiddenStageStaysThere) {
  stage = 0;
  stageBeforeHidden = 0;
  stageGrid[0][3][3] = TILE_SWITCH_COIN;
  KillPlayer();
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(stageGrid[0][3][3], TILE_GROUND);
}

class DeathsRestoreCell : public DeathsFixture {};

// RestoreCell opens shut one-ways and clears loose items to space; every other code listed, item
// boxes and open one-ways included, is left as it was.
TEST_F(DeathsRestoreCell, EachCodeComesBackAsItsFirstForm) {
  struct Case {
    TileCode before, after;
  } cases[] = {
      {TILE_ONEWAY_TOP_SHUT, TILE_ONEWAY_TOP},       {TILE_ONEWAY_LEFT_SHUT, TILE_ONEWAY_LEFT},
      {TILE_ONEWAY_BOTTOM_SHUT, TILE_ONEWAY_BOTTOM}, {TILE_ONEWAY_RIGHT_SHUT, TILE_ONEWAY_RIGHT},
      {TILE_ITEM_MUSHROOM, TILE_SPACE},              {TILE_ITEM_BOMB, TILE_SPACE},
      {TILE_ITEM_CLOCK, TILE_SPACE},                 {TILE_ITEM_BOX_MUSHROOM, TILE_ITEM_BOX_MUSHROOM},
      {TILE_ONEWAY_TOP, TILE_ONEWAY_TOP},            {TILE_SWITCH_COIN, TILE_SWITCH_COIN},
      {TILE_VANISH_BLOCK_GONE, TILE_VANISH_BLOCK_GONE}, {TILE_FALLING_BRIDGE_DOWN, TILE_FALLING_BRIDGE_DOWN},
      {TILE_PIT_GAP, TILE_PIT_GAP},                  {507 + 5, 512},
      {753, 753},                                    {703, 703},
  };
  stage = 6;
  for (const Case& c : cases) {
    Put(11, 4, c.before);
    RestoreCell(11, 4);
    EXPECT_EQ(At(11, 4), c.after) << "code " << c.before;
    // The next cell stays space, so none of these restores writes beyond its own cell.
    EXPECT_EQ(At(11, 5), TILE_SPACE) << "code " << c.before;
  }
}

// Boxes are recorded by column as (column * 32, row * 32), and of several boxes in one column the
// lowest row wins: column 7 holds rows 3, 9 and 5, giving (224, 288); row 12, column 20 gives
// (640, 384); column 2 holds only an item and keeps -100.
TEST_F(DeathsRestoreCell, ItemBoxesRecordTheirPlaceAndTheLowestOfAColumnWins) {
  for (int i = 0; i < 30; i++) itemBoxPos[i] = {-100.0, -100.0, 0};
  stage = 2;
  Put(3, 7, TILE_ITEM_BOX_CLOCK);
  Put(9, 7, TILE_ITEM_BOX_MUSHROOM);
  Put(5, 7, TILE_ITEM_BOX_BOMB);
  Put(12, 20, TILE_ITEM_BOX_BOMB);
  Put(4, 2, TILE_ITEM_BOMB);  // an item is not a box
  KillPlayer();
  EXPECT_EQ(itemBoxPos[7].x, 224.0);
  EXPECT_EQ(itemBoxPos[7].y, 288.0);
  EXPECT_EQ(itemBoxPos[20].x, 640.0);
  EXPECT_EQ(itemBoxPos[20].y, 384.0);
  EXPECT_EQ(itemBoxPos[2].x, -100.0);
}

// The pit restore runs only while stage5PitShifted is set; from the first gap found it writes
// ground, ground, gap, gap and clears the flag, so the gaps it wrote at columns 8 and 9 start no
// second write and column 10 stays space.
TEST_F(DeathsRestoreCell, TheShiftedPitIsPutBackOnlyOnceAndOnlyWhenShifted) {
  stage = 5;
  // Row 14, columns 6 to 9, as the pit shift leaves them.
  const TileCode shifted[] = {TILE_PIT_GAP, TILE_PIT_GAP, TILE_PIT_GROUND, TILE_PIT_GROUND};
  for (int k = 0; k < 4; k++) Put(14, 6 + k, shifted[k]);

  KillPlayer();  // not shifted: left alone
  for (int k = 0; k < 4; k++) EXPECT_EQ(At(14, 6 + k), shifted[k]);

  stage5PitShifted = 1;
  KillPlayer();
  const TileCode stored[] = {TILE_PIT_GROUND, TILE_PIT_GROUND, TILE_PIT_GAP, TILE_PIT_GAP};
  for (int k = 0; k < 4; k++) EXPECT_EQ(At(14, 6 + k), stored[k]) << "column " << 6 + k;
  EXPECT_EQ(stage5PitShifted, 0);
  EXPECT_EQ(At(14, 10), TILE_SPACE);
}

// The four cells run on in row-major order past the row's end: a row holds columns 0 to 20, so
// from (7, 19) they go to (7, 20), (8, 0) and (8, 1).
TEST_F(DeathsRestoreCell, APitCellNearTheRightEdgeRunsIntoTheNextRow) {
  stage = 9;
  Put(7, 19, TILE_PIT_GAP);
  stage5PitShifted = 1;
  RestoreCell(7, 19);
  EXPECT_EQ(At(7, 19), TILE_PIT_GROUND);
  EXPECT_EQ(At(7, 20), TILE_PIT_GROUND);
  EXPECT_EQ(At(8, 0), TILE_PIT_GAP);
  EXPECT_EQ(At(8, 1), TILE_PIT_GAP);
  EXPECT_EQ(At(8, 2), TILE_SPACE);

  // In the last row of a stage the write runs on into the next stage.
  Put(24, 20, TILE_PIT_GAP);
  stage5PitShifted = 1;
  RestoreCell(24, 20);
  EXPECT_EQ(At(24, 20), TILE_PIT_GROUND);
  // From (24, 20), the last cell of stage 9, the next three cells are the first cells of stage
  // 10's grid.
  EXPECT_EQ(stageGrid[10][0][0], TILE_PIT_GROUND);
  EXPECT_EQ(stageGrid[10][0][1], TILE_PIT_GAP);
  EXPECT_EQ(stageGrid[10][0][2], TILE_PIT_GAP);
}

class DeathsObjectReset : public DeathsFixture {};

// ResetObjectPositions moves each listed TrapRecord array, one- and two-dimensional, and the
// homing spike to (-100, -100) and keeps each facing; itemBoxPos is among them.
TEST_F(DeathsObjectReset, EveryTrapObjectLeavesTheScreenWithItsFacingKept) {
  TrapRecord* byIndex[] = {leftSpikes,       upSpikes,          downSpikes,
                           rightSpikes,      fallingCeilings,   itemBoxPos,
                           upBounceSpikes,   rightBounceSpikes, leftBounceSpikes,
                           downBounceSpikes};
  for (TrapRecord* records : byIndex)
    for (int i = 0; i < 30; i++) records[i] = {1.0, 2.0, FACING_RIGHT};
  for (auto* records : {upLeftSpikes, upRightSpikes, downLeftSpikes, downRightSpikes})
    for (int i = 0; i < 30; i++)
      for (int j = 0; j < 30; j++) records[i][j] = {1.0, 2.0, FACING_DOWN};
  homingSpike = {1.0, 2.0, FACING_LEFT};
  fakeLadders[3][3] = {5.0, 5.0, 0};
  enemies[3] = {9.0, 9.0, 1, 0};
  stage4SpikeX = 123.0;
  ResetObjectPositions();

  for (TrapRecord* records : byIndex) {
    for (int i = 0; i < 30; i++) {
      ASSERT_EQ(records[i].x, -100.0);
      ASSERT_EQ(records[i].y, -100.0);
      ASSERT_EQ(records[i].facing, FACING_RIGHT);
    }
  }
  for (auto* records : {upLeftSpikes, upRightSpikes, downLeftSpikes, downRightSpikes}) {
    for (int i = 0; i < 30; i++) {
      for (int j = 0; j < 30; j++) {
        ASSERT_EQ(records[i][j].x, -100.0);
        ASSERT_EQ(records[i][j].y, -100.0);
        ASSERT_EQ(records[i][j].facing, FACING_DOWN);
      }
    }
  }
  EXPECT_EQ(homingSpike.x, -100.0);
  EXPECT_EQ(homingSpike.y, -100.0);
  EXPECT_EQ(homingSpike.facing, FACING_LEFT);
  // Fake ladders, enemies and the stage-4 column are not objects moved here.
  EXPECT_EQ(fakeLadders[3][3].x, 5.0);
  EXPECT_EQ(enemies[3].x, 9.0);
  EXPECT_EQ(enemies[3].active, 1);
  EXPECT_EQ(stage4SpikeX, 123.0);
}

class DeathsGameReset : public DeathsFixture {};

// ResetGame goes to stage 0, zeroes the death count and the time fields, sets fadeAlpha to 50 and
// keeps the time bonus, difficulty, stageBeforeHidden, the pit flag and the editor settings; stage
// 0 is restored as by a death, but switch coins stay.
TEST_F(DeathsGameReset, StartsAGameOverInTheHiddenStageWithTheGridAsPlayed) {
  stage = 12;
  deathCount = 31;
  totalTime = 240;
  timeBonus = 90;
  difficulty = 1;
  timerBase = 500;
  playFrameCounter = 9000;
  timeBarOffset = 14900;
  startFadeActive = 1;
  fadeAlpha = 255;
  stageBeforeHidden = 12;
  stage5PitShifted = 1;
  editMode = 1;
  showTileCodes = 1;
  leftSpikes[2] = {30.0, 40.0, FACING_LEFT};
  stageGrid[12][3][3] = TILE_ITEM_BOMB;  // the stage left keeps its cells
  stageGrid[12][4][4] = TILE_SWITCH_COIN;
  stageGrid[0][2][2] = TILE_ONEWAY_LEFT_SHUT;
  stageGrid[0][2][3] = TILE_ITEM_CLOCK;
  stageGrid[0][2][4] = TILE_SWITCH_COIN;  // a game reset is no death
  stageGrid[0][6][9] = TILE_PIT_GAP;
  stageGrid[0][7][1] = TILE_ITEM_BOX_CLOCK;
  playerX = 300.0;
  playerY = 520.0;
  ResetGame();

  EXPECT_EQ(stage, 0);
  EXPECT_EQ(deathCount, 0);
  EXPECT_EQ(totalTime, 0);
  EXPECT_EQ(timerBase, 0);
  EXPECT_EQ(playFrameCounter, 0);
  EXPECT_EQ(timeBarOffset, 0);
  EXPECT_EQ(startFadeActive, 0);
  EXPECT_EQ(fadeAlpha, 50);
  EXPECT_EQ(timeBonus, 90);
  EXPECT_EQ(difficulty, 1);
  EXPECT_EQ(stageBeforeHidden, 12);
  EXPECT_EQ(stage5PitShifted, 1);
  EXPECT_EQ(editMode, 1);
  EXPECT_EQ(showTileCodes, 1);
  EXPECT_EQ(playerX, 0.0);
  EXPECT_EQ(playerY, 50.0);
  // deathY becomes 430, the value a fall off the screen shows, and the animation is stopped.
  EXPECT_EQ(deathY, 430.0);
  EXPECT_EQ(deathAnimActive, 0);
  EXPECT_EQ(leftSpikes[2].x, -100.0);
  EXPECT_EQ(stageGrid[12][3][3], TILE_ITEM_BOMB);
  EXPECT_EQ(stageGrid[12][4][4], TILE_SWITCH_COIN);
  EXPECT_EQ(stageGrid[0][2][2], TILE_ONEWAY_LEFT);
  EXPECT_EQ(stageGrid[0][2][3], TILE_SPACE);
  EXPECT_EQ(stageGrid[0][2][4], TILE_SWITCH_COIN);
  // As after a stage change, the gap alone turns to ground: column 10 stays space though
  // stage5PitShifted is 1.
  EXPECT_EQ(stageGrid[0][6][9], TILE_PIT_GROUND);
  EXPECT_EQ(stageGrid[0][6][10], TILE_SPACE);
  // The box at row 7, column 1 of stage 0 is recorded as (1 * 32, 7 * 32) = (32, 224).
  EXPECT_EQ(itemBoxPos[1].x, 32.0);
  EXPECT_EQ(itemBoxPos[1].y, 224.0);
}

}  // namespace
