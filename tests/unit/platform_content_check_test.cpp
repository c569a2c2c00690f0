// The terminal line of a program started where the content it described is not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform_test_files.h"

namespace {

namespace fs = std::filesystem;

// What the content check writes to the standard error descriptor, caught in `file`.
std::string ContentCheckOutput(const std::string& file) {
  // Flush buffered stderr first so earlier test output reaches the terminal and not the capture
  // file.
  std::fflush(stderr);
  // Keep a copy of descriptor 2 so the real standard error can be put back after the check.
  int terminal = dup(2);
  int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // After dup2, descriptor 2 refers to the file, so closing capture leaves the file open only
  // through descriptor 2.
  dup2(capture, 2);
  close(capture);
  CoreWarnIfContentMissing();
  // Flush again before restoring; otherwise stdio-buffered text from the check would go to the
  // terminal instead of the file.
  std::fflush(stderr);
  dup2(terminal, 2);
  close(terminal);
  // The file is read only after descriptor 2 is restored, so everything the check wrote is already
  // in it.
  std::vector<uint8_t> bytes = ReadBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

class PlatformContentCheck : public ::testing::Test {
 protected:
  void TearDown() override {
    // Clears the name, folders and hint so one test's application info does not carry into the
    // next.
    SetApplicationInfo(nullptr, nullptr, 0, nullptr);
    if (!home.empty()) {
      EXPECT_EQ(chdir(home.c_str()), 0);
    }
  }
  // Taken when the fixture is built, before any test changes directory, so TearDown can return
  // here even when an ASSERT stopped a test inside a case folder.
  std::string home = fs::current_path().string();
};

TEST_F(PlatformContentCheck, OneLineNamesTheGameTheFolderWhatIsMissingAndTheHint) {
  const char* const pictureAndSound[] = {"pictures", "sounds"};
  const char* const three[] = {"a", "b", "c"};
  const char* const* none = nullptr;
  struct Case {
    const char* what;
    const char* name;  // given to the platform; null for none
    const char* const* described;
    int describedCount;
    std::vector<std::string> made;  // folders made; "=NAME" makes a plain file NAME
    const char* expected;  // what the line says is missing; null for no line
    // Default hint; a case that gives a null seventh value expects the line to end without ":
    // hint".
    const char* hint = "start it from its own folder";
  } cases[] = {
      {"nothing there", "Some Game", pictureAndSound, 2, {}, "(pictures/ and sounds/ are missing)"},
      {"pictures only", "Some Game", pictureAndSound, 2, {"pictures"}, "(sounds/ is missing)"},
      {"sounds only", "Some Game", pictureAndSound, 2, {"sounds"}, "(pictures/ is missing)"},
      {"a file named pictures", "Some Game", pictureAndSound, 2, {"=pictures", "sounds"}, "(pictures/ is missing)"},
      {"both folders", "Some Game", pictureAndSound, 2, {"pictures", "sounds"}, nullptr},
      {"three described", "Some Game", three, 3, {}, "(a/, b/ and c/ are missing)"},
      {"no name given", nullptr, pictureAndSound, 2, {"pictures"}, "(sounds/ is missing)"},
      {"no content described", "Some Game", none, 0, {}, nullptr},
      {"a count without folders", "Some Game", none, 2, {}, nullptr},
      {"no hint given", "Some Game", pictureAndSound, 2, {"sounds"}, "(pictures/ is missing)", nullptr},
  };
  // Each case gets its own numbered folder, so folders made for one case never appear in another.
  std::string root = MakeTestDir("content-check");
  int n = 0;
  for (const Case& c : cases) {
    // canonical resolves symlinks in the root, so the expected path matches the directory the
    // process finds itself in after chdir.
    fs::path folder = fs::canonical(root) / std::to_string(n++);
    fs::create_directories(folder / "run");
    // A "=NAME" entry makes a plain file with a folder's name, which must still count as missing.
    for (const std::string& made : c.made)
      if (made[0] == '=')
        std::ofstream(folder / "run" / made.substr(1)) << "not a folder";
      else
        fs::create_directory(folder / "run" / made);
    SetApplicationInfo(c.name, c.described, c.describedCount, c.hint);
    // The check looks in the current directory, so the case's run folder must be current while it
    // runs.
    ASSERT_EQ(chdir((folder / "run").c_str()), 0);
    // stderr.txt is written beside run, not inside it, so the capture file is never among the
    // contents being checked.
    std::string said = ContentCheckOutput((folder / "stderr.txt").string());
    ASSERT_EQ(chdir(home.c_str()), 0);
    if (!c.expected) {
      EXPECT_EQ(said, "") << c.what;
      continue;
    }
    // With no name given, the line starts with program_invocation_short_name, the glibc name of
    // the running program.
    std::string name = c.name ? c.name : program_invocation_short_name;
    // For "sounds only" the whole line is "Some Game: no game content in <folder>/run (pictures/
    // is missing): start it from its own folder\n".
    std::string hint = c.hint ? std::string(": ") + c.hint : "";
    EXPECT_EQ(said, name + ": no game content in " + (folder / "run").string() + " " + c.expected + hint + "\n")
        << c.what;
  }
  fs::remove_all(root);
}

}  // namespace
