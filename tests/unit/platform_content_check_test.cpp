// The terminal line of a game started where its pictures and sounds are not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/core.h"

namespace fs = std::filesystem;

struct ContentCase {
  const char* name;
  bool graphics, musics;   // made as folders
  bool graphicsAsFile;     // "Graphics" made as a plain file instead
  const char* expected;    // what the line says is missing; null for no line
};

TEST(PlatformContentCheck, OneLineNamesTheFolderWhatIsMissingAndMakeRun) {
  const ContentCase cases[] = {
      {"nothing there", false, false, false, "(Graphics/ and musics/ are missing)"},
      {"pictures only", true, false, false, "(musics/ is missing)"},
      {"sounds only", false, true, false, "(Graphics/ is missing)"},
      {"a file named Graphics", false, true, true, "(Graphics/ is missing)"},
      {"both folders", true, true, false, nullptr},
  };
  char home[4096];
  ASSERT_NE(getcwd(home, sizeof home), nullptr);
  for (const ContentCase& c : cases) {
    char pattern[] = "/tmp/hz-content-check-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path folder = fs::canonical(pattern);
    if (c.graphics) fs::create_directory(folder / "Graphics");
    if (c.graphicsAsFile) std::ofstream(folder / "Graphics") << "not a folder";
    if (c.musics) fs::create_directory(folder / "musics");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    testing::internal::CaptureStderr();
    CoreWarnIfContentMissing();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(chdir(home), 0);
    fs::remove_all(folder);
    if (!c.expected) {
      EXPECT_EQ(said, "") << c.name;
      continue;
    }
    EXPECT_NE(said.find("no game content in " + folder.string() + " " + c.expected), std::string::npos)
        << c.name << ": " << said;
    EXPECT_NE(said.find("`make run`"), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": one line, " << said;
  }
}
