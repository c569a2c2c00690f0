// The records core shares with both front ends and the tools: a frame's input, and one draw call
// as the game made it.
#pragma once
#include <cstdint>

// The raw input of one moment: what a front end reads from its devices or a script gives.
struct CoreInput {
  uint8_t keys[256];   // by KEYIDX_ scan code, 1 while down
  int padBits;         // game controller only (PADBIT_*); the keyboard merge is core's
  int mouseButtons;    // MOUSEBIT_*
  int mouseX, mouseY;  // cursor in window pixels
};

// A draw call while draws are recorded.
constexpr int CORE_DRAW_AT = 0;
constexpr int CORE_DRAW_STRETCHED = 1;
constexpr int CORE_DRAW_MIRRORED = 2;
constexpr int CORE_DRAW_TEXT = 3;
struct CoreDraw {
  int op;              // CORE_DRAW_*
  int x, y, x2, y2;    // x2, y2 only for the stretched form
  int graph;           // the handle passed (0 for text)
  int blendMode;       // the blend mode and parameter in force
  int blendParam;
  char text[128];      // the formatted text, for CORE_DRAW_TEXT
};
