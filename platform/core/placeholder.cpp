// Placeholder platform until the real layer lands: every call fails or does nothing.
#include "platform/platform.h"
int SetWindowIconResource(int) { return 0; }
int SetWindowTitle(const char*) { return 0; }
int ChangeWindowMode(int) { return 0; }
// The -1 reports that start-up failed.
int InitializeLibrary() { return -1; }
int ShutdownLibrary() { return 0; }
// The message pump reports -1 on every call.
int PumpMessages() { return -1; }
int SelectDrawTarget(int) { return 0; }
int ClearDrawTarget(const void*) { return -1; }
int PresentBackBuffer() { return 0; }
// The clock reads 0 every time, so no time passes between two readings.
int GetMillisecondCount(int) { return 0; }
int WaitMilliseconds(int) { return 0; }
// The -1 stands for no handle.
int LoadGraphFile(const char*, int) { return -1; }
// The cell handle array is left unwritten, alongside the -1.
int LoadGraphCells(const char*, int, int, int, int, int, int*, int) { return -1; }
int DrawGraphAt(int, int, int, int) { return 0; }
int DrawGraphStretched(int, int, int, int, int, int) { return 0; }
int DrawGraphMirrored(int, int, int, int) { return 0; }
int SetBlendMode(int, int) { return 0; }
unsigned MakeColorCode(int, int, int) { return 0; }
int DrawFormattedText(int, int, unsigned, const char*, ...) { return 0; }
int LoadSoundFile(const char*, int, int) { return -1; }
int PlaySoundHandle(int, int, int) { return 0; }
int CheckSoundPlaying(int) { return -1; }
int StopSoundHandle(int) { return 0; }
int SetSoundVolume(int, int) { return 0; }
int SetSoundLoopPointTime(int, int) { return 0; }
int PlayMovieFile(const char*, int, int) { return 0; }
// The caller's buffer is left as it was rather than cleared to all keys up.
int GetAllKeyStates(unsigned char*) { return 0; }
int CheckKeyDown(int) { return 0; }
int GetPadInputMask(int) { return 0; }
int GetMouseButtonMask() { return 0; }
// Neither coordinate is written, so callers keep whatever they stored there.
int GetMousePosition(int*, int*) { return 0; }
