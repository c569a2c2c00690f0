// Rankings: the update rule, the return to the title, game over, and "rank.txt" read and rewrite.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/assets.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/ranking.h"
#include "game/resets.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/unit/screens_draws.h"
#include "tests/unit/test_folder.h"
#include "tests/unit/traced_child.h"

namespace {

typedef std::vector<int> Places;  // the twelve values in file order

const char ALL_EMPTY[] = "999,999,999,999,999,999,999,999,999,999,999,999";

Places CurrentPlaces() {
  Places places;
  for (const int* table : {rankTimeEasy, rankTimeNormal, rankDeathsEasy, rankDeathsNormal})
    places.insert(places.end(), table, table + 3);
  return places;
}

void SetPlaces(const Places& places) {
  int* tables[4] = {rankTimeEasy, rankTimeNormal, rankDeathsEasy, rankDeathsNormal};
  for (int i = 0; i < 12; i++) tables[i / 3][i % 3] = places[i];
}

Places Filled(int value) { return Places(12, value); }

// Places with one value changed.
Places With(Places places, int field, int value) {
  places[field] = value;
  return places;
}

void WriteText(const char* path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

std::string ReadText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text of a file a test made unreadable, read by lending its owner the right for a moment
// (root reads it anyway, a player running the tests needs the loan).
std::string ReadUnreadable(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || chmod(path, (st.st_mode | S_IRUSR) & 07777) != 0) return "(cannot read)";
  std::string text = ReadText(path);
  chmod(path, st.st_mode & 07777);
  return text;
}

// The read as the repeated formatted read does it, for texts without an out-of-range number.
Places ReadWithScanf(const std::string& text) {
  WriteText("reference.txt", text);
  int v[12];
  for (int& value : v) value = 999;
  FILE* file = std::fopen("reference.txt", "r");
  for (;;) {
    int n = std::fscanf(file, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3],
                        &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    if (n == EOF || n == 0) break;
  }
  std::fclose(file);
  return Places(v, v + 12);
}

Places ReadRankText(const std::string& text) {
  WriteText("rank.txt", text);
  SetPlaces(Filled(5));  // the read must start from 999 whatever was in memory
  ReadRankFile();
  return CurrentPlaces();
}

// The names in a folder, sorted, the platform's log left out: shows that no temporary file was left
// behind.
std::vector<std::string> Entries(const std::string& folder = ".") {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != "Log.txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test runs in a fresh temporary folder, where the game reads and writes "rank.txt".
class ScreensRankFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestDir("rank");
    ASSERT_NE(getcwd(home_, sizeof home_), nullptr);
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    CoreCloseLog();  // "Log.txt" starts afresh in this folder
    SetPlaces(Filled(999));
    scene = SCENE_PLAY;
    stage = 10;
    lastStage = 22;
    difficulty = 0;
    padState = 0;
    totalTime = 0;
    deathCount = 0;
    timeRemaining = 50;
    // Run as root, the tests act through children running as uid 65534, who must reach the folder
    // (its own permissions are each test's).
    const std::string parent = std::filesystem::path(folder_).parent_path().string();
    if (geteuid() == 0) {
      pid_t child = fork();
      if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && access(parent.c_str(), X_OK) == 0 ? 0 : 1);
      int status = -1;
      waitpid(child, &status, 0);
      if (status != 0) GTEST_SKIP() << "uid 65534 cannot enter " << parent << ": give TMPDIR a folder others may enter";
    }
  }
  void TearDown() override {
    CoreCloseLog();
    EXPECT_EQ(chdir(home_), 0);
    std::filesystem::remove_all(folder_);
  }
  // A return from the ending by pad button 1 (or Z), with the run's figures.
  void ReturnFromEnding(int runDifficulty, int time, int deaths) {
    stage = lastStage;
    scene = SCENE_PLAY;
    difficulty = runDifficulty;
    totalTime = time;
    deathCount = deaths;
    padState = PADBIT_BUTTON1;
    CheckReturnToTitle();
  }

  std::string folder_;
  char home_[4096];
};

TEST_F(ScreensRankFile, UpdateRuleEntersByStrictComparison) {
  struct Case {
    int before[3];
    int value;
    int after[3];
  } cases[] = {
      {{100, 200, 300}, 200, {100, 200, 200}},  // equal to a place goes below it
      {{100, 200, 300}, 50, {50, 100, 200}},
      {{100, 200, 300}, 300, {100, 200, 300}},  // equal to place 3 stays out
      {{100, 200, 300}, 100, {100, 100, 200}},
      {{100, 200, 300}, 150, {100, 150, 200}},
      {{100, 200, 300}, 299, {100, 200, 299}},
      {{100, 200, 300}, 5000, {100, 200, 300}},
      {{999, 999, 999}, 412, {412, 999, 999}},
      {{999, 999, 999}, -3, {-3, 999, 999}},  // signed comparison
      {{999, 999, 999}, 1000, {999, 999, 999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    for (int i = 0; i < 3; i++) rankTimeNormal[i] = c.before[i];
    ReturnFromEnding(1, c.value, 999);
    EXPECT_EQ(Places(rankTimeNormal, rankTimeNormal + 3), Places(c.after, c.after + 3));
  }
}

TEST_F(ScreensRankFile, TimeAndDeathsEnterIndependentlyAndOnlyForTheRunsDifficulty) {
  SetPlaces({100, 200, 300, 10, 20, 30, 5, 6, 7, 1, 2, 3});
  ReturnFromEnding(0, 150, 9);  // time enters, deaths do not
  EXPECT_EQ(CurrentPlaces(), (Places{100, 150, 200, 10, 20, 30, 5, 6, 7, 1, 2, 3}));
  ReturnFromEnding(1, 40, 0);  // deaths enter, time does not
  EXPECT_EQ(CurrentPlaces(), (Places{100, 150, 200, 10, 20, 30, 5, 6, 7, 0, 1, 2}));
  EXPECT_EQ(ReadText("rank.txt"), "100,150,200,10,20,30,5,6,7,0,1,2");
}

TEST_F(ScreensRankFile, ReturnWithoutTheEndingChangesNothingButStillRewrites) {
  SetPlaces({100, 200, 300, 10, 20, 30, 5, 6, 7, 1, 2, 3});
  scene = SCENE_GAME_OVER;
  stage = 9;
  totalTime = 1;
  deathCount = 0;
  padState = PADBIT_BUTTON1;
  CheckReturnToTitle();
  EXPECT_EQ(scene, SCENE_TITLE);
  EXPECT_EQ(CurrentPlaces(), (Places{100, 200, 300, 10, 20, 30, 5, 6, 7, 1, 2, 3}));
  EXPECT_EQ(ReadText("rank.txt"), "100,200,300,10,20,30,5,6,7,1,2,3");
}

TEST_F(ScreensRankFile, ReturnInputs) {
  const int allSix = 0x3F00;
  struct Case {
    int pad;
    int stage;
    int scene;
    bool returns;
  } cases[] = {
      {allSix, 1, SCENE_TITLE, true},  // the combination works in any scene
      {allSix, 1, SCENE_SELECT, true},
      {allSix, 9, SCENE_PLAY, true},
      {allSix | PADBIT_LEFT, 9, SCENE_PLAY, true},
      {allSix & ~PADBIT_BUTTON9, 9, SCENE_PLAY, false},
      {allSix & ~PADBIT_BUTTON5, 9, SCENE_PLAY, false},
      {PADBIT_BUTTON1, 22, SCENE_PLAY, true},  // Z or pad button 1 on the ending
      {PADBIT_BUTTON1, 9, SCENE_GAME_OVER, true},
      {PADBIT_BUTTON1, 9, SCENE_PLAY, false},
      {PADBIT_BUTTON1, 1, SCENE_TITLE, false},
      {PADBIT_BUTTON2 | PADBIT_BUTTON4, 22, SCENE_PLAY, false},
      {0, 9, SCENE_GAME_OVER, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pad " << c.pad << " stage " << c.stage << " scene " << c.scene);
    std::remove("rank.txt");
    padState = c.pad;
    stage = c.stage;
    scene = c.scene;
    CheckReturnToTitle();
    EXPECT_EQ(std::filesystem::exists("rank.txt"), c.returns);
    EXPECT_EQ(scene, c.returns ? SCENE_TITLE : c.scene);
  }
}

TEST_F(ScreensRankFile, GameOverOnlyFromStageThreeWithTimeBelowZero) {
  struct Case {
    int remaining;
    int stage;
    int startScene;
    int scene;
  } cases[] = {
      {-1, 3, SCENE_PLAY, SCENE_GAME_OVER},    {-1, 22, SCENE_PLAY, SCENE_GAME_OVER},
      {-29, 9, SCENE_GAME_OVER, SCENE_GAME_OVER}, {0, 9, SCENE_PLAY, SCENE_PLAY},
      {-1, 2, SCENE_PLAY, SCENE_PLAY},         {-5, 1, SCENE_SELECT, SCENE_SELECT},
      {-5, 0, SCENE_TITLE, SCENE_TITLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.remaining << " at stage " << c.stage);
    timeRemaining = c.remaining;
    stage = c.stage;
    scene = c.startScene;
    CheckGameOver();
    EXPECT_EQ(scene, c.scene);
  }
}

TEST_F(ScreensRankFile, GameOverScreenShowsTheDeathCount) {
  screens_test::FillDigits(imgNumberW, 500);
  imgGameover = 90;
  imgDeathLabel = 91;
  timeRemaining = -1;
  stage = 5;
  deathCount = 47;
  std::vector<CoreDraw> draws = screens_test::DrawsOf([] { CheckGameOver(); });
  const int AT = CORE_DRAW_AT;
  screens_test::ExpectDraws(draws, {{AT, 0, 0, 90, BLEND_NONE, 0},
                                    {AT, 166, 360, 500, BLEND_NONE, 0},
                                    {AT, 200, 360, 504, BLEND_NONE, 0},
                                    {AT, 234, 360, 507, BLEND_NONE, 0},
                                    {AT, 290, 360, 91, BLEND_NONE, 0}});
}

TEST_F(ScreensRankFile, MissingFileLeavesEveryPlaceEmptyAndTheFirstReturnCreatesIt) {
  SetPlaces(Filled(3));
  ReadRankFile();
  EXPECT_EQ(CurrentPlaces(), Filled(999));
  EXPECT_FALSE(std::filesystem::exists("rank.txt"));
  padState = 0x3F00;
  CheckReturnToTitle();
  EXPECT_EQ(ReadText("rank.txt"), ALL_EMPTY);
  EXPECT_EQ(ReadText("rank.txt").size(), 47u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
}

TEST_F(ScreensRankFile, ReadCases) {
  struct Case {
    const char* name;
    std::string text;
    Places expected;
  } cases[] = {
      {"all empty", ALL_EMPTY, Filled(999)},
      {"a written file", "1,2,3,4,5,6,7,8,9,10,11,12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"two groups", "1,2,3,4,5,6,7,8,9,10,11,12\n21,22,23,24,25,26,27,28,29,30,31,32",
       {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}},
      {"twelve and more", "1,2,3,4,5,6,7,8,9,10,11,12,13,14", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"text in the middle", "7,8,x,9,10", {7, 8, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"empty file", "", Filled(999)},
      {"short group, then the next read", "1,2,3\n4,5",
       {4, 5, 3, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"signs and white space", " +5,\t-6,\n7", {5, -6, 7, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"space before a comma", "5 ,6", {5, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"int limits", "2147483647,-2147483648",
       {2147483647, -2147483648, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"too large in the middle", "5,2147483648,7,8",
       {5, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"too small", "5,-2147483649,7", {5, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"far too large, then white space and a number", "6,99999999999999999999999 8",
       {6, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}},
      {"too large in the second group", "1,2,3,4,5,6,7,8,9,10,11,12 13,14,9999999999,16",
       {13, 14, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"spaces after the values", "1,2,3,4,5,6,7,8,9,10,11,12" + std::string(40, ' '),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRankText(c.text), c.expected);
  }
}

// Away from numbers too large for an int, the read is the repeated formatted read exactly.
TEST_F(ScreensRankFile, ReadMatchesTheFormattedRead) {
  const char* texts[] = {
      "",        "\n",       ",",        "-",           "+",          "1,- 5",     "1,-,2",
      "1,+ 7,8", "0x10,3",   "007,08",   "1,\n2",       "1\n,2",      "1;2",       " \t\n7",
      "1,2,",    "1,2,,3",   "--1",      "1,2,3,4,5,6,7,8,9,10,11,12\n\n 13,14",
      "999,999,999,999,999,999,999,999,999,999,999,999", "1,2,3,4,5,6,7,8,9,10,11,12,", "a1,2",
      "1 2 3 4", "1,2,3,4,5,6,7,8,9,10,11,12 13,14 15,16,17", "- 3", "4,5\r\n6,7", "1,2\v3",
      "1,2,3,4,5,6,7,8,9,10,11,12          ", "1,2,3 ",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(::testing::Message() << '"' << text << '"');
    EXPECT_EQ(ReadRankText(text), ReadWithScanf(text));
  }
}

// A plain file is read no further than its first PLAIN_FILE_BOUND bytes, however long it is.
TEST_F(ScreensRankFile, PlainFileIsReadOnlyUpToTheBound) {
  for (size_t size : {size_t{0}, size_t{47}, PLAIN_FILE_BOUND - 1, PLAIN_FILE_BOUND,
                      PLAIN_FILE_BOUND + 1, 3 * PLAIN_FILE_BOUND + 5}) {
    SCOPED_TRACE(size);
    std::string text(size, ' ');
    for (size_t i = 0; i < size; i++) text[i] = static_cast<char>('a' + i % 26);
    WriteText("long.txt", text);
    FILE* file = OpenPlainFile("long.txt");
    ASSERT_NE(file, nullptr);
    std::string read;
    char buffer[1000];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) read.append(buffer, n);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(read, text.substr(0, std::min(size, PLAIN_FILE_BOUND)));
  }
}

// Groups of values past the bound are not read, and one cut by it reads as a group cut short.
TEST_F(ScreensRankFile, ValuesPastTheReadBoundAreNotRead) {
  const std::string FIRST = "1,2,3,4,5,6,7,8,9,10,11,12";
  const std::string SECOND = "21,22,23,24,25,26,27,28,29,30,31,32";
  const Places first = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const Places second = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  auto apart = [&](size_t secondStartsAt) {
    return FIRST + std::string(secondStartsAt - FIRST.size(), '\n') + SECOND;
  };
  struct Case {
    const char* name;
    std::string text;
    Places expected;
  } cases[] = {
      {"second group ends at the bound", apart(PLAIN_FILE_BOUND - SECOND.size()), second},
      {"second group cut after its first value", apart(PLAIN_FILE_BOUND - 3), With(first, 0, 21)},
      {"second group starts at the bound", apart(PLAIN_FILE_BOUND), first},
      {"second group far past the bound", apart(40 * PLAIN_FILE_BOUND), first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRankText(c.text), c.expected);
  }
}

TEST_F(ScreensRankFile, WrittenFileReadsBackAsItWasWritten) {
  SetPlaces({-5, 0, 2147483647, -2147483648, 1, 22, 333, 4444, 55555, 6, 7, 999});
  padState = 0x3F00;
  CheckReturnToTitle();
  EXPECT_EQ(ReadText("rank.txt"), "-5,0,2147483647,-2147483648,1,22,333,4444,55555,6,7,999");
  Places written = CurrentPlaces();
  SetPlaces(Filled(1));
  ReadRankFile();
  EXPECT_EQ(CurrentPlaces(), written);
}

unsigned ModeOf(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? st.st_mode & 07777 : 0u;
}

// Runs `body` in a child process, as a user without privileges when `asPlayer` and the tests run
// as root (who may write through any permission); gives its exit status, -1 when a signal ended
// it.
int InChild(const std::function<void()>& body, bool asPlayer) {
  pid_t child = fork();
  if (child == 0) {
    if (asPlayer && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(99);
    body();
    _exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int AsPlayer(const std::function<void()>& body) { return InChild(body, true); }

// The lines of the platform's log in a folder.
std::vector<std::string> LogLines(const std::string& folder = ".") {
  CoreCloseLog();
  std::vector<std::string> lines;
  std::istringstream text(ReadText((folder + "/Log.txt").c_str()));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Other files named like a temporary do not stand in the way, and are left as they were.
TEST_F(ScreensRankFile, TemporaryNamesThatAreTakenDoNotBlockTheWrite) {
  WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
  ReadRankFile();
  std::filesystem::create_directory("rank.txt.tmp");
  WriteText("rank.txt.XXXXXX", "mine");
  ReturnFromEnding(0, 0, 0);
  EXPECT_EQ(ReadText("rank.txt"), "0,1,2,4,5,6,0,7,8,10,11,12");
  EXPECT_EQ(ReadText("rank.txt.XXXXXX"), "mine");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"rank.txt", "rank.txt.XXXXXX", "rank.txt.tmp"}));
}

// A temporary that a killed game left (named as the game names them, a plain file nobody holds
// locked) is cleared at the next write. Whatever merely looks like one stays as it is: the player's
// files, a link or a folder so named, and the temporary of a game still writing it (locked).
TEST_F(ScreensRankFile, OnlyTemporariesThatKilledGamesLeftAreCleared) {
  WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
  const std::vector<std::string> players = {
      "rank.txt.backup", "rank.txt.XXXXXX", "rank.txt.a1B2c3", "rank.txt.a1B2c3.tmp",
      "rank.txt.a1B2c.being-written", "rank.txt.a1B2c3d.being-written",
      "rank.txt.a1-2c3.being-written", "rank.txt.a1B2c3.being-written.txt",
      "copy.txt.a1B2c3.being-written", "rank.txt.a1B2c3.being-writte", "xrank.txt.a1B2c3.being-written",
  };
  for (const std::string& name : players) WriteText(name.c_str(), "mine");
  ASSERT_EQ(symlink("rank.txt.backup", "rank.txt.Linked.being-written"), 0);
  ASSERT_EQ(mkdir("rank.txt.Folder.being-written", 0777), 0);
  WriteText("rank.txt.Live01.being-written", "5,6");
  int live = open("rank.txt.Live01.being-written", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  WriteText("rank.txt.Dead01.being-written", "5,6");
  ReturnFromEnding(0, 0, 0);
  close(live);
  EXPECT_EQ(ReadText("rank.txt"), "0,999,999,999,999,999,0,999,999,999,999,999");
  std::vector<std::string> kept = players;
  kept.insert(kept.end(), {"rank.txt", "rank.txt.Linked.being-written",
                           "rank.txt.Folder.being-written", "rank.txt.Live01.being-written"});
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Entries(), kept);
  for (const std::string& name : players) EXPECT_EQ(ReadText(name.c_str()), "mine") << name;
  EXPECT_EQ(ReadText("rank.txt.Live01.being-written"), "5,6");
}

// A read-only table is frozen: the file, its text and its mode stay; memory keeps the new places.
TEST_F(ScreensRankFile, ReadOnlyFileIsLeftAlone) {
  WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
  ASSERT_EQ(chmod("rank.txt", 0444), 0);
  ReadRankFile();
  ReturnFromEnding(0, 0, 0);
  EXPECT_EQ(CurrentPlaces(), (Places{0, 1, 2, 4, 5, 6, 0, 7, 8, 10, 11, 12}));
  EXPECT_EQ(ReadText("rank.txt"), "1,2,3,4,5,6,7,8,9,10,11,12");
  EXPECT_EQ(ModeOf("rank.txt"), 0444u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
}

TEST_F(ScreensRankFile, RewrittenFileKeepsItsPermissionBits) {
  for (unsigned mode : {0600u, 0640u, 0662u, 0200u}) {
    WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
    ASSERT_EQ(chmod("rank.txt", mode), 0);
    ReturnFromEnding(1, 5, 5);
    EXPECT_EQ(ModeOf("rank.txt"), mode) << std::oct << mode;
    EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
    std::remove("rank.txt");
  }
  // A new file is made as a plain fopen would make it.
  mode_t saved = umask(027);
  ReturnFromEnding(1, 5, 5);
  umask(saved);
  EXPECT_EQ(ModeOf("rank.txt"), 0640u);
}

TEST_F(ScreensRankFile, RewrittenFileDropsSetIdAndStickyBits) {
  struct Case {
    unsigned before, after;
  } cases[] = {{04755, 0755}, {02775, 0775}, {01666, 0666}, {07777, 0777}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << c.before);
    WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
    ASSERT_EQ(chmod("rank.txt", c.before), 0);
    ASSERT_EQ(ModeOf("rank.txt"), c.before);
    ReadRankFile();
    ReturnFromEnding(1, 5, 5);
    EXPECT_EQ(ReadText("rank.txt"), "1,2,3,4,5,5,7,8,9,5,10,11");
    EXPECT_EQ(ModeOf("rank.txt"), c.after);
    EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
  }
}

// Whoever plays, the file keeps its owner and group: the new file is given them, and where the
// player may not give them it is written in place.
TEST_F(ScreensRankFile, RewrittenFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "files of another owner can be made only as root";
  ASSERT_EQ(chmod(".", 0777), 0);
  struct Case {
    const char* name;
    bool byPlayer;  // written by the unprivileged user 65534 (group 65534), else by root
    uid_t uid;
    gid_t gid;
    bool inPlace;  // the file keeps its inode
  } cases[] = {
      {"the player's file, by root", false, 65534, 65534, false},
      {"root's file in the player's group, by root", false, 0, 65534, false},
      {"the player's file, by the player", true, 65534, 65534, false},
      {"root's file, by the player", true, 0, 0, true},
      {"the player's file in root's group, by the player", true, 65534, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
    ASSERT_EQ(chmod("rank.txt", 0666), 0);
    ASSERT_EQ(chown("rank.txt", c.uid, c.gid), 0);
    struct stat before, after;
    ASSERT_EQ(stat("rank.txt", &before), 0);
    int status = InChild(
        [this] {
          ReadRankFile();
          ReturnFromEnding(0, 0, 0);
        },
        c.byPlayer);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(stat("rank.txt", &after), 0);
    EXPECT_EQ(ReadText("rank.txt"), "0,1,2,4,5,6,0,7,8,10,11,12");
    EXPECT_EQ(after.st_uid, c.uid);
    EXPECT_EQ(after.st_gid, c.gid);
    EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
    EXPECT_EQ(ModeOf("rank.txt"), 0666u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
    EXPECT_TRUE(LogLines().empty());
    std::remove("rank.txt");
  }
}

// Links are written through: the file they name takes the values, and each link stays a link.
TEST_F(ScreensRankFile, LinkedFileIsWrittenThrough) {
  const std::string here = std::filesystem::current_path().string();
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, target
    const char* real;  // the file that must hold the values
  } cases[] = {
      {"relative", {{"rank.txt", "data/real.txt"}}, "data/real.txt"},
      {"absolute", {{"rank.txt", here + "/data/real.txt"}}, "data/real.txt"},
      {"chain", {{"rank.txt", "data/link.txt"}, {"data/link.txt", "real.txt"}}, "data/real.txt"},
      {"dangling", {{"rank.txt", "data/new.txt"}}, "data/new.txt"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directory("data");
    WriteText("data/real.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
    for (const auto& [link, target] : c.links) ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ReturnFromEnding(0, 50, 50);
    for (const auto& [link, target] : c.links)
      EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name << " " << link;
    EXPECT_EQ(ReadText(c.real), "50,999,999,999,999,999,50,999,999,999,999,999") << c.name;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"data", "rank.txt"})) << c.name;
    std::filesystem::remove_all("data");
    std::remove("rank.txt");
    SetPlaces(Filled(999));
  }
  // A second hard name of the file sees the values too.
  WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
  ASSERT_EQ(link("rank.txt", "copy.txt"), 0);
  ReturnFromEnding(0, 50, 50);
  EXPECT_EQ(ReadText("copy.txt"), "50,999,999,999,999,999,50,999,999,999,999,999");
}

// "rank.txt" that is not a plain file, itself or through a link (a FIFO, a device, a folder, all
// made in the test's own folder): start-up reads no rankings without waiting on it, and a return
// leaves it as it is, keeps the rankings in memory and says why in "Log.txt".
TEST_F(ScreensRankFile, NotAPlainFileIsNeitherReadNorWritten) {
  struct Case {
    const char* name;
    std::function<int(const char*)> make;  // 0, or -1 where the machine does not allow it
    unsigned kind;
  } cases[] = {
      {"FIFO", [](const char* path) { return mkfifo(path, 0666); }, S_IFIFO},
      {"device",  // one that reads nothing and swallows what is written to it
       [](const char* path) { return mknod(path, S_IFCHR | 0666, makedev(1, 3)); }, S_IFCHR},
      {"folder", [](const char* path) { return mkdir(path, 0777); }, S_IFDIR},
  };
  std::string notMade;
  for (const Case& c : cases) {
    for (bool linked : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (linked ? " through a link" : ""));
      const char* thing = linked ? "thing" : "rank.txt";
      if (c.make(thing) != 0) {  // no device nodes without the privilege to make them
        notMade = std::string(c.name) + ": " + strerror(errno);
        continue;
      }
      if (linked) {
        ASSERT_EQ(symlink("thing", "rank.txt"), 0);
      }
      // An alarm ends the child should it wait on the FIFO.
      int status = InChild(
          [this] {
            alarm(60);
            ReadRankFile();
            bool readNone = CurrentPlaces() == Filled(999);
            ReturnFromEnding(0, 50, 50);
            bool kept = CurrentPlaces() == With(With(Filled(999), 0, 50), 6, 50);
            _exit(readNone && kept ? 0 : 97);
          },
          false);
      EXPECT_EQ(status, 0);
      struct stat st;
      ASSERT_EQ(lstat(thing, &st), 0);
      EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
      EXPECT_EQ(std::filesystem::is_symlink("rank.txt"), linked);
      EXPECT_EQ(Entries(), linked ? (std::vector<std::string>{"rank.txt", "thing"})
                                  : std::vector<std::string>{"rank.txt"});
      std::vector<std::string> log = LogLines();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0], "\"rank.txt\" not written: not a plain file");
      std::filesystem::remove_all("thing");
      std::filesystem::remove_all("rank.txt");
      std::remove("Log.txt");
    }
  }
  if (!notMade.empty()) GTEST_SKIP() << "the other cases passed; not made here: " << notMade;
}

// A file the player may write but not read holds rankings the game never saw: it is left alone.
TEST_F(ScreensRankFile, UnreadableFileIsLeftAlone) {
  ASSERT_EQ(chmod(".", 0777), 0);
  WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
  ASSERT_EQ(chmod("rank.txt", 0200), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown("rank.txt", 65534, 65534), 0);
  }
  int status = AsPlayer([this] {
    ReadRankFile();
    ReturnFromEnding(0, 50, 50);
    _exit(CurrentPlaces()[0] == 50 ? 0 : 97);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ModeOf("rank.txt"), 0200u);
  EXPECT_EQ(ReadUnreadable("rank.txt"), "1,2,3,4,5,6,7,8,9,10,11,12");
  EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
}

// Every write that is left out or fails leaves the file as it was and one line in "Log.txt" that
// says why; the rankings stay in memory.
TEST_F(ScreensRankFile, WritesLeftOutOrFailedSayWhy) {
  const std::string OLD = "1,2,3,4,5,6,7,8,9,10,11,12";
  struct Case {
    const char* name;
    std::function<void()> make;
    bool asPlayer;
    long sizeLimit;       // the largest file the writer may make; 0 for no limit
    const char* file;     // the file whose text must stay, if any
    const char* reason;
  } cases[] = {
      {"frozen", [&] { WriteText("rank.txt", OLD); chmod("rank.txt", 0444); }, false, 0, "rank.txt",
       "nobody may write it"},
      {"unreadable",
       [&] {
         WriteText("rank.txt", OLD);
         chmod("rank.txt", 0200);
         if (geteuid() == 0) chown("rank.txt", 65534, 65534);
       },
       true, 0, "rank.txt", "cannot open it to read and write: Permission denied"},
      {"FIFO", [] { mkfifo("rank.txt", 0666); }, false, 0, nullptr, "not a plain file"},
      {"disk full", [&] { WriteText("rank.txt", OLD); }, false, 120, "rank.txt",
       "writing failed: File too large"},
      {"links that loop", [] { symlink("rank.txt", "rank.txt"); }, false, 0, nullptr,
       "Too many levels of symbolic links"},
      {"chain of links too long",
       [&] {
         WriteText("real.txt", OLD);
         symlink("real.txt", "link0");
         for (int i = 1; i <= 50; i++)
           symlink(("link" + std::to_string(i - 1)).c_str(), ("link" + std::to_string(i)).c_str());
         symlink("link50", "rank.txt");
       },
       false, 0, "real.txt", "Too many levels of symbolic links"},
      {"link into a missing folder", [] { symlink("gone/rank.txt", "rank.txt"); }, false, 0,
       nullptr, "cannot open it to read and write: No such file or directory"},
      {"hard-linked file larger than a page",
       [&] {
         WriteText("rank.txt", OLD + std::string(5000, ' '));
         link("rank.txt", "copy.txt");
       },
       false, 0, "rank.txt", "too large to rewrite in place"},
  };
  ASSERT_EQ(chmod(".", 0777), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    std::string before = c.file != nullptr ? ReadUnreadable(c.file) : "";
    int status = InChild(
        [&] {
          // Values long enough to pass the size limit, which the log line stays under.
          SetPlaces(Filled(-1000000000));
          if (c.sizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(c.sizeLimit), static_cast<rlim_t>(c.sizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(96);
          }
          ReturnFromEnding(1, -2000000000, 5);
          _exit(CurrentPlaces()[3] == -2000000000 ? 0 : 97);
        },
        c.asPlayer);
    EXPECT_EQ(status, 0);
    if (c.file != nullptr) {
      EXPECT_EQ(ReadUnreadable(c.file), before);
    }
    std::vector<std::string> log = LogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("\"rank.txt\" not written: ", 0), 0u) << log[0];
    EXPECT_NE(log[0].find(c.reason), std::string::npos) << log[0];
    for (const std::string& name : Entries()) std::filesystem::remove_all(name);
    std::remove("Log.txt");
  }
}

// A folder that takes no new file: a writable "rank.txt" is written in place; with none, nothing
// is written and memory keeps the rankings.
TEST_F(ScreensRankFile, ReadOnlyFolderWritesTheFileInPlace) {
  ASSERT_EQ(chmod(".", 0755), 0);
  std::filesystem::create_directory("shared");
  std::filesystem::create_directory("empty");
  WriteText("shared/rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  ASSERT_EQ(chmod("shared/rank.txt", 0666), 0);
  struct stat before;
  ASSERT_EQ(stat("shared/rank.txt", &before), 0);
  ASSERT_EQ(chmod("shared", 0555), 0);
  ASSERT_EQ(chmod("empty", 0555), 0);
  auto returnIn = [this](const char* folder) {
    return AsPlayer([&] {
      if (chdir(folder) != 0) _exit(98);
      ReturnFromEnding(0, 0, 0);
      _exit(CurrentPlaces()[0] == 0 ? 0 : 97);
    });
  };
  EXPECT_EQ(returnIn("shared"), 0);
  EXPECT_EQ(ReadText("shared/rank.txt"), "0,999,999,999,999,999,0,999,999,999,999,999");
  struct stat after;
  ASSERT_EQ(stat("shared/rank.txt", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Entries("shared"), std::vector<std::string>{"rank.txt"});
  EXPECT_EQ(returnIn("empty"), 0);
  EXPECT_TRUE(Entries("empty").empty());
  chmod("shared", 0755);
  chmod("empty", 0755);
}

// "rank.txt" cannot be replaced: the temporary is cleared away and memory keeps the rankings.
TEST_F(ScreensRankFile, UnreplaceableFileLeavesNoTemporary) {
  std::filesystem::create_directory("rank.txt");
  ReturnFromEnding(1, 77, 3);
  EXPECT_EQ(CurrentPlaces(), (Places{999, 999, 999, 77, 999, 999, 999, 999, 999, 3, 999, 999}));
  EXPECT_TRUE(std::filesystem::is_directory("rank.txt"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
}

// The disk fills in the middle of the write: the old file stays whole, no temporary is left.
TEST_F(ScreensRankFile, WriteCutOffBeforeTheRenameKeepsTheOldFile) {
  WriteText("rank.txt", "1,2,3,4,5,6,7,8,9,10,11,12");
  ReadRankFile();
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 20;  // the file may grow to 20 bytes, well short of the 26 to write
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ReturnFromEnding(0, 0, 0);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ReadText("rank.txt"), "1,2,3,4,5,6,7,8,9,10,11,12");
  EXPECT_EQ(Entries(), std::vector<std::string>{"rank.txt"});
  EXPECT_EQ(CurrentPlaces(), (Places{0, 1, 2, 4, 5, 6, 0, 7, 8, 10, 11, 12}));
}

// --- Killed while writing -------------------------------------------------------------------
// A return is run in a child process held before each of its system calls in turn (one run per
// call), on each way the file is written.

// The file's text for twelve values.
std::string TextOf(const Places& places) {
  std::string text;
  for (int value : places) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

const Places OLD = Filled(6000000);

struct WriteWay {
  const char* name;
  const char* folder;  // where the game runs
  bool hadFile;        // "rank.txt" held the OLD values before the return
  bool inPlace;        // the file keeps its inode
  bool asPlayer;
  std::function<void()> prepare;  // sets the test's folder up afresh
};

std::vector<WriteWay> WriteWays() {
  auto fresh = [](bool withFile) {
    chmod("shared", 0755);
    for (const std::string& name : Entries()) std::filesystem::remove_all(name);
    if (withFile) WriteText("rank.txt", TextOf(OLD));
  };
  return {
      {"new file", ".", false, false, false, [=] { fresh(false); }},
      {"replaced by rename", ".", true, false, false, [=] { fresh(true); }},
      {"hard-linked, in place", ".", true, true, false,
       [=] {
         fresh(true);
         ASSERT_EQ(link("rank.txt", "copy.txt"), 0);
       }},
      {"read-only folder, in place", "shared", true, true, true,
       [=] {
         fresh(false);
         std::filesystem::create_directory("shared");
         WriteText("shared/rank.txt", TextOf(OLD));
         ASSERT_EQ(chmod("shared/rank.txt", 0666), 0);
         ASSERT_EQ(chmod("shared", 0555), 0);
       }},
  };
}

// A return from the ending in a traced child, run in `way`'s folder.
pid_t TracedReturn(const WriteWay& way, const std::function<void()>& returnFromEnding) {
  return StartTracedChild(
      [&] {
        if (chdir(way.folder) != 0) _exit(98);
        returnFromEnding();
      },
      way.asPlayer);
}

// Killed before any system call, the game leaves "rank.txt" with the old text or the new one: a
// new file is missing or empty before its text (both read as no rankings), and one written in
// place may hold the new text followed by spaces (which the read skips).
TEST_F(ScreensRankFile, KilledAtAnyStepLeavesTheOldTextOrTheNew) {
  ASSERT_EQ(chmod(".", 0755), 0);
  const Places NEW = With(With(OLD, 0, 600), 6, 7);
  for (const WriteWay& way : WriteWays()) {
    SCOPED_TRACE(way.name);
    const std::string file = std::string(way.folder) + "/rank.txt";
    bool sawOld = false, sawNew = false;
    for (int step = 1;; step++) {
      SCOPED_TRACE(::testing::Message() << "killed before system call " << step);
      way.prepare();
      struct stat before {};
      stat(file.c_str(), &before);
      SetPlaces(OLD);
      pid_t child = TracedReturn(way, [this] { ReturnFromEnding(0, 600, 7); });
      ASSERT_GT(child, 0) << "this machine does not let a test trace its child";
      int calls = 0, status = -1;
      while (calls < step && NextSystemCall(child, &status) >= 0) calls++;
      bool finished = calls < step;
      if (!finished) KillChild(child);

      std::string whole = ReadText(file.c_str());
      std::string text = whole.substr(0, whole.find_last_not_of(' ') + 1);
      if (text.empty()) {
        EXPECT_FALSE(way.hadFile) << "the old text is gone";
      } else if (text != TextOf(OLD) && text != TextOf(NEW)) {
        ADD_FAILURE() << "neither old nor new: \"" << whole << '"';
      } else if (whole != text) {
        EXPECT_TRUE(way.inPlace) << "spaces after a text written by renaming";
        EXPECT_EQ(whole.find_first_not_of(' ', text.size()), std::string::npos) << whole;
      }
      (text == TextOf(NEW) ? sawNew : sawOld) = true;
      ASSERT_EQ(chdir(way.folder), 0);
      ReadRankFile();
      ASSERT_EQ(chdir(folder_.c_str()), 0);
      Places read = CurrentPlaces();
      EXPECT_TRUE(read == OLD || read == NEW || (!way.hadFile && read == Filled(999)));
      if (finished) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(whole, TextOf(NEW));
        struct stat after {};
        stat(file.c_str(), &after);
        if (way.inPlace) {
          EXPECT_EQ(after.st_ino, before.st_ino);
        }
        break;
      }
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
    chmod("shared", 0755);
  }
}

// Two games return at once: the first is held before each of its system calls in turn while the
// second runs (up to where it would wait for the first's lock); the file ends with the whole text
// of one of them.
TEST_F(ScreensRankFile, TwoGamesReturningAtOnceLeaveTheTextOfOne) {
  ASSERT_EQ(chmod(".", 0755), 0);
  // The first game's text is the shorter one.
  const std::string FIRST = TextOf(With(With(OLD, 0, 6), 6, 6));
  const std::string SECOND = TextOf(With(With(OLD, 3, -600000), 9, -600000));
  for (const WriteWay& way : WriteWays()) {
    SCOPED_TRACE(way.name);
    const std::string file = std::string(way.folder) + "/rank.txt";
    for (int step = 1;; step++) {
      SCOPED_TRACE(::testing::Message() << "first game held before system call " << step);
      way.prepare();
      SetPlaces(OLD);
      pid_t first = TracedReturn(way, [this] { ReturnFromEnding(0, 6, 6); });
      pid_t second = TracedReturn(way, [this] { ReturnFromEnding(1, -600000, -600000); });
      ASSERT_GT(first, 0) << "this machine does not let a test trace its child";
      ASSERT_GT(second, 0);
      int calls = 0, firstStatus = 0, secondStatus = 0;
      while (calls < step && NextSystemCall(first, &firstStatus) >= 0) calls++;
      bool firstEnded = calls < step;
      long call;
      while ((call = NextSystemCall(second, &secondStatus)) >= 0 && call != SYS_flock) {
      }
      if (!firstEnded) firstStatus = FinishChild(first);
      if (call >= 0) secondStatus = FinishChild(second);
      EXPECT_EQ(firstStatus, 0);
      EXPECT_EQ(secondStatus, 0);
      std::string text = ReadText(file.c_str());
      EXPECT_TRUE(text == FIRST || text == SECOND) << '"' << text << '"';
      if (firstEnded) break;
    }
    chmod("shared", 0755);
  }
}

// Another program holds the file locked: a write in place waits for it a moment only, and is
// left out with its reason in "Log.txt"; once the lock is gone the next return writes.
TEST_F(ScreensRankFile, WriteInPlaceGivesUpOnALockHeldElsewhere) {
  ASSERT_EQ(chmod(".", 0755), 0);
  const Places NEW = With(With(OLD, 0, 600), 6, 7);
  for (const WriteWay& way : WriteWays()) {
    if (!way.inPlace) continue;
    SCOPED_TRACE(way.name);
    way.prepare();
    const std::string file = std::string(way.folder) + "/rank.txt";
    const std::string log = std::string(way.folder) + "/Log.txt";
    // Made where the player may write it, while the folder still takes a new file from the test.
    struct stat folder;
    ASSERT_EQ(stat(way.folder, &folder), 0);
    ASSERT_EQ(chmod(way.folder, 0755), 0);
    WriteText(log.c_str(), "");
    ASSERT_EQ(chmod(log.c_str(), 0666), 0);
    ASSERT_EQ(chmod(way.folder, folder.st_mode & 07777), 0);
    auto returnThere = [&] {
      SetPlaces(OLD);
      CoreCloseLog();
      return InChild(
          [&] {
            alarm(60);  // ends a return that waits on the lock for good
            if (chdir(way.folder) != 0) _exit(98);
            ReturnFromEnding(0, 600, 7);
          },
          way.asPlayer);
    };
    int holder = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_EQ(returnThere(), 0) << "the return waited on the lock for a minute";
    EXPECT_EQ(ReadText(file.c_str()), TextOf(OLD));
    EXPECT_EQ(LogLines(way.folder),
              std::vector<std::string>{"\"rank.txt\" not written: cannot lock it: "
                                       "Resource temporarily unavailable"});
    close(holder);
    WriteText(log.c_str(), "");
    EXPECT_EQ(returnThere(), 0);
    EXPECT_EQ(ReadText(file.c_str()), TextOf(NEW));
    EXPECT_TRUE(LogLines(way.folder).empty());
    std::remove(log.c_str());
    chmod("shared", 0755);
  }
}

// A game held before each of its system calls in turn while another game returns in the same
// folder. Killed there, it leaves nothing behind once the other has returned. Going on (where it
// does not hold the file locked), it finds that the other cleared nothing of its: its write goes
// through, with no line in "Log.txt", and leaves nothing behind either.
TEST_F(ScreensRankFile, AnotherReturnClearsWhatAKilledGameLeftAndNothingOfALiveOne) {
  ASSERT_EQ(chmod(".", 0755), 0);
  for (const WriteWay& way : WriteWays()) {
    SCOPED_TRACE(way.name);
    way.prepare();
    std::vector<std::string> names = Entries(way.folder);
    if (!way.hadFile) names.push_back("rank.txt");
    std::sort(names.begin(), names.end());
    auto otherReturns = [&] {
      return InChild(
          [&] {
            if (chdir(way.folder) != 0) _exit(98);
            ReturnFromEnding(1, 5, 5);
          },
          way.asPlayer);
    };
    bool sawLeftover = false, ended = false;
    for (int step = 1; !ended; step++) {
      for (bool killed : {true, false}) {
        if (!killed && way.inPlace) continue;
        SCOPED_TRACE(::testing::Message() << (killed ? "killed" : "held") << " before system call "
                                          << step);
        way.prepare();
        SetPlaces(OLD);
        CoreCloseLog();
        pid_t first = TracedReturn(way, [this] { ReturnFromEnding(0, 600, 7); });
        ASSERT_GT(first, 0) << "this machine does not let a test trace its child";
        int calls = 0;
        while (calls < step && NextSystemCall(first) >= 0) calls++;
        ended = calls < step;
        if (ended) break;
        if (killed) KillChild(first);
        sawLeftover = sawLeftover || Entries(way.folder).size() > names.size();
        EXPECT_EQ(otherReturns(), 0);
        if (!killed) {
          EXPECT_EQ(FinishChild(first), 0);
        }
        if (!killed) {
          EXPECT_TRUE(LogLines(way.folder).empty());
        }
        EXPECT_EQ(Entries(way.folder), names);
      }
    }
    EXPECT_EQ(sawLeftover, !way.inPlace) << "no step left a temporary";
    chmod("shared", 0755);
  }
}

}  // namespace
