// Replay scripts: held inputs by frame range and global assignments before a frame.
#pragma once
#include <string>
#include <vector>

#include "platform/core/records.h"

struct ScriptHold {
  int from, to;
  int key;        // KEYIDX_ code, or -1
  int padBits;    // controller bits
  int mouseDown;  // 1 for MOUSE:x,y
  int cursor;     // 1 when x, y give the cursor
  int x, y;
};

struct ScriptSet {
  int frame;
  std::string name;
  std::string value;
};

struct Script {
  std::vector<ScriptHold> holds;
  std::vector<ScriptSet> sets;
};

// Reads a script; on a line it cannot read gives false with the line and reason in error.
bool ParseScript(const std::string& text, Script* script, std::string* error);

// The driver options a script carries in its own "#!args" lines, word by word, in order.
std::vector<std::string> ScriptArguments(const std::string& text);

// The input held during a frame; the cursor stays where the last frame with one put it.
void InputForFrame(const Script& script, int frame, CoreInput* input, int* cursorX, int* cursorY);
