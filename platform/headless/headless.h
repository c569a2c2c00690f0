// Control of the headless front end: scripted input, a virtual clock and the kept canvas.
#pragma once
#include <cstdint>

#include "platform/core/records.h"

// Called at the start of each frame (inside the back-buffer clear), frames numbered from 0:
// fills the input held during that frame and may set game state before the frame runs.
typedef void (*HeadlessFrameStart)(int frame, CoreInput* input);
// Called once a frame is over: at the message pump that follows it, or at shutdown for a frame
// that the game cut short (Esc).
typedef void (*HeadlessFrameEnd)(int frame);
// Called on every play (started 1) and stop (started 0) of a sound handle.
typedef void (*HeadlessSoundEvent)(int sound, int started);

// Call before the game's start-up. The virtual clock starts at clockStartMs and moves only when the
// game waits (WaitForMillisecondCount) or plays a movie; after frameLimit frames the message pump
// gives -1.
void HeadlessConfigure(int clockStartMs, int frameLimit, HeadlessFrameStart onStart,
                       HeadlessFrameEnd onEnd, HeadlessSoundEvent onSound);
int HeadlessFrameLimitReached();           // 1 when the pump ended the loop at the frame limit
const uint32_t* HeadlessPresentedCanvas();  // 640 x 480 pixels 0x00RRGGBB as last presented

// Saves the canvas as last presented to a PNG file; 0 on success, -1 on failure.
int HeadlessSaveCanvasPng(const char* path);

// --- Hooks for unit tests: they work without InitializeLibrary. ---------------------------------
// The draw calls as the game made them.
void HeadlessRecordDraws(int on);  // 1 clears the record and starts recording, 0 stops
int HeadlessDrawCount();
const CoreDraw* HeadlessDrawAt(int index);

// With 0, frames leave the canvas alone: no clear when a frame starts, nothing kept at a present
// (what was presented before stays). For tests that play many frames and never look at them; 1,
// as at program start, uses the canvas again.
void HeadlessUseCanvas(int on);

// A valid image of the given size filled with one 0xAARRGGBB colour (with alpha channel).
int HeadlessCreateTestGraph(int width, int height, uint32_t argb);
// A valid sound of silence lasting lengthMs.
int HeadlessCreateTestSound(int lengthMs);
// Moves the virtual clock (and so the sounds being played) on by ms.
void HeadlessAdvanceClock(int ms);
