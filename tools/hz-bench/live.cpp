// hz-bench --live: starts an X server of its own (Xvfb) and the real game on the window front end
// in it, playing a replay script, and prints what a frame of play costs (measured by live/game.cpp).
#include "tools/hz-bench/live.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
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

// In the working directory: the X server's cookie, for the server and the game.
constexpr const char* COOKIE_FILE = "Xauthority";

// Starts Xvfb on a display number it picks itself, taking the cookie in `auth`; gives its process id
// and the number, or -1. The server inherits /dev/null as its standard files, the pipe it writes the
// number to as descriptor 3, and no other descriptor.
pid_t StartXServer(const std::string& auth, int* display) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    // Where the pipe's end already is 3, dup2 leaves its close-on-exec flag: cleared by hand.
    if (dup2(fds[1], 3) != 3 || fcntl(3, F_SETFD, 0) != 0) _exit(127);
    for (int fd = 0; fd < 3; fd++) dup2(devnull, fd);
    close_range(4, ~0u, 0);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-auth", auth.c_str(), "-noreset", "-nolisten", "tcp",
           "-screen", "0", "1024x768x24", static_cast<char*>(nullptr));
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

// The X server's cookie, written to `path` as one entry of an authority file that holds for every
// display of this machine (family "wild", no display number): it is written before the server has
// picked its number, and the server and the game both read it.
bool WriteCookie(const std::string& path) {
  unsigned char cookie[16];
  if (getrandom(cookie, sizeof cookie, 0) != static_cast<ssize_t>(sizeof cookie)) return false;
  std::string entry = "\xFF\xFF";  // the family, then four fields, each led by its length
  auto field = [&entry](const void* data, size_t size) {
    entry += static_cast<char>(size >> 8);
    entry += static_cast<char>(size & 0xFF);
    entry.append(static_cast<const char*>(data), size);
  };
  field("", 0);  // the address
  field("", 0);  // the display number
  field("MIT-MAGIC-COOKIE-1", 18);
  field(cookie, sizeof cookie);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
  return close(fd) == 0 && written;
}

// A scratch working directory under $TMPDIR (or /tmp) that sees the generated content, so that the
// game's Log.txt and rank.txt land there and not in the content folder.
std::string MakeWorkDir() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "hz-live-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) return "";
  for (const fs::directory_entry& entry : fs::directory_iterator(HZ_CONTENT_DIR, ec)) {
    std::string name = entry.path().filename();
    if (name == "Log.txt" || name == "rank.txt" || name[0] == '.') continue;
    fs::create_symlink(entry.path(), fs::path(pattern) / name, ec);
  }
  return pattern;
}

// Runs the game process to its end; its exit status, or -1. It inherits standard input and output,
// stderr.txt as its standard error, and no other descriptor.
int RunGame(const std::string& dir, int display, pid_t xserver, const char* script, const char* frames) {
  std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / LIVE_GAME_PROGRAM).string();
  std::string displayName = ":" + std::to_string(display);
  std::string start = std::to_string(CoreMonotonicNanoseconds());  // the game's start-up is counted from here
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("DISPLAY", displayName.c_str(), 1);
    setenv("XAUTHORITY", (dir + "/" + COOKIE_FILE).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv(LIVE_ENV_START, start.c_str(), 1);
    setenv(LIVE_ENV_XSERVER, std::to_string(xserver).c_str(), 1);
    int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);  // audio libraries are chatty
    if (errors >= 0) dup2(errors, 2);
    close_range(3, ~0u, 0);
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
  if (!WriteCookie(dir + "/" + COOKIE_FILE)) {
    std::fprintf(stderr, "hz-bench --live: cannot write the X server's cookie in %s\n", dir.c_str());
    fs::remove_all(dir);
    return 1;
  }
  int display = 0;
  pid_t xserver = StartXServer(dir + "/" + COOKIE_FILE, &display);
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
