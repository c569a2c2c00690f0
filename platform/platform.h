// The game's whole view of the platform: window, drawing, images, sound, movie, input, clock, files.
#pragma once
#include <cstdio>

// Draw targets, blend modes, play types, movie modes.
constexpr int DRAW_TARGET_BACK = -2;
constexpr int BLEND_NONE = 0;
constexpr int BLEND_ALPHA = 1;
constexpr int PLAYTYPE_BACKGROUND = 1;  // play once, come back at once
constexpr int PLAYTYPE_LOOP = 2;        // loop until stopped
constexpr int MOVIE_CANCEL_BY_INPUT = 1;

// Input sources for GetPadInputMask.
constexpr int INPUTSRC_PAD1 = 0x0001;
constexpr int INPUTSRC_KEYBOARD = 0x1000;

// Pad bits: pad 1 with the keyboard merged in.
constexpr int PADBIT_DOWN = 0x1;
constexpr int PADBIT_LEFT = 0x2;
constexpr int PADBIT_RIGHT = 0x4;
constexpr int PADBIT_UP = 0x8;
constexpr int PADBIT_BUTTON1 = 0x10;
constexpr int PADBIT_BUTTON2 = 0x20;
constexpr int PADBIT_BUTTON3 = 0x40;
constexpr int PADBIT_BUTTON4 = 0x80;
constexpr int PADBIT_BUTTON5 = 0x100;
constexpr int PADBIT_BUTTON6 = 0x200;
constexpr int PADBIT_BUTTON7 = 0x400;
constexpr int PADBIT_BUTTON8 = 0x800;
constexpr int PADBIT_BUTTON9 = 0x1000;
constexpr int PADBIT_BUTTON10 = 0x2000;

constexpr int MOUSEBIT_LEFT = 0x1;

// Keys by DirectInput scan code (the PC keyboard's set-1 codes, extended keys with 0x80).
constexpr int KEYIDX_ESCAPE = 0x01;
constexpr int KEYIDX_1 = 0x02;
constexpr int KEYIDX_2 = 0x03;
constexpr int KEYIDX_3 = 0x04;
constexpr int KEYIDX_4 = 0x05;
constexpr int KEYIDX_5 = 0x06;
constexpr int KEYIDX_6 = 0x07;
constexpr int KEYIDX_7 = 0x08;
constexpr int KEYIDX_8 = 0x09;
constexpr int KEYIDX_9 = 0x0A;
constexpr int KEYIDX_0 = 0x0B;
constexpr int KEYIDX_Q = 0x10;
constexpr int KEYIDX_W = 0x11;
constexpr int KEYIDX_E = 0x12;
constexpr int KEYIDX_R = 0x13;
constexpr int KEYIDX_T = 0x14;
constexpr int KEYIDX_Y = 0x15;
constexpr int KEYIDX_U = 0x16;
constexpr int KEYIDX_I = 0x17;
constexpr int KEYIDX_O = 0x18;
constexpr int KEYIDX_P = 0x19;
constexpr int KEYIDX_RETURN = 0x1C;
constexpr int KEYIDX_A = 0x1E;
constexpr int KEYIDX_S = 0x1F;
constexpr int KEYIDX_D = 0x20;
constexpr int KEYIDX_F = 0x21;
constexpr int KEYIDX_G = 0x22;
constexpr int KEYIDX_H = 0x23;
constexpr int KEYIDX_J = 0x24;
constexpr int KEYIDX_K = 0x25;
constexpr int KEYIDX_L = 0x26;
constexpr int KEYIDX_Z = 0x2C;
constexpr int KEYIDX_X = 0x2D;
constexpr int KEYIDX_C = 0x2E;
constexpr int KEYIDX_V = 0x2F;
constexpr int KEYIDX_B = 0x30;
constexpr int KEYIDX_N = 0x31;
constexpr int KEYIDX_M = 0x32;
constexpr int KEYIDX_SPACE = 0x39;
constexpr int KEYIDX_NUMPAD8 = 0x48;
constexpr int KEYIDX_NUMPAD4 = 0x4B;
constexpr int KEYIDX_NUMPAD6 = 0x4D;
constexpr int KEYIDX_NUMPAD2 = 0x50;
constexpr int KEYIDX_UP = 0xC8;
constexpr int KEYIDX_LEFT = 0xCB;
constexpr int KEYIDX_RIGHT = 0xCD;
constexpr int KEYIDX_DOWN = 0xD0;

// Start-up and shutdown. The settings are taken before InitializeLibrary.
// The game's own name for the lines the platform writes (terminal and Log.txt), and its content: the
// folders the working directory must hold, and the hint for a player who started the game elsewhere,
// given when one is missing. The strings are kept, not copied. Without this call the platform looks
// for no content and writes under the program's file name.
int SetApplicationInfo(const char* name, const char* const* contentFolders, int folderCount, const char* howToStart);
int SetWindowIconResource(int iconId);
int SetWindowTitle(const char* title);
int ChangeWindowMode(int windowed);
int InitializeLibrary();    // 0 started, -1 failed (reason on stderr and in Log.txt)
int ShutdownLibrary();      // releases every image, sound and the window

// Frame: events, clearing, presenting, the clock.
int PumpMessages();                      // 0, or -1 once the window has been closed
int SelectDrawTarget(int target);
int ClearDrawTarget(const void* rect);   // null clears the whole target to black; 0 on success
int PresentBackBuffer();
int GetMillisecondCount(int unused);     // 31-bit millisecond clock
// Sleeps until GetMillisecondCount reaches `count`, across the clock's wrap; a count more than
// 2^30 ms ahead counts as passed, and a passed count comes back at once.
int WaitForMillisecondCount(int count);

// Images. Handles are 1 and up; -1 (and 0) draw nothing. Positions are whole pixels, clipped at the
// canvas edges. `transparent` 1 leaves out what the picture marks transparent (its alpha channel, or
// pure black in a picture without one); 0 draws every pixel as opaque. The stretched form covers
// x1..x2-1, y1..y2-1, nearest neighbour.
int LoadGraphFile(const char* path, int unused);
int LoadGraphCells(const char* path, int count, int across, int down, int cellWidth, int cellHeight,
                   int* handles, int unused);
int DrawGraphAt(int x, int y, int graph, int transparent);
int DrawGraphStretched(int x1, int y1, int x2, int y2, int graph, int transparent);
int DrawGraphMirrored(int x, int y, int graph, int transparent);
int SetBlendMode(int mode, int param);
unsigned MakeColorCode(int red, int green, int blue);
int DrawFormattedText(int x, int y, unsigned color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Sound. `buffers` plays of one sound may overlap; one more restarts the oldest. Every play starts
// from the beginning of the sound.
int LoadSoundFile(const char* path, int buffers, int unused);
int PlaySoundHandle(int sound, int playType, int fromStart);
int CheckSoundPlaying(int sound);        // 1 playing, 0 not, -1 bad handle
int StopSoundHandle(int sound);
int SetSoundVolume(int volume, int sound);  // 0..255, amplitude (v / 255)^2.5, plays under way too
int SetSoundLoopPointTime(int milliseconds, int sound);

// Movie: blocks until it ends, is cancelled by a fresh press, or the window is closed.
int PlayMovieFile(const char* path, int scale, int cancelMode);

// Input.
int GetAllKeyStates(unsigned char* keys);  // 256 bytes, 1 while down
int CheckKeyDown(int key);
int GetPadInputMask(int sources);
int GetMouseButtonMask();
int GetMousePosition(int* x, int* y);

// Small files. OpenPlainFile opens a plain file for reading, none for anything else (a FIFO does not
// block); the stream ends after the first 64 KiB. ReplaceFileText replaces a file's whole text
// through its links, keeping its owner, group and permission bits (set-id and sticky bits are not
// kept), so that a kill at any moment leaves the old text or the new; a file whose owner or group
// this user may not give a new file is written in place, and another program's lock on it is
// waited for a second at most. Temporaries that killed writers left beside the file are cleared. It
// leaves alone a file nobody may write, one it cannot read, and anything but a plain file. False,
// with the reason in Log.txt, when nothing was written.
FILE* OpenPlainFile(const char* path);
bool ReplaceFileText(const char* path, const char* text);
