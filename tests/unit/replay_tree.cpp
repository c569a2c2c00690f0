// Many replay scripts played on the whole game as a tree of processes: the frames two scripts have in
// common are played once, and a child process carries on wherever their input parts.
#include "tests/unit/replay_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/main_loop.h"
#include "game/player.h"
#include "game/resets.h"
#include "platform/headless/headless.h"
#include "tools/hz-replay/globals.h"
#include "tools/hz-replay/script.h"

namespace fs = std::filesystem;

namespace {

// Set to the game's folder, it makes the test program play the replays it finds there instead of
// running its tests: the game then starts on globals no test has touched.
constexpr char kTreeFolder[] = "HZ_REPLAY_TREE";
constexpr char kScriptsFile[] = "replays.txt";  // "stop" or "play" on deaths, then the scripts,
constexpr char kScriptEnd[] = "#!end";          // each ended by this line
constexpr char kFramesFile[] = "frames.bin";    // what the game process writes and the caller reads

struct Replay {
  Script script;
  int frames = 0;
  size_t firstRow = 0;  // where its frames start in the table
  int cursorX = 0, cursorY = 0;
};

// Every replay's frames, and how many were played: minus (count + 1) for one stopped at a death.
struct Table {
  PlayedFrame* rows = nullptr;
  int* played = nullptr;
};

std::vector<Replay> replays;
Table table;
bool stopAtDeaths = false;
std::vector<int> live;  // the replays this process plays

int FramesOf(const std::string& text) {
  const std::vector<std::string> args = ScriptArguments(text);
  for (size_t i = 0; i + 1 < args.size(); i++)
    if (args[i] == "--frames") return std::atoi(args[i + 1].c_str());
  return 0;
}

// The replays' frames laid end to end; the bytes the table needs.
size_t LayOut(const std::vector<std::string>& scripts) {
  replays.assign(scripts.size(), Replay{});
  size_t rows = 0;
  for (size_t i = 0; i < scripts.size(); i++) {
    std::string error;
    if (ParseScript(scripts[i], &replays[i].script, &error))
      replays[i].frames = std::max(0, FramesOf(scripts[i]));
    replays[i].firstRow = rows;
    rows += size_t(replays[i].frames);
  }
  return rows * sizeof(PlayedFrame) + scripts.size() * sizeof(int);
}

void* MapTable(int fd, size_t bytes) {
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (shared == MAP_FAILED) return nullptr;
  table.rows = static_cast<PlayedFrame*>(shared);
  size_t rows = 0;
  for (const Replay& r : replays) rows += size_t(r.frames);
  table.played = reinterpret_cast<int*>(table.rows + rows);
  return shared;
}

// A replay's input and assignments for one frame, as bytes to compare.
std::string FrameKey(Replay& replay, int frame, CoreInput* input) {
  InputForFrame(replay.script, frame, input, &replay.cursorX, &replay.cursorY);
  std::string key(reinterpret_cast<const char*>(input), sizeof *input);
  for (const ScriptSet& set : replay.script.sets)
    if (set.frame == frame) key += "\n" + set.name + "=" + set.value;
  return key;
}

// Splits the live replays by their input for this frame: a child process for each group but the
// first, played to its end before the next is started; this process keeps the first.
void Branch(int frame, CoreInput* input) {
  std::map<std::string, std::vector<int>> groups;
  std::vector<std::string> order;
  for (int r : live) {
    CoreInput own{};
    std::string key = FrameKey(replays[size_t(r)], frame, &own);
    if (groups.find(key) == groups.end()) order.push_back(key);
    groups[key].push_back(r);
  }
  std::vector<int> mine = groups[order[0]];
  for (size_t g = 1; g < order.size(); g++) {
    pid_t child = fork();
    if (child == 0) {
      mine = groups[order[g]];
      break;
    }
    if (child > 0) waitpid(child, nullptr, 0);  // a failed fork loses that group: its frames stay short
  }
  live = mine;
  Replay& first = replays[size_t(live.front())];
  FrameKey(first, frame, input);
  for (const ScriptSet& set : first.script.sets) {
    GlobalRef ref{};
    std::string error;
    if (set.frame == frame && ResolveGlobal(set.name, &ref, &error)) AssignGlobal(ref, set.value);
  }
}

void OnFrameStart(int frame, CoreInput* input) {
  std::vector<int> going;
  for (int r : live)
    if (frame < replays[size_t(r)].frames && table.played[r] == frame) going.push_back(r);
  live = going;
  if (live.empty()) _exit(0);
  Branch(frame, input);
}

void OnFrameEnd(int frame) {
  const PlayedFrame row{scene, stage, deathCount, playerX, playerY};
  for (int r : live) {
    table.rows[replays[size_t(r)].firstRow + size_t(frame)] = row;
    table.played[r] = stopAtDeaths && deathCount > 0 ? -frame - 2 : frame + 1;
  }
}

std::vector<std::string> ReadScripts(std::istream& in, bool* stop) {
  std::string line, script;
  std::vector<std::string> scripts;
  std::getline(in, line);
  *stop = line == "stop";
  while (std::getline(in, line)) {
    if (line == kScriptEnd) {
      scripts.push_back(script);
      script.clear();
    } else {
      script += line + "\n";
    }
  }
  return scripts;
}

// The game process: plays the replays of the folder it is given and ends. It runs before any test,
// in a test program started afresh for it.
void PlayTheFoldersReplays(const char* folder) {
  if (chdir(folder) != 0) _exit(1);
  std::ifstream in(kScriptsFile);
  const std::vector<std::string> scripts = ReadScripts(in, &stopAtDeaths);
  const size_t bytes = LayOut(scripts);
  const int fd = open(kFramesFile, O_RDWR);
  if (fd < 0 || MapTable(fd, bytes) == nullptr) _exit(1);
  int longest = 0;
  for (size_t i = 0; i < replays.size(); i++) {
    if (replays[i].frames > 0) live.push_back(int(i));
    longest = std::max(longest, replays[i].frames);
  }
  if (live.empty()) _exit(0);
  HeadlessConfigure(0, longest, OnFrameStart, OnFrameEnd, nullptr);
  HeadlessUseCanvas(0);  // nobody looks at the frames
  WinMain();
  _exit(0);
}

class GameProcess : public ::testing::Environment {
 public:
  void SetUp() override {
    if (const char* folder = std::getenv(kTreeFolder)) PlayTheFoldersReplays(folder);
  }
};

const ::testing::Environment* const gameProcess = ::testing::AddGlobalTestEnvironment(new GameProcess);

// A folder of the game's own for Log.txt, rank.txt and the replays, seeing the generated content
// but its pictures: nobody looks at the frames, and drawing them would cost most of each one.
fs::path MakeGameFolder() {
  std::string pattern = (fs::temp_directory_path() / "hz-replays-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  for (const char* part : {"musics", "ruzoruzar.ogv"}) {
    std::error_code ignored;
    fs::create_symlink(fs::path(HZ_CONTENT_DIR) / part, fs::path(pattern) / part, ignored);
  }
  return pattern;
}

bool WriteRequest(const fs::path& folder, const std::vector<std::string>& scripts, bool stopAtDeath,
                  size_t bytes) {
  std::ofstream out(folder / kScriptsFile);
  out << (stopAtDeath ? "stop" : "play") << "\n";
  for (const std::string& script : scripts)
    out << script << (script.empty() || script.back() == '\n' ? "" : "\n") << kScriptEnd << "\n";
  out.close();
  std::error_code error;
  std::ofstream(folder / kFramesFile).close();
  fs::resize_file(folder / kFramesFile, bytes, error);
  return out && !error;
}

// Runs this test program afresh as the game process of the folder, and waits for it.
void StartGameProcess(const fs::path& folder) {
  pid_t game = fork();
  if (game == 0) {
    // The test framework's own report of the run that never comes would only clutter the caller's.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    setenv(kTreeFolder, folder.c_str(), 1);
    execl("/proc/self/exe", "hz-replay-tree", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (game > 0) waitpid(game, nullptr, 0);
}

}  // namespace

std::vector<std::vector<PlayedFrame>> PlayReplays(const std::vector<std::string>& scripts, bool stopAtDeath) {
  std::vector<std::vector<PlayedFrame>> out(scripts.size());
  const size_t bytes = LayOut(scripts);
  const fs::path folder = MakeGameFolder();
  if (folder.empty()) return out;
  const int fd =
      WriteRequest(folder, scripts, stopAtDeath, bytes) ? open((folder / kFramesFile).c_str(), O_RDWR) : -1;
  void* shared = fd >= 0 ? MapTable(fd, bytes) : nullptr;
  if (shared != nullptr) {
    StartGameProcess(folder);
    for (size_t i = 0; i < scripts.size(); i++) {
      const int played = table.played[i] < 0 ? -table.played[i] - 1 : table.played[i];
      if (played == replays[i].frames || table.played[i] < 0)
        out[i].assign(table.rows + replays[i].firstRow, table.rows + replays[i].firstRow + played);
    }
    munmap(shared, bytes);
  }
  if (fd >= 0) close(fd);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return out;
}
