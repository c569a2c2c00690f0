// Movie files that would cost unbounded work or memory: header values beyond what the game shows,
// headers buried deep in the file, damaged frames and long stretches without a whole frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform_test_files.h"

namespace {

constexpr uint32_t MOVIE_SERIAL = 77;  // the stream WriteTheora writes

// A host whose clock runs to each due time at once; from `pressAt` on a mouse button is down. It
// notes every wait and the middle of every picture shown.
namespace quick_host {
int64_t clock;
int64_t pressAt;
int waits;
std::vector<uint32_t> middles;
int64_t Now() { return clock; }
bool WaitUntil(int64_t due) {
  waits++;
  clock = std::max(clock, due);
  if (pressAt >= 0 && clock >= pressAt) coreInput.mouseButtons = MOUSEBIT_LEFT;
  return true;
}
void Show() { middles.push_back(coreCanvas[240 * CANVAS_WIDTH + 320]); }
}  // namespace quick_host

class PlatformMovie : public ::testing::Test {
 protected:
  // Each test keeps its own Log.txt: tests running side by side must not write over it.
  void SetUp() override {
    dir = MakeTestDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    home = std::filesystem::current_path();
    CoreCloseLog();
    std::filesystem::current_path(dir);
    // Ten grey frames of 64 x 32 at 10 frames a second, each brighter than the one before (so none
    // is a mere repeat) and ending its page.
    WriteTheoraFrames(Path("intro.ogv"), 64, 32, 10, {60, 70, 80, 90, 100, 110, 120, 130, 140, 150}, 128, 128, true);
    intro = ReadBytes(Path("intro.ogv"));
  }
  void TearDown() override {
    CoreCloseLog();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  // Plays the file through quick_host from a clock of 1000 ms and gives what CorePlayMovie gave.
  int Play(const std::string& name, int64_t pressAt = -1) {
    quick_host::clock = 1000;
    quick_host::pressAt = pressAt < 0 ? -1 : 1000 + pressAt;
    quick_host::waits = 0;
    quick_host::middles.clear();
    corePreviousInput = CoreInput{};
    coreInput = CoreInput{};
    return CorePlayMovie(Path(name).c_str(), MOVIE_CANCEL_BY_INPUT,
                         CoreMovieHost{quick_host::Now, quick_host::WaitUntil, quick_host::Show});
  }
  std::string dir;
  std::filesystem::path home;
  std::vector<uint8_t> intro;
};

std::string LogText() {
  std::ifstream log("Log.txt");
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

// Pages enough to hold more than MOVIE_SEARCH_BYTES.
constexpr int PAGES_PAST_THE_SEARCH = MOVIE_SEARCH_BYTES / (255 * 255) + 2;

TEST_F(PlatformMovie, HeaderValuesBeyondWhatTheGameShowsAreRefusedBeforeDecoding) {
  const char* const tooLarge = "frames larger than 1920 x 1920 pixels";
  const char* const broken = "no Theora stream in it";
  struct Case {
    const char* name;
    std::vector<std::pair<TheoraField, uint32_t>> fields;
    const char* why;  // null: it opens
  } cases[] = {
      {"as written", {}, nullptr},
      {"frame 1920 wide", {{FRAME_MB_WIDE, 120}}, nullptr},
      {"frame 1920 high", {{FRAME_MB_HIGH, 120}}, nullptr},
      {"frame 1936 wide", {{FRAME_MB_WIDE, 121}}, tooLarge},
      {"frame 1936 high", {{FRAME_MB_HIGH, 121}}, tooLarge},
      {"frame 4096 each way", {{FRAME_MB_WIDE, 256}, {FRAME_MB_HIGH, 256}}, tooLarge},
      {"frame 65536 each way", {{FRAME_MB_WIDE, 4096}, {FRAME_MB_HIGH, 4096}}, tooLarge},
      {"picture 1920 wide in a frame as wide", {{FRAME_MB_WIDE, 120}, {PICTURE_WIDTH, 1920}}, nullptr},
      // What the decoder's own header check already refuses:
      {"picture past the frame's right edge", {{PICTURE_X, 1}}, broken},
      {"picture past the frame's top", {{PICTURE_Y, 1}}, broken},
      {"picture wider than the frame", {{PICTURE_WIDTH, 80}}, broken},
      {"frame rate 0 / 1", {{RATE_NUMERATOR, 0}}, broken},
      {"frame rate 10 / 0", {{RATE_DENOMINATOR, 0}}, broken},
  };
  int i = 0;
  for (const Case& c : cases) {
    std::vector<uint8_t> ogg = intro;
    for (auto [field, value] : c.fields) SetTheoraField(&ogg, field, value);
    std::string name = "header" + std::to_string(i++) + ".ogv";
    WriteBytes(Path(name), ogg);
    CoreMovie* movie = MovieOpen(Path(name).c_str());
    EXPECT_EQ(movie != nullptr, c.why == nullptr) << c.name;
    MovieClose(movie);
    if (c.why) {
      EXPECT_NE(LogText().find(name + "\": " + c.why), std::string::npos) << c.name << "\n" << LogText();
    }
  }
}

TEST_F(PlatformMovie, HeadersMustBeWholeWithinTheFirst16MB) {
  ASSERT_EQ(MOVIE_SEARCH_BYTES, 16 << 20);
  size_t afterFirstPage = OggPageSize(intro, 0);
  auto with = [&](size_t at, const std::vector<uint8_t>& pages) {
    std::vector<uint8_t> ogg = intro;
    ogg.insert(ogg.begin() + static_cast<long>(at), pages.begin(), pages.end());
    return ogg;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool opens;
  } cases[] = {
      {"1 MB of another stream's pages between the headers", with(afterFirstPage, EndlessPacketPages(5, 0, 16, 0)),
       true},
      {"16 MB of another stream's pages between the headers",
       with(afterFirstPage, EndlessPacketPages(5, 0, PAGES_PAST_THE_SEARCH, 0)), false},
      {"16 MB of other streams' first pages before the movie's",
       with(0, EndlessPacketPages(5, 0, PAGES_PAST_THE_SEARCH, 2)), false},
  };
  for (const Case& c : cases) {
    WriteBytes(Path("deep.ogv"), c.file);
    CoreMovie* movie = MovieOpen(Path("deep.ogv").c_str());
    EXPECT_EQ(movie != nullptr, c.opens) << c.name;
    int frames = 0;
    while (movie && MovieNextFrame(movie)) frames++;
    if (c.opens) {
      EXPECT_EQ(frames, 10) << c.name;
    }
    MovieClose(movie);
  }
  EXPECT_NE(LogText().find("deep.ogv\": no Theora headers in its first 16 MB"), std::string::npos) << LogText();
}

TEST_F(PlatformMovie, FramesThatCannotBeDecodedTakeTheirTimeWithThePictureKept) {
  struct Case {
    const char* name;
    int firstDamaged, damaged;
    int64_t pressAt;  // ms into the movie; -1: none
    int shown;
  } cases[] = {
      {"none damaged", 0, 0, -1, 10},
      {"frames 3 to 7 damaged", 3, 5, -1, 10},
      {"every frame damaged", 0, 10, -1, 10},
      {"a press among the damaged frames", 3, 5, 550, 6},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> ogg = intro;
    DamageTheoraFrames(&ogg, c.firstDamaged, c.damaged);
    WriteBytes(Path("damaged.ogv"), ogg);
    CoreClearCanvas();
    coreCanvas[240 * CANVAS_WIDTH + 320] = 0xABCDEF;  // the game's picture: never shown by the movie
    EXPECT_EQ(Play("damaged.ogv", c.pressAt), 0) << c.name;
    EXPECT_EQ(coreMovieFramesShown, c.shown) << c.name;
    EXPECT_EQ(quick_host::clock, 1000 + 100 * c.shown) << c.name << ": each frame takes its time";
    EXPECT_GE(quick_host::waits, c.shown) << c.name << ": input taken after every frame";
    ASSERT_EQ(quick_host::middles.size(), static_cast<size_t>(c.shown)) << c.name;
    // A damaged frame keeps the picture of the frame before it; before the first decoded one, black.
    for (int f = c.firstDamaged; f < c.firstDamaged + c.damaged && f < c.shown; f++)
      EXPECT_EQ(quick_host::middles[static_cast<size_t>(f)], f == 0 ? 0u : quick_host::middles[static_cast<size_t>(f) - 1])
          << c.name << ", frame " << f;
    for (int f = 1; f < c.firstDamaged; f++)
      EXPECT_GT(quick_host::middles[static_cast<size_t>(f)], quick_host::middles[static_cast<size_t>(f) - 1])
          << c.name << ", frame " << f << " decoded";
    EXPECT_EQ(coreCanvas[240 * CANVAS_WIDTH + 320], 0xABCDEFu) << c.name;
  }
}

TEST_F(PlatformMovie, ALongStretchWithoutAWholeFrameTakesAFrameTime) {
  std::vector<size_t> pages = OggPageStarts(intro);
  ASSERT_EQ(pages.size(), 13u) << "three header pages, then a page a frame";
  size_t afterFrame5 = pages[8];
  uint32_t nextPageNo = intro[afterFrame5 + 18] | uint32_t(intro[afterFrame5 + 19]) << 8;
  struct Case {
    const char* name;
    std::vector<uint8_t> stretch;
  } cases[] = {
      {"another stream's pages", EndlessPacketPages(5, 0, PAGES_PAST_THE_SEARCH, 0)},
      {"a frame that never ends", EndlessPacketPages(MOVIE_SERIAL, nextPageNo, PAGES_PAST_THE_SEARCH, 1)},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> ogg = intro;
    ogg.insert(ogg.begin() + static_cast<long>(afterFrame5), c.stretch.begin(), c.stretch.end());
    WriteBytes(Path("stretch.ogv"), ogg);
    EXPECT_EQ(Play("stretch.ogv"), 0) << c.name;
    // Every frame is shown, and the stretch took the time of one more, its picture the one before.
    EXPECT_EQ(coreMovieFramesShown, 11) << c.name;
    EXPECT_EQ(quick_host::clock, 1000 + 1100) << c.name;
    EXPECT_GE(quick_host::waits, 11) << c.name;
  }
}

}  // namespace
