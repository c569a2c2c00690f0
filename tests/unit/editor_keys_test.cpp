// The editor's keys read from the hold counters, and its tile labels.
#include <cstring>
#include <set>
#include <string>

#include "objects_fixture.h"
#include "platform/platform.h"

// Press sets a hold counter to 1, the only value UpdateEditor reads as a fresh press.
class EditorKeys : public ObjectsFixture {
 protected:
  static void Press(int key) { keyHold[key] = 1; }
};

// Each selection key sets editTile outright, replacing the 77 left there, and works with the
// editor off.
TEST_F(EditorKeys, EachSelectionKeyChoosesItsCode) {
  const struct {
    int key;
    TileCode code;
  } cases[] = {{KEYIDX_G, 0},   {KEYIDX_S, 1},   {KEYIDX_N, 90},  {KEYIDX_B, 3},   {KEYIDX_X, 4},
               {KEYIDX_D, 5},   {KEYIDX_P, 10},  {KEYIDX_L, 100}, {KEYIDX_R, 200}, {KEYIDX_0, 99},
               {KEYIDX_U, 300}, {KEYIDX_V, 400}, {KEYIDX_H, 500}, {KEYIDX_F, 600}, {KEYIDX_I, 700},
               {KEYIDX_K, 800}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "key " << k.key);
    ClearObjectState();
    editTile = 77;
    Press(k.key);
    UpdateEditor();
    EXPECT_EQ(editTile, k.code);
    EXPECT_EQ(editMode, 0);  // selection works with the editor off
  }
}

// Counters above 1 are held keys and are ignored by selection, by the A adjustment and by E alike.
TEST_F(EditorKeys, OnlyTheFrameAKeyGoesDownCounts) {
  editTile = 42;
  keyHold[KEYIDX_K] = 2;
  keyHold[KEYIDX_A] = 5;
  keyHold[KEYIDX_E] = 2;
  UpdateEditor();
  EXPECT_EQ(editTile, 42);
  EXPECT_EQ(editMode, 0);
}

// With several selection keys fresh, a fixed order in UpdateEditor decides, not the pressing
// order: K beats G, B beats N, 0 beats R. Adjustments then apply to the chosen code, A +1, C -1, T
// +10, Y +50, so U with Y and C gives 300 + 50 - 1 = 349, and A, C, T, Y from the cleared 0 give
// 60.
TEST_F(EditorKeys, LaterSelectionKeysWinThenAdjustmentsApply) {
  const struct {
    int keys[4];
    TileCode expected;
  } cases[] = {
      {{KEYIDX_K, KEYIDX_G, -1, -1}, 800},         {{KEYIDX_B, KEYIDX_N, -1, -1}, 3},
      {{KEYIDX_0, KEYIDX_R, -1, -1}, 99},          {{KEYIDX_L, KEYIDX_A, -1, -1}, 101},
      {{KEYIDX_A, KEYIDX_C, KEYIDX_T, KEYIDX_Y}, 60}, {{KEYIDX_U, KEYIDX_Y, KEYIDX_C, -1}, 349},
  };
  for (const auto& k : cases) {
    ClearObjectState();
    for (int key : k.keys) {
      if (key >= 0) Press(key);
    }
    UpdateEditor();
    EXPECT_EQ(editTile, k.expected);
  }
}

// C keeps subtracting below 0, from 0 to -3 in three frames, and Y adds past 2000000 with no cap.
TEST_F(EditorKeys, AdjustmentHasNoBound) {
  editTile = 0;
  for (int i = 0; i < 3; i++) {
    Press(KEYIDX_C);
    UpdateEditor();
  }
  EXPECT_EQ(editTile, -3);
  editTile = 2000000;
  Press(KEYIDX_C);
  // The C press is withdrawn at once, so only Y's +50 applies.
  keyHold[KEYIDX_C] = 0;
  Press(KEYIDX_Y);
  UpdateEditor();
  EXPECT_EQ(editTile, 2000050);
}

// E only turns the editor on; its counter still at 1 in the second frame keeps it on.
TEST_F(EditorKeys, ETurnsTheEditorOnAndNeverOff) {
  Press(KEYIDX_E);
  UpdateEditor();
  EXPECT_EQ(editMode, 1);
  UpdateEditor();  // E pressed afresh again while on
  EXPECT_EQ(editMode, 1);
}

TEST_F(EditorKeys, NoPaintingWithTheEditorOffOrTheButtonUp) {
  editTile = 800;
  objectsPlaced = 1;
  UpdateEditor();
  EXPECT_EQ(objectsPlaced, 1);
  for (int r = 0; r < GRID_ROWS; r++) {
    for (int c = 0; c < GRID_COLS; c++) ASSERT_EQ(GetCell(stage, r, c), TILE_SPACE);
  }
}

// TileLabel returns each listed code's stored label, compared byte for byte.
TEST(EditorLabels, LabelsStandAsGivenWithTheFullWidthSpace) {
  const struct {
    TileCode code;
    const char* label;
  } cases[] = {
      {0, "G:地面"},
      {1, "S:空間"},
      {6, "D:地獄行土管"},
      {11, "0:はしご"},
      {14, "とれないコイン"},
      {27, "N:右殺意矢印"},
      {99, "0:判定用"},
      {100, "L:上向\u3000左に動くとげ"},
      {113, "L:右向\u3000左に反射とげ"},
      {150, "左上とげ"},
      {202, "R:下向\u3000右に動くとげ"},
      {311, "U:左向\u3000上に反射とげ"},
      {413, "V:右向\u3000下に反射とげ"},
      {450, "右下とげ"},
      {502, "H:消えるブロック"},
      {507, "H:右のみ侵入可能"},
      {520, "H:上向き突風地面"},
      {600, "F:落ちる橋"},
      {650, "ホーミングトゲ"},
      {702, "アイテム:時計"},
      {800, "クリボー湧き"},
  };
  for (const auto& k : cases) {
    ASSERT_NE(TileLabel(k.code), nullptr) << k.code;
    EXPECT_STREQ(TileLabel(k.code), k.label) << k.code;
  }
}

// Codes with no entry, negatives and the int maximum included, give nullptr.
TEST(EditorLabels, CodesWithoutALabel) {
  for (TileCode code : {2, 7, 9, 15, 19, 28, 89, 94, 98, 104, 151, 153, 251, 501, 503, 508, 511, 601,
                        651, 653, 750, 752, 801, 1000, 1001, -1, -100, 2147483647}) {
    EXPECT_EQ(TileLabel(code), nullptr) << code;
  }
}

TEST(EditorLabels, SeventyThreeDistinctCodes) {
  std::set<TileCode> codes;
  for (const TileLabelEntry& e : tileLabels) {
    codes.insert(e.code);
    EXPECT_GT(std::strlen(e.label), 0u);
  }
  EXPECT_EQ(codes.size(), 73u);
  // Every moving-spike label holds exactly one full-width space and no ASCII one.
  for (const TileLabelEntry& e : tileLabels) {
    std::string label = e.label;
    // Moving spikes are the codes 100 to 413 except those ending in 50, so 113 counts while 150
    // and 450 do not.
    bool moving = e.code >= 100 && e.code <= 413 && e.code % 100 != 50;
    EXPECT_EQ(label.find("\u3000") != std::string::npos, moving) << e.code;
    EXPECT_EQ(label.find(' '), std::string::npos) << e.code;
  }
}
