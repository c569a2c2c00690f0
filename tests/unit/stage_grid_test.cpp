// The cell accessor: flat addressing, and nothing read or written outside the grid.
#include <gtest/gtest.h>

#include "game/stage_grid.h"

TEST(CellAccessor, PositionsConvertTowardZero) {
  EXPECT_EQ(CellOf(-1.0), 0);
  EXPECT_EQ(CellOf(-31.9), 0);
  EXPECT_EQ(CellOf(-32.0), -1);
  EXPECT_EQ(CellOf(640.0), 20);
  EXPECT_EQ(CellOf(480.0), 15);
}

TEST(CellAccessor, FlatIndexRunsIntoNeighbours) {
  SetCell(3, 4, 0, 77);
  EXPECT_EQ(GetCell(3, 3, 21), 77);   // column 21 is column 0 of the next row
  SetCell(2, 24, 5, 88);
  EXPECT_EQ(GetCell(3, -1, 5), 88);   // row -1 is row 24 of the stage before
}

TEST(CellAccessor, OutsideTheGridReadsSpaceAndWritesNothing) {
  SetCell(0, 0, 0, 5);
  SetCell(GRID_STAGES - 1, GRID_ROWS - 1, GRID_COLS - 1, 6);
  EXPECT_EQ(GetCell(0, -1, 20), TILE_SPACE);
  EXPECT_EQ(GetCell(GRID_STAGES - 1, GRID_ROWS - 1, GRID_COLS), TILE_SPACE);
  SetCell(0, -1, 0, 9);
  SetCell(GRID_STAGES - 1, GRID_ROWS, 0, 9);
  SetCell(1000000000, 1000000000, 1000000000, 9);
  EXPECT_EQ(GetCell(0, 0, 0), 5);
  EXPECT_EQ(GetCell(GRID_STAGES - 1, GRID_ROWS - 1, GRID_COLS - 1), 6);
  EXPECT_EQ(GetCell(-1000000000, 0, 0), TILE_SPACE);
}
