// The headless front end as the replay driver uses it (frame hooks, frame limit, scripted input,
// virtual clock, kept canvas, movies in virtual time) and the shared input mapping tables.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform_test_files.h"

namespace {

// Every hook appends one line here, in the order the hooks are called; SetUp empties it, and the
// tests compare it whole against the order they expect.
std::vector<std::string> events;
// SetUp resets all eight entries to empty input, so a test sets only the frames it cares about.
CoreInput scripted[8];  // the input each frame gets

// The frame check keeps the copy inside the eight-entry script; frames from 8 on get no scripted
// input, and their input is left as the front end passed it.
void OnStart(int frame, CoreInput* input) {
  events.push_back("start " + std::to_string(frame));
  if (frame < 8) *input = scripted[frame];
}
// Only the frame number is logged, so a test can see which frame ended and when, relative to its
// own marker lines.
void OnEnd(int frame) { events.push_back("end " + std::to_string(frame)); }
// The second number is 1 when the sound began and 0 when it ended, as WaitingMovesTheSoundsOn
// expects.
void OnSound(int sound, int started) {
  events.push_back("sound " + std::to_string(sound) + " " + std::to_string(started));
}

class PlatformHeadless : public ::testing::Test {
 protected:
  // Clears every shared table the tests write into (hook log, scripts, images, mixer channels,
  // current input), so nothing one test leaves behind shows up in the next.
  void SetUp() override {
    events.clear();
    for (CoreInput& in : scripted) in = CoreInput{};
    CoreReleaseImages();
    MixerReleaseAll();
    std::memset(&coreInput, 0, sizeof coreInput);
  }
  // Puts back a configuration with no hooks and a frame limit of -1, and turns the kept canvas
  // back on, because CanvasLeftAloneWhenNotInUse switches it off.
  void TearDown() override {
    HeadlessConfigure(0, -1, nullptr, nullptr, nullptr);
    HeadlessUseCanvas(1);
  }
};

// The "pump" line lands before "start 0", so the first PumpMessages starts no frame; a frame
// starts inside ClearDrawTarget, and the next pump and clear end it and start the following one.
TEST_F(PlatformHeadless, FramesRunBetweenTheHooksUpToTheLimit) {
  HeadlessConfigure(1000, 2, OnStart, OnEnd, OnSound);
  ASSERT_EQ(InitializeLibrary(), 0);
  EXPECT_EQ(PumpMessages(), 0);
  events.push_back("pump");
  EXPECT_EQ(ClearDrawTarget(nullptr), 0);
  events.push_back("frame");
  PresentBackBuffer();
  EXPECT_EQ(PumpMessages(), 0);
  ClearDrawTarget(nullptr);
  // Two frames have started under a limit of 2, but the limit only counts as reached once the next
  // pump runs.
  EXPECT_EQ(HeadlessFrameLimitReached(), 0);
  // This pump closes frame 1 ("end 1") and returns -1 instead of starting a third frame.
  EXPECT_EQ(PumpMessages(), -1);
  EXPECT_EQ(HeadlessFrameLimitReached(), 1);
  ShutdownLibrary();  // the frames have ended already: no second end
  const std::vector<std::string> want = {"pump", "start 0", "frame", "end 0", "start 1", "end 1"};
  EXPECT_EQ(events, want);
}

// One frame of a limit of ten starts and is never presented; ShutdownLibrary closes it with "end
// 0", and the limit stays unreached.
TEST_F(PlatformHeadless, AFrameCutShortEndsAtShutdown) {
  HeadlessConfigure(0, 10, OnStart, OnEnd, nullptr);
  InitializeLibrary();
  PumpMessages();
  ClearDrawTarget(nullptr);
  ShutdownLibrary();
  const std::vector<std::string> want = {"start 0", "end 0"};
  EXPECT_EQ(events, want);
  EXPECT_EQ(HeadlessFrameLimitReached(), 0);
}

// With a limit of 0 the very first pump returns -1, and neither hook is ever called.
TEST_F(PlatformHeadless, FrameLimitZeroRunsNoFrame) {
  HeadlessConfigure(0, 0, OnStart, OnEnd, nullptr);
  InitializeLibrary();
  EXPECT_EQ(PumpMessages(), -1);
  EXPECT_EQ(HeadlessFrameLimitReached(), 1);
  ShutdownLibrary();
  EXPECT_TRUE(events.empty());
}

// Frame 0 gets keys, pad bits, mouse buttons and a mouse position; the reads below only see them
// after ClearDrawTarget has started the frame.
TEST_F(PlatformHeadless, ScriptedInputReachesKeysPadAndMouse) {
  scripted[0].keys[KEYIDX_Z] = 1;
  scripted[0].keys[KEYIDX_NUMPAD8] = 1;
  scripted[0].padBits = PADBIT_BUTTON9 | PADBIT_LEFT;
  scripted[0].mouseButtons = MOUSEBIT_LEFT;
  scripted[0].mouseX = 123;
  scripted[0].mouseY = 45;
  HeadlessConfigure(0, 5, OnStart, OnEnd, nullptr);
  InitializeLibrary();
  PumpMessages();
  ClearDrawTarget(nullptr);
  unsigned char keys[256];
  GetAllKeyStates(keys);
  EXPECT_EQ(keys[KEYIDX_Z], 1);
  EXPECT_EQ(keys[KEYIDX_X], 0);
  EXPECT_EQ(CheckKeyDown(KEYIDX_NUMPAD8), 1);
  EXPECT_EQ(CheckKeyDown(KEYIDX_Q), 0);
  // Codes outside 0..255 read as not held instead of reaching past the key table.
  EXPECT_EQ(CheckKeyDown(-1), 0);
  EXPECT_EQ(CheckKeyDown(256), 0);
  // The keyboard half comes from the held keys: Z gives button 1 and numpad 8 gives up. With both
  // sources asked for, the keyboard half and the pad-1 half are merged.
  EXPECT_EQ(GetPadInputMask(INPUTSRC_KEYBOARD | INPUTSRC_PAD1),
            PADBIT_BUTTON1 | PADBIT_UP | PADBIT_BUTTON9 | PADBIT_LEFT);
  EXPECT_EQ(GetPadInputMask(INPUTSRC_PAD1), PADBIT_BUTTON9 | PADBIT_LEFT);
  EXPECT_EQ(GetPadInputMask(INPUTSRC_KEYBOARD), PADBIT_BUTTON1 | PADBIT_UP);
  EXPECT_EQ(GetMouseButtonMask(), MOUSEBIT_LEFT);
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  // Frame 1 has an empty script, so every key, pad and mouse read below comes back empty.
  PumpMessages();
  ClearDrawTarget(nullptr);  // frame 1 holds nothing
  EXPECT_EQ(CheckKeyDown(KEYIDX_Z), 0);
  EXPECT_EQ(GetPadInputMask(0x1001), 0);
  ShutdownLibrary();
}

// The virtual clock starts at the configured count, and presenting a frame does not move it. A
// wait sets it exactly to the count waited for: from 0x7FFFFFFF, waiting for 0 is one millisecond
// forward across the wrap.
TEST_F(PlatformHeadless, VirtualClockMovesOnlyWhenWaitingAndWrapsAt31Bits) {
  HeadlessConfigure(0x7FFFFFFF - 2, -1, nullptr, nullptr, nullptr);
  InitializeLibrary();
  EXPECT_EQ(GetMillisecondCount(0), 0x7FFFFFFF - 2);
  PumpMessages();
  ClearDrawTarget(nullptr);
  PresentBackBuffer();
  EXPECT_EQ(GetMillisecondCount(0), 0x7FFFFFFF - 2);
  WaitForMillisecondCount(0x7FFFFFFF);
  EXPECT_EQ(GetMillisecondCount(0), 0x7FFFFFFF);
  WaitForMillisecondCount(0);
  EXPECT_EQ(GetMillisecondCount(0), 0);
  // HeadlessAdvanceClock moves the clock by the given step, here from 0 to 17.
  HeadlessAdvanceClock(17);
  EXPECT_EQ(GetMillisecondCount(0), 17);
  ShutdownLibrary();
}

// Only the low 31 bits of the 64-bit count are kept. For example, 0x80000005 plus seven times
// 0x80000000 comes out as 5.
TEST_F(PlatformHeadless, ClockFromIs31Bits) {
  EXPECT_EQ(CoreClockFrom(0), 0);
  EXPECT_EQ(CoreClockFrom(0x7FFFFFFFull), 0x7FFFFFFF);
  EXPECT_EQ(CoreClockFrom(0x80000000ull), 0);
  EXPECT_EQ(CoreClockFrom(0x80000005ull + 0x80000000ull * 7), 5);
}

// The result is the forward distance modulo 2^31 when that distance is at most 2^30, and 0
// otherwise (a count treated as already passed). From 0x7FFFFFFF - 5 to 11 is 5 steps to the top,
// 1 to wrap to 0, then 11 more: 17.
TEST_F(PlatformHeadless, MillisecondsUntilACountAcrossTheWrap) {
  struct Case { int now, count, ahead; };
  const Case cases[] = {
      {0, 17, 17},
      {1000, 1000, 0},                    // there already
      {1000, 999, 0},                     // just passed
      {0x7FFFFFFF - 5, 11, 17},           // the count lies past the wrap
      {0x7FFFFFFF, 0, 1},
      {5, 0x7FFFFFFF - 5, 0},             // behind, across the wrap
      {0, 1 << 30, 1 << 30},              // the furthest a count may lie ahead
      {0, (1 << 30) + 1, 0},
  };
  // The message names the pair that failed, since all the cases share one expectation.
  for (const Case& c : cases)
    EXPECT_EQ(CoreMillisecondsUntil(c.now, c.count), c.ahead) << c.now << " to " << c.count;
}

// HeadlessConfigure alone sets the clock here, without InitializeLibrary. A wait never moves the
// clock backwards: a count already reached or passed leaves it where it stands.
TEST_F(PlatformHeadless, WaitForACountMovesTheVirtualClockExactlyThere) {
  struct Case { int start, count, end; };
  const Case cases[] = {
      {0, 17, 17},
      {0x7FFFFFFF - 3, 13, 13},  // across the wrap
      {500, 500, 500},           // there already: the clock stands
      {500, 480, 500},           // passed: the clock stands
  };
  for (const Case& c : cases) {
    HeadlessConfigure(c.start, -1, nullptr, nullptr, nullptr);
    WaitForMillisecondCount(c.count);
    EXPECT_EQ(GetMillisecondCount(0), c.end) << c.start << " to " << c.count;
  }
}

// The deadline is absolute on the monotonic nanosecond clock; a deadline of now (0 ahead) has to
// return without waiting, and 1.5 ms and 3 ms must not come back early.
TEST_F(PlatformHeadless, AbsoluteSleepDoesNotWakeBeforeItsDeadline) {
  for (uint64_t aheadNs : {0ull, 1500000ull, 3000000ull}) {
    uint64_t deadline = CoreMonotonicNanoseconds() + aheadNs;
    CoreSleepUntil(deadline);
    EXPECT_GE(CoreMonotonicNanoseconds(), deadline) << aheadNs;
  }
}

// The mixer only runs when the virtual clock is waited on. With five waits of 17 ms the sound is
// still playing at 85 ms, and it is over once the clock reaches 102 ms.
TEST_F(PlatformHeadless, WaitingMovesTheSoundsOn) {
  HeadlessConfigure(0, -1, nullptr, nullptr, OnSound);
  InitializeLibrary();
  int s = HeadlessCreateTestSound(100);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  for (int frame = 1; frame <= 5; frame++) WaitForMillisecondCount(17 * frame);
  EXPECT_EQ(CheckSoundPlaying(s), 1);
  WaitForMillisecondCount(17 * 6);
  EXPECT_EQ(CheckSoundPlaying(s), 0);
  StopSoundHandle(s);
  ShutdownLibrary();
  // The sound hook fires exactly twice, a start and an end. StopSoundHandle on a sound that has
  // already ended adds no third line.
  const std::vector<std::string> want = {"sound " + std::to_string(s) + " 1", "sound " + std::to_string(s) + " 0"};
  EXPECT_EQ(events, want);
}

// The 10 x 5 picture drawn at (600, 470) covers rows 470 to 474. The presented copy stores
// 0xRRGGBB with the alpha dropped, so (605, 472) holds 0x4080C0 and the row above, 469, stays
// black.
TEST_F(PlatformHeadless, CanvasIsKeptAtPresentAndSavedAsPng) {
  HeadlessConfigure(0, -1, nullptr, nullptr, nullptr);
  InitializeLibrary();
  PumpMessages();
  ClearDrawTarget(nullptr);
  int g = HeadlessCreateTestGraph(10, 5, 0xFF4080C0);
  DrawGraphAt(600, 470, g, 1);
  PresentBackBuffer();
  ClearDrawTarget(nullptr);  // the next frame's clear leaves what was presented
  const uint32_t* shown = HeadlessPresentedCanvas();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown[472 * 640 + 605], 0x4080C0u);
  EXPECT_EQ(shown[469 * 640 + 605], 0u);
  std::string dir = MakeTestDir("canvas-png");
  ASSERT_EQ(HeadlessSaveCanvasPng((dir + "/shot.png").c_str()), 0);
  CoreImage saved;
  ASSERT_TRUE(CoreDecodePng((dir + "/shot.png").c_str(), &saved, nullptr));
  ASSERT_EQ(saved.width, 640);
  ASSERT_EQ(saved.height, 480);
  // The decoded PNG carries alpha in its top byte, so only the low 24 bits are compared with the
  // presented canvas.
  for (int i = 0; i < 640 * 480; i++) ASSERT_EQ(saved.pixels[static_cast<size_t>(i)] & 0xFFFFFFu, shown[i]) << i;
  // A path whose folder does not exist makes the save return -1 instead of creating the folders.
  EXPECT_EQ(HeadlessSaveCanvasPng((dir + "/no/such/folder/shot.png").c_str()), -1);
  std::filesystem::remove_all(dir);
  ShutdownLibrary();
}

// With the canvas out of use, ClearDrawTarget does not clear and PresentBackBuffer keeps nothing.
// The first picture stays in both canvases, and the second one, drawn at x = 8, never reaches the
// presented copy.
TEST_F(PlatformHeadless, CanvasLeftAloneWhenNotInUse) {
  HeadlessConfigure(0, -1, nullptr, nullptr, nullptr);
  InitializeLibrary();
  PumpMessages();
  ClearDrawTarget(nullptr);
  DrawGraphAt(0, 0, HeadlessCreateTestGraph(4, 4, 0xFF4080C0), 1);
  PresentBackBuffer();
  HeadlessUseCanvas(0);
  PumpMessages();
  ClearDrawTarget(nullptr);  // no clear: the picture is still in the canvas
  DrawGraphAt(8, 0, HeadlessCreateTestGraph(4, 4, 0xFF102030), 1);
  PresentBackBuffer();  // nothing kept: the second picture is not presented
  EXPECT_EQ(coreCanvas[1], 0x4080C0u);
  EXPECT_EQ(HeadlessPresentedCanvas()[1], 0x4080C0u);
  EXPECT_EQ(HeadlessPresentedCanvas()[9], 0u);
  // Turning the canvas back on restores both steps: the next clear zeroes coreCanvas, and the next
  // present copies the cleared picture.
  HeadlessUseCanvas(1);
  PumpMessages();
  ClearDrawTarget(nullptr);
  EXPECT_EQ(coreCanvas[1], 0u);
  PresentBackBuffer();
  EXPECT_EQ(HeadlessPresentedCanvas()[1], 0u);
  ShutdownLibrary();
}

// The log is started afresh in the working folder; a "Log.txt" that is not a plain file (a FIFO
// nobody reads, a folder) is left alone instead of holding the program up, and nothing is logged.
TEST_F(PlatformHeadless, LogIsAFreshPlainFileAndNothingElseIsWaitedOn) {
  std::string dir = MakeTestDir("log");
  // The current folder is saved so it can be restored after the test moves into its own folder.
  std::string home = std::filesystem::current_path();
  // The log is written in the working folder, so the test moves into a folder of its own.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // Closing first makes the next CoreLog open Log.txt again, in this folder.
  CoreCloseLog();
  // The 100 bytes written beforehand must be gone afterwards, which shows that the log replaces an
  // existing file instead of adding to it.
  WriteBytes("Log.txt", std::vector<uint8_t>(100, 'x'));
  CoreLog("first %d", 1);
  CoreLog("second");
  CoreCloseLog();
  std::vector<uint8_t> text = ReadBytes("Log.txt");
  EXPECT_EQ(std::string(text.begin(), text.end()), "first 1\nsecond\n");
  // Each case runs in a child process: a child stuck on the FIFO is ended by its alarm, which
  // WIFEXITED then reports as a failure, and the test process itself never blocks.
  for (bool fifo : {true, false}) {
    std::filesystem::remove_all("Log.txt");
    ASSERT_EQ(fifo ? mkfifo("Log.txt", 0666) : mkdir("Log.txt", 0777), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      alarm(60);  // ends a child that waits on the FIFO for a reader
      CoreLog("nobody reads this");
      CoreCloseLog();
      // _exit leaves the child without running the test framework's exit handlers, which belong to
      // the parent.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (fifo ? "FIFO" : "folder");
  }
  // The test goes back to the saved folder before removing its own, so later tests start in the
  // usual place.
  EXPECT_EQ(chdir(home.c_str()), 0);
  std::filesystem::remove_all(dir);
}

// Adds a one-second Theora movie, written fresh for each test into a folder of its own and removed
// afterwards.
class PlatformHeadlessMovie : public PlatformHeadless {
 protected:
  void SetUp() override {
    PlatformHeadless::SetUp();
    dir = MakeTestDir("movie");
    // Ten frames of 64 x 32 at 10 frames a second: one second, mid-grey.
    WriteTheora(dir + "/intro.ogv", 64, 32, 10, 10, 126, 128, 128);
  }
  // The movie folder is removed before the base TearDown resets the front end.
  void TearDown() override {
    std::filesystem::remove_all(dir);
    PlatformHeadless::TearDown();
  }
  std::string dir;
};

// The clock starts at 5000 and a one-second movie played to its end leaves it at 6000, with all
// ten pictures shown. A sound started before the movie ends while the movie plays.
TEST_F(PlatformHeadlessMovie, PlaysInVirtualTimeCentredOnBlack) {
  HeadlessConfigure(5000, -1, OnStart, OnEnd, nullptr);
  InitializeLibrary();
  PumpMessages();
  ClearDrawTarget(nullptr);
  int s = HeadlessCreateTestSound(600);
  PlaySoundHandle(s, PLAYTYPE_BACKGROUND, 1);
  // A marker in the game's canvas, checked afterwards to show the movie draws somewhere else.
  coreCanvas[7] = 0x123456;  // what the game drew before the movie
  EXPECT_EQ(PlayMovieFile((dir + "/intro.ogv").c_str(), 1, MOVIE_CANCEL_BY_INPUT), 0);
  EXPECT_EQ(GetMillisecondCount(0), 6000);
  EXPECT_EQ(coreMovieFramesShown, 10);
  EXPECT_EQ(CheckSoundPlaying(s), 0) << "the mixer moved on with the movie";
  EXPECT_EQ(coreCanvas[7], 0x123456u) << "the movie leaves the game's picture as it was";
  // Nothing was drawn at the centre of the game's canvas, so it stays as the clear left it.
  EXPECT_EQ(coreCanvas[240 * CANVAS_WIDTH + 320], 0u);
  // The last picture shown sits at ((640 - 64) / 2, (480 - 32) / 2) with black around it.
  auto at = [](int x, int y) { return HeadlessPresentedCanvas()[y * CANVAS_WIDTH + x]; };
  // These are the top-left corner, the bottom-right corner and the centre of the 64 x 32 picture
  // at (288, 224). Red and blue are checked within 4 of 128.
  for (auto [x, y] : {std::pair{288, 224}, {351, 255}, {320, 240}}) {
    uint32_t p = at(x, y);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 4) << x << "," << y;
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 4);
  }
  // Each of these points sits one pixel outside an edge of the picture, or at the screen's corner,
  // and must be black.
  for (auto [x, y] : {std::pair{287, 224}, {352, 240}, {320, 223}, {320, 256}, {0, 0}}) EXPECT_EQ(at(x, y), 0u);
  ShutdownLibrary();
}

// The movie's frame counts as the frame before it for freshness. Frame 0 presses A, which cancels
// at once and leaves the clock at 0. Frame 1 holds A, which does not cancel, and the full second
// passes. Frame 2 adds a mouse button, which cancels with the clock still at 1000.
TEST_F(PlatformHeadlessMovie, AFreshInputCancelsItAtOnce) {
  scripted[0].keys[KEYIDX_A] = 1;
  scripted[1].keys[KEYIDX_A] = 1;  // held on: not fresh
  scripted[2].keys[KEYIDX_A] = 1;
  scripted[2].mouseButtons = MOUSEBIT_LEFT;  // a fresh press
  HeadlessConfigure(0, -1, OnStart, OnEnd, nullptr);
  InitializeLibrary();
  PumpMessages();
  ClearDrawTarget(nullptr);
  PlayMovieFile((dir + "/intro.ogv").c_str(), 1, MOVIE_CANCEL_BY_INPUT);
  EXPECT_EQ(GetMillisecondCount(0), 0) << "the key went down in this frame";
  PumpMessages();
  ClearDrawTarget(nullptr);
  PlayMovieFile((dir + "/intro.ogv").c_str(), 1, MOVIE_CANCEL_BY_INPUT);
  EXPECT_EQ(GetMillisecondCount(0), 1000) << "a held key does not cancel";
  PumpMessages();
  ClearDrawTarget(nullptr);
  PlayMovieFile((dir + "/intro.ogv").c_str(), 1, MOVIE_CANCEL_BY_INPUT);
  EXPECT_EQ(GetMillisecondCount(0), 1000);
  ShutdownLibrary();
}

// The movie rule itself, through a host whose input changes while the movie plays: what the
// player does at given milliseconds into the one-second, ten-picture movie.
namespace movie_host {
// The host's clock, in milliseconds, that Now reports and WaitUntil moves.
int64_t clock;
// Times are in milliseconds from the movie's start in the case tables; the test shifts them by the
// start time before the movie plays.
std::vector<std::pair<int64_t, CoreInput>> changes;  // from this time on, this input
// -1 means the window is never closed.
int closedAt;
int64_t Now() { return clock; }
// A wait moves the clock at most 10 ms, so input changes are heard at least every 10 ms. Every
// change whose time has come is applied in list order, so the latest one wins. The return is false
// from the closing time on.
bool WaitUntil(int64_t due) {
  clock = std::min(due, clock + 10);
  for (const auto& [at, input] : changes)
    if (clock >= at) coreInput = input;
  return closedAt < 0 || clock < closedAt;
}
void Show() {}
}  // namespace movie_host

// Pictures are due every 100 ms. A fresh press at 500 ms leaves five shown, and a window closed at
// 450 ms also leaves five. A key pressed in the movie's own frame (held at the start but not the
// frame before) cancels before any picture is shown.
TEST_F(PlatformHeadlessMovie, FreshMeansNotHeldSinceTheFrameBeforeTheMovie) {
  CoreInput none{}, a{}, aAndMouse{};
  a.keys[KEYIDX_A] = 1;
  aAndMouse = a;
  aAndMouse.mouseButtons = MOUSEBIT_LEFT;
  CoreInput pad{};
  pad.padBits = PADBIT_BUTTON3;
  struct Case {
    const char* name;
    CoreInput before, atStart;
    std::vector<std::pair<int64_t, CoreInput>> changes;
    int closedAt;
    int shown;
  } cases[] = {
      {"nothing pressed", none, none, {}, -1, 10},
      {"held since the frame before", a, a, {}, -1, 10},
      {"pressed in the movie's own frame", none, a, {}, -1, 0},
      {"held, let go, pressed again", a, a, {{300, none}, {500, a}}, -1, 5},
      {"held, let go and no more", a, a, {{300, none}}, -1, 10},
      {"a mouse button besides the held key", a, a, {{200, aAndMouse}}, -1, 2},
      {"a pad button", none, none, {{700, pad}}, -1, 7},
      {"window closed", none, none, {}, 450, 5},
  };
  for (const Case& c : cases) {
    // Clock and change times start at 1000 so the movie begins part-way into the host's time, not
    // at zero.
    movie_host::clock = 1000;
    movie_host::changes = c.changes;
    for (auto& [at, input] : movie_host::changes) at += 1000;
    movie_host::closedAt = c.closedAt < 0 ? -1 : 1000 + c.closedAt;
    // corePreviousInput stands for the frame before the movie and coreInput for the movie's own
    // frame; freshness compares against the former.
    corePreviousInput = c.before;
    coreInput = c.atStart;
    // The canvas is cleared and marked before each case, so each case checks for itself that the
    // movie leaves coreCanvas alone.
    CoreClearCanvas();
    coreCanvas[0] = 0xABCDEF;
    EXPECT_EQ(CorePlayMovie((dir + "/intro.ogv").c_str(), MOVIE_CANCEL_BY_INPUT,
                            CoreMovieHost{movie_host::Now, movie_host::WaitUntil, movie_host::Show}),
              0);
    EXPECT_EQ(coreMovieFramesShown, c.shown) << c.name;
    EXPECT_EQ(coreCanvas[0], 0xABCDEFu) << c.name;
  }
  // Without the cancel mode only the end of the movie or the window stops it.
  movie_host::clock = 0;
  // With A newly pressed and no cancel mode, all ten pictures still play.
  movie_host::changes = {};
  corePreviousInput = none;
  coreInput = a;
  movie_host::closedAt = -1;
  CorePlayMovie((dir + "/intro.ogv").c_str(), 0, CoreMovieHost{movie_host::Now, movie_host::WaitUntil, movie_host::Show});
  EXPECT_EQ(coreMovieFramesShown, 10);
}

// A host too slow for the movie: showing a picture takes 250 ms of a movie that wants one every
// 100 ms, so every wait finds its due time already past. Input and the window still have to be
// heard after every picture.
namespace slow_host {
// Showing a picture moves the clock 250 ms while the waits never move it, so the movie is always
// late. Polls are counted so a test can close the window or press a button on a given poll.
int64_t clock;
int polls;
int closeAtPoll, pressAtPoll;  // -1: never
int64_t Now() { return clock; }
// The due time is ignored; returning false on closeAtPoll stands for the window closing.
bool WaitUntil(int64_t) {
  polls++;
  if (polls == pressAtPoll) coreInput.mouseButtons = MOUSEBIT_LEFT;
  return polls != closeAtPoll;
}
void Show() { clock += 250; }
}  // namespace slow_host

// Closing on poll 3 leaves three pictures shown and on poll 1 leaves one, cancel mode or not; a
// press on poll 4 leaves four. The last check demands a poll for every picture shown, even when
// running late.
TEST_F(PlatformHeadlessMovie, RunningLateStillTakesInputAndTheWindowClose) {
  struct Case {
    const char* name;
    int cancelMode, closeAtPoll, pressAtPoll;
    int shown;
  } cases[] = {
      {"nothing happens", MOVIE_CANCEL_BY_INPUT, -1, -1, 10},
      {"window closed", MOVIE_CANCEL_BY_INPUT, 3, -1, 3},
      {"window closed, no cancel by input", 0, 1, -1, 1},
      {"fresh press", MOVIE_CANCEL_BY_INPUT, -1, 4, 4},
      {"press without the cancel mode", 0, -1, 4, 10},
  };
  for (const Case& c : cases) {
    slow_host::clock = 1000;
    slow_host::polls = 0;
    slow_host::closeAtPoll = c.closeAtPoll;
    slow_host::pressAtPoll = c.pressAtPoll;
    // Both inputs start empty, so the mouse press on pressAtPoll is always fresh.
    corePreviousInput = CoreInput{};
    coreInput = CoreInput{};
    EXPECT_EQ(CorePlayMovie((dir + "/intro.ogv").c_str(), c.cancelMode,
                            CoreMovieHost{slow_host::Now, slow_host::WaitUntil, slow_host::Show}),
              0);
    EXPECT_EQ(coreMovieFramesShown, c.shown) << c.name;
    EXPECT_GE(slow_host::polls, coreMovieFramesShown) << c.name << ": input taken after every picture";
  }
}

// None of these files may move the clock: a missing file, one cut to 100 bytes, 3000 bytes of
// filler, a FIFO, and a folder. Each gives -1 at once.
TEST_F(PlatformHeadlessMovie, MissingOrBrokenMovieComesBackAtOnce) {
  std::vector<uint8_t> good = ReadBytes(dir + "/intro.ogv");
  WriteBytes(dir + "/cut.ogv", std::vector<uint8_t>(good.begin(), good.begin() + 100));
  WriteBytes(dir + "/garbage.ogv", std::vector<uint8_t>(3000, 0x11));
  ASSERT_EQ(mkfifo((dir + "/fifo.ogv").c_str(), 0666), 0);  // nobody writes it: opening it to read would wait
  std::filesystem::create_directories(dir + "/folder.ogv");
  HeadlessConfigure(0, -1, nullptr, nullptr, nullptr);
  InitializeLibrary();
  for (const char* name : {"/missing.ogv", "/cut.ogv", "/garbage.ogv", "/fifo.ogv", "/folder.ogv"}) {
    EXPECT_EQ(PlayMovieFile((dir + name).c_str(), 1, MOVIE_CANCEL_BY_INPUT), -1) << name;
    EXPECT_EQ(GetMillisecondCount(0), 0) << name;
  }
  // A movie cut short after its headers plays what it holds and comes back sooner.
  WriteBytes(dir + "/half.ogv", std::vector<uint8_t>(good.begin(), good.end() - 20));
  // With the last 20 bytes cut off, the movie still plays and returns 0, but the clock ends short
  // of the full second.
  EXPECT_EQ(PlayMovieFile((dir + "/half.ogv").c_str(), 1, MOVIE_CANCEL_BY_INPUT), 0);
  EXPECT_LT(GetMillisecondCount(0), 1000);
  ShutdownLibrary();
}

// F13 and the unknown scancode have no PC code and give 0.
TEST(PlatformInput, SdlScanCodesMapToPcScanCodes) {
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_ESCAPE, KEYIDX_ESCAPE}, {SDL_SCANCODE_SPACE, KEYIDX_SPACE}, {SDL_SCANCODE_RETURN, KEYIDX_RETURN},
      {SDL_SCANCODE_A, KEYIDX_A},           {SDL_SCANCODE_Z, KEYIDX_Z},         {SDL_SCANCODE_Q, KEYIDX_Q},
      {SDL_SCANCODE_W, KEYIDX_W},           {SDL_SCANCODE_E, KEYIDX_E},         {SDL_SCANCODE_M, KEYIDX_M},
      {SDL_SCANCODE_L, KEYIDX_L},           {SDL_SCANCODE_P, KEYIDX_P},         {SDL_SCANCODE_1, KEYIDX_1},
      {SDL_SCANCODE_0, KEYIDX_0},           {SDL_SCANCODE_UP, KEYIDX_UP},       {SDL_SCANCODE_DOWN, KEYIDX_DOWN},
      {SDL_SCANCODE_LEFT, KEYIDX_LEFT},     {SDL_SCANCODE_RIGHT, KEYIDX_RIGHT}, {SDL_SCANCODE_KP_2, KEYIDX_NUMPAD2},
      {SDL_SCANCODE_KP_4, KEYIDX_NUMPAD4},  {SDL_SCANCODE_KP_6, KEYIDX_NUMPAD6}, {SDL_SCANCODE_KP_8, KEYIDX_NUMPAD8},
      {SDL_SCANCODE_F13, 0},                {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (auto [sdl, key] : cases) EXPECT_EQ(CoreKeyFromSdlScancode(sdl), key) << SDL_GetScancodeName(sdl);
  // No two SDL keys give the same code.
  int seen[256] = {};
  // Every SDL scancode must map into 0..255, and each non-zero code may come from only one
  // scancode; 0 (unmapped) may repeat.
  for (int i = 0; i < SDL_NUM_SCANCODES; i++) {
    int k = CoreKeyFromSdlScancode(i);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 256);
    if (k) {
      EXPECT_EQ(seen[k]++, 0) << "code " << k;
    }
  }
}

// Each key is held alone. Arrows and their numpad twins give the same direction, the letter keys
// and Escape and Space give one bit each from 0x10 to 0x2000, and Return, E and M give none.
TEST(PlatformInput, KeyboardMergesIntoThePadBits) {
  const std::pair<int, int> cases[] = {
      {KEYIDX_DOWN, PADBIT_DOWN},       {KEYIDX_NUMPAD2, PADBIT_DOWN},   {KEYIDX_LEFT, PADBIT_LEFT},
      {KEYIDX_NUMPAD4, PADBIT_LEFT},    {KEYIDX_RIGHT, PADBIT_RIGHT},    {KEYIDX_NUMPAD6, PADBIT_RIGHT},
      {KEYIDX_UP, PADBIT_UP},           {KEYIDX_NUMPAD8, PADBIT_UP},     {KEYIDX_Z, 0x10},
      {KEYIDX_X, 0x20},                 {KEYIDX_C, 0x40},                {KEYIDX_A, 0x80},
      {KEYIDX_S, 0x100},                {KEYIDX_D, 0x200},               {KEYIDX_Q, 0x400},
      {KEYIDX_W, 0x800},                {KEYIDX_ESCAPE, 0x1000},         {KEYIDX_SPACE, 0x2000},
      {KEYIDX_RETURN, 0},               {KEYIDX_E, 0},                   {KEYIDX_M, 0},
  };
  for (auto [key, bit] : cases) {
    uint8_t keys[256] = {};
    keys[key] = 1;
    EXPECT_EQ(CoreKeyboardPadBits(keys), bit) << "key " << key;
  }
}

// Each controller button is pressed alone, and Guide gives nothing.
TEST(PlatformInput, ControllerButtonsAndStickGiveThePadBits) {
  const std::pair<SDL_GameControllerButton, int> cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PADBIT_BUTTON1},          {SDL_CONTROLLER_BUTTON_B, PADBIT_BUTTON2},
      {SDL_CONTROLLER_BUTTON_X, PADBIT_BUTTON3},          {SDL_CONTROLLER_BUTTON_Y, PADBIT_BUTTON4},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PADBIT_BUTTON5}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PADBIT_BUTTON6},
      {SDL_CONTROLLER_BUTTON_BACK, PADBIT_BUTTON7},       {SDL_CONTROLLER_BUTTON_START, PADBIT_BUTTON8},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, PADBIT_BUTTON9},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PADBIT_BUTTON10},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PADBIT_UP},         {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PADBIT_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PADBIT_LEFT},     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PADBIT_RIGHT},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},
  };
  for (auto [button, bit] : cases) {
    bool pressed[SDL_CONTROLLER_BUTTON_MAX] = {};
    pressed[button] = true;
    EXPECT_EQ(CorePadBitsFromController(pressed, SDL_CONTROLLER_BUTTON_MAX, 0, 0), bit) << button;
  }
  bool none[SDL_CONTROLLER_BUTTON_MAX] = {};
  // Full tilt on either axis gives its direction, with positive y meaning down; a tilt of 8000
  // each way is too small to count.
  EXPECT_EQ(CorePadBitsFromController(none, SDL_CONTROLLER_BUTTON_MAX, -32768, 0), PADBIT_LEFT);
  EXPECT_EQ(CorePadBitsFromController(none, SDL_CONTROLLER_BUTTON_MAX, 32767, 32767), PADBIT_RIGHT | PADBIT_DOWN);
  EXPECT_EQ(CorePadBitsFromController(none, SDL_CONTROLLER_BUTTON_MAX, 0, -20000), PADBIT_UP);
  EXPECT_EQ(CorePadBitsFromController(none, SDL_CONTROLLER_BUTTON_MAX, 8000, -8000), 0) << "small tilt";
}

// A pad without a game-controller mapping: hat, first two axes and buttons 1 to 10 in order. Each
// axis is given as its value and the value it rested at when the pad was opened.
TEST(PlatformInput, JoystickWithoutMappingGivesThePadBits) {
  // Each axis is {value, resting value}; both at 0 is a stick centred at rest.
  const std::vector<CoreJoystickAxis> centred = {{0, 0}, {0, 0}};
  struct Case {
    const char* shape;
    int hat;
    std::vector<CoreJoystickAxis> axes;
    std::vector<int> buttons;  // indices held
    int buttonCount;
    int bits;
  } cases[] = {
      {"two axes", SDL_HAT_CENTERED, centred, {}, 12, 0},
      {"two axes", SDL_HAT_UP, centred, {}, 12, PADBIT_UP},
      {"two axes", SDL_HAT_RIGHTDOWN, centred, {}, 12, PADBIT_RIGHT | PADBIT_DOWN},
      {"two axes", SDL_HAT_LEFTUP, centred, {}, 12, PADBIT_LEFT | PADBIT_UP},
      {"two axes", SDL_HAT_CENTERED, {{-32768, 0}, {0, 0}}, {}, 12, PADBIT_LEFT},
      {"two axes", SDL_HAT_CENTERED, {{32767, 0}, {32767, 0}}, {}, 12, PADBIT_RIGHT | PADBIT_DOWN},
      {"two axes, inside the dead zone", SDL_HAT_CENTERED, {{16383, 0}, {-16383, 0}}, {}, 12, 0},
      {"two axes", SDL_HAT_CENTERED, {{16384, 0}, {-16384, 0}}, {}, 12, PADBIT_RIGHT | PADBIT_UP},
      {"hat and stick agree", SDL_HAT_LEFT, {{-32768, 0}, {0, 0}}, {}, 12, PADBIT_LEFT},
      {"button 1", SDL_HAT_CENTERED, centred, {0}, 12, PADBIT_BUTTON1},
      {"button 4", SDL_HAT_CENTERED, centred, {3}, 12, PADBIT_BUTTON4},
      {"button 10", SDL_HAT_CENTERED, centred, {9}, 12, PADBIT_BUTTON10},
      {"the return to the title", SDL_HAT_CENTERED, centred, {4, 5, 6, 7, 8, 9}, 12, 0x3F00},
      {"buttons past the tenth", SDL_HAT_CENTERED, centred, {10, 11}, 12, 0},
      {"four buttons", SDL_HAT_CENTERED, centred, {0, 5}, 4, PADBIT_BUTTON1},
      // Other shapes of pad.
      {"no axis", SDL_HAT_UP, {}, {}, 12, PADBIT_UP},
      {"one axis, left", SDL_HAT_CENTERED, {{-32768, 0}}, {}, 12, PADBIT_LEFT},
      {"one axis, right", SDL_HAT_CENTERED, {{20000, 0}}, {}, 12, PADBIT_RIGHT},
      {"one axis, centred", SDL_HAT_CENTERED, {{0, 0}}, {}, 12, 0},
      {"second axis a trigger at rest", SDL_HAT_CENTERED, {{0, 0}, {-32768, -32768}}, {}, 12, 0},
      {"second axis a trigger pressed", SDL_HAT_CENTERED, {{0, 0}, {32767, -32768}}, {}, 12, 0},
      {"trigger beside a stick pushed left", SDL_HAT_CENTERED, {{-32768, 0}, {-32768, -32768}}, {}, 12,
       PADBIT_LEFT},
      {"first axis resting far right", SDL_HAT_CENTERED, {{32767, 32767}, {32767, 0}}, {}, 12, PADBIT_DOWN},
      {"resting just outside the dead zone", SDL_HAT_CENTERED, {{-16384, -16384}, {0, 0}}, {}, 12, 0},
      {"resting just inside the dead zone", SDL_HAT_CENTERED, {{-16384, -16383}, {0, 0}}, {}, 12, PADBIT_LEFT},
      {"trigger at rest, hat still works", SDL_HAT_DOWN, {{0, 0}, {-32768, -32768}}, {}, 12, PADBIT_DOWN},
  };
  // The 16-entry held array covers the indices used. Only the first buttonCount entries are read,
  // so the four-button pad ignores index 5. A value of 16384 away from centre counts and 16383
  // does not. An axis resting 16384 or more from centre (a trigger) is ignored, while one resting
  // at 16383 is still read.
  for (const Case& c : cases) {
    bool held[16] = {};
    for (int b : c.buttons) held[b] = true;
    EXPECT_EQ(CorePadBitsFromJoystick(c.hat, c.axes.data(), static_cast<int>(c.axes.size()), held, c.buttonCount),
              c.bits)
        << c.shape << ": hat " << c.hat << ", " << c.axes.size() << " axes, " << c.buttons.size() << " buttons";
  }
}

// A fresh press is something held now that was not held before. The same key held in both gives 0,
// and a release gives 0. A new key, pad bit or mouse button each gives 1.
TEST(PlatformInput, FreshPressIsSomethingNotHeldBefore) {
  CoreInput before{}, now{};
  before.keys[KEYIDX_A] = 1;
  now.keys[KEYIDX_A] = 1;
  EXPECT_EQ(CoreFreshPress(before, now), 0);
  EXPECT_EQ(CoreFreshPress(now, before), 0) << "a release is no press";
  now.keys[KEYIDX_RETURN] = 1;
  EXPECT_EQ(CoreFreshPress(before, now), 1);
  now = before;
  now.padBits = PADBIT_BUTTON3;
  EXPECT_EQ(CoreFreshPress(before, now), 1);
  now = before;
  now.mouseButtons = MOUSEBIT_LEFT;
  EXPECT_EQ(CoreFreshPress(before, now), 1);
}

}  // namespace
