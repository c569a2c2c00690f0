// The window front end under a real X server (Xvfb): pads without a controller mapping, pads
// plugged in and out, and the intro movie's rule, as a player meets them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/unit/platform_test_files.h"

#include <X11/Xlib.h>  // last: its macros (None, Bool, Status) stay out of the headers above

namespace {

class WindowFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTestDir("window");
    ASSERT_EQ(chdir(dir.c_str()), 0);  // Log.txt goes here
    ASSERT_EQ(InitializeLibrary(), 0) << "needs a display (the test runs under xvfb-run)";
  }
  void TearDown() override {
    if (stick) SDL_JoystickClose(stick);
    ShutdownLibrary();
    std::filesystem::remove_all(dir);
  }
  // A pad SDL has no mapping for: two axes, twelve buttons, one hat.
  void PlugInPad() {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    PumpMessages();
  }
  void UnplugPad() {
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(stick)) index = i;
    SDL_JoystickClose(stick);
    stick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  }
  // A frame as the main loop runs it: the pump takes the frame's input.
  int Frame() {
    PumpMessages();
    return GetPadInputMask(INPUTSRC_PAD1);
  }
  std::string dir;
  SDL_Joystick* stick = nullptr;
};

TEST_F(WindowFrontEnd, PadWithoutMappingGivesPadBitsAndComesAndGoes) {
  PlugInPad();
  ASSERT_FALSE(SDL_IsGameController(0));
  EXPECT_EQ(Frame(), 0);
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFT);
  EXPECT_EQ(Frame(), PADBIT_LEFT);
  SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);
  SDL_JoystickSetVirtualButton(stick, 3, SDL_PRESSED);
  EXPECT_EQ(Frame(), PADBIT_DOWN | PADBIT_BUTTON4);
  SDL_JoystickSetVirtualAxis(stick, 1, 0);
  SDL_JoystickSetVirtualButton(stick, 3, SDL_RELEASED);
  SDL_JoystickSetVirtualButton(stick, 9, SDL_PRESSED);
  EXPECT_EQ(Frame(), PADBIT_BUTTON10);
  UnplugPad();
  EXPECT_EQ(Frame(), 0) << "an unplugged pad is let go";
  PlugInPad();
  SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
  EXPECT_EQ(Frame(), PADBIT_BUTTON1) << "a pad plugged in while the game runs is taken";
}

// Pads of other shapes. An axis's resting value is the first it reports once the game has opened
// the pad, so the test lets go of its own handle while it sets that value.
TEST_F(WindowFrontEnd, PadWithOneAxisOrARestingTrigger) {
  auto plugIn = [this](int axes, int restingAxis, int rest) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* own = SDL_JoystickOpen(index);
    ASSERT_NE(own, nullptr) << SDL_GetError();
    if (restingAxis >= 0) SDL_JoystickSetVirtualAxis(own, restingAxis, static_cast<Sint16>(rest));
    SDL_JoystickClose(own);
    PumpMessages();  // the game opens it here
    stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
  };
  plugIn(1, -1, 0);
  ASSERT_FALSE(SDL_IsGameController(0));
  EXPECT_EQ(Frame(), 0);
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  EXPECT_EQ(Frame(), PADBIT_LEFT) << "one axis gives left and right";
  SDL_JoystickSetVirtualAxis(stick, 0, 32767);
  EXPECT_EQ(Frame(), PADBIT_RIGHT);
  UnplugPad();
  Frame();
  // Three axes, the second a trigger resting fully out, as unmapped pads often report theirs.
  plugIn(3, 1, -32768);
  EXPECT_EQ(Frame(), 0) << "a resting trigger holds no direction";
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  EXPECT_EQ(Frame(), PADBIT_LEFT) << "the first axis still steers; the trigger never does";
}

// Xvfb has no GPU behind it: in either window mode the window shows its frames without loading
// OpenGL at all, and the log says the path SDL really took.
std::string TextOf(const std::string& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}
bool OpenGlLoaded() {
  std::string maps = TextOf("/proc/self/maps");
  return maps.find("/libGL") != std::string::npos || maps.find("/dri/") != std::string::npos;
}

TEST(WindowPresentPath, WithoutAGpuNoOpenGlIsLoaded) {
  std::string dir = MakeTestDir("present-path");
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_FALSE(OpenGlLoaded()) << "loaded before the window was made";
  struct Case {
    int windowed;
    const char* logged;
  } cases[] = {
      {1, "shown through the window surface, no OpenGL"},
      {0, "shown through renderer software"},
  };
  // An X server may reset when its last client leaves, and a start during the reset fails: a
  // connection of the test's own spans the two starts.
  Display* spanning = nullptr;
  for (const Case& c : cases) {
    ChangeWindowMode(c.windowed);
    ASSERT_EQ(InitializeLibrary(), 0) << "needs a display (the test runs under Xvfb); windowed " << c.windowed;
    if (!spanning) spanning = XOpenDisplay(nullptr);
    EXPECT_EQ(PresentBackBuffer(), 0);
    EXPECT_FALSE(OpenGlLoaded()) << "windowed " << c.windowed;
    ShutdownLibrary();
    std::string text = TextOf(dir + "/Log.txt");
    EXPECT_NE(text.find(c.logged), std::string::npos) << text;
    EXPECT_NE(text.find(", no OpenGL"), std::string::npos) << text;
  }
  if (spanning) XCloseDisplay(spanning);
  ChangeWindowMode(1);
  std::filesystem::remove_all(dir);
}

class WindowMovie : public WindowFrontEnd {
 protected:
  void SetUp() override {
    WindowFrontEnd::SetUp();
    // Ten pictures of 64 x 32 at ten a second: one second of mid-grey.
    WriteTheora(dir + "/intro.ogv", 64, 32, 10, 10, 126, 128, 128);
    PlugInPad();
  }
  // Plays the movie in a frame whose canvas holds a mark, and checks the mark is still there.
  int PlayAndCount() {
    CoreClearCanvas();
    coreCanvas[5] = 0x00FF00;
    EXPECT_EQ(PlayMovieFile((dir + "/intro.ogv").c_str(), 1, MOVIE_CANCEL_BY_INPUT), 0);
    EXPECT_EQ(coreCanvas[5], 0x00FF00u) << "the frame after the movie shows the game's picture";
    EXPECT_EQ(coreCanvas[240 * CANVAS_WIDTH + 320], 0u);
    return coreMovieFramesShown;
  }
};

TEST_F(WindowMovie, ButtonHeldSinceTheFrameBeforeDoesNotCancel) {
  SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
  Frame();
  Frame();
  EXPECT_EQ(PlayAndCount(), 10);
}

TEST_F(WindowMovie, ButtonPressedInTheMoviesFrameCancelsAtOnce) {
  Frame();
  SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
  Frame();
  EXPECT_EQ(PlayAndCount(), 0);
}

TEST_F(WindowMovie, PressWhileItPlaysCancels) {
  Frame();
  Frame();
  std::thread player([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
  });
  int shown = PlayAndCount();
  player.join();
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, 10);
}

}  // namespace
