// Placement of the trap and enemy objects from the stage grid.
#include <functional>

#include "objects_fixture.h"

class ObjectsPlacement : public ObjectsFixture {};

// Each family code plus a facing of 0 to 3 placed at row 7, column 9 yields a record at x = 9 * 32
// = 288 and y = 7 * 32 = 224, with facing = code minus base.
TEST_F(ObjectsPlacement, EveryFamilyLandsInItsArrayWithTheCellsFacing) {
  struct Case {
    TileCode base;
    // Maps a cell to the record its family fills: row families index by row, column families by
    // column, diagonal families by [column][row], and the homing spike has just one record.
    std::function<TrapRecord&(int r, int c)> record;
  };
  const Case cases[] = {
      {TILE_LEFT_SPIKE, [](int r, int) -> TrapRecord& { return leftSpikes[r]; }},
      {TILE_LEFT_BOUNCE_SPIKE, [](int r, int) -> TrapRecord& { return leftBounceSpikes[r]; }},
      {TILE_RIGHT_SPIKE, [](int r, int) -> TrapRecord& { return rightSpikes[r]; }},
      {TILE_RIGHT_BOUNCE_SPIKE, [](int r, int) -> TrapRecord& { return rightBounceSpikes[r]; }},
      {TILE_UP_SPIKE, [](int, int c) -> TrapRecord& { return upSpikes[c]; }},
      {TILE_UP_BOUNCE_SPIKE, [](int, int c) -> TrapRecord& { return upBounceSpikes[c]; }},
      {TILE_DOWN_SPIKE, [](int, int c) -> TrapRecord& { return downSpikes[c]; }},
      {TILE_DOWN_BOUNCE_SPIKE, [](int, int c) -> TrapRecord& { return downBounceSpikes[c]; }},
      {TILE_UP_LEFT_SPIKE, [](int r, int c) -> TrapRecord& { return upLeftSpikes[c][r]; }},
      {TILE_UP_RIGHT_SPIKE, [](int r, int c) -> TrapRecord& { return upRightSpikes[c][r]; }},
      {TILE_DOWN_LEFT_SPIKE, [](int r, int c) -> TrapRecord& { return downLeftSpikes[c][r]; }},
      {TILE_DOWN_RIGHT_SPIKE, [](int r, int c) -> TrapRecord& { return downRightSpikes[c][r]; }},
      {TILE_HOMING_SPIKE, [](int, int) -> TrapRecord& { return homingSpike; }},
  };
  for (const Case& k : cases) {
    for (int facing = 0; facing < 4; facing++) {
      SCOPED_TRACE(testing::Message() << "code " << k.base + facing);
      // State is cleared for each code so that objectsPlaced is 0 again and no earlier placement
      // is left over.
      ClearObjectState();
      Put(7, 9, k.base + facing);
      PlaceObjects();
      EXPECT_TRUE(IsAt(k.record(7, 9), 288, 224, facing));
      EXPECT_EQ(objectsPlaced, 1);
      EXPECT_EQ(GetCell(stage, 7, 9), k.base + facing);  // the grid stays the map of spawn cells
    }
  }
}

// Each row or column has only one record, so the scan keeps the cell it meets last. In a row that
// is the rightmost one (column 10: x 320, y 160), and in a column the lowest one (row 9: y 288).
TEST_F(ObjectsPlacement, OneObjectPerRowOrColumnTheRightmostOrTheLowest) {
  Put(5, 3, TILE_LEFT_SPIKE);          // 100
  Put(5, 10, TILE_LEFT_SPIKE + 3);     // 103, further right: this one
  Put(2, 4, TILE_UP_SPIKE);            // 300
  Put(9, 4, TILE_UP_SPIKE + 2);        // 302, lower: this one
  // The down spikes are put lower first, so the kept row 8 (y 256) is chosen by position, not by
  // the order of the Puts.
  Put(8, 6, TILE_DOWN_SPIKE + 1);
  Put(3, 6, TILE_DOWN_SPIKE);
  PlaceObjects();
  EXPECT_TRUE(IsAt(leftSpikes[5], 320, 160, 3));
  EXPECT_TRUE(IsAt(upSpikes[4], 128, 288, 2));
  EXPECT_TRUE(IsAt(downSpikes[6], 192, 256, 1));
}

// Column 6's enemy takes the lowest spawn cell, row 10 (192, 320), becomes active, and its
// direction is reset to 0 although it held 1; column 5 has no spawn and stays inactive.
TEST_F(ObjectsPlacement, LowestEnemyOfAColumnWalksLeftAgain) {
  enemies[6] = EnemyRecord{5, 5, 0, 1};  // stomped and walking right before
  Put(3, 6, TILE_ENEMY_SPAWN);
  Put(10, 6, TILE_ENEMY_SPAWN);
  PlaceObjects();
  EXPECT_EQ(enemies[6].x, 192);
  EXPECT_EQ(enemies[6].y, 320);
  EXPECT_EQ(enemies[6].active, 1);
  EXPECT_EQ(enemies[6].dir, 0);
  EXPECT_EQ(enemies[5].active, 0);
}

// The kept cell (10, 5) is neither the lowest nor the first put, which fits a scan by column from
// top to bottom where the last match wins; the result is x 5 * 32 = 160, y 10 * 32 = 320, facing
// 3.
TEST_F(ObjectsPlacement, HomingSpikeIsTheLastInScanOrder) {
  Put(20, 2, TILE_HOMING_SPIKE);
  Put(10, 5, TILE_HOMING_SPIKE + 3);
  Put(3, 5, TILE_HOMING_SPIKE + 1);  // higher in the same column: scanned before the 653
  PlaceObjects();
  EXPECT_TRUE(IsAt(homingSpike, 160, 320, 3));
}

// Ceilings and fake ladders are placed without a facing, so the facings 9 and 8 set beforehand
// survive. The lower ceiling, row 6 (y 192), is the one kept.
TEST_F(ObjectsPlacement, CeilingsAndLaddersTakePositionOnly) {
  fallingCeilings[7].facing = 9;
  // fakeLadders is indexed [row][column], the reverse of the diagonal spike arrays: cell (4, 2)
  // fills [4][2] at x 64, y 128.
  fakeLadders[4][2].facing = 8;
  Put(1, 7, TILE_FALLING_CEILING);
  Put(6, 7, TILE_FALLING_CEILING);
  Put(4, 2, TILE_FAKE_LADDER);
  PlaceObjects();
  EXPECT_TRUE(IsAt(fallingCeilings[7], 224, 192, 9));
  EXPECT_TRUE(IsAt(fakeLadders[4][2], 64, 128, 8));
}

// Placement writes only the entries that have a matching cell; the others keep whatever they held.
TEST_F(ObjectsPlacement, EntriesWithoutACellKeepWhatTheyHeld) {
  leftSpikes[3] = TrapRecord{-100, -100, 2};
  upSpikes[12] = TrapRecord{-100, -100, 1};
  Put(5, 5, TILE_LEFT_SPIKE);
  PlaceObjects();
  EXPECT_TRUE(IsAt(leftSpikes[3], -100, -100, 2));
  EXPECT_TRUE(IsAt(upSpikes[12], -100, -100, 1));
}

// While objectsPlaced is 1, PlaceObjects leaves moved and stomped objects as they are; after it is
// cleared, every object goes back to its cell and enemies are active again.
TEST_F(ObjectsPlacement, OncePlacedObjectsAreLeftWhereTheyFlew) {
  Put(5, 5, TILE_LEFT_SPIKE);
  Put(5, 8, TILE_UP_SPIKE);
  Put(5, 9, TILE_ENEMY_SPAWN);
  PlaceObjects();
  leftSpikes[5].x = 40;
  upSpikes[8].y = 20;
  enemies[9].active = 0;
  leftSpikeTriggered[5] = 1;
  PlaceObjects();
  EXPECT_EQ(leftSpikes[5].x, 40);
  EXPECT_EQ(upSpikes[8].y, 20);
  EXPECT_EQ(enemies[9].active, 0);
  // Cleared flag (a reset or a painted cell): everything goes home; the trigger stays.
  objectsPlaced = 0;
  PlaceObjects();
  EXPECT_EQ(leftSpikes[5].x, 160);
  EXPECT_EQ(upSpikes[8].y, 160);
  EXPECT_EQ(enemies[9].active, 1);
  EXPECT_EQ(leftSpikeTriggered[5], 1);
}

// The exit pipe sits at x = column * 32 and y = row * 32 - 64, so cell (12, 7) gives (224, 320);
// pipeExitPlaced keeps a later pass from moving it.
TEST_F(ObjectsPlacement, ExitPipeTakenOncePerLifeAndKeptWithoutOne) {
  Put(12, 7, TILE_PIPE_EXIT);
  PlaceObjects();
  EXPECT_EQ(pipeExitX, 224);
  EXPECT_EQ(pipeExitY, 320);
  EXPECT_EQ(pipeExitPlaced, 1);
  // A pipe painted later, with only the objects flag cleared, is not taken.
  Put(3, 2, TILE_PIPE_EXIT);
  objectsPlaced = 0;
  PlaceObjects();
  EXPECT_EQ(pipeExitX, 224);
  // A stage without an exit pipe keeps the position of the earlier stage.
  stage = 2;
  objectsPlaced = 0;
  pipeExitPlaced = 0;
  PlaceObjects();
  EXPECT_EQ(pipeExitX, 224);
  EXPECT_EQ(pipeExitY, 320);
  EXPECT_EQ(pipeExitPlaced, 1);
}

// Column 11 is scanned after column 3, so cell (2, 11) wins: x 352, y 2 * 32 - 64 = 0.
TEST_F(ObjectsPlacement, ExitPipeIsTheLastInScanOrder) {
  Put(14, 3, TILE_PIPE_EXIT);
  Put(2, 11, TILE_PIPE_EXIT);
  PlaceObjects();
  EXPECT_EQ(pipeExitX, 352);
  EXPECT_EQ(pipeExitY, 0);
}

// A cell written into stage 2 leaves leftSpikes[5] unset. The last cell of the current stage, (24,
// 20), still places upSpikes[20] at (640, 768).
TEST_F(ObjectsPlacement, ReadsOnlyTheCurrentStageAndItsOffScreenCells) {
  SetCell(2, 5, 5, TILE_LEFT_SPIKE);  // another stage
  Put(24, 20, TILE_UP_SPIKE + 1);     // bottom-right cell, off the screen
  PlaceObjects();
  EXPECT_EQ(leftSpikes[5].x, 0);
  EXPECT_TRUE(IsAt(upSpikes[20], 640, 768, 1));
}
