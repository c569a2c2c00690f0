// The headless front end: no window and no audio device; input comes from the frame-start hook,
// time from a virtual clock, and the canvas is kept at each present for tests and tools to read.
#include "platform/headless/headless.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

struct HeadlessState {
  int64_t clock = 0;  // virtual milliseconds
  int frameLimit = -1;  // negative: no limit
  HeadlessFrameStart onStart = nullptr;
  HeadlessFrameEnd onEnd = nullptr;
  int nextFrame = 0;      // the number the next frame gets
  bool frameOpen = false;  // a frame has started and not yet ended
  bool limitReached = false;
};

HeadlessState state;
uint32_t presented[CANVAS_WIDTH * CANVAS_HEIGHT];
bool canvasInUse = true;

void EndFrame() {
  if (!state.frameOpen) return;
  state.frameOpen = false;
  if (state.onEnd) state.onEnd(state.nextFrame - 1);
}

void Advance(int ms) {
  state.clock += ms;
  MixerAdvanceMilliseconds(ms);
}

}  // namespace

void HeadlessConfigure(int clockStartMs, int frameLimit, HeadlessFrameStart onStart,
                       HeadlessFrameEnd onEnd, HeadlessSoundEvent onSound) {
  state = HeadlessState{};
  state.clock = clockStartMs;
  state.frameLimit = frameLimit;
  state.onStart = onStart;
  state.onEnd = onEnd;
  coreSoundEventHook = onSound;
}

int HeadlessFrameLimitReached() { return state.limitReached ? 1 : 0; }

void HeadlessUseCanvas(int on) { canvasInUse = on != 0; }

const uint32_t* HeadlessPresentedCanvas() { return presented; }

int HeadlessSaveCanvasPng(const char* path) {
  FILE* file = path ? std::fopen(path, "wb") : nullptr;
  if (!file) return -1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Rows are built before the jump point so that nothing needs freeing after a longjmp but the
  // libpng structures and the file.
  static uint8_t rgb[CANVAS_HEIGHT][CANVAS_WIDTH * 3];
  static png_bytep rows[CANVAS_HEIGHT];
  for (int y = 0; y < CANVAS_HEIGHT; y++) {
    for (int x = 0; x < CANVAS_WIDTH; x++) {
      uint32_t p = presented[y * CANVAS_WIDTH + x];
      rgb[y][x * 3] = static_cast<uint8_t>(p >> 16);
      rgb[y][x * 3 + 1] = static_cast<uint8_t>(p >> 8);
      rgb[y][x * 3 + 2] = static_cast<uint8_t>(p);
    }
    rows[y] = rgb[y];
  }
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return -1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, CANVAS_WIDTH, CANVAS_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 ? 0 : -1;
}

void HeadlessRecordDraws(int on) { CoreRecordDraws(on); }
int HeadlessDrawCount() { return CoreDrawCount(); }
const CoreDraw* HeadlessDrawAt(int index) { return CoreDrawAt(index); }

int HeadlessCreateTestGraph(int width, int height, uint32_t argb) {
  if (width <= 0 || height <= 0) return -1;
  CoreImage image;
  image.width = width;
  image.height = height;
  image.hasAlpha = true;
  image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), argb);
  return CoreAddImage(std::move(image));
}

int HeadlessCreateTestSound(int lengthMs) {
  if (lengthMs <= 0) return -1;
  std::vector<int16_t> silence(static_cast<size_t>(static_cast<int64_t>(lengthMs) * MIXER_RATE / 1000), 0);
  if (silence.empty()) return -1;
  return CoreAddPcmSound(silence.data(), static_cast<int>(silence.size()), 1, MIXER_RATE, 3);
}

void HeadlessAdvanceClock(int ms) {
  if (ms > 0) Advance(ms);
}

// --- the platform operations that belong to the front end ------------------------------------------

int InitializeLibrary() {
  CoreLog("%s platform: headless, %d x %d canvas, virtual clock from %lld ms", CoreAppName(), CANVAS_WIDTH,
          CANVAS_HEIGHT, static_cast<long long>(state.clock));
  CoreClearCanvas();
  std::memset(presented, 0, sizeof presented);
  std::memset(&coreInput, 0, sizeof coreInput);
  return 0;
}

int ShutdownLibrary() {
  EndFrame();  // a frame the game cut short still ends
  MixerReleaseAll();
  CoreReleaseImages();
  CoreReleaseFont();
  CoreLog("Shut down");
  CoreCloseLog();
  return 0;
}

int PumpMessages() {
  EndFrame();
  if (state.frameLimit >= 0 && state.nextFrame >= state.frameLimit) {
    state.limitReached = true;
    return -1;
  }
  return 0;
}

int ClearDrawTarget(const void*) {
  if (!state.frameOpen && !state.limitReached) {
    CoreInput input{};
    if (state.onStart) state.onStart(state.nextFrame, &input);
    CoreStartInputFrame();
    coreInput = input;
    state.frameOpen = true;
    state.nextFrame++;
  }
  if (canvasInUse) CoreClearCanvas();
  return 0;
}

int PresentBackBuffer() {
  if (canvasInUse) std::memcpy(presented, coreCanvas, sizeof presented);
  return 0;
}

int GetMillisecondCount(int) { return CoreClockFrom(static_cast<uint64_t>(state.clock)); }

int WaitForMillisecondCount(int count) {
  int ahead = CoreMillisecondsUntil(GetMillisecondCount(0), count);
  if (ahead > 0) Advance(ahead);
  return 0;
}

// The movie runs in virtual time inside the current frame; the input stays that of the frame, so
// a press that is fresh in it cancels the movie before its first picture. Each picture shown is
// kept as the presented canvas.
namespace {
int64_t MovieClock() { return state.clock; }
bool MovieWait(int64_t due) {
  if (due > state.clock) Advance(static_cast<int>(due - state.clock));
  return true;
}
void MovieShow() { std::memcpy(presented, coreCanvas, sizeof presented); }
}  // namespace

int PlayMovieFile(const char* path, int, int cancelMode) {
  return CorePlayMovie(path, cancelMode, CoreMovieHost{MovieClock, MovieWait, MovieShow});
}
