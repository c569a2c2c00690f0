// The window front end under a real X server (Xvfb): pads without a controller mapping, pads
// plugged in and out, the intro movie's rule and a machine without sound, as a player meets them;
// and a start-up that looks for no content when none was described.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform/window/window.h"
#include "tests/unit/platform_test_files.h"

#include <X11/Xlib.h>  // last: its macros (None, Bool, Status) stay out of the headers above

namespace {

class WindowFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTestDir("window");
    ASSERT_EQ(chdir(dir.c_str()), 0);  // Log.txt goes here
    ASSERT_EQ(InitializeLibrary(), 0) << "needs a display (ctest runs it under scripts/with-xvfb.sh)";
  }
  void TearDown() override {
    windowShownHook = nullptr;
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
    // Without the library a virtual pad would outlive this test and sit in every later one.
    if (HasFatalFailure()) return;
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

// The pad whose button 3 goes down as the movie's first picture reaches the window.
SDL_Joystick* pressOnFirstPicture = nullptr;
void PressOnFirstPicture() {
  if (pressOnFirstPicture) SDL_JoystickSetVirtualButton(pressOnFirstPicture, 2, SDL_PRESSED);
  pressOnFirstPicture = nullptr;
}

TEST_F(WindowMovie, PressWhileItPlaysCancels) {
  Frame();
  Frame();
  pressOnFirstPicture = stick;
  windowShownHook = PressOnFirstPicture;
  int shown = PlayAndCount();
  EXPECT_EQ(pressOnFirstPicture, nullptr) << "the button went down while the movie played";
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, 10);
}

// What start-up writes to the standard error descriptor, libraries' own writes included.
std::string StartUpErrorOutput(const std::string& file, int* started) {
  std::fflush(stderr);
  int terminal = dup(2);
  int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, 2);
  close(capture);
  *started = InitializeLibrary();
  std::fflush(stderr);
  dup2(terminal, 2);
  close(terminal);
  std::vector<uint8_t> bytes = ReadBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

// An empty ALSA configuration stands for a machine with no sound card: the game starts, runs
// silent, and says so in one line, without the sound library's own messages.
TEST(WindowSound, NoSoundDeviceGivesOneLineInsteadOfTheLibrarysMessages) {
  std::string dir = MakeTestDir("window-sound");
  ASSERT_EQ(chdir(dir.c_str()), 0);
  WriteBytes(dir + "/asound.conf", {});
  setenv("ALSA_CONFIG_PATH", (dir + "/asound.conf").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  SetApplicationInfo("Some Game", nullptr, 0, nullptr);
  int started = -1;
  std::string said = StartUpErrorOutput(dir + "/stderr.txt", &started);
  SetApplicationInfo(nullptr, nullptr, 0, nullptr);
  unsetenv("ALSA_CONFIG_PATH");
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(started, 0);
  ShutdownLibrary();
  const std::string line = "Some Game: no sound device found; the game runs silent\n";
  size_t at = said.find(line);
  EXPECT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find(line, at + 1), std::string::npos) << "said once: " << said;
  EXPECT_EQ(said.find("ALSA"), std::string::npos) << said;
  std::vector<uint8_t> log = ReadBytes(dir + "/Log.txt");
  EXPECT_NE(std::string(log.begin(), log.end()).find("running silent"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// The front end knows no content of its own: started where nothing is, with none described, it
// says nothing of missing content.
TEST(WindowStartUp, NoContentDescribedNoContentLine) {
  std::string dir = MakeTestDir("window-no-content");
  ASSERT_EQ(chdir(dir.c_str()), 0);
  int started = -1;
  std::string said = StartUpErrorOutput(dir + "/stderr.txt", &started);
  EXPECT_EQ(started, 0);
  ShutdownLibrary();
  EXPECT_EQ(said.find("content"), std::string::npos) << said;
  std::filesystem::remove_all(dir);
}

}  // namespace
