// Replay scripts: held inputs by frame range and global assignments before a frame.
#include "tools/hz-replay/script.h"

#include <charconv>
#include <cstring>
#include <sstream>

#include "platform/platform.h"

namespace {

// Maps a script word to a platform code: a key index in KEY_NAMES, or a pad bit mask in PAD_NAMES.
struct KeyName {
  const char* name;
  int code;
};

const KeyName KEY_NAMES[] = {
    {"ESCAPE", KEYIDX_ESCAPE}, {"1", KEYIDX_1}, {"2", KEYIDX_2}, {"3", KEYIDX_3}, {"4", KEYIDX_4},
    {"5", KEYIDX_5}, {"6", KEYIDX_6}, {"7", KEYIDX_7}, {"8", KEYIDX_8}, {"9", KEYIDX_9},
    {"0", KEYIDX_0}, {"Q", KEYIDX_Q}, {"W", KEYIDX_W}, {"E", KEYIDX_E}, {"R", KEYIDX_R},
    {"T", KEYIDX_T}, {"Y", KEYIDX_Y}, {"U", KEYIDX_U}, {"I", KEYIDX_I}, {"O", KEYIDX_O},
    {"P", KEYIDX_P}, {"RETURN", KEYIDX_RETURN}, {"A", KEYIDX_A}, {"S", KEYIDX_S},
    {"D", KEYIDX_D}, {"F", KEYIDX_F}, {"G", KEYIDX_G}, {"H", KEYIDX_H}, {"J", KEYIDX_J},
    {"K", KEYIDX_K}, {"L", KEYIDX_L}, {"Z", KEYIDX_Z}, {"X", KEYIDX_X}, {"C", KEYIDX_C},
    {"V", KEYIDX_V}, {"B", KEYIDX_B}, {"N", KEYIDX_N}, {"M", KEYIDX_M}, {"SPACE", KEYIDX_SPACE},
    {"NUMPAD8", KEYIDX_NUMPAD8}, {"NUMPAD4", KEYIDX_NUMPAD4}, {"NUMPAD6", KEYIDX_NUMPAD6},
    {"NUMPAD2", KEYIDX_NUMPAD2}, {"UP", KEYIDX_UP}, {"LEFT", KEYIDX_LEFT},
    {"RIGHT", KEYIDX_RIGHT}, {"DOWN", KEYIDX_DOWN},
};

// These codes are bit masks, which InputForFrame ORs into the frame's padBits.
const KeyName PAD_NAMES[] = {
    {"PAD_DOWN", PADBIT_DOWN}, {"PAD_LEFT", PADBIT_LEFT}, {"PAD_RIGHT", PADBIT_RIGHT},
    {"PAD_UP", PADBIT_UP}, {"PAD_1", PADBIT_BUTTON1}, {"PAD_2", PADBIT_BUTTON2},
    {"PAD_3", PADBIT_BUTTON3}, {"PAD_4", PADBIT_BUTTON4}, {"PAD_5", PADBIT_BUTTON5},
    {"PAD_6", PADBIT_BUTTON6}, {"PAD_7", PADBIT_BUTTON7}, {"PAD_8", PADBIT_BUTTON8},
    {"PAD_9", PADBIT_BUTTON9}, {"PAD_10", PADBIT_BUTTON10},
};

// The whole string must be a number, so empty text or trailing characters fail.
bool ParseInt(const std::string& text, int* value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Searching for '-' from position 1 lets a leading minus be read as a sign. "-3" parses and is
// then refused by from >= 0. "10-20" gives 10 to 20, "7" gives 7 to 7, and "20-10" is refused.
bool ParseRange(const std::string& text, int* from, int* to) {
  size_t dash = text.find('-', 1);
  if (dash == std::string::npos) {
    if (!ParseInt(text, from)) return false;
    *to = *from;
  } else if (!ParseInt(text.substr(0, dash), from) || !ParseInt(text.substr(dash + 1), to)) {
    return false;
  }
  return *from >= 0 && *to >= *from;
}

// Splits at the first comma, so "10,20" gives x 10 and y 20. Text without a comma fails.
bool ParsePoint(const std::string& text, int* x, int* y) {
  size_t comma = text.find(',');
  return comma != std::string::npos && ParseInt(text.substr(0, comma), x) &&
         ParseInt(text.substr(comma + 1), y);
}

// Clears every input field, then tries key names, then pad names, then MOUSE:x,y (button down plus
// cursor) and CURSOR:x,y (cursor only). Each match sets its field and returns true through the
// comma operator.
bool ParseInput(const std::string& word, ScriptHold* hold) {
  hold->key = -1;
  hold->padBits = 0;
  hold->mouseDown = 0;
  hold->cursor = 0;
  for (const KeyName& k : KEY_NAMES)
    if (word == k.name) return hold->key = k.code, true;
  for (const KeyName& p : PAD_NAMES)
    if (word == p.name) return hold->padBits = p.code, true;
  if (word.rfind("MOUSE:", 0) == 0) {
    hold->mouseDown = 1;
    hold->cursor = 1;
    return ParsePoint(word.substr(6), &hold->x, &hold->y);
  }
  if (word.rfind("CURSOR:", 0) == 0) {
    hold->cursor = 1;
    return ParsePoint(word.substr(7), &hold->x, &hold->y);
  }
  return false;
}

// A line is a frame or range followed either by "set" with name=value words or by one or more
// input words. Each input word becomes its own hold over the same range. An empty value after '='
// is accepted here and left for AssignGlobal to refuse.
bool ParseLine(const std::string& line, Script* script, std::string* reason) {
  std::istringstream words(line);
  std::string first;
  if (!(words >> first)) return true;  // blank
  int from = 0, to = 0;
  if (!ParseRange(first, &from, &to)) return *reason = "bad frame '" + first + "'", false;
  std::string word;
  if (!(words >> word)) return *reason = "nothing after the frame", false;
  if (word == "set") {
    if (to != from) return *reason = "set takes one frame", false;
    bool any = false;
    while (words >> word) {
      size_t equals = word.find('=');
      if (equals == std::string::npos || equals == 0) return *reason = "bad assignment '" + word + "'", false;
      script->sets.push_back({from, word.substr(0, equals), word.substr(equals + 1)});
      any = true;
    }
    if (!any) return *reason = "set without assignments", false;
    return true;
  }
  do {
    ScriptHold hold{};
    if (!ParseInput(word, &hold)) return *reason = "unknown input '" + word + "'", false;
    hold.from = from;
    hold.to = to;
    script->holds.push_back(hold);
  } while (words >> word);
  return true;
}

}  // namespace

// Everything from '#' onward is cut, which also drops "#!args" lines, so those words reach only
// ScriptArguments. Entries are appended in file order, and on failure the earlier lines' entries
// stay in script.
bool ParseScript(const std::string& text, Script* script, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    number++;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::string reason;
    if (!ParseLine(line, script, &reason)) {
      *error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
  }
  return true;
}

// Only lines that begin exactly with "#!args " (with the space) count. Words split at whitespace,
// with no quoting.
std::vector<std::string> ScriptArguments(const std::string& text) {
  std::vector<std::string> arguments;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("#!args ", 0) != 0) continue;
    std::istringstream words(line.substr(7));
    std::string word;
    while (words >> word) arguments.push_back(word);
  }
  return arguments;
}

// Zeroes input first, so only holds that cover the frame count. Overlapping holds combine: keys
// are set, pad bits are OR-ed, and the left button is added. When several holds place the cursor,
// the last one in script order wins.
void InputForFrame(const Script& script, int frame, CoreInput* input, int* cursorX, int* cursorY) {
  std::memset(input, 0, sizeof *input);
  for (const ScriptHold& hold : script.holds) {
    if (frame < hold.from || frame > hold.to) continue;
    if (hold.key >= 0) input->keys[hold.key] = 1;
    input->padBits |= hold.padBits;
    if (hold.mouseDown) input->mouseButtons |= MOUSEBIT_LEFT;
    if (hold.cursor) {
      *cursorX = hold.x;
      *cursorY = hold.y;
    }
  }
  // Written every frame, even when no hold moves the cursor, so it keeps its last placed position.
  input->mouseX = *cursorX;
  input->mouseY = *cursorY;
}
