// The stage pass: block states at the player's cells, reversions, the falling bridge, items above
// bumped boxes and the stage-5 pit.
#include "tests/unit/play_fixtures.h"

namespace {

using namespace play_test;

// Which of the player's cells turns a block, per group: (flag, code, turned code, cell, turns, zeroes vy).
enum Where { HEAD_LEFT, HEAD_RIGHT, BODY_LEFT, BODY_RIGHT, FOOT_LEFT, FOOT_RIGHT };

struct RevealCase {
  int32_t* touched;
  TileCode code;
  TileCode turned;
  Where where;
  bool turns;
  bool stopsFall;
};

TEST_F(PlayTiles, RevealsTurnOnlyTheGroupsOwnCellsAndStopAFallAtTheFoot) {
  const RevealCase cases[] = {
      {&hiddenBlocksTouched, TILE_HIDDEN_BLOCK, TILE_HIDDEN_BLOCK_SHOWN, FOOT_LEFT, true, true},
      {&hiddenBlocksTouched, TILE_HIDDEN_BLOCK, TILE_HIDDEN_BLOCK_SHOWN, HEAD_LEFT, true, false},
      {&hiddenBlocksTouched, TILE_HIDDEN_BLOCK, TILE_HIDDEN_BLOCK_SHOWN, BODY_LEFT, true, false},
      {&hiddenBlocksTouched, TILE_HIDDEN_BLOCK, TILE_HIDDEN_BLOCK_SHOWN, BODY_RIGHT, true, false},
      {&hiddenBlocksTouched, TILE_HIDDEN_BLOCK, TILE_HIDDEN_BLOCK_SHOWN, FOOT_RIGHT, false, false},
      {&hiddenBlocksTouched, TILE_HIDDEN_BLOCK, TILE_HIDDEN_BLOCK_SHOWN, HEAD_RIGHT, false, false},
      {&vanishBlocksTouched, TILE_VANISH_BLOCK, TILE_VANISH_BLOCK_GONE, FOOT_LEFT, true, true},
      {&vanishBlocksTouched, TILE_VANISH_BLOCK, TILE_VANISH_BLOCK_GONE, BODY_RIGHT, true, false},
      {&oneWayTopTouched, TILE_ONEWAY_TOP, TILE_ONEWAY_TOP_SHUT, FOOT_LEFT, false, false},
      {&oneWayTopTouched, TILE_ONEWAY_TOP, TILE_ONEWAY_TOP_SHUT, HEAD_LEFT, true, false},
      {&oneWayTopTouched, TILE_ONEWAY_TOP, TILE_ONEWAY_TOP_SHUT, BODY_RIGHT, true, false},
      {&oneWayLeftTouched, TILE_ONEWAY_LEFT, TILE_ONEWAY_LEFT_SHUT, BODY_RIGHT, false, false},
      {&oneWayLeftTouched, TILE_ONEWAY_LEFT, TILE_ONEWAY_LEFT_SHUT, FOOT_LEFT, true, true},
      {&oneWayBottomTouched, TILE_ONEWAY_BOTTOM, TILE_ONEWAY_BOTTOM_SHUT, HEAD_LEFT, false, false},
      {&oneWayBottomTouched, TILE_ONEWAY_BOTTOM, TILE_ONEWAY_BOTTOM_SHUT, FOOT_LEFT, true, true},
      {&oneWayBottomTouched, TILE_ONEWAY_BOTTOM, TILE_ONEWAY_BOTTOM_SHUT, BODY_LEFT, true, false},
      {&oneWayRightTouched, TILE_ONEWAY_RIGHT, TILE_ONEWAY_RIGHT_SHUT, BODY_LEFT, false, false},
      {&oneWayRightTouched, TILE_ONEWAY_RIGHT, TILE_ONEWAY_RIGHT_SHUT, FOOT_LEFT, true, true},
      {&oneWayRightTouched, TILE_ONEWAY_RIGHT, TILE_ONEWAY_RIGHT_SHUT, HEAD_LEFT, true, false},
  };
  for (const RevealCase& reveal : cases) {
    SCOPED_TRACE(testing::Message() << reveal.code << " at place " << reveal.where);
    SetUp();
    // Player at x 166: columns (x + 4) / 32 = (x + 3) / 32 = x / 32 = 5, (x + 29) / 32 = 6;
    // rows 6 (head), 7 (body), 8 (feet).
    playerX = 166.0;
    playerY = 200.0;
    const int rows[] = {6, 6, 7, 7, 8, 8};
    const int cols[] = {5, 6, 5, 6, 5, 6};
    int row = rows[reveal.where];
    int col = cols[reveal.where];
    Cell(row, col) = reveal.code;
    Cell(12, 12) = reveal.code;  // the same kind away from the player stays as it is
    *reveal.touched = 1;
    UpdateStageAndObjects();
    EXPECT_EQ(Cell(row, col), reveal.turns ? reveal.turned : reveal.code);
    EXPECT_EQ(Cell(12, 12), reveal.code);
    EXPECT_EQ(playerVy, reveal.stopsFall ? 0 : -3);
  }
}

TEST_F(PlayTiles, RevealsWaitForTheirFlag) {
  playerX = 166.0;
  playerY = 200.0;
  Cell(8, 5) = TILE_HIDDEN_BLOCK;
  Cell(7, 5) = TILE_VANISH_BLOCK;
  Cell(6, 5) = TILE_ONEWAY_TOP;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(8, 5), TILE_HIDDEN_BLOCK);
  EXPECT_EQ(Cell(7, 5), TILE_VANISH_BLOCK);
  EXPECT_EQ(Cell(6, 5), TILE_ONEWAY_TOP);
  EXPECT_EQ(playerVy, -3);
}

// Revealed and vanished blocks come back everywhere in the stage once their flag is clear;
// turned one-way blocks do not.
TEST_F(PlayTiles, ReversionsRestoreTheWholeStageWhileTheFlagIsClear) {
  Cell(0, 0) = TILE_HIDDEN_BLOCK_SHOWN;
  Cell(24, 20) = TILE_HIDDEN_BLOCK_SHOWN;
  Cell(5, 7) = TILE_VANISH_BLOCK_GONE;
  Cell(20, 3) = TILE_VANISH_BLOCK_GONE;
  Cell(9, 9) = TILE_ONEWAY_TOP_SHUT;
  stageGrid[TEST_STAGE + 1][5][5] = TILE_HIDDEN_BLOCK_SHOWN;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(0, 0), TILE_HIDDEN_BLOCK);
  EXPECT_EQ(Cell(24, 20), TILE_HIDDEN_BLOCK);
  EXPECT_EQ(Cell(5, 7), TILE_VANISH_BLOCK);
  EXPECT_EQ(Cell(20, 3), TILE_VANISH_BLOCK);
  EXPECT_EQ(Cell(9, 9), TILE_ONEWAY_TOP_SHUT);
  EXPECT_EQ(stageGrid[TEST_STAGE + 1][5][5], TILE_HIDDEN_BLOCK_SHOWN) << "only the current stage";

  Cell(0, 0) = TILE_HIDDEN_BLOCK_SHOWN;
  Cell(5, 7) = TILE_VANISH_BLOCK_GONE;
  hiddenBlocksTouched = 1;
  vanishBlocksTouched = 1;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(0, 0), TILE_HIDDEN_BLOCK_SHOWN);
  EXPECT_EQ(Cell(5, 7), TILE_VANISH_BLOCK_GONE);
}

TEST_F(PlayTiles, FallingBridgeDropsItsPartnerAndComesBackWhole) {
  LayRow(&Cell(14, 4), {TILE_FALLING_BRIDGE, TILE_INVISIBLE_SOLID, TILE_SPACE, TILE_SPACE, TILE_GROUND});
  LayRow(&Cell(14, 0), {TILE_GROUND});
  bridgeFalling = 1;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(14, 4), TILE_FALLING_BRIDGE_DOWN);
  EXPECT_EQ(Cell(14, 5), TILE_SPACE);
  EXPECT_EQ(Cell(14, 8), TILE_GROUND) << "only three cells follow the bridge";
  EXPECT_EQ(bridgeFallCounter, 525);
  UpdateStageAndObjects();
  EXPECT_EQ(bridgeFallCounter, 1050);

  bridgeFalling = 0;
  bridgeFallCounter = 0;
  Cell(14, 6) = TILE_COIN;  // whatever lay there
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(14, 4), TILE_FALLING_BRIDGE);
  EXPECT_EQ(Cell(14, 5), TILE_INVISIBLE_SOLID);
  EXPECT_EQ(Cell(14, 6), TILE_SPACE);
  EXPECT_EQ(Cell(14, 7), TILE_SPACE);
  EXPECT_EQ(bridgeFallCounter, 0);
}

// A bridge left falling for hours stops sinking once it is below the window, so the counter
// never overflows; until then it sinks as before.
TEST_F(PlayTiles, FallingBridgeCounterStopsBelowTheWindow) {
  LayRow(&Cell(0, 4), {TILE_FALLING_BRIDGE, TILE_INVISIBLE_SOLID, TILE_SPACE, TILE_SPACE});
  bridgeFalling = 1;
  bridgeFallCounter = 51200 - 600;
  UpdateStageAndObjects();
  EXPECT_EQ(bridgeFallCounter, 51200 - 75);
  for (int frame = 0; frame < 3; frame++) UpdateStageAndObjects();
  EXPECT_EQ(bridgeFallCounter, 51200) << "row 0's bridge is drawn from y 480 down";
}

TEST_F(PlayTiles, TwoBridgesSideBySideComeBackAsOneBridgeAndItsPartner) {
  LayRow(&Cell(10, 4), {TILE_FALLING_BRIDGE, TILE_FALLING_BRIDGE, TILE_INVISIBLE_SOLID, TILE_SPACE,
                        TILE_SPACE});
  bridgeFalling = 1;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(10, 4), TILE_FALLING_BRIDGE_DOWN);
  EXPECT_EQ(Cell(10, 5), TILE_SPACE) << "overwritten before its own visit";
  bridgeFalling = 0;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(10, 4), TILE_FALLING_BRIDGE);
  EXPECT_EQ(Cell(10, 5), TILE_INVISIBLE_SOLID);
  EXPECT_EQ(Cell(10, 6), TILE_SPACE);
}

TEST_F(PlayTiles, BridgeCellsRunOnIntoTheNextRowAndStopAtTheGridsEnd) {
  Cell(3, 19) = TILE_FALLING_BRIDGE;
  Cell(3, 20) = TILE_INVISIBLE_SOLID;
  Cell(4, 0) = TILE_GROUND;
  Cell(4, 1) = TILE_GROUND;
  Cell(4, 2) = TILE_GROUND;
  bridgeFalling = 1;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(3, 20), TILE_SPACE);
  EXPECT_EQ(Cell(4, 0), TILE_SPACE);
  EXPECT_EQ(Cell(4, 1), TILE_SPACE);
  EXPECT_EQ(Cell(4, 2), TILE_GROUND);

  // On the ending, a bridge painted into the last cells of the grid writes nothing beyond it.
  stage = 22;
  stageGrid[22][24][19] = TILE_FALLING_BRIDGE_DOWN;
  bridgeFalling = 0;
  UpdateStageAndObjects();
  EXPECT_EQ(stageGrid[22][24][19], TILE_FALLING_BRIDGE);
  EXPECT_EQ(stageGrid[22][24][20], TILE_INVISIBLE_SOLID);
}

TEST_F(PlayTiles, OtherBridgeFlagValuesChangeNothing) {
  Cell(14, 4) = TILE_FALLING_BRIDGE;
  Cell(12, 4) = TILE_FALLING_BRIDGE_DOWN;
  bridgeFalling = 2;
  UpdateStageAndObjects();
  EXPECT_EQ(Cell(14, 4), TILE_FALLING_BRIDGE);
  EXPECT_EQ(Cell(12, 4), TILE_FALLING_BRIDGE_DOWN);
  EXPECT_EQ(bridgeFallCounter, 0);
}

struct ItemCase {
  TileCode box;
  TileCode item;  // TILE_SPACE: nothing comes out
  int fuse;
};

TEST_F(PlayTiles, BumpedBoxesPutTheirItemAboveThem) {
  const ItemCase cases[] = {{TILE_ITEM_BOX_MUSHROOM, TILE_ITEM_MUSHROOM, 0},
                            {TILE_ITEM_BOX_BOMB, TILE_ITEM_BOMB, 1},
                            {TILE_ITEM_BOX_CLOCK, TILE_ITEM_CLOCK, 0},
                            {TILE_GROUND, TILE_SPACE, 0}};  // painted over by the editor
  for (const ItemCase& item : cases) {
    SCOPED_TRACE(item.box);
    SetUp();
    Cell(9, 7) = item.box;
    itemBoxPos[7] = {7 * 32.0, 9 * 32.0, 0};
    itemBoxHit[7] = 1;
    UpdateStageAndObjects();
    EXPECT_EQ(Cell(8, 7), item.item);
    EXPECT_EQ(Cell(9, 7), item.box);
    EXPECT_EQ(bombFuseActive, item.fuse);
    Cell(8, 7) = TILE_SPACE;
    UpdateStageAndObjects();
    EXPECT_EQ(Cell(8, 7), item.item) << "written again in every pass";
  }
}

TEST_F(PlayTiles, ItemStepNeverWritesOutsideTheGrid) {
  // Hidden stage: a box in row 0 would put its item above the grid; a flagged column without a box
  // reads its box cell at (-100, -100).
  stage = 0;
  stageGrid[0][0][3] = TILE_ITEM_BOX_MUSHROOM;
  itemBoxPos[3] = {96.0, 0.0, 0};
  itemBoxHit[3] = 1;
  itemBoxHit[5] = 1;
  std::vector<TileCode> before(&stageGrid[0][0][0], &stageGrid[0][0][0] + GRID_CELLS);
  UpdateStageAndObjects();
  std::vector<TileCode> after(&stageGrid[0][0][0], &stageGrid[0][0][0] + GRID_CELLS);
  EXPECT_TRUE(before == after) << "nothing written";

  // In a later stage the cell above row 0 is row 24 of the stage before.
  stage = TEST_STAGE;
  Cell(0, 3) = TILE_ITEM_BOX_CLOCK;
  UpdateStageAndObjects();
  EXPECT_EQ(stageGrid[TEST_STAGE - 1][24][3], TILE_ITEM_CLOCK);
}

TEST_F(PlayTiles, StageFivePitShiftsWhenItsGroundIsUnderTheRightFoot) {
  for (int s : {5, 4}) {
    SCOPED_TRACE(s);
    SetUp();
    stage = s;
    LayRow(&stageGrid[s][14][6], {TILE_PIT_GROUND, TILE_PIT_GROUND, TILE_PIT_GAP, TILE_PIT_GAP});
    playerX = 6 * 32.0 - 20.0;  // foot-right column (x + 29) / 32 = 6, foot-left column 5
    playerY = 12 * 32.0;
    UpdateStageAndObjects();
    bool shifts = s == 5;
    EXPECT_EQ(stageGrid[s][14][6], shifts ? TILE_PIT_GAP : TILE_PIT_GROUND);
    EXPECT_EQ(stageGrid[s][14][7], shifts ? TILE_PIT_GAP : TILE_PIT_GROUND);
    EXPECT_EQ(stageGrid[s][14][8], shifts ? TILE_PIT_GROUND : TILE_PIT_GAP);
    EXPECT_EQ(stageGrid[s][14][9], shifts ? TILE_PIT_GROUND : TILE_PIT_GAP);
    EXPECT_EQ(stage5PitShifted, shifts ? 1 : 0);
  }
}

TEST_F(PlayTiles, StageFivePitStaysWhileTheRightFootIsElsewhere) {
  stage = 5;
  LayRow(&stageGrid[5][14][6], {TILE_PIT_GROUND, TILE_PIT_GROUND, TILE_PIT_GAP, TILE_PIT_GAP});
  playerX = 5 * 32.0 - 20.0;  // foot-right column 5, foot-left column 4: both outside the pit
  playerY = 12 * 32.0;
  stageGrid[5][14][4] = TILE_PIT_GROUND;  // under the left foot only
  UpdateStageAndObjects();
  EXPECT_EQ(stageGrid[5][14][6], TILE_PIT_GROUND);
  EXPECT_EQ(stage5PitShifted, 0);
}

}  // namespace
