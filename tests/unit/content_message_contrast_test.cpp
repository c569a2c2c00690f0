// The guide's letters read at both ends of the panel's pulse over every area's background: the
// generated pictures as the game draws them, a frame with the text picture against one without.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content_expect.h"
#include "game/assets.h"
#include "game/background.h"
#include "game/main_loop.h"
#include "game/messages.h"
#include "game/player.h"
#include "game/resets.h"
#include "game/stage_grid.h"
#include "game/tiles.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/unit/test_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr int W = 640, H = 480;

// WCAG relative luminance of a canvas pixel 0x00RRGGBB.
double Luminance(uint32_t rgb) {
  auto channel = [](uint32_t v) {
    const double c = double(v & 0xff) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The letters: the pixels the text changes where its picture (drawn at x0, y0) is light. What it
// changes where the picture is dark is the letters' border, which counts with the panel and the
// stage as what lies round a letter: the eye reads the letters against it. (The border's own
// edge cannot stand out from a mid-tone sky at the faint end: drawn 150/255 opaque, not even
// black or white reaches 4.5:1 against the sky beside it.) For each letter pixel, its lowest
// contrast with any other pixel within 2 pixels (a 5 x 5 square); then the 5th percentile of
// these over all letter pixels.
double LetterContrast5thPercentile(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without,
                                   const Rgba& picture, int x0, int y0) {
  std::vector<double> lum(with.size());
  std::vector<bool> letter(with.size());
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      const size_t i = size_t(y * W + x);
      lum[i] = Luminance(with[i]);
      const int px = x - x0, py = y - y0;
      if (with[i] == without[i] || px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      const unsigned char* p = picture.At(px, py);
      letter[i] = p[3] > 0 && Luminance(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) > 0.5;
    }
  std::vector<double> lowest;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      if (!letter[size_t(y * W + x)]) continue;
      double low = 1e9;
      for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= W || ny >= H || letter[size_t(ny * W + nx)]) continue;
          low = std::min(low, Contrast(lum[size_t(y * W + x)], lum[size_t(ny * W + nx)]));
        }
      if (low < 1e9) lowest.push_back(low);
    }
  if (lowest.empty()) return 0.0;
  std::sort(lowest.begin(), lowest.end());
  return lowest[(lowest.size() - 1) / 20];
}

// The game run in a folder of its own that sees the generated content.
class ContentMessageContrast : public ::testing::Test {
 protected:
  fs::path home, folder;

  void SetUp() override {
    home = fs::current_path();
    folder = MakeTestDir("contrast");
    for (const char* part : {"Graphics", "musics"})
      fs::create_directory_symlink(fs::path(HZ_CONTENT_DIR) / part, folder / part);
    fs::current_path(folder);
    ASSERT_EQ(InitializeLibrary(), 0);
    SelectDrawTarget(DRAW_TARGET_BACK);
    LoadGameAssets();
  }
  void TearDown() override {
    ShutdownLibrary();
    fs::current_path(home);
    fs::remove_all(folder);
  }

  // One frame of the stage as the player sees it at its start, its message panel drawn at the
  // given opacity, with or without the text picture.
  static std::vector<uint32_t> Frame(int text, int alpha, bool withText) {
    ClearDrawTarget(nullptr);
    DrawStageBackground();
    UpdateStageAndObjects();
    for (int i = 0; i < 30; i++) textShown[i] = textCounter[i] = 0;
    messageAlpha = alpha - 3;  // one step of the rising pulse brings it to alpha
    messageAlphaFalling = 0;
    const GraphHandle picture = imgText[text];
    if (!withText) imgText[text] = -1;
    ShowStageMessages();
    imgText[text] = picture;
    EXPECT_EQ(messageAlpha, alpha);
    EXPECT_EQ(textCounter[text], 1);
    PresentBackBuffer();
    const uint32_t* canvas = HeadlessPresentedCanvas();
    std::vector<uint32_t> out(canvas, canvas + W * H);
    for (uint32_t& px : out) px &= 0xffffff;
    return out;
  }
};

TEST_F(ContentMessageContrast, LettersReadAtBothEndsOfThePulseInEveryArea) {
  struct Case {
    int area, stage, text;
  } cases[] = {{1, 3, 3}, {2, 8, 11}, {3, 11, 13}, {4, 21, 24}};  // stage 21's text: easy set only
  for (const Case& c : cases) {
    difficulty = 0;
    CopyStageSet(difficulty);
    SetRunValues();
    stage = c.stage;
    ResetStageState();
    ASSERT_EQ(CurrentArea(), c.area);
    Rgba picture;
    ASSERT_TRUE(ReadRgba(ContentPath("Graphics/text" + std::to_string(c.text) + ".png"), picture));
    for (int alpha : {100, 197}) {
      const std::vector<uint32_t> with = Frame(c.text, alpha, true), without = Frame(c.text, alpha, false);
      const double p5 = LetterContrast5thPercentile(with, without, picture, 80, 65);
      EXPECT_GE(p5, 4.5) << "area " << c.area << " (stage " << c.stage << ", text " << c.text
                         << ") with the panel at " << alpha;
    }
  }
}

}  // namespace
