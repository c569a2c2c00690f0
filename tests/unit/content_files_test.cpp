// The generated content folder: exactly the files the game opens, each picture at the size it is
// drawn at, with an alpha channel, and each reading as what it is.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "content_expect.h"

namespace {

std::set<std::string> FilesUnder(const std::string& root) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = std::filesystem::relative(entry.path(), root).string();
    // the build's stamp, and what the game writes in its working folder when run from there
    if (rel != ".stamp" && rel != "rank.txt" && rel != "Log.txt") files.insert(rel);
  }
  return files;
}

Rgba Load(const std::string& relative) {
  Rgba im;
  EXPECT_TRUE(ReadRgba(ContentPath(relative), im)) << relative;
  return im;
}

// Opaque pixels in the half of a cell that faces `facing` (0 up, 1 left, 2 down, 3 right) and in
// the opposite half.
std::pair<int, int> HalfCounts(const Rgba& im, int facing) {
  int toward = 0, away = 0;
  for (int y = 0; y < im.height; y++)
    for (int x = 0; x < im.width; x++) {
      if (im.Alpha(x, y) < 128) continue;
      const int along[4] = {im.height - 1 - y, im.width - 1 - x, y, x};  // larger: nearer that side
      const int size = facing % 2 == 0 ? im.height : im.width;
      (2 * along[facing] >= size ? toward : away)++;
    }
  return {toward, away};
}

}  // namespace

TEST(ContentFiles, FolderHoldsExactlyTheFilesTheGameOpens) {
  std::set<std::string> expected;
  for (const ExpectedPicture& p : ExpectedPictures()) expected.insert(p.path);
  expected.insert("Graphics/haikei.jpg");
  EXPECT_EQ(expected.size(), 144u);  // 91 single images, 6 cell sheets, 47 animation frames
  for (const ExpectedTrack& t : ExpectedTracks()) expected.insert(t.path);
  for (const ExpectedEffect& e : ExpectedEffects()) expected.insert(e.path);
  expected.insert(kIntroJingle);
  expected.insert("ruzoruzar.ogv");
  ASSERT_EQ(expected.size(), 156u);
  ASSERT_TRUE(std::filesystem::is_directory(HZ_CONTENT_DIR));
  const std::set<std::string> actual = FilesUnder(HZ_CONTENT_DIR);
  std::vector<std::string> missing, extra;
  std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
  std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "missing, e.g. " << (missing.empty() ? "" : missing[0]);
  EXPECT_TRUE(extra.empty()) << "not opened by the game, e.g. " << (extra.empty() ? "" : extra[0]);
}

TEST(ContentPictures, EachPictureHasItsDrawnSizeAndAnAlphaChannel) {
  for (const ExpectedPicture& p : ExpectedPictures()) {
    Rgba im;
    ASSERT_TRUE(ReadRgba(ContentPath(p.path), im)) << p.path;
    EXPECT_EQ(im.width, p.width) << p.path;
    EXPECT_EQ(im.height, p.height) << p.path;
    // without alpha the game keys out pure black, so every PNG carries its own
    EXPECT_TRUE(im.fileHasAlpha) << p.path;
  }
}

TEST(ContentPictures, FirstAreaBackgroundIsAScreenSizedJpeg) {
  FILE* f = std::fopen(ContentPath("Graphics/haikei.jpg").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(cinfo.image_width, 640u);
  EXPECT_EQ(cinfo.image_height, 480u);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
}

TEST(ContentPictures, BlackFadeIsOpaqueBlackEverywhere) {
  const Rgba im = Load("Graphics/black.png");
  ASSERT_TRUE(im.fileHasAlpha);
  int wrong = 0;
  for (int y = 0; y < im.height; y++)
    for (int x = 0; x < im.width; x++) {
      const unsigned char* p = im.At(x, y);
      if (p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 255) wrong++;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(ContentPictures, SpikesAndArrowsPointTheirOwnWay) {
  // A spike narrows toward its point, so the half it points into holds fewer pixels; an arrow's
  // head is its widest part, so that half holds more.
  struct Case {
    const char* path;
    int facing;
    bool headHeavy;
  };
  const Case cases[] = {
      {"Graphics/toge.png", 0, false},   {"Graphics/toge1.png", 1, false},  {"Graphics/toge2.png", 2, false},
      {"Graphics/toge3.png", 3, false},  {"Graphics/Usango.png", 0, false}, {"Graphics/Lsango.png", 1, false},
      {"Graphics/Dsango.png", 2, false}, {"Graphics/Rsango.png", 3, false}, {"Graphics/uparrow.png", 0, true},
      {"Graphics/Larrow.png", 1, true},  {"Graphics/Darrow.png", 2, true},  {"Graphics/Rarrow.png", 3, true},
  };
  for (const Case& c : cases) {
    const auto [toward, away] = HalfCounts(Load(c.path), c.facing);
    if (c.headHeavy)
      EXPECT_GT(toward, away * 11 / 10) << c.path;
    else
      EXPECT_LT(toward * 11 / 10, away) << c.path;
  }
}

TEST(ContentPictures, DigitSheetsHoldTenDistinctDigitsEachInItsOwnColour) {
  const char* sheets[] = {"Graphics/number.png", "Graphics/numberW.png", "Graphics/numberW1.png",
                          "Graphics/numberY.png", "Graphics/rednumber.png"};
  std::set<std::vector<unsigned char>> colours;
  for (const char* path : sheets) {
    const Rgba im = Load(path);
    std::set<std::vector<unsigned char>> cells;
    for (int d = 0; d < 10; d++) {
      std::vector<unsigned char> cell;
      int opaque = 0;
      for (int y = 0; y < 64; y++)
        for (int x = 34 * d; x < 34 * d + 34; x++) {
          cell.insert(cell.end(), im.At(x, y), im.At(x, y) + 4);
          opaque += im.Alpha(x, y) > 128;
        }
      EXPECT_GT(opaque, 200) << path << " digit " << d;
      cells.insert(cell);
    }
    EXPECT_EQ(cells.size(), 10u) << path;
    // the middle of the figure 8's waist, the same place in every sheet
    const unsigned char* p = im.At(34 * 8 + 17, 11 + 3 * 6 + 3);
    colours.insert({p[0], p[1], p[2]});
  }
  EXPECT_EQ(colours.size(), 5u);
}

TEST(ContentPictures, DigitsKeepAMarginInsideTheirCells) {
  // Cells are drawn 34 pixels apart, and the HUD's first and last ones touch the screen's edges: a
  // digit that filled its cell would run into its neighbours and the edges.
  constexpr int kMargin = 2;
  for (const char* path : {"Graphics/number.png", "Graphics/numberW.png", "Graphics/numberW1.png",
                           "Graphics/numberY.png", "Graphics/rednumber.png"}) {
    const Rgba im = Load(path);
    for (int d = 0; d < 10; d++) {
      int inMargin = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < 64; y++)
        for (int x = 0; x < 34; x++) {
          const bool margin = x < kMargin || x >= 34 - kMargin || y < kMargin || y >= 64 - kMargin;
          if (margin && im.Alpha(34 * d + x, y) != 0 && inMargin++ == 0) firstX = x, firstY = y;
        }
      EXPECT_EQ(inMargin, 0) << path << " digit " << d << ": first at (" << firstX << ", " << firstY << ")";
    }
  }
}

TEST(ContentPictures, PlayerSheetHasThreeWalkFramesFacingRight) {
  const Rgba im = Load("Graphics/player.png");
  std::set<std::vector<unsigned char>> frames;
  for (int f = 0; f < 3; f++) {
    std::vector<unsigned char> cell;
    int left = 0, right = 0;
    for (int y = 0; y < 64; y++)
      for (int x = 0; x < 32; x++) {
        const unsigned char* p = im.At(32 * f + x, y);
        cell.insert(cell.end(), p, p + 4);
        if (y < 28 && p[3] > 128) (x >= 16 ? right : left)++;  // the head and its cap's peak
      }
    frames.insert(cell);
    EXPECT_GT(right, left) << "frame " << f;
  }
  EXPECT_EQ(frames.size(), 3u);
}

TEST(ContentPictures, EditFrameIsAnOutlineAndTheOverlayMostlyClear) {
  const Rgba frame = Load("Graphics/editframe.png");
  EXPECT_EQ(frame.Alpha(16, 16), 0);
  EXPECT_EQ(frame.Alpha(0, 16), 255);
  EXPECT_EQ(frame.Alpha(16, 31), 255);
  const Rgba overlay = Load("Graphics/stage1_back.png");
  int clear = 0;
  for (int y = 0; y < overlay.height; y++)
    for (int x = 0; x < overlay.width; x++) clear += overlay.Alpha(x, y) == 0;
  EXPECT_GT(clear, overlay.width * overlay.height * 9 / 10);
  EXPECT_LT(clear, overlay.width * overlay.height);
}

TEST(ContentPictures, MessagePicturesEachCarryTheirOwnText) {
  std::set<std::vector<unsigned char>> texts;
  for (int i = 1; i <= 25; i++) {
    const Rgba im = Load("Graphics/text" + std::to_string(i) + ".png");
    int opaque = 0;
    for (int y = 0; y < im.height; y++)
      for (int x = 0; x < im.width; x++) opaque += im.Alpha(x, y) > 128;
    EXPECT_GT(opaque, 500) << "text" << i;
    texts.insert(im.px);
  }
  EXPECT_EQ(texts.size(), 25u);
}

TEST(ContentPictures, MessageTextsLieInsideTheBarWithAMargin) {
  // The game draws the bar and every text picture at the same place (game/messages.cpp).
  constexpr int kBarX = 80, kBarY = 65, kTextX = 80, kTextY = 65, kMargin = 8;
  const Rgba bar = Load("Graphics/blackbar.png");
  ASSERT_GT(bar.width, 2 * kMargin);
  // The bar's inner area: every pixel at least kMargin pixels away from anything not opaque bar.
  auto opaqueBar = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < bar.width && y < bar.height && bar.Alpha(x, y) >= 128;
  };
  std::vector<bool> inner(size_t(bar.width * bar.height), true);
  for (int y = 0; y < bar.height; y++)
    for (int x = 0; x < bar.width; x++)
      for (int dy = -kMargin; dy <= kMargin && inner[size_t(y * bar.width + x)]; dy++)
        for (int dx = -kMargin; dx <= kMargin; dx++)
          if (!opaqueBar(x + dx, y + dy)) {
            inner[size_t(y * bar.width + x)] = false;
            break;
          }
  for (int i = 1; i <= 25; i++) {
    const Rgba text = Load("Graphics/text" + std::to_string(i) + ".png");
    int outside = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < text.height; y++)
      for (int x = 0; x < text.width; x++) {
        if (text.Alpha(x, y) == 0) continue;
        const int bx = kTextX + x - kBarX, by = kTextY + y - kBarY;
        const bool in = bx >= 0 && by >= 0 && bx < bar.width && by < bar.height && inner[size_t(by * bar.width + bx)];
        if (!in && outside++ == 0) firstX = x, firstY = y;
      }
    EXPECT_EQ(outside, 0) << "text" << i << ": first at (" << firstX << ", " << firstY << ")";
  }
}

TEST(ContentPictures, TitleShowsOnlySkyUnderTheRankingPage) {
  // The title draws the ranking page at (340, 0) over the title picture (game/title.cpp), both at
  // the screen's size; under the page the picture may hold only flat rows of sky (a dithered row
  // repeats every second pixel), nothing that would show through it as a smudge.
  constexpr int kPageX = 340, kPageY = 0;
  const Rgba title = Load("Graphics/TITLE.png");
  ASSERT_EQ(title.width, 640);
  int busy = 0, firstX = -1, firstY = -1;
  for (const char* page :
       {"Graphics/ranking.png", "Graphics/D_ranking.png", "Graphics/ranking2.png", "Graphics/D_ranking2.png"}) {
    const Rgba im = Load(page);
    for (int y = 0; y < im.height; y++)
      for (int x = 0; x < im.width; x++) {
        const int tx = kPageX + x, ty = kPageY + y;
        if (im.Alpha(x, y) == 0 || tx >= title.width || ty >= title.height) continue;
        const int other = tx + 2 < title.width ? tx + 2 : tx - 2;
        if (std::memcmp(title.At(tx, ty), title.At(other, ty), 3) != 0 && busy++ == 0) firstX = tx, firstY = ty;
      }
  }
  EXPECT_EQ(busy, 0) << "first at (" << firstX << ", " << firstY << ")";
}

TEST(ContentPictures, TitleLeavesAClearGapLeftOfTheRankingPage) {
  // Left of the ranking page (drawn at x 340 over the whole height of the page), a band of plain
  // sky keeps the logo from running into it.
  constexpr int kPageX = 340, kPageHeight = 240, kGap = 12;
  const Rgba title = Load("Graphics/TITLE.png");
  ASSERT_EQ(title.width, 640);
  int busy = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < kPageHeight; y++)
    for (int x = kPageX - kGap; x < kPageX; x++)
      if (std::memcmp(title.At(x, y), title.At(x + 2, y), 3) != 0 && busy++ == 0) firstX = x, firstY = y;
  EXPECT_EQ(busy, 0) << "first at (" << firstX << ", " << firstY << ")";
}

TEST(ContentPictures, EndingConfettiKeepsClearOfTheLettering) {
  // Above the results panel (y 138) the ending shows its title and subtitle, outlined in a dark ink,
  // over a sky of flat rows (a dithered row repeats every second pixel), with confetti specks. A
  // speck is a light pixel beside the sky; none may come within kGap pixels of the lettering's ink.
  constexpr int kTop = 138, kGap = 6;
  const Rgba goal = Load("Graphics/goal.png");
  ASSERT_EQ(goal.width, 640);
  auto colour = [&](int x, int y) {
    const unsigned char* p = goal.At(x, y);
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  // The sky of a row is the most common colour among its even, and among its odd, pixels.
  std::vector<std::array<int, 2>> sky(kTop);
  for (int y = 0; y < kTop; y++)
    for (int parity = 0; parity < 2; parity++) {
      std::map<int, int> counts;
      for (int x = parity; x < goal.width; x += 2) counts[colour(x, y)]++;
      sky[size_t(y)][size_t(parity)] =
          std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
    }
  auto isSky = [&](int x, int y) {  // off the band counts as sky
    return x < 0 || y < 0 || x >= goal.width || y >= kTop || colour(x, y) == sky[size_t(y)][size_t(x % 2)];
  };
  auto isInk = [&](int x, int y) {
    return !isSky(x, y) && goal.At(x, y)[0] + goal.At(x, y)[1] + goal.At(x, y)[2] < 120;
  };
  int specks = 0, near = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < kTop; y++)
    for (int x = 0; x < goal.width; x++) {
      if (isSky(x, y) || isInk(x, y)) continue;
      bool besideSky = false;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) besideSky = besideSky || isSky(x + dx, y + dy);
      if (!besideSky) continue;
      specks++;
      bool inkNear = false;
      for (int dy = -kGap; dy <= kGap; dy++)
        for (int dx = -kGap; dx <= kGap; dx++) inkNear = inkNear || isInk(x + dx, y + dy);
      if (inkNear && near++ == 0) firstX = x, firstY = y;
    }
  EXPECT_GT(specks, 0);
  EXPECT_EQ(near, 0) << "first at (" << firstX << ", " << firstY << ")";
}

TEST(ContentPictures, StretchedPicturesHaveThePixelSizeOfTheSprites) {
  // Drawn at the screen's size, not doubled up from a half-size picture: some 2 x 2 squares of
  // pixels are not one colour.
  for (const char* path : {"Graphics/TITLE.png", "Graphics/MORI.png", "Graphics/sea.png", "Graphics/COSMO.png"}) {
    const Rgba im = Load(path);
    int mixed = 0, squares = 0;
    for (int y = 0; y + 1 < im.height; y += 2)
      for (int x = 0; x + 1 < im.width; x += 2, squares++)
        mixed += std::memcmp(im.At(x, y), im.At(x + 1, y), 4) != 0 ||
                 std::memcmp(im.At(x, y), im.At(x, y + 1), 4) != 0 ||
                 std::memcmp(im.At(x, y), im.At(x + 1, y + 1), 4) != 0;
    EXPECT_GT(mixed, squares / 100) << path;
  }
}
