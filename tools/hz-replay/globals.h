// The game's globals by name, for the replay driver's watches and sets.
#pragma once
#include <string>

// A resolved name: where the value lives and how to read it.
struct GlobalRef {
  void* address;
  int kind;       // GLOBAL_INT, GLOBAL_BYTE, GLOBAL_DOUBLE
  bool readOnly;  // the built-in stage sets: watched, never set
};

constexpr int GLOBAL_INT = 0;
constexpr int GLOBAL_BYTE = 1;
constexpr int GLOBAL_DOUBLE = 2;

// Resolves "playerX", "keyHold[57]", "gustUsed[2][4]", "leftSpikes[5].x", "stageGrid[4][14][3]".
// Gives false (with the reason in error) for an unknown name, a bad index or a missing field.
bool ResolveGlobal(const std::string& name, GlobalRef* ref, std::string* error);

std::string FormatGlobal(const GlobalRef& ref);
// False for a value that does not fit, and for a read-only global.
bool AssignGlobal(const GlobalRef& ref, const std::string& value);

// The name of a sound handle's global (sndJump, bgmArea1, ...), or "sound#N".
std::string SoundName(int handle);
