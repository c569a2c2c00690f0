// Control of the headless front end: scripted input, a virtual clock and the kept canvas.
#pragma once
#include <cstdint>

struct HeadlessInput {
  unsigned char keys[256];  // 1 while the key (by KEYIDX_ scan code) is held
  int padBits;              // game-controller bits only (PADBIT_*); the keyboard merge is the platform's
  int mouseButtons;         // MOUSEBIT_*
  int mouseX, mouseY;       // cursor in window pixels
};

// Called at the start of each frame (inside the back-buffer clear), frames numbered from 0:
// fills the input held during that frame and may set game state before the frame runs.
typedef void (*HeadlessFrameStart)(int frame, HeadlessInput* input);
// Called once a frame is over: at the message pump that follows it, or at shutdown for a frame
// that the game cut short (Esc).
typedef void (*HeadlessFrameEnd)(int frame);
// Called on every play (started 1) and stop (started 0) of a sound handle.
typedef void (*HeadlessSoundEvent)(int sound, int started);

// Call before the game's start-up. The virtual clock starts at clockStartMs and moves only when the
// game waits (WaitMilliseconds) or plays a movie; after frameLimit frames the message pump gives -1.
void HeadlessConfigure(int clockStartMs, int frameLimit, HeadlessFrameStart onStart,
                       HeadlessFrameEnd onEnd, HeadlessSoundEvent onSound);
int HeadlessFrameLimitReached();           // 1 when the pump ended the loop at the frame limit
const uint32_t* HeadlessPresentedCanvas();  // 640 x 480 pixels 0x00RRGGBB as last presented
