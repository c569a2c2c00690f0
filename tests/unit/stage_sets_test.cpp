// The built-in stage sets: their tile counts, layout rules, the variants between the two sets,
// and the copy that starts a run.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "game/stage_grid.h"

namespace {

// The number of cells a code holds in one stage.
struct StageCells {
  int stage;
  int cells;
};

// The expected per-stage cell counts of one code in each set. A stage not listed must hold no cell
// of that code.
struct CodeCounts {
  TileCode code;
  std::vector<StageCells> easy;
  std::vector<StageCells> normal;
};

// Every code the sets may hold, apart from ground and space, with its cells per stage in each set.
// A code missing here must not occur in either set.
const std::vector<CodeCounts> kExpectedCounts = {
    {TILE_INERT_2, {{17, 1}},
     {{17, 1}}},
    {TILE_BRIDGE, {{4, 1}, {7, 1}, {9, 1}, {17, 1}, {20, 1}},
     {{4, 1}, {7, 1}, {9, 1}, {17, 1}, {20, 1}}},
    {TILE_PIPE_EXIT, {{6, 1}, {8, 1}, {13, 1}, {14, 1}, {20, 1}},
     {{6, 1}, {8, 1}, {13, 1}, {14, 1}, {20, 1}}},
    {TILE_PIPE_ENTRANCE, {{6, 1}, {8, 1}, {13, 1}, {14, 1}, {20, 1}},
     {{6, 1}, {8, 1}, {13, 1}, {14, 1}, {20, 1}}},
    {TILE_PIPE_TO_HIDDEN, {{13, 2}, {14, 3}},
     {{13, 2}, {14, 3}}},
    {TILE_FALLING_CEILING, {},
     {{15, 1}, {21, 1}}},
    {TILE_LADDER, {{11, 22}, {14, 8}, {16, 22}, {21, 4}},
     {{11, 22}, {14, 8}, {15, 4}, {21, 14}}},
    {TILE_FAKE_LADDER, {{11, 8}},
     {{11, 8}}},
    {TILE_ARROW_UP, {{6, 1}, {11, 3}, {13, 1}},
     {{6, 1}, {11, 3}, {13, 1}}},
    {TILE_ARROW_DOWN, {{6, 2}, {11, 2}, {12, 1}, {13, 3}, {14, 6}},
     {{6, 2}, {11, 2}, {12, 1}, {13, 3}, {14, 6}, {21, 1}}},
    {TILE_ARROW_RIGHT, {{11, 2}, {12, 2}, {16, 4}, {21, 2}},
     {{11, 2}, {12, 2}, {15, 2}}},
    {TILE_INERT_28, {{21, 1}},
     {{15, 1}}},
    {TILE_SPIKE_UP, {{0, 19}, {3, 1}, {7, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 11}, {13, 3}, {15, 4}, {17, 8}, {18, 3}, {19, 9}, {20, 3}, {21, 14}},
     {{0, 19}, {3, 2}, {7, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 11}, {13, 2}, {15, 10}, {16, 4}, {17, 7}, {18, 3}, {19, 8}, {20, 4}, {21, 1}}},
    {TILE_SPIKE_DOWN, {{10, 6}, {14, 9}, {16, 4}, {21, 16}},
     {{10, 6}, {14, 7}, {15, 15}}},
    {TILE_PIPE_BODY, {{6, 6}, {8, 6}, {20, 6}},
     {{6, 6}, {8, 6}, {20, 6}}},
    {TILE_INVISIBLE_SOLID, {{3, 1}, {4, 3}, {7, 4}, {9, 3}, {13, 12}, {14, 5}, {17, 2}, {18, 1}, {20, 3}},
     {{3, 1}, {4, 3}, {7, 4}, {9, 3}, {13, 12}, {14, 5}, {17, 2}, {18, 1}, {20, 3}}},
    {TILE_LEFT_SPIKE + FACING_UP, {{1, 1}, {4, 1}, {8, 1}, {10, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 2}, {19, 3}, {20, 2}, {21, 1}},
     {{1, 1}, {4, 1}, {8, 1}, {10, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 2}, {19, 3}, {20, 3}, {21, 1}}},
    {TILE_LEFT_SPIKE + FACING_DOWN, {},
     {{14, 1}}},
    {TILE_LEFT_BOUNCE_SPIKE + FACING_LEFT, {{13, 1}},
     {{13, 1}}},
    {TILE_RIGHT_SPIKE + FACING_UP, {},
     {{17, 1}}},
    {TILE_RIGHT_SPIKE + FACING_RIGHT, {{15, 2}},
     {{16, 2}}},
    {TILE_UP_RIGHT_SPIKE + FACING_UP, {{21, 1}},
     {{15, 1}}},
    {TILE_UP_SPIKE + FACING_UP, {{5, 1}, {6, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {15, 1}, {16, 4}, {17, 1}, {18, 1}, {19, 1}, {20, 2}},
     {{5, 1}, {6, 1}, {8, 1}, {9, 4}, {10, 1}, {11, 1}, {15, 2}, {16, 1}, {17, 1}, {18, 2}, {19, 2}, {20, 1}}},
    {TILE_UP_SPIKE + FACING_DOWN, {{10, 1}, {14, 1}, {15, 1}},
     {{10, 1}, {14, 1}, {16, 1}}},
    {TILE_UP_SPIKE + FACING_RIGHT, {{15, 1}},
     {{16, 1}}},
    {TILE_DOWN_SPIKE + FACING_UP, {{12, 1}, {17, 1}, {18, 1}},
     {{12, 1}, {13, 1}, {17, 1}, {18, 1}, {21, 1}}},
    {TILE_DOWN_SPIKE + FACING_DOWN, {{14, 1}, {15, 5}},
     {{14, 3}, {15, 1}, {16, 5}}},
    {TILE_DOWN_SPIKE + FACING_RIGHT, {{15, 1}},
     {{16, 1}}},
    {TILE_DOWN_RIGHT_SPIKE + FACING_UP, {{13, 1}},
     {{13, 1}}},
    {TILE_HIDDEN_BLOCK, {{0, 13}, {9, 5}, {10, 8}, {12, 8}, {17, 2}, {18, 5}, {20, 14}},
     {{0, 13}, {3, 7}, {7, 3}, {9, 5}, {10, 10}, {12, 8}, {17, 2}, {18, 5}, {20, 14}, {21, 16}}},
    {TILE_HIDDEN_BLOCK_SHOWN, {},
     {{21, 1}}},
    {TILE_VANISH_BLOCK, {{12, 24}, {14, 7}, {16, 11}, {21, 11}},
     {{10, 2}, {11, 3}, {12, 24}, {13, 4}, {14, 8}, {15, 11}, {21, 58}}},
    {TILE_ONEWAY_TOP, {{14, 2}},
     {{14, 2}, {21, 4}}},
    {TILE_ONEWAY_LEFT, {},
     {{21, 2}}},
    {TILE_ONEWAY_BOTTOM, {{14, 2}, {21, 11}},
     {{14, 2}, {15, 11}, {21, 3}}},
    {TILE_ONEWAY_RIGHT, {{21, 6}},
     {{15, 6}, {21, 2}}},
    {TILE_FALLING_BRIDGE, {{3, 1}, {7, 1}, {18, 1}},
     {{3, 1}, {7, 1}, {18, 1}}},
    {TILE_HOMING_SPIKE + FACING_UP, {{12, 1}},
     {{12, 1}}},
    {TILE_ITEM_BOX_MUSHROOM, {{15, 1}},
     {{16, 1}}},
    {TILE_ITEM_BOX_BOMB, {{21, 1}},
     {{15, 1}}},
    {TILE_PIT_GROUND, {},
     {{5, 2}}},
    {TILE_PIT_GAP, {},
     {{5, 2}}},
};

// Ground and space are checked only as totals over all stages, together with how many stages hold
// at least one such cell.
struct OpenCellTotals {
  TileCode code;
  int easyCells, easyStages, normalCells, normalStages;
};
const OpenCellTotals kGroundAndSpace[] = {
    {TILE_GROUND, 1540, 22, 1480, 22},
    {TILE_SPACE, 10064, 23, 10033, 23},
};

using Counts = std::map<TileCode, std::map<int, int>>;  // code -> stage -> cells

// Cells are counted by code and then by stage. A stage appears under a code only if it holds that
// code, so comparing whole maps also catches a stray stage.
Counts CountCells(const StageGrid& set) {
  Counts counts;
  for (int s = 0; s < GRID_STAGES; ++s)
    for (int r = 0; r < GRID_ROWS; ++r)
      for (int c = 0; c < GRID_COLS; ++c) ++counts[set[s][r][c]][s];
  return counts;
}

// If a stage is listed twice, the later entry replaces the earlier one.
std::map<int, int> AsMap(const std::vector<StageCells>& list) {
  std::map<int, int> result;
  for (const StageCells& entry : list) result[entry.stage] = entry.cells;
  return result;
}

// This counts the cells at which two stages differ. The stages may come from different sets and
// have different indices, which lets a moved stage be compared with its counterpart.
int DifferingCells(const StageGrid& a, int stageA, const StageGrid& b, int stageB) {
  int differ = 0;
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) differ += a[stageA][r][c] != b[stageB][r][c];
  return differ;
}

// The flag picks which column of the expectation tables applies to this set.
struct NamedSet {
  const char* name;
  const StageGrid& grid;
  bool normal;
};
const NamedSet kSets[] = {{"easy", stageSetEasy, false}, {"normal", stageSetNormal, true}};

}  // namespace

// Each listed code must match its per-stage map exactly. Any code found in a set but absent from
// the table, other than ground and space, fails on its own.
TEST(StageSets, EveryCodeHasItsCellsInItsStages) {
  for (const NamedSet& set : kSets) {
    SCOPED_TRACE(set.name);
    Counts counts = CountCells(set.grid);
    std::set<TileCode> listed = {TILE_GROUND, TILE_SPACE};
    for (const CodeCounts& expected : kExpectedCounts) {
      listed.insert(expected.code);
      // Indexing counts with the code inserts an empty map when the set lacks that code, so an
      // empty expectation also passes.
      EXPECT_EQ(counts[expected.code], AsMap(set.normal ? expected.normal : expected.easy))
          << "code " << expected.code;
    }
    for (const auto& [code, byStage] : counts)
      EXPECT_TRUE(listed.count(code)) << "code " << code << " is in no stage of the table";
  }
}

// Both the summed cells and the number of stages holding the code must match. Space is expected in
// 23 stages of each set.
TEST(StageSets, GroundAndSpaceTotals) {
  for (const NamedSet& set : kSets) {
    SCOPED_TRACE(set.name);
    Counts counts = CountCells(set.grid);
    for (const OpenCellTotals& expected : kGroundAndSpace) {
      int total = 0;
      for (const auto& [stage, cells] : counts[expected.code]) total += cells;
      EXPECT_EQ(total, set.normal ? expected.normalCells : expected.easyCells) << "code " << expected.code;
      EXPECT_EQ(static_cast<int>(counts[expected.code].size()),
                set.normal ? expected.normalStages : expected.easyStages)
          << "code " << expected.code;
    }
  }
}

// These codes must occur in neither set. The killer arrow range is taken inclusively, and each of
// the five spike families is added with every facing from up to right.
TEST(StageSets, CodesThatOnlyTheEditorPaints) {
  std::set<TileCode> editorOnly = {TILE_ENEMY_SPAWN, TILE_COIN, TILE_SWITCH, TILE_SWITCH_COIN,
                                   TILE_SPIKE_LEFT, TILE_SPIKE_RIGHT, TILE_GUST, TILE_ITEM_BOX_CLOCK};
  for (TileCode arrow = TILE_KILLER_ARROW_UP; arrow <= TILE_KILLER_ARROW_RIGHT; ++arrow) editorOnly.insert(arrow);
  for (TileCode family : {TILE_UP_LEFT_SPIKE, TILE_RIGHT_BOUNCE_SPIKE, TILE_UP_BOUNCE_SPIKE,
                          TILE_DOWN_LEFT_SPIKE, TILE_DOWN_BOUNCE_SPIKE})
    for (int facing = FACING_UP; facing <= FACING_RIGHT; ++facing) editorOnly.insert(family + facing);
  for (const NamedSet& set : kSets)
    for (const auto& [code, byStage] : CountCells(set.grid))
      EXPECT_FALSE(editorOnly.count(code)) << set.name << " holds code " << code;
}

// In both sets, stage 0 has spikes facing up from column 2 to the end of row 14, and the last
// stage is all space.
TEST(StageSets, HiddenStageAndEnding) {
  for (const NamedSet& set : kSets) {
    SCOPED_TRACE(set.name);
    for (int c = 2; c < GRID_COLS; ++c) EXPECT_EQ(set.grid[0][14][c], TILE_SPIKE_UP) << "column " << c;
    for (int r = 0; r < GRID_ROWS; ++r)
      for (int c = 0; c < GRID_COLS; ++c) EXPECT_EQ(set.grid[GRID_STAGES - 1][r][c], TILE_SPACE);
  }
  // The rest of stage 0 is ground lettering and hidden blocks over the spikes.
  Counts counts = CountCells(stageSetEasy);
  EXPECT_GT(counts[TILE_GROUND][0], 0);
  EXPECT_EQ(counts[TILE_HIDDEN_BLOCK][0], 13);
}

// Each bridge is followed by three solid cells, except in stage 17, where the first of them is
// TILE_INERT_2. Each falling bridge has one solid cell and then two spaces. The totals of 5 and 3
// agree with the per-stage table.
TEST(StageSets, BridgesCarryTheirSolidCells) {
  for (const NamedSet& set : kSets) {
    SCOPED_TRACE(set.name);
    int bridges = 0, fallingBridges = 0;
    for (int s = 0; s < GRID_STAGES; ++s)
      for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) {
          const TileCode* row = set.grid[s][r];
          if (row[c] == TILE_BRIDGE) {
            ++bridges;
            // This assertion stops the test before the c + 3 read could run past the end of the
            // row.
            ASSERT_LE(c + 3, GRID_COLS - 1) << "stage " << s;
            EXPECT_EQ(row[c + 1], s == 17 ? TILE_INERT_2 : TILE_INVISIBLE_SOLID) << "stage " << s;
            EXPECT_EQ(row[c + 2], TILE_INVISIBLE_SOLID) << "stage " << s;
            EXPECT_EQ(row[c + 3], TILE_INVISIBLE_SOLID) << "stage " << s;
          }
          if (row[c] == TILE_FALLING_BRIDGE) {
            ++fallingBridges;
            ASSERT_LE(c + 3, GRID_COLS - 1) << "stage " << s;
            EXPECT_EQ(row[c + 1], TILE_INVISIBLE_SOLID) << "stage " << s;
            EXPECT_EQ(row[c + 2], TILE_SPACE) << "stage " << s;
            EXPECT_EQ(row[c + 3], TILE_SPACE) << "stage " << s;
          }
        }
    EXPECT_EQ(bridges, 5);
    EXPECT_EQ(fallingBridges, 3);
  }
}

// Each pipe top cell has body to its right and, outside stage 14, body beneath both cells and
// ground two rows down. Stages 13 and 14 use invisible solid as the body. A stage with any
// entrance must have exactly one exit.
TEST(StageSets, PipesAreSolidBlocksWithOneExitEach) {
  for (const NamedSet& set : kSets) {
    SCOPED_TRACE(set.name);
    for (int s = 0; s < GRID_STAGES; ++s) {
      int entrances = 0, exits = 0;
      for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) {
          TileCode code = set.grid[s][r][c];
          if (code != TILE_PIPE_EXIT && code != TILE_PIPE_ENTRANCE && code != TILE_PIPE_TO_HIDDEN) continue;
          entrances += code == TILE_PIPE_ENTRANCE;
          exits += code == TILE_PIPE_EXIT;
          TileCode body = (s == 13 || s == 14) ? TILE_INVISIBLE_SOLID : TILE_PIPE_BODY;
          ASSERT_LT(c + 1, GRID_COLS) << "stage " << s;
          EXPECT_EQ(set.grid[s][r][c + 1], body) << "stage " << s << " row " << r << " column " << c;
          if (s == 14) continue;
          ASSERT_LT(r + 2, GRID_ROWS) << "stage " << s;
          EXPECT_EQ(set.grid[s][r + 1][c], body) << "stage " << s << " row " << r << " column " << c;
          EXPECT_EQ(set.grid[s][r + 1][c + 1], body) << "stage " << s << " row " << r << " column " << c;
          EXPECT_EQ(set.grid[s][r + 2][c], TILE_GROUND) << "stage " << s << " row " << r << " column " << c;
          EXPECT_EQ(set.grid[s][r + 2][c + 1], TILE_GROUND) << "stage " << s << " row " << r << " column " << c;
        }
      if (entrances > 0) {
        EXPECT_EQ(exits, 1) << "stage " << s;
      }
    }
  }
}

// Rows from 15 down lie beyond the 480-pixel height, since CellOf(480.0) is 15. Cell (15, 20)
// holds a left spike facing up in exactly the listed stages, which differ only in stage 21. Ground
// at or below row 15 appears only in the listed stages.
TEST(StageSets, OffScreenCells) {
  const std::set<int> easySpikeStages = {1, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21};
  const std::set<int> normalSpikeStages = {1, 10, 12, 13, 14, 15, 16, 17, 18, 19};
  const std::set<int> groundBelowStages = {0, 2, 3, 4, 5, 6, 7, 8, 9, 20};
  for (const NamedSet& set : kSets) {
    SCOPED_TRACE(set.name);
    const std::set<int>& spikeStages = set.normal ? normalSpikeStages : easySpikeStages;
    for (int s = 0; s < GRID_STAGES; ++s) {
      EXPECT_EQ(set.grid[s][15][20] == TILE_LEFT_SPIKE + FACING_UP, spikeStages.count(s) == 1) << "stage " << s;
      bool groundBelow = false;
      for (int r = 15; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) groundBelow |= set.grid[s][r][c] == TILE_GROUND;
      EXPECT_EQ(groundBelow, groundBelowStages.count(s) == 1) << "stage " << s;
      for (int c = 0; c < GRID_COLS; ++c) {
        // Spikes facing up in row 15 may only sit at stage 6 column 4, plus stage 9 columns 3 and
        // 4 in the normal set.
        bool upSpikeHere = (s == 6 && c == 4) || (set.normal && s == 9 && (c == 3 || c == 4));
        EXPECT_EQ(set.grid[s][15][c] == TILE_UP_SPIKE + FACING_UP, upSpikeHere) << "stage " << s << " column " << c;
      }
    }
  }
}

TEST(StageSets, NormalSetSpecialCells) {
  EXPECT_EQ(stageSetNormal[21][14][0], TILE_HIDDEN_BLOCK_SHOWN);
  // Normal stage 5, row 14, columns 6 to 9 hold two pit-ground cells followed by two pit-gap
  // cells.
  const TileCode pit[4] = {TILE_PIT_GROUND, TILE_PIT_GROUND, TILE_PIT_GAP, TILE_PIT_GAP};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(stageSetNormal[5][14][6 + i], pit[i]) << "column " << 6 + i;
}

TEST(StageSets, NormalSetIsAVariantOfTheEasySet) {
  // These stages are identical in both sets. The next group differs in 1 to 8 cells, which the
  // test counts as a variant.
  for (int s : {0, 1, 2, 4, 6, 8, 12, 22})
    EXPECT_EQ(DifferingCells(stageSetEasy, s, stageSetNormal, s), 0) << "stage " << s;
  for (int s : {3, 5, 7, 9, 10, 11, 13, 14, 17, 18, 19, 20}) {
    int differ = DifferingCells(stageSetEasy, s, stageSetNormal, s);
    EXPECT_GE(differ, 1) << "stage " << s;
    EXPECT_LE(differ, 8) << "stage " << s;
  }
  // Easy stage 15 reappears unchanged as normal stage 16, and easy stage 21 reappears as normal
  // stage 15 with 7 cells changed.
  EXPECT_EQ(DifferingCells(stageSetEasy, 15, stageSetNormal, 16), 0);
  EXPECT_EQ(DifferingCells(stageSetEasy, 21, stageSetNormal, 15), 7);
  // Easy 16 and normal 21 are no variant of any stage of the other set.
  for (int s = 0; s < GRID_STAGES; ++s) {
    EXPECT_GT(DifferingCells(stageSetEasy, 16, stageSetNormal, s), 8) << "normal stage " << s;
    EXPECT_GT(DifferingCells(stageSetEasy, s, stageSetNormal, 21), 8) << "easy stage " << s;
  }
}

// The set of the other difficulty is copied first and three cells are painted over it. The later
// copy must then restore this set byte for byte, so neither the earlier run nor the edits survive.
// Argument 1 selects the normal set and 0 the easy set.
TEST(StageSets, RunStartCopiesTheUntouchedSetOfItsDifficulty) {
  for (const NamedSet& set : kSets) {
    SCOPED_TRACE(set.name);
    CopyStageSet(set.normal ? 0 : 1);  // a run of the other difficulty, then play and painting
    stageGrid[5][14][6] = TILE_ENEMY_SPAWN;
    stageGrid[21][3][3] = TILE_COIN;
    stageGrid[0][24][20] = TILE_GUST;
    CopyStageSet(set.normal ? 1 : 0);
    EXPECT_EQ(std::memcmp(stageGrid, set.grid, sizeof(StageGrid)), 0);
  }
}
