// The window front end on SDL2: start-up and shutdown, the window showing the canvas (through its
// surface or a renderer), the message pump that holds the game while the window is inactive, input
// from keyboard, pad and mouse, the audio device our mixer feeds (silent without one), the clock with
// the frame wait, the movie's waits, and the hooks tools plug in (window.h).
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform/window/gl_probe.h"
#include "platform/window/window.h"

void (*windowInputHook)(CoreInput* input) = nullptr;
void (*windowShownHook)() = nullptr;

namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* canvasSurface = nullptr;  // the canvas seen as an SDL surface: set when the window
                                         // surface shows it, in the place of the renderer
  SDL_AudioDeviceID audio = 0;
  SDL_GameController* pad = nullptr;  // pad 1 when SDL knows its layout
  SDL_Joystick* stick = nullptr;      // pad 1 when it does not
  bool closed = false;
  bool focusLost = false;  // from focus events; with no window manager only hiding loses focus
  bool minimized = false;
  uint64_t mixerTicks = 0;  // wall clock the silent mixer has been moved to
  uint64_t clockOrigin = 0;  // CLOCK_MONOTONIC at start-up: the millisecond clock's 0
  int keyOf[SDL_NUM_SCANCODES] = {};
};

WindowState win;

void Fail(const char* what) {
  std::fprintf(stderr, "%s cannot start: %s (%s)\n", CoreAppName(), what, SDL_GetError());
  CoreLog("Start-up failed: %s (%s)", what, SDL_GetError());
}

void AudioCallback(void*, Uint8* stream, int length) {
  MixerRender(reinterpret_cast<int16_t*>(stream), length / 4);
}

// With no audio device the mixer follows the wall clock, so sounds still play out.
void MoveSilentMixer() {
  if (win.audio != 0) return;
  uint64_t now = SDL_GetTicks64();
  if (now > win.mixerTicks) MixerAdvanceMilliseconds(static_cast<int>(now - win.mixerTicks));
  win.mixerTicks = now;
}

// ALSA prints its own errors on the terminal, eight lines when there is no sound card; SDL's reason
// goes to Log.txt anyway. SDL loads libasound at run time, so its handler is set the same way; the
// library stays loaded so that the handler outlives SDL's own load and unload.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
  static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(IgnoreAlsaError);
}

void SayNoSoundDevice() {
  std::fprintf(stderr, "%s: no sound device found; the game runs silent\n", CoreAppName());
}

void OpenAudio() {
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    CoreLog("No audio (%s): running silent", SDL_GetError());
    SayNoSoundDevice();
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = MIXER_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  win.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (win.audio == 0) {
    CoreLog("No audio device (%s): running silent", SDL_GetError());
    SayNoSoundDevice();
    return;
  }
  CoreLog("Audio: %s, %d Hz stereo", SDL_GetCurrentAudioDriver(), MIXER_RATE);
  SDL_PauseAudioDevice(win.audio, 0);
}

// Pad 1 is the first pad that opens: as a game controller where SDL has a mapping for it, else as a
// plain joystick.
void OpenFirstPad() {
  for (int i = 0; i < SDL_NumJoysticks() && !win.pad && !win.stick; i++) {
    if (SDL_IsGameController(i))
      win.pad = SDL_GameControllerOpen(i);  // may stay null
    else
      win.stick = SDL_JoystickOpen(i);
  }
  if (win.pad) CoreLog("Game controller: %s", SDL_GameControllerName(win.pad));
  if (win.stick) CoreLog("Joystick without a controller mapping: %s", SDL_JoystickName(win.stick));
}

SDL_Joystick* PadJoystick() { return win.pad ? SDL_GameControllerGetJoystick(win.pad) : win.stick; }

void ClosePad() {
  if (win.pad) SDL_GameControllerClose(win.pad);
  if (win.stick) SDL_JoystickClose(win.stick);
  win.pad = nullptr;
  win.stick = nullptr;
}

void HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) win.closed = true;
  if (e.type == SDL_JOYDEVICEADDED && !PadJoystick()) OpenFirstPad();
  if (e.type == SDL_JOYDEVICEREMOVED && PadJoystick() && e.jdevice.which == SDL_JoystickInstanceID(PadJoystick())) {
    ClosePad();
    OpenFirstPad();
  }
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE: win.closed = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: win.focusLost = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: win.focusLost = false; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: win.minimized = true; break;
    // Brought back counts as active: with no window manager no focus event follows a restore.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      win.minimized = false;
      win.focusLost = false;
      break;
    default: break;
  }
}

int PadBits() {
  if (win.pad) {
    bool pressed[SDL_CONTROLLER_BUTTON_MAX];
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
      pressed[b] = SDL_GameControllerGetButton(win.pad, static_cast<SDL_GameControllerButton>(b)) != 0;
    return CorePadBitsFromController(pressed, SDL_CONTROLLER_BUTTON_MAX,
                                     SDL_GameControllerGetAxis(win.pad, SDL_CONTROLLER_AXIS_LEFTX),
                                     SDL_GameControllerGetAxis(win.pad, SDL_CONTROLLER_AXIS_LEFTY));
  }
  if (!win.stick) return 0;
  bool pressed[JOYSTICK_BUTTONS];
  int buttons = SDL_JoystickNumButtons(win.stick);
  for (int b = 0; b < JOYSTICK_BUTTONS; b++) pressed[b] = b < buttons && SDL_JoystickGetButton(win.stick, b) != 0;
  // SDL keeps the first value each axis reported after the pad was opened: where it rests.
  CoreJoystickAxis axes[2] = {};
  int axisCount = SDL_JoystickNumAxes(win.stick) < 2 ? SDL_JoystickNumAxes(win.stick) : 2;  // -1 on error
  for (int a = 0; a < axisCount; a++) {
    Sint16 rest = 0;
    SDL_JoystickGetAxisInitialState(win.stick, a, &rest);
    axes[a] = {SDL_JoystickGetAxis(win.stick, a), rest};
  }
  return CorePadBitsFromJoystick(SDL_JoystickNumHats(win.stick) > 0 ? SDL_JoystickGetHat(win.stick, 0) : 0, axes,
                                 axisCount, pressed, JOYSTICK_BUTTONS);
}

void TakeInput() {
  int count = 0;
  const Uint8* sdlKeys = SDL_GetKeyboardState(&count);
  std::memset(coreInput.keys, 0, sizeof coreInput.keys);
  for (int i = 0; i < count && i < SDL_NUM_SCANCODES; i++)
    if (sdlKeys[i] && win.keyOf[i]) coreInput.keys[win.keyOf[i]] = 1;
  int x = 0, y = 0;
  Uint32 buttons = SDL_GetMouseState(&x, &y);
  float lx = static_cast<float>(x), ly = static_cast<float>(y);
  if (!coreWindowed) SDL_RenderWindowToLogical(win.renderer, x, y, &lx, &ly);
  coreInput.mouseX = static_cast<int>(lx);
  coreInput.mouseY = static_cast<int>(ly);
  coreInput.mouseButtons = ((buttons & SDL_BUTTON_LMASK) ? MOUSEBIT_LEFT : 0) |
                           ((buttons & SDL_BUTTON_RMASK) ? 0x2 : 0) | ((buttons & SDL_BUTTON_MMASK) ? 0x4 : 0);
  coreInput.padBits = PadBits();
}

void PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  MoveSilentMixer();
}

// The one way the canvas reaches the screen, for the game's frames and the movie's alike.
void PutCanvasInWindow() {
  if (win.canvasSurface) {
    SDL_Surface* target = SDL_GetWindowSurface(win.window);  // SDL makes it anew after a resize
    if (target && SDL_BlitSurface(win.canvasSurface, nullptr, target, nullptr) == 0)
      SDL_UpdateWindowSurface(win.window);
    return;
  }
  SDL_UpdateTexture(win.texture, nullptr, coreCanvas, CANVAS_WIDTH * 4);
  SDL_RenderClear(win.renderer);
  SDL_RenderCopy(win.renderer, win.texture, nullptr, nullptr);
  SDL_RenderPresent(win.renderer);
}

void ShowCanvas() {
  PutCanvasInWindow();
  if (windowShownHook) windowShownHook();
}

void SetIcon() {
  if (coreIconId != 333) return;
  static uint32_t pixels[32 * 32];
  CoreDrawIcon(pixels);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(win.window, icon);
  SDL_FreeSurface(icon);
}

const char* WindowModeName() { return coreWindowed ? "windowed" : "full screen"; }

// The window surface, in SDL's own memory (no OpenGL texture behind it, for the hint is set before
// anything is made), with the canvas wrapped as a surface to copy from. Windowed only: full screen
// needs a renderer's scaling.
bool OpenWindowSurface() {
  if (!coreWindowed) return false;
  SDL_Surface* target = SDL_GetWindowSurface(win.window);
  if (!target || target->w != CANVAS_WIDTH || target->h != CANVAS_HEIGHT) return false;
  win.canvasSurface = SDL_CreateRGBSurfaceWithFormatFrom(coreCanvas, CANVAS_WIDTH, CANVAS_HEIGHT, 32,
                                                         CANVAS_WIDTH * 4, SDL_PIXELFORMAT_RGB888);
  return win.canvasSurface != nullptr;
}

void DropRenderer() {
  if (win.texture) SDL_DestroyTexture(win.texture);
  if (win.renderer) SDL_DestroyRenderer(win.renderer);
  win.texture = nullptr;
  win.renderer = nullptr;
}

// Says how the frames really reach the screen, as SDL reports it: SDL may draw the window surface
// with a renderer of its own (SDL_FRAMEBUFFER_ACCELERATION in the environment outweighs our hint).
void LogPresentPath(const char* why) {
  SDL_Renderer* renderer = win.renderer ? win.renderer : SDL_GetRenderer(win.window);
  SDL_RendererInfo info{};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  char shownBy[128];
  if (!win.canvasSurface)
    std::snprintf(shownBy, sizeof shownBy, "renderer %s%s", info.name,
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");
  else if (renderer)
    std::snprintf(shownBy, sizeof shownBy, "the window surface, drawn by SDL's renderer %s", info.name);
  else
    std::snprintf(shownBy, sizeof shownBy, "the window surface");
  const char* gl = CurrentGlRenderer();
  CoreLog("Window: %d x %d, %s, video driver %s, shown through %s, %s%s%s%s%s", CANVAS_WIDTH, CANVAS_HEIGHT,
          WindowModeName(), SDL_GetCurrentVideoDriver(), shownBy, *gl ? "OpenGL " : "no OpenGL", gl,
          why ? " (" : "", why ? why : "", why ? ")" : "");
}

// The renderer made already, or else SDL's software one, drawing the canvas scaled to the window.
bool CreateRenderer() {
  if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
  if (!win.renderer) {
    Fail("cannot draw into the window");
    return false;
  }
  SDL_RenderSetLogicalSize(win.renderer, CANVAS_WIDTH, CANVAS_HEIGHT);
  win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, CANVAS_WIDTH,
                                  CANVAS_HEIGHT);
  if (!win.texture) {
    Fail("cannot make the window's picture");
    return false;
  }
  SDL_SetTextureScaleMode(win.texture, SDL_ScaleModeNearest);
  return true;
}

// OpenGL is loaded only where a GPU can drive it: the display offers direct rendering and a GPU
// device here may be opened. Then the accelerated renderer with vsync shows the frames, unless its
// OpenGL turns out to be a software driver after all. Everywhere else the window surface shows the
// canvas with one copy (full screen: SDL's software renderer, for the scaling).
bool ChoosePresentPath() {
  bool direct = DisplayOffersDirectRendering(win.window);
  bool device = direct && CoreGpuDeviceOpenable("/dev");
  const char* why = !direct ? "the display offers no direct rendering"
                    : !device ? "no GPU device may be opened" : nullptr;
  PresentPath path = CoreChoosePresentPath(direct, device, coreWindowed, nullptr);
  if (path == PRESENT_GPU_RENDERER) {
    win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const char* gl = win.renderer ? CurrentGlRenderer() : "";
    path = CoreChoosePresentPath(direct, device, coreWindowed, gl);
    if (path != PRESENT_GPU_RENDERER) {
      why = *gl ? "OpenGL is a software driver" : "no accelerated OpenGL renderer";
      DropRenderer();
    }
  }
  if (!(path == PRESENT_WINDOW_SURFACE && OpenWindowSurface()) && !CreateRenderer()) return false;
  LogPresentPath(why);
  return true;
}

bool CreateWindow() {
  Uint32 flags = coreWindowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  win.window = SDL_CreateWindow(coreWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, CANVAS_WIDTH,
                                CANVAS_HEIGHT, flags);
  if (!win.window) {
    Fail("cannot open the window");
    return false;
  }
  SetIcon();
  return ChoosePresentPath();
}

// With no display SDL falls back on drivers that show nothing; a player would see no window, so
// those count as no display unless SDL_VIDEODRIVER asks for them by name.
bool RealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !invisible || (asked && std::strstr(asked, driver));
}

void Release() {
  if (win.audio) SDL_CloseAudioDevice(win.audio);
  ClosePad();
  DropRenderer();
  if (win.canvasSurface) SDL_FreeSurface(win.canvasSurface);
  if (win.window) SDL_DestroyWindow(win.window);
  win = WindowState{};
  SDL_Quit();
}

}  // namespace

int InitializeLibrary() {
  CoreLog("%s platform: window front end, SDL %d.%d.%d", CoreAppName(), SDL_MAJOR_VERSION, SDL_MINOR_VERSION,
          SDL_PATCHLEVEL);
  CoreWarnIfContentMissing();
  win = WindowState{};
  win.clockOrigin = CoreMonotonicNanoseconds();
  for (int i = 0; i < SDL_NUM_SCANCODES; i++) win.keyOf[i] = CoreKeyFromSdlScancode(i);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Read by SDL once, when the first renderer or window surface is made: a window surface of SDL's
  // own memory, never one drawn through OpenGL behind our back.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Fail("no display to open the window on");
    SDL_Quit();
    return -1;
  }
  if (!RealDisplay()) {
    SDL_SetError("video driver \"%s\" shows nothing", SDL_GetCurrentVideoDriver());
    Fail("no display to open the window on (set DISPLAY or WAYLAND_DISPLAY)");
    SDL_Quit();
    return -1;
  }
  if (!CreateWindow()) {
    Release();
    return -1;
  }
  CoreClearCanvas();
  std::memset(&coreInput, 0, sizeof coreInput);
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    OpenFirstPad();
  else
    CoreLog("No game controller support (%s)", SDL_GetError());
  OpenAudio();
  win.mixerTicks = SDL_GetTicks64();
  coreMixerClockHook = MoveSilentMixer;
  return 0;
}

int ShutdownLibrary() {
  if (win.audio) SDL_PauseAudioDevice(win.audio, 1);
  coreMixerClockHook = nullptr;
  MixerReleaseAll();
  CoreReleaseImages();
  CoreReleaseFont();
  Release();
  CoreLog("Shut down");
  CoreCloseLog();
  return 0;
}

// While the window is inactive this does not come back until it is active again or closed.
int PumpMessages() {
  if (!win.window) return -1;
  CoreStartInputFrame();
  PollEvents();
  while (!win.closed && (win.focusLost || win.minimized)) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
    MoveSilentMixer();
  }
  TakeInput();
  if (windowInputHook) {
    CoreInput scripted{};
    windowInputHook(&scripted);
    coreInput = scripted;
  }
  return win.closed ? -1 : 0;
}

int ClearDrawTarget(const void*) {
  CoreClearCanvas();
  return 0;
}

int PresentBackBuffer() {
  if (!win.renderer && !win.canvasSurface) return -1;
  ShowCanvas();
  return 0;
}

namespace {
// Our own count on CLOCK_MONOTONIC (SDL's runs on another clock), so that the frame wait can sleep
// on the very clock the game reads.
uint64_t ClockNanoseconds() { return CoreMonotonicNanoseconds() - win.clockOrigin; }
}  // namespace

int GetMillisecondCount(int) { return CoreClockFrom(ClockNanoseconds() / 1000000); }

// One absolute sleep to the moment the count turns to `count`: no spinning, no yielding.
int WaitForMillisecondCount(int count) {
  uint64_t now = ClockNanoseconds() / 1000000;
  int ahead = CoreMillisecondsUntil(CoreClockFrom(now), count);
  if (ahead > 0) CoreSleepUntil(win.clockOrigin + (now + static_cast<uint64_t>(ahead)) * 1000000);
  MoveSilentMixer();
  return 0;
}

namespace {
int64_t MovieClock() { return static_cast<int64_t>(ClockNanoseconds() / 1000000); }
// Takes input every few milliseconds while it waits.
bool MovieWait(int64_t due) {
  PollEvents();
  TakeInput();
  int64_t left = due - MovieClock();
  if (left > 0) SDL_Delay(static_cast<Uint32>(left < 5 ? left : 5));
  return !win.closed;
}
}  // namespace

// Blocks while the movie plays at its own rate; a fresh press or closing the window ends it.
int PlayMovieFile(const char* path, int, int cancelMode) {
  if (!win.window) return -1;
  return CorePlayMovie(path, cancelMode, CoreMovieHost{MovieClock, MovieWait, ShowCanvas});
}
