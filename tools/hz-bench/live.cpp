// hz-bench --live: starts an X server of its own (Xvfb) and the real game on the window front end
// in it, playing a replay script, and prints what a frame of play costs (measured by live/game.cpp).
#include "tools/hz-bench/live.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/core.h"

namespace fs = std::filesystem;

namespace {

void Silence() {
  int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  dup2(devnull, 2);
}

// Starts Xvfb on a display number it picks itself; gives its process id and the number, or -1.
pid_t StartXServer(int* display) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Silence();
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Written once the server is ready, the number and the line end apart: closing the pipe before
  // the line end has come would make the server fail and quit.
  std::string text;
  char c = 0;
  while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') text += c;
  close(fds[0]);
  if (text.empty()) {
    if (pid > 0) waitpid(pid, nullptr, 0);
    return -1;
  }
  *display = std::atoi(text.c_str());
  return pid;
}

// A scratch working directory that sees the generated content, so that the game's Log.txt and
// rank.txt land there and not in the content folder.
std::string MakeWorkDir() {
  char pattern[] = "/tmp/hz-live-XXXXXX";
  if (!mkdtemp(pattern)) return "";
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(HZ_CONTENT_DIR, ec)) {
    std::string name = entry.path().filename();
    if (name == "Log.txt" || name == "rank.txt" || name[0] == '.') continue;
    fs::create_symlink(entry.path(), fs::path(pattern) / name, ec);
  }
  return pattern;
}

// Runs the game process to its end; its exit status, or -1.
int RunGame(const std::string& dir, int display, pid_t xserver, const char* script, const char* frames) {
  std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / LIVE_GAME_PROGRAM).string();
  std::string displayName = ":" + std::to_string(display);
  std::string start = std::to_string(CoreMonotonicNanoseconds());  // the game's start-up is counted from here
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("DISPLAY", displayName.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv(LIVE_ENV_START, start.c_str(), 1);
    setenv(LIVE_ENV_XSERVER, std::to_string(xserver).c_str(), 1);
    int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);  // audio libraries are chatty
    if (errors >= 0) dup2(errors, 2);
    execl(program.c_str(), program.c_str(), script, frames, static_cast<char*>(nullptr));
    std::fprintf(stderr, "hz-bench --live: cannot start %s\n", program.c_str());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The platform's log lines that say how the window shows its frames and what plays the sound.
void PrintPlatformLines(const std::string& dir) {
  std::ifstream log(dir + "/Log.txt");
  std::string line;
  while (std::getline(log, line))
    if (line.rfind("Window", 0) == 0 || line.rfind("Audio", 0) == 0 || line.rfind("No audio", 0) == 0)
      std::printf("  log: %s\n", line.c_str());
}

}  // namespace

int RunLiveBenchmark(int argc, char** argv) {
  std::string defaultScript = std::string(HZ_SOURCE_DIR) + "/tests/replay/route_easy_whole_run.replay";
  // The game runs in a folder of its own: a script named from here must still be found from there.
  std::error_code ec;
  std::string script = fs::absolute(argc > 0 ? argv[0] : defaultScript, ec).string();
  std::string frames = argc > 1 ? argv[1] : std::to_string(LIVE_PLAY_FRAMES);
  std::string dir = MakeWorkDir();
  if (dir.empty()) {
    std::fprintf(stderr, "hz-bench --live: cannot make a working directory\n");
    return 1;
  }
  int display = 0;
  pid_t xserver = StartXServer(&display);
  if (xserver < 0) {
    std::fprintf(stderr, "hz-bench --live: cannot start Xvfb (is the xvfb package installed?)\n");
    fs::remove_all(dir);
    return 1;
  }
  std::fflush(stdout);
  int status = RunGame(dir, display, xserver, script.c_str(), frames.c_str());
  kill(xserver, SIGTERM);
  waitpid(xserver, nullptr, 0);
  PrintPlatformLines(dir);
  if (status != 0) {
    std::ifstream errors(dir + "/stderr.txt");
    std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(errors), {}).c_str());
    std::fprintf(stderr, "hz-bench --live: the game process ended with %d\n", status);
  }
  fs::remove_all(dir);
  return status == 0 ? 0 : 1;
}
