// The in-game stage editor and the tile-code overlay.
#include "game/editor.h"

#include "game/main_loop.h"
#include "game/objects.h"
#include "game/resets.h"
#include "platform/platform.h"

// 0 off, 1 on: E turns it on, Q or SetRunValues turns it off; painting and the label work only
// while it is 1.
int editMode;
// Switched by M and Z; while 1, PlaceObjects draws every cell's code through DrawTileCode.
int showTileCodes;
// The code a left click paints; the adjustment keys can push it to codes without a label, which
// still paint but show no label.
TileCode editTile;
// Read from the mouse only inside Paint, so they hold the position of the last paint.
int mouseX, mouseY;

// The labels are shown as they stand; the space inside the moving-spike labels is U+3000.
const TileLabelEntry tileLabels[TILE_LABEL_COUNT] = {
    {0, "G:地面"},
    {1, "S:空間"},
    {3, "B:橋"},
    {4, "X:出口用土管"},
    {5, "D:入口用土管"},
    {6, "D:地獄行土管"},
    {10, "0:落ちる天井"},
    {11, "0:はしご"},
    {12, "とれるコイン"},
    {13, "スイッチ"},
    {14, "とれないコイン"},
    {20, "N:上矢印"},
    {21, "N:左矢印"},
    {22, "N:下矢印"},
    {23, "N:右矢印"},
    {24, "N:上殺意矢印"},
    {25, "N:左殺意矢印"},
    {26, "N:下殺意矢印"},
    {27, "N:右殺意矢印"},
    {90, "N:上とげ"},
    {91, "N:左とげ"},
    {92, "N:下とげ"},
    {93, "N:右とげ"},
    {99, "0:判定用"},
    {100, "L:上向　左に動くとげ"},
    {101, "L:左向　左に動くとげ"},
    {102, "L:下向　左に動くとげ"},
    {103, "L:右向　左に動くとげ"},
    {110, "L:上向　左に反射とげ"},
    {111, "L:左向　左に反射とげ"},
    {112, "L:下向　左に反射とげ"},
    {113, "L:右向　左に反射とげ"},
    {150, "左上とげ"},
    {200, "R:上向　右に動くとげ"},
    {201, "R:左向　右に動くとげ"},
    {202, "R:下向　右に動くとげ"},
    {203, "R:右向　右に動くとげ"},
    {210, "R:上向　右に反射とげ"},
    {211, "R:左向　右に反射とげ"},
    {212, "R:下向　右に反射とげ"},
    {213, "R:右向　右に反射とげ"},
    {250, "右上とげ"},
    {300, "U:上向　上に動くとげ"},
    {301, "U:左向　上に動くとげ"},
    {302, "U:下向　上に動くとげ"},
    {303, "U:右向　上に動くとげ"},
    {310, "U:上向　上に反射とげ"},
    {311, "U:左向　上に反射とげ"},
    {312, "U:下向　上に反射とげ"},
    {313, "U:右向　上に反射とげ"},
    {350, "左下とげ"},
    {400, "V:上向　下に動くとげ"},
    {401, "V:左向　下に動くとげ"},
    {402, "V:下向　下に動くとげ"},
    {403, "V:右向　下に動くとげ"},
    {410, "V:上向　下に反射とげ"},
    {411, "V:左向　下に反射とげ"},
    {412, "V:下向　下に反射とげ"},
    {413, "V:右向　下に反射とげ"},
    {450, "右下とげ"},
    {500, "H:隠しブロック"},
    {502, "H:消えるブロック"},
    {504, "H:上のみ侵入可能"},
    {505, "H:左のみ侵入可能"},
    {506, "H:下のみ侵入可能"},
    {507, "H:右のみ侵入可能"},
    {520, "H:上向き突風地面"},
    {600, "F:落ちる橋"},
    {650, "ホーミングトゲ"},
    {700, "アイテム:毒キノコ"},
    {701, "アイテム:爆弾"},
    {702, "アイテム:時計"},
    {800, "クリボー湧き"},
};

namespace {

// One key and its value, used both for the code a key chooses and for the amount a key adds.
struct KeyValue {
  int key;
  TileCode value;  // the code chosen, or the amount added
};

// Tested in this order: of several pressed in one frame the last wins.
constexpr KeyValue selectionKeys[] = {
    {KEYIDX_G, 0},   {KEYIDX_S, 1},   {KEYIDX_N, 90},  {KEYIDX_B, 3},   {KEYIDX_X, 4},   {KEYIDX_D, 5},
    {KEYIDX_P, 10},  {KEYIDX_L, 100}, {KEYIDX_R, 200}, {KEYIDX_0, 99},  {KEYIDX_U, 300}, {KEYIDX_V, 400},
    {KEYIDX_H, 500}, {KEYIDX_F, 600}, {KEYIDX_I, 700}, {KEYIDX_K, 800},
};

// Applied after the selection keys, so a choice and an adjustment in one frame combine: N with T
// gives 90 + 10 = 100, L with A gives 101.
constexpr KeyValue adjustmentKeys[] = {
    {KEYIDX_A, 1}, {KEYIDX_C, -1}, {KEYIDX_T, 10}, {KEYIDX_Y, 50},
};

unsigned Black() { return MakeColorCode(0, 0, 0); }

// Z is tested before M, so with the overlay on and both keys down it goes off and straight back
// on.
void ToggleOverlay() {
  if (CheckKeyDown(KEYIDX_Z) && showTileCodes == 1) showTileCodes = 0;
  if (CheckKeyDown(KEYIDX_M) && showTileCodes == 0) showTileCodes = 1;
}

// Painting clears the placement flag even where the cursor is off the stage, so every object
// of the stage is placed again next frame.
void Paint() {
  GetMousePosition(&mouseX, &mouseY);
  objectsPlaced = 0;
  int row = mouseY / CELL_SIZE;
  int col = mouseX / CELL_SIZE;
  // Clicks outside the grid reach no cell, so SetCell only gets a row and column within it.
  if (row < 0 || row >= GRID_ROWS || col < 0 || col >= GRID_COLS) return;
  SetCell(stage, row, col, editTile);
}

// keyHold is 1 only on the first frame a key is down, so holding a key chooses or adds once.
void SelectTile() {
  for (const KeyValue& k : selectionKeys) {
    if (keyHold[k.key] == 1) editTile = k.value;
  }
  for (const KeyValue& k : adjustmentKeys) {
    if (keyHold[k.key] == 1) editTile += k.value;
  }
}

}  // namespace

// A linear search; no code appears twice in the table, so the first match is the only one, and
// codes such as 2 or 94 give null.
const char* TileLabel(TileCode code) {
  for (const TileLabelEntry& entry : tileLabels) {
    if (entry.code == code) return entry.label;
  }
  return nullptr;
}

// Painting comes before SelectTile, so a key pressed this frame changes the next click's code,
// while the label drawn at the end already shows it.
void UpdateEditor() {
  ToggleOverlay();
  // Leaving edit mode also resets the game through ResetGame.
  if (CheckKeyDown(KEYIDX_Q)) {
    editMode = 0;
    ResetGame();
  }
  if (keyHold[KEYIDX_E] == 1 && editMode == 0) editMode = 1;
  if (editMode == 1) DrawFormattedText(0, 80, Black(), "EDIT_MODE");
  if ((GetMouseButtonMask() & MOUSEBIT_LEFT) != 0 && editMode == 1) Paint();
  SelectTile();
  const char* label = TileLabel(editTile);
  if (editMode == 1 && label != nullptr) DrawFormattedText(500, 0, Black(), "%s", label);
}

// Draws the value the grid holds now at the cell's top-left pixel, so a freshly painted code shows
// on the next overlay pass.
void DrawTileCode(int row, int col) {
  DrawFormattedText(col * CELL_SIZE, row * CELL_SIZE, Black(), "%d", GetCell(stage, row, col));
}
