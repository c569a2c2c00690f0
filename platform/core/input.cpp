// Input the game reads: keys by PC scan code, the pad bit set with the keyboard merged in, the mouse.
// The front ends fill coreInput; the mapping and the merge live here so both share them.
#include <SDL.h>

#include <cstdlib>

#include "platform/core/core.h"
#include "platform/platform.h"

// The state of the current frame, which every query below reads. corePreviousInput keeps the
// previous frame's copy, so a new press shows up as a difference between the two.
CoreInput coreInput;
CoreInput corePreviousInput;

// Call this at the start of each frame, before the front end writes the new input into coreInput.
// Called after that, the copy would equal the current state and CoreFreshPress would find nothing
// new.
void CoreStartInputFrame() { corePreviousInput = coreInput; }

namespace {

// Pairs an SDL scan code with the game's key number for the linear lookup in
// CoreKeyFromSdlScancode.
struct KeyPair {
  SDL_Scancode sdl;
  int key;
};

// SDL scan codes to the PC keyboard's set-1 codes the game numbers its keys by (extended keys
// carry 0x80).
constexpr KeyPair KEY_TABLE[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2}, {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC}, {SDL_SCANCODE_APPLICATION, 0xDD},
};

// In KEYBOARD_PAD, key is a game key index; in CONTROLLER_PAD it is an SDL_GameControllerButton
// value. In both, bit is a PADBIT_ flag.
struct PadKey {
  int key;
  int bit;
};

// The keyboard's share of the pad bit set.
constexpr PadKey KEYBOARD_PAD[] = {
    {KEYIDX_DOWN, PADBIT_DOWN},       {KEYIDX_NUMPAD2, PADBIT_DOWN},
    {KEYIDX_LEFT, PADBIT_LEFT},       {KEYIDX_NUMPAD4, PADBIT_LEFT},
    {KEYIDX_RIGHT, PADBIT_RIGHT},     {KEYIDX_NUMPAD6, PADBIT_RIGHT},
    {KEYIDX_UP, PADBIT_UP},           {KEYIDX_NUMPAD8, PADBIT_UP},
    {KEYIDX_Z, PADBIT_BUTTON1},       {KEYIDX_X, PADBIT_BUTTON2},
    {KEYIDX_C, PADBIT_BUTTON3},       {KEYIDX_A, PADBIT_BUTTON4},
    {KEYIDX_S, PADBIT_BUTTON5},       {KEYIDX_D, PADBIT_BUTTON6},
    {KEYIDX_Q, PADBIT_BUTTON7},       {KEYIDX_W, PADBIT_BUTTON8},
    {KEYIDX_ESCAPE, PADBIT_BUTTON9},  {KEYIDX_SPACE, PADBIT_BUTTON10},
};

// Game-controller buttons by SDL_GameControllerButton.
constexpr PadKey CONTROLLER_PAD[] = {
    {SDL_CONTROLLER_BUTTON_A, PADBIT_BUTTON1},
    {SDL_CONTROLLER_BUTTON_B, PADBIT_BUTTON2},
    {SDL_CONTROLLER_BUTTON_X, PADBIT_BUTTON3},
    {SDL_CONTROLLER_BUTTON_Y, PADBIT_BUTTON4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PADBIT_BUTTON5},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PADBIT_BUTTON6},
    {SDL_CONTROLLER_BUTTON_BACK, PADBIT_BUTTON7},
    {SDL_CONTROLLER_BUTTON_START, PADBIT_BUTTON8},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PADBIT_BUTTON9},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PADBIT_BUTTON10},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PADBIT_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PADBIT_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PADBIT_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PADBIT_UP},
};

// Half of the stick's travel counts as a direction.
constexpr int STICK_THRESHOLD = 16384;

// The directions of a stick; inside half its travel it gives none.
int StickBits(int axisX, int axisY) {
  // A value exactly at ±16384 already counts, and negative Y means up. For example, axisX = -20000
  // and axisY = 10000 give LEFT only. Both axes past the threshold give a diagonal of two bits.
  int bits = 0;
  if (axisX <= -STICK_THRESHOLD) bits |= PADBIT_LEFT;
  if (axisX >= STICK_THRESHOLD) bits |= PADBIT_RIGHT;
  if (axisY <= -STICK_THRESHOLD) bits |= PADBIT_UP;
  if (axisY >= STICK_THRESHOLD) bits |= PADBIT_DOWN;
  return bits;
}

}  // namespace

// Unmapped scan codes give 0, which no table entry uses, so 0 means no game key. For example,
// SDL_SCANCODE_UP gives 0xC8.
int CoreKeyFromSdlScancode(int sdlScancode) {
  for (const KeyPair& p : KEY_TABLE)
    if (p.sdl == sdlScancode) return p.key;
  return 0;
}

// Any nonzero entry counts as held. An arrow key and its numpad twin OR into the same bit, so
// either one alone sets it.
int CoreKeyboardPadBits(const uint8_t* keys) {
  int bits = 0;
  for (const PadKey& p : KEYBOARD_PAD)
    if (keys[p.key]) bits |= p.bit;
  return bits;
}

// Buttons at or past buttonCount count as released. The stick and the D-pad OR into the same
// direction bits, so either one can steer.
int CorePadBitsFromController(const bool* buttons, int buttonCount, int axisX, int axisY) {
  int bits = StickBits(axisX, axisY);
  for (const PadKey& p : CONTROLLER_PAD)
    if (p.key < buttonCount && buttons[p.key]) bits |= p.bit;
  return bits;
}

// Only the first two axes are used, as X and Y. An axis whose rest value is at least half its
// travel from centre is ignored and left at 0. For example, rest = -32768 gives |rest| ≥ 16384, so
// it holds no direction while idle.
int CorePadBitsFromJoystick(int hat, const CoreJoystickAxis* axes, int axisCount, const bool* buttons,
                            int buttonCount) {
  int stick[2] = {0, 0};
  for (int a = 0; a < 2 && a < axisCount; a++)
    if (std::abs(axes[a].rest) < STICK_THRESHOLD) stick[a] = axes[a].value;
  int bits = StickBits(stick[0], stick[1]);
  if (hat & SDL_HAT_DOWN) bits |= PADBIT_DOWN;
  if (hat & SDL_HAT_LEFT) bits |= PADBIT_LEFT;
  if (hat & SDL_HAT_RIGHT) bits |= PADBIT_RIGHT;
  if (hat & SDL_HAT_UP) bits |= PADBIT_UP;
  // Button b becomes PADBIT_BUTTON1 << b, which relies on the button flags being consecutive bits.
  // Buttons past JOYSTICK_BUTTONS are dropped.
  for (int b = 0; b < JOYSTICK_BUTTONS && b < buttonCount; b++)
    if (buttons[b]) bits |= PADBIT_BUTTON1 << b;
  return bits;
}

// Returns 1 when anything went from up to down; releases alone give 0. For example, padBits 0b0101
// before and 0b0110 now give 0b0110 & ~0b0101 = 0b0010, which is fresh.
int CoreFreshPress(const CoreInput& before, const CoreInput& now) {
  for (int k = 0; k < 256; k++)
    if (now.keys[k] && !before.keys[k]) return 1;
  if (now.padBits & ~before.padBits) return 1;
  return (now.mouseButtons & ~before.mouseButtons) != 0;
}

// Each entry is normalised to 0 or 1, and keys must hold 256 bytes. A null buffer gives -1.
int GetAllKeyStates(unsigned char* keys) {
  if (!keys) return -1;
  for (int k = 0; k < 256; k++) keys[k] = coreInput.keys[k] ? 1 : 0;
  return 0;
}

// Numbers outside 0..255 read as up instead of indexing past the array.
int CheckKeyDown(int key) {
  if (key < 0 || key > 255) return 0;
  return coreInput.keys[key] ? 1 : 0;
}

// sources is a mask, so asking for both sources ORs their bits together, and 0 gives 0. The
// keyboard's bits are recomputed from the current keys on every call.
int GetPadInputMask(int sources) {
  int bits = 0;
  if (sources & INPUTSRC_PAD1) bits |= coreInput.padBits;
  if (sources & INPUTSRC_KEYBOARD) bits |= CoreKeyboardPadBits(coreInput.keys);
  return bits;
}

int GetMouseButtonMask() { return coreInput.mouseButtons; }

// Either pointer may be null to skip that coordinate. The result is always 0.
int GetMousePosition(int* x, int* y) {
  if (x) *x = coreInput.mouseX;
  if (y) *y = coreInput.mouseY;
  return 0;
}
