// The stage grid: tile codes, the working grid, the built-in sets and the one cell accessor.
#pragma once
#include <cstdint>

typedef int32_t TileCode;

constexpr int GRID_STAGES = 23;
constexpr int GRID_ROWS = 25;
constexpr int GRID_COLS = 21;
constexpr int GRID_CELLS = GRID_STAGES * GRID_ROWS * GRID_COLS;  // 12075
constexpr int CELL_SIZE = 32;

typedef TileCode StageGrid[GRID_STAGES][GRID_ROWS][GRID_COLS];

constexpr int FACING_UP = 0;
constexpr int FACING_LEFT = 1;
constexpr int FACING_DOWN = 2;
constexpr int FACING_RIGHT = 3;

constexpr TileCode TILE_GROUND = 0;
constexpr TileCode TILE_SPACE = 1;
constexpr TileCode TILE_INERT_2 = 2;
constexpr TileCode TILE_BRIDGE = 3;
constexpr TileCode TILE_PIPE_EXIT = 4;
constexpr TileCode TILE_PIPE_ENTRANCE = 5;
constexpr TileCode TILE_PIPE_TO_HIDDEN = 6;
constexpr TileCode TILE_FALLING_CEILING = 10;
constexpr TileCode TILE_LADDER = 11;
constexpr TileCode TILE_COIN = 12;
constexpr TileCode TILE_SWITCH = 13;
constexpr TileCode TILE_SWITCH_COIN = 14;
constexpr TileCode TILE_FAKE_LADDER = 15;
constexpr TileCode TILE_ARROW_UP = 20;
constexpr TileCode TILE_ARROW_LEFT = 21;
constexpr TileCode TILE_ARROW_DOWN = 22;
constexpr TileCode TILE_ARROW_RIGHT = 23;
constexpr TileCode TILE_KILLER_ARROW_UP = 24;
constexpr TileCode TILE_KILLER_ARROW_LEFT = 25;
constexpr TileCode TILE_KILLER_ARROW_DOWN = 26;
constexpr TileCode TILE_KILLER_ARROW_RIGHT = 27;
constexpr TileCode TILE_INERT_28 = 28;
constexpr TileCode TILE_SPIKE_UP = 90;
constexpr TileCode TILE_SPIKE_LEFT = 91;
constexpr TileCode TILE_SPIKE_DOWN = 92;
constexpr TileCode TILE_SPIKE_RIGHT = 93;
constexpr TileCode TILE_PIPE_BODY = 98;
constexpr TileCode TILE_INVISIBLE_SOLID = 99;
// Moving-spike families: base + facing.
constexpr TileCode TILE_LEFT_SPIKE = 100;
constexpr TileCode TILE_LEFT_BOUNCE_SPIKE = 110;
constexpr TileCode TILE_UP_LEFT_SPIKE = 150;
constexpr TileCode TILE_RIGHT_SPIKE = 200;
constexpr TileCode TILE_RIGHT_BOUNCE_SPIKE = 210;
constexpr TileCode TILE_UP_RIGHT_SPIKE = 250;
constexpr TileCode TILE_UP_SPIKE = 300;
constexpr TileCode TILE_UP_BOUNCE_SPIKE = 310;
constexpr TileCode TILE_DOWN_LEFT_SPIKE = 350;
constexpr TileCode TILE_DOWN_SPIKE = 400;
constexpr TileCode TILE_DOWN_BOUNCE_SPIKE = 410;
constexpr TileCode TILE_DOWN_RIGHT_SPIKE = 450;
constexpr TileCode TILE_HIDDEN_BLOCK = 500;
constexpr TileCode TILE_HIDDEN_BLOCK_SHOWN = 501;
constexpr TileCode TILE_VANISH_BLOCK = 502;
constexpr TileCode TILE_VANISH_BLOCK_GONE = 503;
constexpr TileCode TILE_ONEWAY_TOP = 504;
constexpr TileCode TILE_ONEWAY_LEFT = 505;
constexpr TileCode TILE_ONEWAY_BOTTOM = 506;
constexpr TileCode TILE_ONEWAY_RIGHT = 507;
constexpr TileCode TILE_ONEWAY_TOP_SHUT = 508;
constexpr TileCode TILE_ONEWAY_LEFT_SHUT = 509;
constexpr TileCode TILE_ONEWAY_BOTTOM_SHUT = 510;
constexpr TileCode TILE_ONEWAY_RIGHT_SHUT = 511;
constexpr TileCode TILE_GUST = 520;
constexpr TileCode TILE_FALLING_BRIDGE = 600;
constexpr TileCode TILE_FALLING_BRIDGE_DOWN = 601;
constexpr TileCode TILE_HOMING_SPIKE = 650;
constexpr TileCode TILE_ITEM_BOX_MUSHROOM = 700;
constexpr TileCode TILE_ITEM_BOX_BOMB = 701;
constexpr TileCode TILE_ITEM_BOX_CLOCK = 702;
constexpr TileCode TILE_ITEM_MUSHROOM = 750;
constexpr TileCode TILE_ITEM_BOMB = 751;
constexpr TileCode TILE_ITEM_CLOCK = 752;
constexpr TileCode TILE_ENEMY_SPAWN = 800;
constexpr TileCode TILE_PIT_GROUND = 1000;
constexpr TileCode TILE_PIT_GAP = 1001;

extern StageGrid stageGrid;
extern const StageGrid stageSetEasy;    // difficulty 0
extern const StageGrid stageSetNormal;  // difficulty 1

// A pixel position as drawn and hit-tested: cut toward zero, held within +-1e9 for objects that
// have flown far off the screen.
int TruncPixel(double position);
// The cell of a pixel position: divided by 32, truncated toward zero.
int CellOf(double position);

// Every lookup by computed position goes through these two: the flat index
// stage * 525 + row * 21 + column (a column past 20 is the next row, a row above 0 the stage
// before). Outside the whole grid a read gives TILE_SPACE and a write does nothing.
TileCode GetCell(int stageIndex, int row, int col);
void SetCell(int stageIndex, int row, int col, TileCode code);

// Copies the built-in set of a difficulty (0 easy, 1 normal) over the working grid.
void CopyStageSet(int setDifficulty);

// The area of the current stage: 1 to 4, or 0 on the ending (stage lastStage or more).
int CurrentArea();
