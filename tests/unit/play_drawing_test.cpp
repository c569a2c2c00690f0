// What the play pass and the player draw: each cell's picture by area, edit frames, the sinking
// bridge, the frame in which a changed cell shows, and the figure.
#include "tests/unit/play_fixtures.h"

namespace {

using namespace play_test;

// --- Pictures ------------------------------------------------------------------------------------

struct ImageHandles {
  // The global picture variable that the pass reads, and the distinct value the test writes into
  // it.
  GraphHandle* slot;
  GraphHandle handle;
};

// Distinct handles for every picture the pass may draw, so a recorded draw names its picture.
void AssignTestImages() {
  // The handles run 101 to 130 in list order, so a recorded graph maps back to one picture: for
  // example, 110 is imgKuri and 130 is imgEditframe.
  const ImageHandles images[] = {
      {&imgJimen, 101},     {&imgBridge, 102},     {&imgBridgeM, 103},    {&imgDokan, 104},
      {&imgDokanM, 105},    {&imgToge, 106},       {&imgToge1, 107},      {&imgToge2, 108},
      {&imgToge3, 109},     {&imgKuri, 110},       {&imgUsango, 111},     {&imgLsango, 112},
      {&imgDsango, 113},    {&imgRsango, 114},     {&imgUFO, 115},        {&imgUparrow, 116},
      {&imgLarrow, 117},    {&imgDarrow, 118},     {&imgRarrow, 119},     {&imgHasigo, 120},
      {&imgCoin, 121},      {&imgBswitch, 122},    {&imgDownJimen, 123},  {&imgRightJimen, 124},
      {&imgUpJimen, 125},   {&imgLeftJimen, 126},  {&imgKinoko, 127},     {&imgBomb, 128},
      {&imgTimer, 129},     {&imgEditframe, 130},
  };
  // Writes every handle into its global. SetUp calls this after the base set-up, so each test
  // starts with these values.
  for (const ImageHandles& image : images) *image.slot = image.handle;
}

class PlayTileDrawing : public PlayTiles {
 protected:
  void SetUp() override {
    PlayTiles::SetUp();
    AssignTestImages();
  }
  // Switches recording off whatever a test left on, so that drawing in later tests is not
  // captured.
  void TearDown() override { HeadlessRecordDraws(0); }

  // Runs one pass and keeps what it drew.
  void Pass() {
    // Everything UpdateStageAndObjects draws while recording is on is copied by value into draws,
    // replacing the previous pass's list.
    HeadlessRecordDraws(1);
    UpdateStageAndObjects();
    draws.clear();
    for (int i = 0; i < HeadlessDrawCount(); i++) draws.push_back(*HeadlessDrawAt(i));
    HeadlessRecordDraws(0);
  }

  // The handles drawn with their top-left corner at (x, y), in drawing order.
  std::vector<int> DrawnAt(int x, int y) const {
    std::vector<int> graphs;
    for (const CoreDraw& draw : draws)
      if (draw.op == CORE_DRAW_AT && draw.x == x && draw.y == y) graphs.push_back(draw.graph);
    return graphs;
  }

  // Cells are 32 pixels square, so row 5, column 3 is the corner at x 96, y 160.
  std::vector<int> DrawnAtCell(int row, int col) const { return DrawnAt(col * 32, row * 32); }

  std::vector<CoreDraw> draws;
};

struct AreaCase {
  int stage;
  GraphHandle bridge, pipe, spikeUp, spikeLeft, spikeDown, spikeRight;
};

TEST_F(PlayTileDrawing, AreaTilesUseTheAreasPictures) {
  // Each row gives the handles expected on the named stage. Stages 0 to 6 use 102, 104 and 106 to
  // 109. Stages 7 to 10 use 103, 105 and 110 for every spike. Stages 11 to 16 use 111 to 114.
  // Stages 17 to 21 use 115 for all spikes. Only the stages listed are checked.
  const AreaCase cases[] = {
      {0, 102, 104, 106, 107, 108, 109},  {1, 102, 104, 106, 107, 108, 109},
      {6, 102, 104, 106, 107, 108, 109},  {7, 103, 105, 110, 110, 110, 110},
      {10, 103, 105, 110, 110, 110, 110}, {11, 103, 105, 111, 112, 113, 114},
      {16, 103, 105, 111, 112, 113, 114}, {17, 103, 105, 115, 115, 115, 115},
      {21, 103, 105, 115, 115, 115, 115},
  };
  // Each case writes into its own stage's grid and sets stage to match, so earlier cases leave
  // nothing in the grid being drawn.
  for (const AreaCase& area : cases) {
    SCOPED_TRACE(area.stage);
    stage = area.stage;
    // This is a reference, so the writes below go straight into stageGrid for the case's stage,
    // not into TEST_STAGE.
    TileCode (&cells)[GRID_ROWS][GRID_COLS] = stageGrid[area.stage];
    // Row 5 gets the bridge in column 1, the three pipe codes in columns 2 to 4 and the four
    // spikes in columns 5 to 8.
    LayRow(&cells[5][1], {TILE_BRIDGE, TILE_PIPE_EXIT, TILE_PIPE_ENTRANCE, TILE_PIPE_TO_HIDDEN,
                          TILE_SPIKE_UP, TILE_SPIKE_LEFT, TILE_SPIKE_DOWN, TILE_SPIKE_RIGHT});
    cells[9][3] = TILE_FALLING_BRIDGE;
    cells[9][5] = TILE_FALLING_BRIDGE_DOWN;
    Pass();
    // The bridge at column 1 is drawn at x 32, y 5 * 32 - 32 = 128.
    EXPECT_EQ(DrawnAt(32, 5 * 32 - 32), std::vector<int>{area.bridge}) << "one cell higher";
    for (int c = 2; c <= 4; c++) EXPECT_EQ(DrawnAtCell(5, c), std::vector<int>{area.pipe}) << c;
    EXPECT_EQ(DrawnAtCell(5, 5), std::vector<int>{area.spikeUp});
    EXPECT_EQ(DrawnAtCell(5, 6), std::vector<int>{area.spikeLeft});
    EXPECT_EQ(DrawnAtCell(5, 7), std::vector<int>{area.spikeDown});
    EXPECT_EQ(DrawnAtCell(5, 8), std::vector<int>{area.spikeRight});
    // bridgeFalling stays 0 from the reset, so both falling-bridge codes in row 9 are drawn unsunk
    // at the bridge's one-row lift: y 8 * 32 = 256.
    EXPECT_EQ(DrawnAt(3 * 32, 8 * 32), std::vector<int>{area.bridge});
    EXPECT_EQ(DrawnAt(5 * 32, 8 * 32), std::vector<int>{area.bridge});
  }
}

TEST_F(PlayTileDrawing, TheEndingDrawsOnlyTheCommonTiles) {
  stage = 22;
  LayRow(&stageGrid[22][5][1], {TILE_BRIDGE, TILE_PIPE_EXIT, TILE_SPIKE_UP, TILE_FALLING_BRIDGE,
                                TILE_GROUND, TILE_COIN});
  Pass();
  // Columns 1 to 4 hold area-only codes that stage 22 leaves blank. Row 4 is checked too because a
  // bridge would be drawn one row up.
  EXPECT_EQ(DrawnAtCell(5, 5), std::vector<int>{101});
  EXPECT_EQ(DrawnAtCell(5, 6), std::vector<int>{121});
  for (int c = 1; c <= 4; c++) {
    EXPECT_TRUE(DrawnAtCell(5, c).empty()) << c;
    EXPECT_TRUE(DrawnAtCell(4, c).empty()) << c;
  }
}

struct CommonCase {
  TileCode code;
  GraphHandle graph;  // -1: nothing drawn
};

TEST_F(PlayTileDrawing, CommonTilesAndCodesThatDrawNothing) {
  // A graph of -1 means the cell must get no CORE_DRAW_AT draw. 4242 stands for a code outside the
  // listed set.
  const CommonCase cases[] = {
      {TILE_GROUND, 101}, {TILE_HIDDEN_BLOCK_SHOWN, 101}, {TILE_VANISH_BLOCK, 101},
      {TILE_PIT_GROUND, 101}, {TILE_ARROW_UP, 116}, {TILE_KILLER_ARROW_UP, 116},
      {TILE_ARROW_LEFT, 117}, {TILE_KILLER_ARROW_LEFT, 117}, {TILE_ARROW_DOWN, 118},
      {TILE_KILLER_ARROW_DOWN, 118}, {TILE_ARROW_RIGHT, 119}, {TILE_KILLER_ARROW_RIGHT, 119},
      {TILE_LADDER, 120}, {TILE_COIN, 121}, {TILE_SWITCH_COIN, 121}, {TILE_SWITCH, 122},
      {TILE_ONEWAY_TOP_SHUT, 123}, {TILE_ONEWAY_LEFT_SHUT, 124}, {TILE_ONEWAY_BOTTOM_SHUT, 125},
      {TILE_GUST, 125}, {TILE_ONEWAY_RIGHT_SHUT, 126}, {TILE_ITEM_MUSHROOM, 127},
      {TILE_ITEM_BOMB, 128}, {TILE_ITEM_CLOCK, 129}, {TILE_SPACE, -1}, {TILE_INERT_2, -1},
      {TILE_FALLING_CEILING, -1}, {TILE_FAKE_LADDER, -1}, {TILE_INERT_28, -1}, {TILE_PIPE_BODY, -1},
      {TILE_INVISIBLE_SOLID, -1}, {TILE_LEFT_SPIKE, -1}, {TILE_DOWN_RIGHT_SPIKE + 3, -1},
      {TILE_HIDDEN_BLOCK, -1}, {TILE_VANISH_BLOCK_GONE, -1}, {TILE_ONEWAY_TOP, -1},
      {TILE_HOMING_SPIKE, -1}, {TILE_ITEM_BOX_MUSHROOM, -1}, {TILE_ENEMY_SPAWN, -1},
      {TILE_PIT_GAP, -1}, {4242, -1},
  };
  // Two rows of cells, away from the origin where unplaced objects may sit.
  int i = 0;
  for (const CommonCase& common : cases) {
    // Index i goes to row 2 + i / 20, column 1 + i % 20: i 0 is cell (2, 1), i 19 is (2, 20), i 20
    // is (3, 1) and i 40 is (4, 1).
    Cell(2 + i / 20, 1 + i % 20) = common.code;
    i++;
  }
  // Stage 0 so the hidden stage's common tiles are shown too.
  for (int r = 0; r < GRID_ROWS; r++)
    for (int c = 0; c < GRID_COLS; c++) stageGrid[0][r][c] = Cell(r, c);
  // The same layout is drawn on TEST_STAGE and then on the copy in stage 0.
  for (int s : {TEST_STAGE, 0}) {
    SCOPED_TRACE(s);
    stage = s;
    Pass();
    // This fails if the pass recorded nothing at all, since that would let every -1 case succeed
    // without a check.
    ASSERT_FALSE(draws.empty());
    i = 0;
    for (const CommonCase& common : cases) {
      std::vector<int> expected;
      // A -1 case expects an empty list.
      if (common.graph != -1) expected.push_back(common.graph);
      EXPECT_EQ(DrawnAtCell(2 + i / 20, 1 + i % 20), expected) << common.code;
      i++;
    }
  }
}

TEST_F(PlayTileDrawing, EditFramesOnlyForTheHiddenKindsWhileEditing) {
  LayRow(&Cell(3, 1), {TILE_HIDDEN_BLOCK, TILE_VANISH_BLOCK, TILE_ONEWAY_TOP, TILE_ONEWAY_LEFT,
                       TILE_ONEWAY_BOTTOM, TILE_ONEWAY_RIGHT, TILE_PIPE_BODY, TILE_INVISIBLE_SOLID,
                       TILE_HIDDEN_BLOCK_SHOWN, TILE_VANISH_BLOCK_GONE, TILE_ONEWAY_TOP_SHUT,
                       TILE_ONEWAY_LEFT_SHUT, TILE_ONEWAY_BOTTOM_SHUT, TILE_ONEWAY_RIGHT_SHUT});
  hiddenBlocksTouched = vanishBlocksTouched = 1;  // keep 501 and 503 as they are
  Pass();
  // With the editor off, the vanish block in column 2 draws plain ground and the hidden block in
  // column 1 draws nothing.
  EXPECT_EQ(DrawnAtCell(3, 2), std::vector<int>{101}) << "no frames while the editor is off";
  EXPECT_TRUE(DrawnAtCell(3, 1).empty());
  // Once editing, columns 1 to 6 get frame 130. The pipe body and invisible solid in columns 7 and
  // 8 stay blank, and columns 9 to 14 draw their usual picture with no frame.
  editMode = 1;
  Pass();
  const std::vector<int> frame = {130};
  EXPECT_EQ(DrawnAtCell(3, 1), frame);
  // The frame is expected after the ground, so it lies on top.
  EXPECT_EQ(DrawnAtCell(3, 2), (std::vector<int>{101, 130})) << "ground, then the frame over it";
  for (int c = 3; c <= 6; c++) EXPECT_EQ(DrawnAtCell(3, c), frame) << c;
  EXPECT_TRUE(DrawnAtCell(3, 7).empty());
  EXPECT_TRUE(DrawnAtCell(3, 8).empty());
  EXPECT_EQ(DrawnAtCell(3, 9), std::vector<int>{101});
  EXPECT_TRUE(DrawnAtCell(3, 10).empty());
  EXPECT_EQ(DrawnAtCell(3, 11), std::vector<int>{123});
  EXPECT_EQ(DrawnAtCell(3, 14), std::vector<int>{126});
}

// A bridge is drawn with the counter as it stands at its own visit in the pass.
TEST_F(PlayTileDrawing, FallingBridgeSinksByTheCounterAtItsVisit) {
  struct BridgeAt {
    int row, col;
    int offsets[6];
  };
  // The offsets are pixels below the rest y of row * 32 - 32. For the row 14 bridge, pass 0 is
  // expected at 416 + 2 = 418. The two sequences differ at passes 1 and 5, as each bridge reads
  // the counter at its own visit.
  const BridgeAt bridges[] = {{14, 4, {2, 8, 13, 18, 23, 29}}, {12, 12, {2, 7, 13, 18, 23, 28}}};
  for (const BridgeAt& bridge : bridges) {
    SCOPED_TRACE(bridge.row);
    // SetUp is rerun so that each bridge starts from a fresh state and a counter of 0.
    SetUp();
    Cell(bridge.row, bridge.col) = TILE_FALLING_BRIDGE;
    Cell(bridge.row, bridge.col + 1) = TILE_INVISIBLE_SOLID;
    // With bridgeFalling set, the counter moves on during each pass, and so does the drawn y.
    bridgeFalling = 1;
    for (int pass = 0; pass < 6; pass++) {
      Pass();
      int restY = bridge.row * 32 - 32;
      EXPECT_EQ(DrawnAt(bridge.col * 32, restY + bridge.offsets[pass]), std::vector<int>{102})
          << "pass " << pass;
    }
  }
}

TEST_F(PlayTileDrawing, ChangedCellsShowTheirNewLookFromTheNextPass) {
  Cell(4, 4) = TILE_HIDDEN_BLOCK_SHOWN;  // reverts at its visit
  Cell(4, 6) = TILE_VANISH_BLOCK_GONE;    // comes back at its visit
  Pass();
  // The cell is drawn as ground before its own visit turns it back, and the empty cell in column 6
  // is drawn before it returns.
  EXPECT_EQ(DrawnAtCell(4, 4), std::vector<int>{101}) << "drawn before it reverts";
  EXPECT_TRUE(DrawnAtCell(4, 6).empty());
  Pass();
  EXPECT_TRUE(DrawnAtCell(4, 4).empty());
  EXPECT_EQ(DrawnAtCell(4, 6), std::vector<int>{101});
}

TEST_F(PlayTileDrawing, ItemsAreDrawnInTheirFirstPassBelowRowOneAndAPassLaterInRowOne) {
  struct BoxAt {
    int row;
    int passesBeforeShown;
  };
  // Boxes in rows 5 and 2 show the item in the row above during the first pass, while a box in row
  // 1 shows it only in the second.
  for (BoxAt box : {BoxAt{5, 0}, BoxAt{2, 0}, BoxAt{1, 1}}) {
    SCOPED_TRACE(box.row);
    SetUp();
    AssignTestImages();
    Cell(box.row, 9) = TILE_ITEM_BOX_BOMB;
    // The box record for column 9 sits at x 288, y row * 32. itemBoxHit marks it as struck.
    itemBoxPos[9] = {9 * 32.0, box.row * 32.0, 0};
    itemBoxHit[9] = 1;
    Pass();
    EXPECT_EQ(DrawnAtCell(box.row - 1, 9).size(), box.passesBeforeShown == 0 ? 1u : 0u);
    Pass();
    // The bomb item, handle 128, is drawn one row above its box.
    EXPECT_EQ(DrawnAtCell(box.row - 1, 9), std::vector<int>{128});
  }
}

// The figure's draws of one frame: (op, x, y, graph) of every draw of a player cell.
class PlayPlayerDrawing : public PlayPhysics {
 protected:
  // FigureDraws keeps only graphs 301 to 303, so these three handles set apart the figure's draws
  // from every other draw.
  void SetUp() override {
    PlayPhysics::SetUp();
    imgPlayer[0] = 301;
    imgPlayer[1] = 302;
    imgPlayer[2] = 303;
  }
  void TearDown() override { HeadlessRecordDraws(0); }

  // Runs one StepFrame with the given pad bits and returns the figure's draws of any op, mirrored
  // ones included.
  std::vector<CoreDraw> FigureDraws(int pad) {
    HeadlessRecordDraws(1);
    StepFrame(pad);
    std::vector<CoreDraw> figure;
    for (int i = 0; i < HeadlessDrawCount(); i++) {
      const CoreDraw* draw = HeadlessDrawAt(i);
      if (draw->graph >= 301 && draw->graph <= 303) figure.push_back(*draw);
    }
    HeadlessRecordDraws(0);
    return figure;
  }
};

TEST_F(PlayPlayerDrawing, FacingChoosesPlainOrMirroredAtTruncatedPosition) {
  struct Case {
    double x;
    int pad;
    int op;
    int drawnX;
  };
  // The x of 100.5 is drawn at 100. Holding right walks 3 pixels to 103, and holding left walks to
  // 97 mirrored. Standing at 0.5 draws at 0. Standing y is 384.
  const Case cases[] = {{100.5, 0, CORE_DRAW_AT, 100},
                        {100.5, PADBIT_RIGHT, CORE_DRAW_AT, 103},
                        {100.5, PADBIT_LEFT, CORE_DRAW_MIRRORED, 97},
                        {0.5, 0, CORE_DRAW_AT, 0}};
  for (const Case& c : cases) {
    // The trace label only has to tell the four cases apart.
    SCOPED_TRACE(c.x + c.pad);
    Stand(c.x);
    std::vector<CoreDraw> figure = FigureDraws(c.pad);
    ASSERT_EQ(figure.size(), 1u);
    EXPECT_EQ(figure[0].op, c.op);
    EXPECT_EQ(figure[0].x, c.drawnX);
    EXPECT_EQ(figure[0].y, 384);
    EXPECT_EQ(figure[0].graph, 301);
  }
}

// The frame shows the cell chosen in the frame before; a standing frame still shows the last
// walking cell, and the cell after it is 0.
TEST_F(PlayPlayerDrawing, EachFrameShowsTheCellChosenTheFrameBefore) {
  // Counter 8 with cell 0: frame 1 draws 301 and ticks to 9, still cell 0. Frame 2 draws 301 and
  // ticks to 10, giving cell 1. Frames 3 and 4 then draw 302.
  walkAnimCounter = 8;
  const int expected[] = {301, 301, 302, 302};
  for (int graph : expected) {
    std::vector<CoreDraw> figure = FigureDraws(PADBIT_RIGHT);
    ASSERT_EQ(figure.size(), 1u);
    EXPECT_EQ(figure[0].graph, graph);
  }
  // Counter 19 with cell 1: the walking frame draws 302 and ticks to 20, giving cell 2. The
  // standing frame then draws 303 and resets to cell 0, so the next frame draws 301.
  walkAnimCounter = 19;
  playerAnimFrame = 1;
  EXPECT_EQ(FigureDraws(PADBIT_RIGHT)[0].graph, 302);
  EXPECT_EQ(FigureDraws(0)[0].graph, 303);
  EXPECT_EQ(FigureDraws(0)[0].graph, 301);
}

TEST_F(PlayPlayerDrawing, NotDrawnOnTheEnding) {
  std::vector<CoreDraw> figure = FigureDraws(0);
  ASSERT_EQ(figure.size(), 1u) << "drawn on a play stage";
  // Stage 22 is the ending, where the figure gets no draw.
  stage = 22;
  EXPECT_TRUE(FigureDraws(0).empty());
}

}  // namespace
