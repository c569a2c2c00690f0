// The editor's keys and mouse read from the platform: overlay keys, painting, Q.
#include <cstring>

#include "game/resets.h"
#include "objects_fixture.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

CoreInput heldInput;

void FillInput(int, CoreInput* input) { *input = heldInput; }

}  // namespace

class EditorInput : public ObjectsFixture {
 protected:
  void SetUp() override {
    ObjectsFixture::SetUp();
    std::memset(&heldInput, 0, sizeof heldInput);
    HeadlessConfigure(0, -1, FillInput, nullptr, nullptr);
  }
  void TearDown() override {
    // One frame without input, so no key or button stays down for the tests that follow.
    std::memset(&heldInput, 0, sizeof heldInput);
    ClearDrawTarget(nullptr);
    PumpMessages();
    HeadlessConfigure(0, -1, nullptr, nullptr, nullptr);
  }
  static void Hold(int key) { heldInput.keys[key] = 1; }
  static void Mouse(int x, int y, bool held) {
    heldInput.mouseX = x;
    heldInput.mouseY = y;
    heldInput.mouseButtons = held ? MOUSEBIT_LEFT : 0;
  }
  // One frame of the editor with the held input.
  static void EditorFrame() {
    ClearDrawTarget(nullptr);
    UpdateEditor();
    PumpMessages();
  }
};

TEST_F(EditorInput, OverlayKeysZOffMOnBothLeaveItOn) {
  const struct {
    int before;
    bool z, m;
    int after;
  } cases[] = {{1, true, false, 0}, {0, true, false, 0}, {0, false, true, 1}, {1, false, true, 1},
               {1, true, true, 1},  {0, true, true, 1},  {1, false, false, 1}, {0, false, false, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "before " << k.before << " Z " << k.z << " M " << k.m);
    std::memset(&heldInput, 0, sizeof heldInput);
    if (k.z) Hold(KEYIDX_Z);
    if (k.m) Hold(KEYIDX_M);
    showTileCodes = k.before;
    EditorFrame();
    EXPECT_EQ(showTileCodes, k.after);
    EXPECT_EQ(editMode, 0);  // the overlay does not need the editor
  }
}

TEST_F(EditorInput, PaintsTheCellUnderTheCursorOfTheCurrentStageOnly) {
  const struct {
    int x, y;
    int row, col;  // -1: nothing painted
  } cases[] = {{100, 70, 2, 3},    {639, 479, 14, 19}, {100, 500, 15, 3}, {-10, 100, 3, 0},
               {-40, 100, -1, -1}, {672, 100, -1, -1}, {100, 800, -1, -1}, {100, -40, -1, -1},
               {20000, 20000, -1, -1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "cursor at (" << k.x << ", " << k.y << ")");
    ClearObjectState();
    stage = 7;
    editMode = 1;
    editTile = 801;
    objectsPlaced = 1;
    Mouse(k.x, k.y, true);
    EditorFrame();
    EXPECT_EQ(objectsPlaced, 0);  // cleared even where nothing is painted
    EXPECT_EQ(mouseX, k.x);
    EXPECT_EQ(mouseY, k.y);
    int painted = 0;
    for (int i = 0; i < GRID_CELLS; i++) painted += (&stageGrid[0][0][0])[i] == 801;
    EXPECT_EQ(painted, k.row < 0 ? 0 : 1);
    if (k.row >= 0) {
      EXPECT_EQ(GetCell(7, k.row, k.col), 801);
    }
  }
}

TEST_F(EditorInput, NoPaintingWithTheEditorOffOrTheButtonUp) {
  editTile = 800;
  objectsPlaced = 1;
  Mouse(100, 70, true);
  EditorFrame();  // editor off
  editMode = 1;
  Mouse(100, 70, false);
  EditorFrame();  // button up
  EXPECT_EQ(GetCell(stage, 2, 3), TILE_SPACE);
  EXPECT_EQ(objectsPlaced, 1);
  EXPECT_EQ(mouseX, 0);
}

TEST_F(EditorInput, ACellPaintedInTheFrameOfASelectionPressGetsThePreviousCode) {
  editMode = 1;
  editTile = 5;
  keyHold[KEYIDX_K] = 1;
  Mouse(100, 70, true);
  EditorFrame();
  EXPECT_EQ(GetCell(stage, 2, 3), 5);
  EXPECT_EQ(editTile, 800);
  keyHold[KEYIDX_K] = 2;
  Mouse(132, 70, true);  // held on: the next cell gets the new code
  EditorFrame();
  EXPECT_EQ(GetCell(stage, 2, 4), 800);
}

TEST_F(EditorInput, APaintedEnemyWalksFromTheNextFrame) {
  editMode = 1;
  editTile = TILE_ENEMY_SPAWN;
  PlaceObjects();
  Mouse(200, 100, true);
  EditorFrame();
  EXPECT_EQ(enemies[6].active, 0);
  PlaceObjects();  // the next frame's placement
  EXPECT_EQ(enemies[6].active, 1);
  EXPECT_EQ(enemies[6].x, 192);
  EXPECT_EQ(enemies[6].y, 96);
}

TEST_F(EditorInput, ETurnsTheEditorOnOnlyOnItsFreshPress) {
  Hold(KEYIDX_E);  // the platform's state alone does not count: the hold counter does
  EditorFrame();
  EXPECT_EQ(editMode, 0);
  keyHold[KEYIDX_E] = 1;
  EditorFrame();
  EXPECT_EQ(editMode, 1);
}

TEST_F(EditorInput, QTurnsTheEditorOffInEveryFrameItIsHeldAndEComesAfterIt) {
  editMode = 1;
  Hold(KEYIDX_Q);
  EditorFrame();
  EXPECT_EQ(editMode, 0);
  editMode = 1;
  EditorFrame();  // still held: off again
  EXPECT_EQ(editMode, 0);
  keyHold[KEYIDX_E] = 1;
  EditorFrame();  // E is read after the restart: on again by the end of the frame
  EXPECT_EQ(editMode, 1);
}

TEST_F(EditorInput, QHeldRestartsTheGameInEveryFrameAndKeepsThePaintedCells) {
  editMode = 1;
  SetCell(12, 5, 5, 801);  // painted before
  Hold(KEYIDX_Q);
  for (int frame = 0; frame < 3; frame++) {
    stage = 12;
    objectsPlaced = 1;
    deathCount = 7;
    EditorFrame();
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(deathCount, 0);
    EXPECT_EQ(objectsPlaced, 0);  // placed again in the next frame
  }
  EXPECT_EQ(GetCell(12, 5, 5), 801);
  heldInput.keys[KEYIDX_Q] = 0;
  stage = 12;
  EditorFrame();  // released: no more restarts
  EXPECT_EQ(stage, 12);
}

TEST_F(EditorInput, QRestartsWithTheEditorOff) {
  Hold(KEYIDX_Q);
  stage = 9;
  EditorFrame();
  EXPECT_EQ(stage, 0);
  EXPECT_EQ(editMode, 0);
}
