// The game process of `hz-bench --live`: the real game on the window front end, fed the input of a
// replay script through the front end's input hook, with a stopwatch on every picture shown.
#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/resets.h"
#include "game/main_loop.h"
#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform/window/window.h"
#include "tools/hz-bench/live.h"
#include "tools/hz-replay/script.h"

#include <X11/Xlib.h>  // last: its macros (None, Bool, Status) stay out of the headers above

namespace {

struct LiveRun {
  Script script;
  int cursorX = 0, cursorY = 0;
  int nextFrame = 0;          // the frame whose input the next pump gives
  size_t playFrames = LIVE_PLAY_FRAMES;
  uint64_t startNs = 0;       // when hz-bench started this process
  int xserver = 0;
  uint64_t firstPresentNs = 0;
  std::vector<uint64_t> presents;  // from the first present in play on, playFrames + 1 of them
  uint64_t processCpu[2] = {}, serverCpu[2] = {};
  std::string inherited;      // the descriptors open when the process started
};

LiveRun run;

uint64_t ProcessCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

// CPU time of every thread of the X server, from the scheduler's own count in nanoseconds.
uint64_t ServerCpuNs() {
  std::string tasks = "/proc/" + std::to_string(run.xserver) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return 0;
  uint64_t total = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    uint64_t ns = 0;
    if (stat >> ns) total += ns;
  }
  closedir(dir);
  return total;
}

// The descriptors this process holds, as "0 1 2".
std::string OpenDescriptors() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return "unknown";
  std::vector<int> fds;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(dir)) fds.push_back(std::atoi(entry->d_name));
  closedir(dir);
  std::sort(fds.begin(), fds.end());
  std::string list;
  for (int fd : fds) list += (list.empty() ? "" : " ") + std::to_string(fd);
  return list;
}

// Whether the X server lets in a client that brings no cookie (asked once the run is over, so that
// the run's timing does not count it).
bool ServerLetsAnyoneIn() {
  const char* own = std::getenv("XAUTHORITY");
  std::string kept = own ? own : "";
  setenv("XAUTHORITY", "/dev/null", 1);
  Display* display = XOpenDisplay(nullptr);
  if (own) setenv("XAUTHORITY", kept.c_str(), 1);
  else unsetenv("XAUTHORITY");
  if (display) XCloseDisplay(display);
  return display != nullptr;
}

bool StretchDone() { return run.presents.size() > run.playFrames; }

void TakeCpu(int index) {
  run.processCpu[index] = ProcessCpuNs();
  run.serverCpu[index] = ServerCpuNs();
}

double Ms(uint64_t ns) { return static_cast<double>(ns) / 1e6; }

// The value below which p percent of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double p) {
  size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(sorted.size()) + 0.999999);
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

void Report() {
  std::printf("descriptors inherited: %s\n", run.inherited.c_str());
  std::printf("a client without the X server's cookie: %s\n", ServerLetsAnyoneIn() ? "let in" : "refused");
  if (run.firstPresentNs == 0) {
    std::printf("no frame was shown: the game did not start\n");
    return;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first presented frame: %.1f ms after start\n", Ms(run.firstPresentNs - run.startNs));
  std::printf("peak RSS: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (!StretchDone()) {
    std::printf("play stretch: not reached (%zu frames)\n", run.presents.size());
    return;
  }
  std::vector<double> intervals;
  for (size_t i = 1; i < run.presents.size(); i++) intervals.push_back(Ms(run.presents[i] - run.presents[i - 1]));
  double frames = static_cast<double>(intervals.size());
  double seconds = Ms(run.presents.back() - run.presents.front()) / 1000.0;
  long over = std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 18.0; });
  std::sort(intervals.begin(), intervals.end());
  std::printf("play frames: %zu in %.2f s, %.2f frames/s\n", intervals.size(), seconds, frames / seconds);
  std::printf("CPU per frame: process %.3f ms, X server %.3f ms\n",
              Ms(run.processCpu[1] - run.processCpu[0]) / frames, Ms(run.serverCpu[1] - run.serverCpu[0]) / frames);
  std::printf("frame interval: median %.2f ms, p95 %.2f ms, p99 %.2f ms, over 18 ms: %ld\n",
              Percentile(intervals, 50), Percentile(intervals, 95), Percentile(intervals, 99), over);
  std::printf("the stretch ended in stage %d with %d deaths\n", stage, deathCount);
}

bool ReadScript(const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  if (file && ParseScript(text.str(), &run.script, &error)) return true;
  std::fprintf(stderr, "hz-live-game: %s: %s\n", path, file ? error.c_str() : "cannot read");
  return false;
}

void OnShown() {
  uint64_t now = CoreMonotonicNanoseconds();
  if (run.firstPresentNs == 0) run.firstPresentNs = now;
  if ((scene == SCENE_PLAY || !run.presents.empty()) && !StretchDone()) {
    if (run.presents.empty()) TakeCpu(0);
    run.presents.push_back(now);
    if (StretchDone()) TakeCpu(1);
  }
}

// The script's input for the next frame; once the stretch is timed, Esc ends the game.
void ScriptedInput(CoreInput* input) {
  if (StretchDone())
    input->keys[KEYIDX_ESCAPE] = 1;
  else
    InputForFrame(run.script, run.nextFrame++, input, &run.cursorX, &run.cursorY);
}

}  // namespace

// Arguments: the replay script, the number of play frames to time.
int main(int argc, char** argv) {
  run.inherited = OpenDescriptors();
  const char* start = std::getenv(LIVE_ENV_START);
  const char* xserver = std::getenv(LIVE_ENV_XSERVER);
  if (argc < 3 || !start || !xserver) {
    std::fprintf(stderr, "hz-live-game is started by `hz-bench --live`\n");
    return 2;
  }
  run.startNs = std::strtoull(start, nullptr, 10);
  run.xserver = std::atoi(xserver);
  run.playFrames = static_cast<size_t>(std::max(1, std::atoi(argv[2])));
  if (!ReadScript(argv[1])) return 2;
  run.presents.reserve(run.playFrames + 1);
  windowInputHook = ScriptedInput;
  windowShownHook = OnShown;
  int result = WinMain();
  Report();
  return result == 0 ? 0 : 1;
}
