// What the two front ends and the tests share of the platform's core: canvas, images, input,
// mixer, movie decoder, log and clock, small files. Nothing here reaches the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/core/records.h"

// --- canvas and images --------------------------------------------------------------------------
constexpr int CANVAS_WIDTH = 640;
constexpr int CANVAS_HEIGHT = 480;
extern uint32_t coreCanvas[CANVAS_WIDTH * CANVAS_HEIGHT];  // 0x00RRGGBB, row by row

// A decoded picture: 0xAARRGGBB pixels. hasAlpha false means black (0,0,0) is the transparent key.
struct CoreImage {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint32_t> pixels;
};

// Registers a picture and gives its handle (1 and up). Only what drawing needs is kept.
int CoreAddImage(CoreImage image);
// For tests: the picture of a handle as it was decoded, rebuilt from what drawing keeps (a picture
// without alpha reads alpha 0xFF); none for a handle that names no picture.
std::optional<CoreImage> CoreImageOf(int handle);
void CoreReleaseImages();
void CoreClearCanvas();

// Blends a coverage mask (0..255 per pixel) of the given size in one colour onto the canvas.
void CoreBlendMask(int x, int y, int width, int height, const uint8_t* mask, int pitch, uint32_t rgb);

// Decoding into a CoreImage; false (and the reason in *why) for a missing or damaged file, a
// picture wider or higher than MAX_PICTURE_SIDE, a JPEG of more than MAX_JPEG_SCANS scans or in
// colours other than grey, Y'CbCr or RGB, or too little memory.
constexpr int MAX_PICTURE_SIDE = 4096;
// Progressive JPEG files hold about ten scans, each of which may go over the whole picture once.
constexpr int MAX_JPEG_SCANS = 100;
bool CoreDecodePng(const char* path, CoreImage* out, const char** why);
bool CoreDecodeJpeg(const char* path, CoreImage* out, const char** why);

// --- text ---------------------------------------------------------------------------------------
void CoreReleaseFont();
int CoreFontAvailable();  // 1 when a font could be opened (opens it on first use)

// --- small files ----------------------------------------------------------------------------------
// A plain file opened for reading, whole; -1 or none for anything else (a FIFO or a device is
// never waited on, a folder never read).
int CoreOpenPlainFd(const char* path);
FILE* CoreOpenPlainFile(const char* path);
// OpenPlainFile reads no further than this: far beyond any small text kept beside the game, and
// read in a moment.
constexpr size_t PLAIN_FILE_BOUND = 64 * 1024;

// --- log and clock ------------------------------------------------------------------------------
void CoreLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void CoreCloseLog();
int CoreClockFrom(uint64_t milliseconds);  // the 31-bit clock: wraps to 0 after 2^31 - 1
// Milliseconds from the 31-bit reading `now` until it reads `count`; 0 when it is there or past it
// (more than 2^30 ms ahead counts as past).
int CoreMillisecondsUntil(int now, int count);
uint64_t CoreMonotonicNanoseconds();       // CLOCK_MONOTONIC
void CoreSleepUntil(uint64_t monotonicNs);  // one absolute sleep on CLOCK_MONOTONIC to that moment

// The name the game gave for the lines the platform writes; the program's file name without one.
const char* CoreAppName();
// When the working directory lacks a content folder the game named, says so in one line on standard
// error, with where it looked and the game's hint on how to start it. Nothing without folders named.
void CoreWarnIfContentMissing();

// --- window settings taken before start-up --------------------------------------------------------
extern char coreWindowTitle[256];
extern int coreWindowed;
extern int coreIconId;
// A 32 x 32 picture of our own standing for icon group 333 (0xAARRGGBB).
void CoreDrawIcon(uint32_t* pixels32x32);

// --- how the window shows its frames ---------------------------------------------------------------
enum PresentPath {
  PRESENT_GPU_RENDERER,       // SDL's accelerated renderer with vsync, a GPU behind its OpenGL
  PRESENT_WINDOW_SURFACE,     // one copy into the window surface in SDL's memory: windowed only
  PRESENT_SOFTWARE_RENDERER,  // SDL's software renderer into that surface: it scales for full screen
};
// The path for what is known: whether the display offers direct rendering, whether this machine has
// a GPU device the process can open, windowed or full screen, and the OpenGL renderer's name once an
// accelerated renderer has been made (null before; "" for one without OpenGL). Only a GPU pays for
// OpenGL: a software driver costs tens of megabytes, a dozen threads and milliseconds a frame.
PresentPath CoreChoosePresentPath(bool directRendering, bool gpuDevice, bool windowed, const char* glRenderer);
// True when a GPU device under the device folder `dev` ("/dev") could be opened for reading and
// writing, without opening it: a DRM render node (dri/renderD*) or the control device of NVIDIA's own
// driver (nvidiactl).
bool CoreGpuDeviceOpenable(const char* dev);

// --- input ----------------------------------------------------------------------------------------
extern CoreInput coreInput;  // the input of the current moment, filled by the front end
extern CoreInput corePreviousInput;  // the input of the frame before the current one
// A front end calls this as it takes a new frame's input, before it changes coreInput.
void CoreStartInputFrame();

int CoreKeyboardPadBits(const uint8_t* keys);  // the keyboard's share of the pad bit set
int CoreKeyFromSdlScancode(int sdlScancode);   // KEYIDX_ code, 0 for a key the game has no code for
// Pad bits from a game controller's state: buttons indexed by SDL_GameControllerButton, left stick
// axes -32768..32767.
int CorePadBitsFromController(const bool* buttons, int buttonCount, int axisX, int axisY);
// Pad bits from a joystick that has no game-controller mapping: the first hat (SDL_HAT_* bits), the
// first axis (left and right) and the second (up and down) give the directions, buttons 1 to 10
// (indices 0 to 9) the ten pad buttons. An axis that rested outside the dead zone when the pad was
// opened (a trigger, a pedal) gives no direction.
constexpr int JOYSTICK_BUTTONS = 10;
struct CoreJoystickAxis {
  int value;  // -32768..32767
  int rest;   // the value it had when the pad was opened
};
int CorePadBitsFromJoystick(int hat, const CoreJoystickAxis* axes, int axisCount, const bool* buttons,
                            int buttonCount);
// 1 when `now` holds a key, pad bit or mouse button that `before` did not.
int CoreFreshPress(const CoreInput& before, const CoreInput& now);

// --- sound ----------------------------------------------------------------------------------------
constexpr int MIXER_RATE = 44100;  // output frames per second, stereo int16
constexpr int STREAM_ABOVE_SECONDS = 10;  // longer sounds are streamed from the file

// Why a sound file cannot be given to the Vorbis decoder, or null: one pass over its Ogg pages,
// before any decoder sees it, holds its size, streams, header packets, codebooks and damage to
// what the game can use.
const char* CoreCheckSoundFile(const char* path);

// Registers a sound of int16 samples held in memory; gives its handle.
int CoreAddPcmSound(const int16_t* samples, int frames, int channels, int rate, int buffers);
// Moves every play on by `frames` output frames without producing sound.
void MixerAdvanceFrames(int64_t frames);
void MixerAdvanceMilliseconds(int ms);
// Mixes `frames` stereo frames into out (interleaved L R) and moves the plays on.
void MixerRender(int16_t* out, int frames);
void MixerReleaseAll();
// For tests: the source frame a play has reached (-1 when that slot is not playing), and whether
// the sound is streamed from its file.
int64_t MixerPlayPosition(int sound, int slot);
int MixerIsStreamed(int sound);
extern void (*coreSoundEventHook)(int sound, int started);
// Called before a play state is read, so a front end whose mixer follows the wall clock can bring
// it up to date first.
extern void (*coreMixerClockHook)();

// --- movie ----------------------------------------------------------------------------------------
// The largest movie frame we decode, each way. The game's own movie is 640 x 480, and a player's
// own Full HD one (1920 x 1080, or upright) still plays, its middle shown. The decoder holds about
// 7 bytes a pixel of frame (reference frames, token buffers): at most about 25 MB.
constexpr int MAX_MOVIE_SIDE = 1920;
// The most of a movie file read in one go without finding what is looked for: the Theora headers
// from the file's start, or a whole frame while it plays. Real files have their headers within
// their first few kilobytes, and a busy frame of the largest size takes one or two megabytes.
constexpr int MOVIE_SEARCH_BYTES = 16 << 20;

struct CoreMovie;
// Null for a missing or broken file, one whose headers are not within its first
// MOVIE_SEARCH_BYTES, or one whose frames are wider or higher than MAX_MOVIE_SIDE.
CoreMovie* MovieOpen(const char* path);
void MovieClose(CoreMovie* movie);
double MovieFrameSeconds(const CoreMovie* movie);  // the time one frame is shown
// Moves on by one frame: decodes it and draws it centred on a black canvas, or, for a frame that
// cannot be decoded or is not whole within MOVIE_SEARCH_BYTES, leaves the canvas as it is. False at
// the end of the movie.
bool MovieNextFrame(CoreMovie* movie);

// What a front end lends the movie player: its millisecond clock, a wait toward a due time that
// also takes the input of the moment into coreInput (false once the window is closed; called after
// every picture shown, also when the due time has passed already), and the showing of the canvas.
struct CoreMovieHost {
  int64_t (*now)();
  bool (*waitUntil)(int64_t due);
  void (*show)();
};
// The one movie rule of both front ends: frames are shown at the movie's own rate until it ends,
// the window is closed, or (with MOVIE_CANCEL_BY_INPUT) a fresh press comes. A press is fresh
// when the key, pad bit or button was not held without a break since the frame before the movie
// began. The movie draws into the canvas only to show it: afterwards the canvas is as it was.
// Gives 0, or -1 when the file cannot be played.
int CorePlayMovie(const char* path, int cancelMode, const CoreMovieHost& host);
extern int coreMovieFramesShown;  // by the last movie, for tests

// --- draw record (the headless front end's test hook) ----------------------------------------------
void CoreRecordDraws(int on);
int CoreDrawCount();
const CoreDraw* CoreDrawAt(int index);
void CoreRecordText(int x, int y, const char* text);  // adds a text entry while recording
