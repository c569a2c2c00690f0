// The drawing rules on the canvas: blending with exact rounding, the black key, flipping,
// nearest-neighbour stretching, clipping, bad handles, the draw record and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

class PlatformDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts with no pictures, a black canvas, no blend and no recording, because the
    // canvas and picture list are shared by all tests.
    CoreReleaseImages();
    CoreClearCanvas();
    SetBlendMode(BLEND_NONE, 0);
    HeadlessRecordDraws(0);
  }
  // The canvas is row-major, CANVAS_WIDTH pixels per row, each 0xRRGGBB with no alpha byte.
  static uint32_t At(int x, int y) { return coreCanvas[y * CANVAS_WIDTH + x]; }
  static void Fill(uint32_t rgb) {
    for (uint32_t& p : coreCanvas) p = rgb;
  }
  // A picture from 0xAARRGGBB pixels, row by row.
  static int Image(int w, int h, std::vector<uint32_t> pixels, bool hasAlpha = true) {
    // With hasAlpha false the alpha bytes are ignored and pure black becomes the transparent key.
    CoreImage img;
    img.width = w;
    img.height = h;
    img.hasAlpha = hasAlpha;
    img.pixels = std::move(pixels);
    return CoreAddImage(std::move(img));
  }
};

TEST_F(PlatformDraw, AlphaTimesParameterWithExactRounding) {
  struct Case {
    uint32_t src;   // 0xAARRGGBB
    uint32_t dst;   // canvas before
    int mode, param;
    uint32_t want;
  };
  // BLEND_NONE acts as parameter 255: for the first case a = (128 * 255 + 127) / 255 = 128, then
  // each channel is (255 * 128 + 127) / 255 = 128.
  const Case cases[] = {
      {0x80FFFFFF, 0x000000, BLEND_NONE, 0, 0x808080},     // a = 128 over black gives 128, not 127
      {0xFFFFFFFF, 0x000000, BLEND_ALPHA, 128, 0x808080},  // opaque at half
      {0x80FFFFFF, 0x000000, BLEND_ALPHA, 128, 0x404040},  // 128 * 128 / 255 = 64.25 -> 64
      {0x33FF0000, 0x0000FF, BLEND_NONE, 0, 0x3300CC},     // a = 0.2: 51 of red, 204 of blue
      {0xFF102030, 0x808080, BLEND_ALPHA, 300, 0x102030},  // parameter clamped to 255
      {0xFF102030, 0x808080, BLEND_ALPHA, -5, 0x808080},   // clamped to 0: nothing shows
      {0x00FFFFFF, 0x123456, BLEND_NONE, 0, 0x123456},     // fully transparent
      {0xFF000000, 0x123456, BLEND_NONE, 0, 0x000000},     // opaque black of an alpha picture is drawn
      {0x01FFFFFF, 0x000000, BLEND_NONE, 0, 0x010101},
      {0xFE000000, 0xFFFFFF, BLEND_NONE, 0, 0x010101},     // 255 * 1 / 255
      {0xFFC86432, 0x000000, BLEND_ALPHA, 255, 0xC86432},
  };
  for (const Case& c : cases) {
    Fill(c.dst);
    SetBlendMode(c.mode, c.param);
    // Two pixels wide, so both drawn columns are checked and column 7 shows that nothing past the
    // width is touched.
    int g = Image(2, 1, {c.src, c.src});
    // DrawGraphAt returns 0 after a successful draw.
    EXPECT_EQ(DrawGraphAt(5, 7, g, 1), 0);
    EXPECT_EQ(At(5, 7), c.want) << std::hex << "src " << c.src << " dst " << c.dst << " param " << c.param;
    EXPECT_EQ(At(6, 7), c.want);
    EXPECT_EQ(At(7, 7), c.dst);
  }
}

// The fast blend against its definition: each channel becomes (s * a + d * (255 - a) + 127) / 255,
// with a = (alpha * param + 127) / 255, over every alpha and parameter.
TEST_F(PlatformDraw, BlendIsExactForEveryAlphaAndParameter) {
  std::vector<uint32_t> white;
  // Pixel x of the row has alpha x, so column a of the canvas tests alpha a.
  for (uint32_t a = 0; a < 256; a++) white.push_back(a << 24 | 0xFFFFFF);
  int g = Image(256, 1, white);
  for (int p = 0; p < 256; p++) {
    // Cleared for each parameter: white over black makes every channel equal to the effective
    // alpha, hence want * 0x010101.
    CoreClearCanvas();
    SetBlendMode(BLEND_ALPHA, p);
    DrawGraphAt(0, 0, g, 1);
    for (uint32_t a = 0; a < 256; a++) {
      // Example: a = 255, p = 128 gives (32640 + 127) / 255 = 128, so column 255 must be 0x808080.
      uint32_t want = (a * static_cast<uint32_t>(p) + 127) / 255;
      ASSERT_EQ(At(static_cast<int>(a), 0), want * 0x010101u) << "alpha " << a << " param " << p;
    }
  }
  SetBlendMode(BLEND_NONE, 0);
  // Steps of 3 and 5 keep the run short while still spanning 0..255; the three source channels
  // differ so swapped or mixed channels would show.
  for (uint32_t s = 0; s < 256; s += 3) {
    std::vector<uint32_t> px;
    uint32_t src = s << 16 | (255 - s) << 8 | ((s * 7) & 255);
    for (uint32_t a = 0; a < 256; a++) px.push_back(a << 24 | src);
    int pic = Image(256, 1, px);
    for (uint32_t d = 0; d < 256; d += 5) {
      uint32_t dst = d << 16 | (d ^ 0xAA) << 8 | (255 - d);
      // Only row 0 is refilled, since the one-row picture draws nowhere else.
      for (int x = 0; x < 256; x++) coreCanvas[x] = dst;
      DrawGraphAt(0, 0, pic, 1);
      for (uint32_t a = 0; a < 256; a++) {
        uint32_t want = 0;
        for (int shift : {16, 8, 0}) {
          uint32_t sc = (src >> shift) & 255, dc = (dst >> shift) & 255;
          want |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
        }
        ASSERT_EQ(At(static_cast<int>(a), 0), want) << "alpha " << a << " src " << src << " dst " << dst;
      }
    }
  }
}

// Every pixel of a draw, by the rules alone: the blitter's runs, its four-at-a-time blend and its
// column shortcuts must land on the same canvas for pictures of every shape, clipped or not.
class DrawRule {
 public:
  // A slow reference that computes each destination pixel independently from the same rules; it
  // keeps its own copy of the pixels.
  DrawRule(int w, int h, const std::vector<uint32_t>& px, bool hasAlpha) : w_(w), h_(h), px_(px), hasAlpha_(hasAlpha) {}
  // kind 0 DrawGraphAt, 1 DrawGraphMirrored, 2 DrawGraphStretched onto x..x2-1, y..y2-1.
  void Apply(uint32_t* canvas, int kind, int x, int y, int x2, int y2, bool transparent, int mode, int param) const {
    // A stretch takes its size from the rectangle; the other draws use the picture's size.
    int dw = kind == 2 ? x2 - x : w_, dh = kind == 2 ? y2 - y : h_;
    // BLEND_NONE behaves as parameter 255; an alpha parameter is clamped to 0..255 as in the cases
    // table.
    unsigned p = mode == BLEND_ALPHA ? static_cast<unsigned>(std::clamp(param, 0, 255)) : 255u;
    // Only destination pixels on the canvas are visited; an empty or inverted rectangle gives a
    // non-positive size and no iterations.
    for (int dy = std::max(0, y); dy < std::min(y + dh, CANVAS_HEIGHT); dy++)
      for (int dx = std::max(0, x); dx < std::min(x + dw, CANVAS_WIDTH); dx++) {
        int sx = dx - x, sy = dy - y;
        if (kind == 1) sx = w_ - 1 - sx;
        if (kind == 2) {
          // Nearest neighbour by pixel centre, floor((2d + 1) * w / 2dw): shrinking 4 to 2 gives
          // columns 1 and 3. 64-bit keeps huge rectangles from overflowing.
          sx = static_cast<int>((2LL * (dx - x) + 1) * w_ / (2LL * dw));
          sy = static_cast<int>((2LL * (dy - y) + 1) * h_ / (2LL * dh));
        }
        uint32_t src = px_[static_cast<size_t>(sy * w_ + sx)];
        // Without alpha, only exact black is transparent; every other colour is opaque.
        unsigned a = hasAlpha_ ? src >> 24 : ((src & 0xFFFFFF) == 0 ? 0u : 255u);
        // A non-transparent draw ignores both alpha and the black key.
        if (!transparent) a = 255;
        // Effective alpha scales the picture's alpha by the parameter with rounding, then each
        // channel blends as in the exhaustive test.
        unsigned ea = (a * p + 127) / 255;
        uint32_t& d = canvas[dy * CANVAS_WIDTH + dx];
        uint32_t out = 0;
        for (int shift : {16, 8, 0}) {
          uint32_t sc = (src >> shift) & 255, dc = (d >> shift) & 255;
          out |= ((sc * ea + dc * (255 - ea) + 127) / 255) << shift;
        }
        d = out;
      }
  }

 private:
  int w_, h_;
  std::vector<uint32_t> px_;
  bool hasAlpha_;
};

TEST_F(PlatformDraw, EveryDrawFollowsThePixelRuleOnPicturesOfEveryShape) {
  // A fixed seed makes each failing round reproducible from the message's round number.
  std::mt19937 random(15);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  // The model canvas starts as a copy of a random canvas; the whole canvas is compared every
  // round, so stray writes anywhere are caught.
  std::vector<uint32_t> want(coreCanvas, coreCanvas + CANVAS_WIDTH * CANVAS_HEIGHT);
  for (uint32_t& p : want) p = static_cast<uint32_t>(pick(0, 0xFFFFFF));
  std::copy(want.begin(), want.end(), coreCanvas);
  for (int round = 0; round < 600; round++) {
    // Rows of stretches: transparent, opaque, soft, or a mix, each a few pixels long.
    int w = pick(1, 80), h = pick(1, 6);
    // About one picture in five has no alpha.
    bool hasAlpha = pick(0, 4) != 0;
    std::vector<uint32_t> px;
    while (static_cast<int>(px.size()) < w * h) {
      int kind = pick(0, 3), length = pick(1, 40);
      for (int i = 0; i < length; i++) {
        uint32_t rgb = static_cast<uint32_t>(pick(0, 0xFFFFFF));
        // Run kinds: 0 transparent, 1 opaque, 2 partly transparent, 3 a random mix of fully opaque
        // and fully transparent.
        uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? pick(1, 254) : (pick(0, 1) ? 255 : 0);
        // Without alpha, transparency comes only from black, and the alpha byte is always 0xFF.
        if (!hasAlpha && (kind == 0 || a == 0)) rgb = 0;  // black is the key without alpha
        px.push_back((hasAlpha ? a << 24 : 0xFF000000u) | rgb);
      }
    }
    // The last run can overshoot w * h, so the pixel list is cut to the picture size.
    px.resize(static_cast<size_t>(w * h));
    int g = Image(w, h, px, hasAlpha);
    DrawRule rule(w, h, px, hasAlpha);
    // The position ranges put pictures inside, across and wholly beyond every canvas edge.
    int kind = pick(0, 2), x = pick(-90, 650), y = pick(-10, 485);
    int scale = pick(0, 3);  // stretches: the same size, twice, or any other
    int x2 = x + (scale == 0 ? w : scale == 1 ? 2 * w : pick(1, 200));
    int y2 = y + (scale == 0 ? h : scale == 1 ? 2 * h : pick(1, 12));
    bool transparent = pick(0, 5) != 0;
    int mode = pick(0, 1) ? BLEND_ALPHA : BLEND_NONE;
    // Includes the ends, just inside them, and 300, which must clamp to 255.
    int params[] = {0, 1, 128, 254, 255, 300, pick(0, 255)};
    int param = params[pick(0, 6)];
    SetBlendMode(mode, param);
    if (kind == 0) DrawGraphAt(x, y, g, transparent);
    if (kind == 1) DrawGraphMirrored(x, y, g, transparent);
    if (kind == 2) DrawGraphStretched(x, y, x2, y2, g, transparent);
    rule.Apply(want.data(), kind, x, y, x2, y2, transparent, mode, param);
    for (int i = 0; i < CANVAS_WIDTH * CANVAS_HEIGHT; i++)
      ASSERT_EQ(coreCanvas[i], want[static_cast<size_t>(i)])
          << "round " << round << " kind " << kind << " at " << i % CANVAS_WIDTH << "," << i / CANVAS_WIDTH
          << " picture " << w << "x" << h << " drawn at " << x << "," << y << " to " << x2 << "," << y2
          << " mode " << mode << " param " << param << " transparent " << transparent;
  }
}

TEST_F(PlatformDraw, PicturesWithoutAlphaAreKeyedOnPureBlack) {
  Fill(0x445566);
  // 0x000001 and 0x010000 check that the key is exact black only; the alpha bytes are ignored
  // because hasAlpha is false.
  int g = Image(4, 1, {0xFF000000, 0xFF000001, 0xFF010000, 0xFFFFFFFF}, false);
  DrawGraphAt(0, 0, g, 1);
  EXPECT_EQ(At(0, 0), 0x445566u);  // black left out
  EXPECT_EQ(At(1, 0), 0x000001u);
  EXPECT_EQ(At(2, 0), 0x010000u);
  EXPECT_EQ(At(3, 0), 0xFFFFFFu);
  // The key applies to stretching, and the blend parameter to the pixels that are drawn.
  Fill(0x000000);
  SetBlendMode(BLEND_ALPHA, 128);
  // Stretching 4 columns to 8: destination 0 and 1 take source 0 (black, left out), and
  // destination 6 takes source 3, white at half, (255 * 128 + 127) / 255 = 128.
  DrawGraphStretched(0, 1, 8, 2, g, 1);
  EXPECT_EQ(At(0, 1), 0u);
  EXPECT_EQ(At(1, 1), 0u);
  EXPECT_EQ(At(6, 1), 0x808080u);
}

TEST_F(PlatformDraw, MirroredFlipsLeftToRight) {
  // The middle of the second row has alpha 0, so after mirroring (11, 21) keeps the black canvas.
  int g = Image(3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF111111, 0x00000000, 0xFF333333});
  DrawGraphMirrored(10, 20, g, 1);
  EXPECT_EQ(At(10, 20), 0x0000FFu);
  EXPECT_EQ(At(11, 20), 0x00FF00u);
  EXPECT_EQ(At(12, 20), 0xFF0000u);
  EXPECT_EQ(At(10, 21), 0x333333u);
  EXPECT_EQ(At(11, 21), 0u);
  EXPECT_EQ(At(12, 21), 0x111111u);
  // The picture covers only x..x+2, so column 13 is untouched.
  EXPECT_EQ(At(13, 20), 0u);
}

TEST_F(PlatformDraw, StretchIsNearestNeighbourOntoAnExclusiveRectangle) {
  // Each source pixel has its own blue value, so the block each one fills can be told apart.
  int g = Image(2, 2, {0xFF0000AA, 0xFF0000BB, 0xFF0000CC, 0xFF0000DD});
  Fill(0x010101);
  DrawGraphStretched(4, 4, 8, 8, g, 1);
  const uint32_t want[4][4] = {{0xAA, 0xAA, 0xBB, 0xBB}, {0xAA, 0xAA, 0xBB, 0xBB},
                               {0xCC, 0xCC, 0xDD, 0xDD}, {0xCC, 0xCC, 0xDD, 0xDD}};
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(At(4 + x, 4 + y), want[y][x]) << x << "," << y;
  EXPECT_EQ(At(8, 4), 0x010101u);  // x2 and y2 are not drawn
  EXPECT_EQ(At(4, 8), 0x010101u);
  EXPECT_EQ(At(3, 4), 0x010101u);
  // Shrinking takes the pixel under each destination pixel's centre: columns 1 and 3 of four.
  int row = Image(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
  DrawGraphStretched(20, 0, 22, 1, row, 1);
  EXPECT_EQ(At(20, 0), 2u);
  EXPECT_EQ(At(21, 0), 4u);
  // An empty or inverted rectangle draws nothing.
  EXPECT_EQ(DrawGraphStretched(30, 0, 30, 5, g, 1), 0);
  EXPECT_EQ(DrawGraphStretched(40, 5, 35, 0, g, 1), 0);
  EXPECT_EQ(At(30, 0), 0x010101u);
  EXPECT_EQ(At(37, 2), 0x010101u);
}

TEST_F(PlatformDraw, ClippedAtEveryEdge) {
  // 4 x 4 picture whose pixel (x, y) has blue 16 * y + x + 1.
  std::vector<uint32_t> px;
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) px.push_back(0xFF000000u | static_cast<uint32_t>(16 * y + x + 1));
  int g = Image(4, 4, px);
  // Canvas (0, 0) shows source (2, 3), shifted by the negative position.
  DrawGraphAt(-2, -3, g, 1);
  EXPECT_EQ(At(0, 0), uint32_t(16 * 3 + 2 + 1));
  EXPECT_EQ(At(1, 0), uint32_t(16 * 3 + 3 + 1));
  EXPECT_EQ(At(2, 0), 0u);
  EXPECT_EQ(At(0, 1), 0u);
  DrawGraphAt(638, 477, g, 1);
  EXPECT_EQ(At(638, 477), 1u);
  EXPECT_EQ(At(639, 479), uint32_t(16 * 2 + 1 + 1));
  DrawGraphMirrored(-2, 100, g, 1);  // columns 3, 2 are off screen; 1 and 0 remain
  EXPECT_EQ(At(0, 100), 2u);
  EXPECT_EQ(At(1, 100), 1u);
  DrawGraphMirrored(638, 200, g, 1);
  EXPECT_EQ(At(638, 200), 4u);
  EXPECT_EQ(At(639, 200), 3u);
  // Canvas x 0 is offset 4: (9 * 4) / 16 = 2, source column 2; (3, 307) is offset 7 both ways: (15
  // * 4) / 16 = 3, blue 16 * 3 + 3 + 1.
  DrawGraphStretched(-4, 300, 4, 308, g, 1);  // 2x: the left half falls off
  EXPECT_EQ(At(0, 300), 3u);
  EXPECT_EQ(At(3, 307), uint32_t(16 * 3 + 4));
  // Entirely outside, and far outside: nothing, and no crash.
  EXPECT_EQ(DrawGraphAt(-100000, 5, g, 1), 0);
  EXPECT_EQ(DrawGraphAt(640, 480, g, 1), 0);
  // A 10000-wide stretch over the whole canvas: at (320, 240) the offsets are 5320 and 5240, each
  // (2 * offset + 1) * 4 / 20000 = 2, so source (2, 2).
  EXPECT_EQ(DrawGraphStretched(-5000, -5000, 5000, 5000, g, 1), 0);
  EXPECT_EQ(At(320, 240), uint32_t(16 * 2 + 2 + 1));
}

TEST_F(PlatformDraw, BadHandlesDrawNothing) {
  int g = Image(1, 1, {0xFFFFFFFF});
  // Negative, zero and never-added handles each make all three draws return -1.
  for (int bad : {-1, 0, g + 1, 1000000}) {
    EXPECT_EQ(DrawGraphAt(0, 0, bad, 1), -1);
    EXPECT_EQ(DrawGraphStretched(0, 0, 640, 480, bad, 1), -1);
    EXPECT_EQ(DrawGraphMirrored(0, 0, bad, 1), -1);
  }
  // The canvas is still the black left by SetUp.
  for (uint32_t p : coreCanvas) ASSERT_EQ(p, 0u);
}

TEST_F(PlatformDraw, ClearDrawTargetClearsToBlack) {
  Fill(0xFFFFFF);
  // A null target is accepted and returns 0.
  EXPECT_EQ(ClearDrawTarget(nullptr), 0);
  for (uint32_t p : coreCanvas) ASSERT_EQ(p, 0u);
}

TEST_F(PlatformDraw, RecordKeepsEveryCallAsMade) {
  int g = HeadlessCreateTestGraph(2, 2, 0xFF00FF00);
  ASSERT_GT(g, 0);
  HeadlessRecordDraws(1);
  DrawGraphAt(3, 4, g, 1);
  // The record keeps the blend parameter as given, 300, not clamped, and keeps the draw with bad
  // handle -1.
  SetBlendMode(BLEND_ALPHA, 300);
  DrawGraphStretched(0, 0, 640, 480, -1, 1);
  SetBlendMode(BLEND_NONE, 0);
  DrawGraphMirrored(-7, 9, g, 1);
  DrawFormattedText(500, 0, MakeColorCode(0, 0, 0), "%d:%s", 42, "x");
  HeadlessRecordDraws(0);
  DrawGraphAt(0, 0, g, 1);  // not recorded any more
  // Four calls were made while recording; the fifth came after recording stopped.
  ASSERT_EQ(HeadlessDrawCount(), 4);
  const CoreDraw* d = HeadlessDrawAt(0);
  EXPECT_EQ(d->op, CORE_DRAW_AT);
  EXPECT_EQ(d->x, 3);
  EXPECT_EQ(d->y, 4);
  EXPECT_EQ(d->graph, g);
  d = HeadlessDrawAt(1);
  EXPECT_EQ(d->op, CORE_DRAW_STRETCHED);
  EXPECT_EQ(d->x2, 640);
  EXPECT_EQ(d->y2, 480);
  EXPECT_EQ(d->graph, -1);
  EXPECT_EQ(d->blendMode, BLEND_ALPHA);
  EXPECT_EQ(d->blendParam, 300);
  EXPECT_EQ(HeadlessDrawAt(2)->op, CORE_DRAW_MIRRORED);
  EXPECT_EQ(HeadlessDrawAt(2)->blendMode, BLEND_NONE);
  EXPECT_EQ(HeadlessDrawAt(3)->op, CORE_DRAW_TEXT);
  // Text is recorded after formatting.
  EXPECT_STREQ(HeadlessDrawAt(3)->text, "42:x");
  // Indexes past the end or below zero give null.
  EXPECT_EQ(HeadlessDrawAt(4), nullptr);
  EXPECT_EQ(HeadlessDrawAt(-1), nullptr);
  HeadlessRecordDraws(1);  // starting again clears the record
  EXPECT_EQ(HeadlessDrawCount(), 0);
}

TEST_F(PlatformDraw, TestGraphIsOneColourWithAlpha) {
  int g = HeadlessCreateTestGraph(3, 2, 0x80FF0000);
  std::optional<CoreImage> img = CoreImageOf(g);
  ASSERT_NE(img, std::nullopt);
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  DrawGraphAt(0, 0, g, 1);
  // Alpha 0x80 over black: red (255 * 128 + 127) / 255 = 128; column 3 is past the width.
  EXPECT_EQ(At(2, 1), 0x800000u);
  EXPECT_EQ(At(3, 1), 0u);
  // A zero-width test picture is refused with -1.
  EXPECT_EQ(HeadlessCreateTestGraph(0, 5, 0xFFFFFFFF), -1);
}

TEST_F(PlatformDraw, MakeColorCodeIsRgb) {
  EXPECT_EQ(MakeColorCode(0, 0, 0), 0u);
  EXPECT_EQ(MakeColorCode(0x12, 0x34, 0x56), 0x123456u);
  // Each component is clamped to 0..255 before packing.
  EXPECT_EQ(MakeColorCode(300, -1, 255), 0xFF00FFu);
}

TEST_F(PlatformDraw, TextIsDrawnInItsColourIncludingJapanese) {
  ASSERT_EQ(CoreFontAvailable(), 1) << "a Japanese-capable font is part of the set-up";
  // Each text gets 1234 as an argument; only "%d" uses it. The last two are UTF-8 byte strings.
  const char* texts[] = {"EDIT_MODE", "%d", "\xE7\xA9\xBA\xE7\x99\xBD", "\xE3\x83\x88\xE3\x82\xB2\xE3\x80\x80\xE4\xB8\x8A"};
  for (const char* t : texts) {
    CoreClearCanvas();
    DrawFormattedText(100, 50, MakeColorCode(255, 0, 0), t, 1234);
    int lit = 0;
    for (int y = 0; y < CANVAS_HEIGHT; y++)
      for (int x = 0; x < CANVAS_WIDTH; x++) {
        uint32_t p = At(x, y);
        if (p == 0) continue;
        lit++;
        // Only the red channel may be lit, so no other colour bleeds from the drawing.
        EXPECT_EQ(p & 0x00FFFFu, 0u) << "only red is drawn";
        EXPECT_GE(x, 100);
        EXPECT_GE(y, 50);
        EXPECT_LT(y, 50 + 24) << "about 16 px high";
      }
    EXPECT_GT(lit, 20) << t;
  }
  // The underscore of "EDIT_MODE" sits at the bottom of the line and must not be cut off.
  CoreClearCanvas();
  DrawFormattedText(10, 10, 0xFFFFFF, "_");
  int underscore = 0;
  for (uint32_t p : coreCanvas) underscore += p != 0;
  // At least four lit pixels shows the underscore was not clipped off at the bottom of the line.
  EXPECT_GE(underscore, 4);
  // Nothing but a full-width space: nothing drawn, no failure.
  CoreClearCanvas();
  EXPECT_EQ(DrawFormattedText(0, 0, 0xFFFFFF, "%s", "\xE3\x80\x80"), 0);
  // An empty string also returns 0 and draws nothing.
  EXPECT_EQ(DrawFormattedText(0, 0, 0xFFFFFF, "%s", ""), 0);
  for (uint32_t p : coreCanvas) ASSERT_EQ(p, 0u);
}

}  // namespace
