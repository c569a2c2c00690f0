// Loading the generated content through the platform: every slot of the handle tables filled, the
// cells of the sheets in order, and a missing or damaged file costing only its own slot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content_expect.h"
#include "game/assets.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

std::vector<GraphHandle*> SingleImageSlots() {
  return {&imgJimen, &imgHaikei, &imgGoal, &imgToge, &imgDokan, &imgBridge, &imgEditframe, &imgMORI,
          &imgBridgeM, &imgDokanM, &imgKuri, &imgDeathLabel, &imgNormalR, &imgNormalW, &imgTitlebutton,
          &imgEasyR, &imgEasyW, &imgTime, &imgTimeY, &imgGameover, &imgTITLE, &imgToge1, &imgToge2,
          &imgToge3, &imgKinoko, &imgItembox, &imgUpJimen, &imgDownJimen, &imgLeftJimen, &imgRightJimen,
          &imgBomb, &imgTimer, &imgUparrow, &imgDarrow, &imgLarrow, &imgRarrow, &imgHasigo, &imgBswitch,
          &imgCoin, &imgEnemy, &imgSea, &imgCOSMO, &imgBlackbar, &imgGuidePortraitBlue, &imgUsango,
          &imgDsango, &imgLsango, &imgRsango, &imgGuidePortrait, &imgUFO, &imgBluebar, &imgBluebar1,
          &imgUIbar, &imgUIbar2, &imgSound0, &imgSound1, &imgSound2, &imgSound3, &imgRanking,
          &imgRanking2, &imgDRanking, &imgDRanking2, &imgBlack, &imgStage1Back};
}

// Gathers every cell of the handle tables: 3 player cells, ten digits from each of the five number
// tables, 47 death-animation frames and text entries 1 to 25, so 125 slots in all.
std::vector<GraphHandle*> TableSlots() {
  std::vector<GraphHandle*> slots;
  for (int i = 0; i < 3; i++) slots.push_back(&imgPlayer[i]);
  for (GraphHandle* table : {imgNumber, imgNumberW, imgNumberW1, imgNumberY, imgRednumber})
    for (int d = 0; d < 10; d++) slots.push_back(&table[d]);
  for (int i = 0; i < 47; i++) slots.push_back(&imgDeathAnim[i]);
  // The text table is read from index 1, so its entry 0 is neither cleared nor checked.
  for (int i = 1; i <= 25; i++) slots.push_back(&imgText[i]);
  return slots;
}

std::vector<SoundHandle*> SoundSlots() {
  return {&sndShot, &sndDeath, &sndJump, &sndCoin, &sndIntroMovie, &sndComment,
          &bgmArea1, &bgmTitleArea2, &bgmArea3, &bgmArea4, &bgmEnding};
}

// Zeroing every slot before each test means a handle left over from an earlier test cannot pass
// Valid, since 0 is one of the two values it rejects.
void ClearSlots() {
  for (GraphHandle* s : SingleImageSlots()) *s = 0;
  for (GraphHandle* s : TableSlots()) *s = 0;
  for (SoundHandle* s : SoundSlots()) *s = 0;
}

// 0 is the cleared value from ClearSlots; -1 is what the loader leaves in a slot whose file is
// missing or damaged, as the tests below expect.
bool Valid(int handle) { return handle != 0 && handle != -1; }

// Runs the game's loading with `folder` as the working folder.
class ContentLoading : public ::testing::Test {
 protected:
  fs::path home;
  fs::path scratch;

  void SetUp() override {
    home = fs::current_path();
    // The folder name carries the process id so that concurrent test processes never share a
    // scratch copy; removing it first clears anything an earlier process with the same id left
    // behind.
    scratch = fs::temp_directory_path() / ("hz-content-load-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    ClearSlots();
  }
  // The working folder is restored before the scratch copy is deleted, because LoadFrom may have
  // moved it inside that copy.
  void TearDown() override {
    ShutdownLibrary();
    fs::current_path(home);
    fs::remove_all(scratch);
  }
  void LoadFrom(const fs::path& folder) {
    // The loader is given no folder, so it is made the working folder for its paths to resolve
    // inside it; the library must be initialised before LoadGameAssets runs.
    fs::current_path(folder);
    ASSERT_EQ(InitializeLibrary(), 0);
    SelectDrawTarget(DRAW_TARGET_BACK);
    LoadGameAssets();
  }
  // A copy of the content folder to spoil.
  fs::path Copy() {
    // The scratch folder does not exist after SetUp, so the recursive copy creates it as a full
    // copy of the content.
    fs::copy(HZ_CONTENT_DIR, scratch, fs::copy_options::recursive);
    return scratch;
  }
  // The canvas after drawing one image at the top-left corner of a black screen.
  std::vector<uint32_t> Shown(int graph, int width, int height) {
    ClearDrawTarget(nullptr);
    DrawGraphAt(0, 0, graph, 1);
    PresentBackBuffer();
    // The presented canvas is read as rows of 640 pixels, so width must be at most 640 and height
    // within the screen.
    const uint32_t* canvas = HeadlessPresentedCanvas();
    std::vector<uint32_t> out;
    for (int y = 0; y < height; y++) out.insert(out.end(), canvas + y * 640, canvas + y * 640 + width);
    return out;
  }
};

}  // namespace

TEST_F(ContentLoading, EverySlotTheTableFillsHoldsAHandle) {
  LoadFrom(HZ_CONTENT_DIR);
  for (GraphHandle* s : SingleImageSlots()) EXPECT_TRUE(Valid(*s)) << "image slot " << (s - SingleImageSlots()[0]);
  int index = 0;
  for (GraphHandle* s : TableSlots()) EXPECT_TRUE(Valid(*s)) << "table slot " << index++;
  index = 0;
  for (SoundHandle* s : SoundSlots()) EXPECT_TRUE(Valid(*s)) << "sound slot " << index++;
}

TEST_F(ContentLoading, SheetCellsComeInOrder) {
  LoadFrom(HZ_CONTENT_DIR);
  struct Sheet {
    const char* path;
    const GraphHandle* table;
    int cells, width, height;
  };
  const Sheet sheets[] = {{"Graphics/player.png", imgPlayer, 3, 32, 64},
                          {"Graphics/number.png", imgNumber, 10, 34, 64},
                          {"Graphics/numberW.png", imgNumberW, 10, 34, 64},
                          {"Graphics/numberW1.png", imgNumberW1, 10, 34, 64},
                          {"Graphics/numberY.png", imgNumberY, 10, 34, 64},
                          {"Graphics/rednumber.png", imgRednumber, 10, 34, 64}};
  for (const Sheet& sheet : sheets) {
    Rgba png;
    ASSERT_TRUE(ReadRgba(ContentPath(sheet.path), png));
    for (int i = 0; i < sheet.cells; i++) {
      // Every fully opaque pixel of cell i in the file shows unchanged where the cell is drawn.
      const std::vector<uint32_t> shown = Shown(sheet.table[i], sheet.width, sheet.height);
      int compared = 0, differing = 0;
      for (int y = 0; y < sheet.height; y++)
        for (int x = 0; x < sheet.width; x++) {
          // Cells sit side by side in one row of the file, so cell i starts at column i times the
          // cell width; for example, digit 3 of a number sheet starts at column 102.
          const unsigned char* p = png.At(i * sheet.width + x, y);
          // Partly transparent pixels blend with the black screen, so only fully opaque ones can
          // be compared exactly.
          if (p[3] != 255) continue;
          compared++;
          // The file's pixel is packed as 0xRRGGBB, and the top byte of the shown pixel is masked
          // off before comparing.
          const uint32_t want = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
          differing += (shown[size_t(y * sheet.width + x)] & 0xffffff) != want;
        }
      // Requiring over 100 compared pixels keeps an empty or fully transparent cell from passing
      // with no differences.
      EXPECT_GT(compared, 100) << sheet.path << " cell " << i;
      EXPECT_EQ(differing, 0) << sheet.path << " cell " << i;
    }
  }
}

TEST_F(ContentLoading, AMissingFileLeavesOnlyItsSlotEmpty) {
  const fs::path folder = Copy();
  // One picture and one sound are removed, so the test covers both the image loader and the sound
  // loader.
  fs::remove(folder / "Graphics/player.png");
  fs::remove(folder / "musics/comment.ogg");
  LoadFrom(folder);
  for (int i = 0; i < 3; i++) EXPECT_FALSE(Valid(imgPlayer[i])) << "player cell " << i;
  EXPECT_EQ(sndComment, -1);
  EXPECT_TRUE(Valid(imgJimen));
  EXPECT_TRUE(Valid(imgStage1Back));  // loaded after the missing picture
  EXPECT_TRUE(Valid(sndCoin));
  EXPECT_TRUE(Valid(bgmEnding));      // loaded after the missing sound
}

TEST_F(ContentLoading, ADamagedFileGivesNoHandleAndNoCrash) {
  const fs::path folder = Copy();
  {
    // a PNG cut short after its header
    std::ifstream in(folder / "Graphics/jimen.png", std::ios::binary);
    // Only the first 120 bytes are kept, enough for the PNG signature and header but not for the
    // image data.
    std::string head(120, '\0');
    in.read(head.data(), 120);
    in.close();
    std::ofstream(folder / "Graphics/jimen.png", std::ios::binary | std::ios::trunc) << head;
  }
  {
    std::ofstream junk(folder / "musics/jump.ogg", std::ios::binary | std::ios::trunc);
    uint32_t state = 99;
    for (int i = 0; i < 5000; i++) {
      // The fixed seed makes the junk the same bytes on every run, and the top byte of each state
      // becomes the next byte written.
      state = state * 1664525u + 1013904223u;  // any fixed bytes will do
      junk.put(char(state >> 24));
    }
  }
  std::ofstream(folder / "Graphics/haikei.jpg", std::ios::binary | std::ios::trunc) << "not a JPEG at all";
  LoadFrom(folder);
  EXPECT_EQ(imgJimen, -1);
  EXPECT_EQ(imgHaikei, -1);
  EXPECT_EQ(sndJump, -1);
  // Files loaded alongside the damaged ones still get handles, showing that each failure stays in
  // its own slot.
  EXPECT_TRUE(Valid(imgToge));
  EXPECT_TRUE(Valid(sndCoin));
}
