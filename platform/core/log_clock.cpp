// The platform's own log "Log.txt", the 31-bit clock, the window settings taken before start-up and
// the window icon.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/core.h"
#include "platform/platform.h"

char coreWindowTitle[256] = "";
int coreWindowed = 1;
int coreIconId = 0;

namespace {
FILE* logFile = nullptr;
bool logTried = false;

// "Log.txt" made anew, when it is or can be a plain file: a FIFO in its place would hold the program
// up until something read it.
FILE* StartLog() {
  int fd = open("Log.txt", O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  struct stat st;
  FILE* file = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ftruncate(fd, 0) == 0
                   ? fdopen(fd, "w")
                   : nullptr;
  if (file == nullptr && fd >= 0) close(fd);
  return file;
}
}  // namespace

// The log is started afresh by the first line of each run, in the working directory.
void CoreLog(const char* format, ...) {
  if (!logTried) {
    logTried = true;
    logFile = StartLog();
  }
  if (!logFile) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(logFile, format, args);
  va_end(args);
  std::fputc('\n', logFile);
  std::fflush(logFile);
}

void CoreCloseLog() {
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  logTried = false;
}

int CoreClockFrom(uint64_t milliseconds) { return static_cast<int>(milliseconds & 0x7FFFFFFFu); }

int CoreMillisecondsUntil(int now, int count) {
  int ahead = static_cast<int>((static_cast<unsigned>(count) - static_cast<unsigned>(now)) & 0x7FFFFFFFu);
  return ahead <= (1 << 30) ? ahead : 0;
}

uint64_t CoreMonotonicNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

// The deadline is absolute, so a signal that cuts the sleep short costs nothing: sleep on to it.
void CoreSleepUntil(uint64_t monotonicNs) {
  timespec t{};
  t.tv_sec = static_cast<time_t>(monotonicNs / 1000000000u);
  t.tv_nsec = static_cast<long>(monotonicNs % 1000000000u);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
}

int SetWindowIconResource(int iconId) {
  coreIconId = iconId;
  return 0;
}

int SetWindowTitle(const char* title) {
  std::snprintf(coreWindowTitle, sizeof coreWindowTitle, "%s", title ? title : "");
  return 0;
}

int ChangeWindowMode(int windowed) {
  coreWindowed = windowed != 0;
  return 0;
}

// A small skull-grey square with a red "H" on dark blue: our mark for icon group 333.
void CoreDrawIcon(uint32_t* pixels) {
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      bool edge = x < 2 || y < 2 || x > 29 || y > 29;
      bool corner = (x < 2 || x > 29) && (y < 2 || y > 29);
      bool bar = (x >= 8 && x < 12) || (x >= 20 && x < 24);
      bool letter = y >= 7 && y < 25 && (bar || (y >= 14 && y < 18 && x >= 8 && x < 24));
      uint32_t c = 0xFF1A2350u;
      if (edge) c = 0xFFC8C8D2u;
      if (letter) c = 0xFFD02828u;
      if (corner) c = 0;
      pixels[y * 32 + x] = c;
    }
}
