// Every deadly thing a player is meant to see stands apart from the scenery behind it: wherever the
// built-in stages put it, its opaque pixels and the area picture around it differ in luminance by
// at least 3:1 (medians, with the relative luminance and contrast ratio of the web's accessibility
// guidelines). The forest's burr shares no colour with a pickup or with the woods it lies in.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "content_expect.h"
#include "game/stage_grid.h"

namespace {

constexpr double kLeastContrast = 3.0;
constexpr int kAround = 8;  // how far round its cell the scenery counts as behind a hazard

bool ReadJpeg(const std::string& path, Rgba& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  const bool ok = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK;
  if (ok) {
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    out.px.assign(size_t(out.width) * size_t(out.height) * 4, 255);
    std::vector<unsigned char> row(size_t(out.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
      const size_t y = cinfo.output_scanline;
      unsigned char* rows[1] = {row.data()};
      jpeg_read_scanlines(&cinfo, rows, 1);
      for (size_t x = 0; x < size_t(out.width); x++)
        std::copy_n(&row[x * 3], 3, &out.px[(y * size_t(out.width) + x) * 4]);
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return ok;
}

double Luminance(double r, double g, double b) {
  auto linear = [](double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A colour in CIELAB (D65 white), where distances follow how different colours look.
struct Lab {
  double l, a, b;
};

Lab ToLab(const unsigned char* rgb) {
  auto linear = [](double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb[0]), g = linear(rgb[1]), b = linear(rgb[2]);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

using Rgb = std::array<unsigned char, 3>;

// The colours of a picture's opaque pixels.
std::set<Rgb> ColoursOf(const Rgba& im) {
  std::set<Rgb> colours;
  for (int y = 0; y < im.height; y++)
    for (int x = 0; x < im.width; x++)
      if (im.Alpha(x, y) >= 128) colours.insert({im.At(x, y)[0], im.At(x, y)[1], im.At(x, y)[2]});
  return colours;
}

// The colour a sprite is outlined with: the commonest of its opaque pixels next to a clear one.
Rgb OutlineOf(const Rgba& im) {
  std::map<Rgb, int> edge;
  auto clear = [&](int x, int y) { return x < 0 || y < 0 || x >= im.width || y >= im.height || im.Alpha(x, y) < 128; };
  for (int y = 0; y < im.height; y++)
    for (int x = 0; x < im.width; x++)
      if (!clear(x, y) && (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
        edge[{im.At(x, y)[0], im.At(x, y)[1], im.At(x, y)[2]}]++;
  Rgb most{};
  int count = 0;
  for (const auto& [c, n] : edge)
    if (n > count) most = c, count = n;
  return most;
}

std::string Name(const Rgb& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// What the player sees behind the stage: the area's picture (all four are drawn at the screen's
// size), with the sign of stages 1 and 2 over it.
struct Scenery {
  Rgba area[5], overlay;
  void Colour(int stageIndex, int areaIndex, int x, int y, double rgb[3]) const {
    const unsigned char* p = area[areaIndex].At(x, y);
    for (int i = 0; i < 3; i++) rgb[i] = p[i];
    if (stageIndex == 1 || stageIndex == 2) {
      const unsigned char* o = overlay.At(x, y);
      for (int i = 0; i < 3; i++) rgb[i] += (o[i] - rgb[i]) * o[3] / 255.0;
    }
  }
};

struct Placement {
  std::string picture;
  int area, stageIndex, x, y;
  const StageGrid* set;
};

int AreaOfStage(int stageIndex) { return stageIndex <= 6 ? 1 : stageIndex <= 10 ? 2 : stageIndex <= 16 ? 3 : 4; }

// The spike picture of each area by facing (up, left, down, right): fixed spikes, moving spikes at
// rest and the homing spike all show it.
const char* SpikePicture(int area, int facing) {
  static const char* table[5][4] = {{},
                                    {"toge.png", "toge1.png", "toge2.png", "toge3.png"},
                                    {"kuri.png", "kuri.png", "kuri.png", "kuri.png"},
                                    {"Usango.png", "Lsango.png", "Dsango.png", "Rsango.png"},
                                    {"UFO.png", "UFO.png", "UFO.png", "UFO.png"}};
  return table[area][facing];
}

// The facing of a code that shows a spike where the stage puts it, or -1.
int SpikeFacing(TileCode code) {
  static const std::set<TileCode> movingFamilies = {
      TILE_LEFT_SPIKE,      TILE_LEFT_BOUNCE_SPIKE, TILE_UP_LEFT_SPIKE,   TILE_RIGHT_SPIKE,     TILE_RIGHT_BOUNCE_SPIKE,
      TILE_UP_RIGHT_SPIKE,  TILE_UP_SPIKE,          TILE_UP_BOUNCE_SPIKE, TILE_DOWN_LEFT_SPIKE, TILE_DOWN_SPIKE,
      TILE_DOWN_BOUNCE_SPIKE, TILE_DOWN_RIGHT_SPIKE, TILE_HOMING_SPIKE};
  if (code >= TILE_SPIKE_UP && code <= TILE_SPIKE_RIGHT) return code - TILE_SPIKE_UP;
  if (code % 10 <= 3 && movingFamilies.count(code - code % 10)) return code % 10;
  return -1;
}

// Every visible hazard on the screen part of the built-in stages: spikes, the poison mushroom and
// the bomb above their boxes, and the spike column of stage 4 along its sweep.
std::vector<Placement> HazardPlacements() {
  std::vector<Placement> all;
  for (const StageGrid* set : {&stageSetEasy, &stageSetNormal})
    for (int s = 0; s < 22; s++) {
      const int area = AreaOfStage(s);
      for (int r = 0; r < 15; r++)
        for (int c = 0; c < 20; c++) {
          const TileCode code = (*set)[s][r][c];
          const int facing = SpikeFacing(code);
          if (facing >= 0) all.push_back({SpikePicture(area, facing), area, s, 32 * c, 32 * r, set});
          if (code == TILE_ITEM_BOX_MUSHROOM) all.push_back({"kinoko.png", area, s, 32 * c, 32 * r - 32, set});
          if (code == TILE_ITEM_BOX_BOMB) all.push_back({"bomb.png", area, s, 32 * c, 32 * r - 32, set});
        }
      if (s == 4)
        for (int x = 600; x >= 0; x -= 50)  // where it shows between its parking place and its end
          for (int y = 200; y <= 296; y += 32) all.push_back({"toge.png", 1, s, x, y, set});
    }
  return all;
}

// The contrast between a hazard drawn at its place and the scenery within kAround pixels of its
// cell (the ground blocks, which hide the scenery, left out).
double ContrastAt(const Placement& p, const Rgba& hazard, const Scenery& scenery) {
  auto onScreen = [](int x, int y) { return x >= 0 && y >= 0 && x < 640 && y < 480; };
  std::vector<double> hazardL, sceneryL;
  double rgb[3];
  for (int y = 0; y < hazard.height; y++)
    for (int x = 0; x < hazard.width; x++) {
      const unsigned char* h = hazard.At(x, y);
      if (h[3] < 128 || !onScreen(p.x + x, p.y + y)) continue;
      scenery.Colour(p.stageIndex, p.area, p.x + x, p.y + y, rgb);
      const double a = h[3] / 255.0;  // drawn over the scenery
      for (int i = 0; i < 3; i++) rgb[i] += (h[i] - rgb[i]) * a;
      hazardL.push_back(Luminance(rgb[0], rgb[1], rgb[2]));
    }
  for (int y = p.y - kAround; y < p.y + 32 + kAround; y++)
    for (int x = p.x - kAround; x < p.x + 32 + kAround; x++) {
      if (!onScreen(x, y)) continue;
      const TileCode under = (*p.set)[p.stageIndex][y / 32][x / 32];
      if (under == TILE_GROUND || under == TILE_VANISH_BLOCK || under == TILE_PIT_GROUND) continue;
      scenery.Colour(p.stageIndex, p.area, x, y, rgb);
      sceneryL.push_back(Luminance(rgb[0], rgb[1], rgb[2]));
    }
  if (hazardL.empty() || sceneryL.empty()) return 0;  // nothing to compare: no contrast
  const double a = Median(hazardL), b = Median(sceneryL);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

TEST(ContentHazards, EachStandsApartFromTheSceneryWhereverTheStagesPutIt) {
  Scenery scenery;
  ASSERT_TRUE(ReadJpeg(ContentPath("Graphics/haikei.jpg"), scenery.area[1]));
  const char* areaPictures[] = {"Graphics/MORI.png", "Graphics/sea.png", "Graphics/COSMO.png"};
  for (int a = 2; a <= 4; a++) ASSERT_TRUE(ReadRgba(ContentPath(areaPictures[a - 2]), scenery.area[a]));
  ASSERT_TRUE(ReadRgba(ContentPath("Graphics/stage1_back.png"), scenery.overlay));
  for (const Rgba& im : scenery.area) ASSERT_TRUE(im.width == 0 || (im.width == 640 && im.height == 480));

  // Which hazard shows in which area; each must be found in the stages, so the bound below is
  // checked for all of them.
  const std::set<std::pair<std::string, int>> expected = {
      {"toge.png", 1},   {"kuri.png", 2},   {"Usango.png", 3}, {"Lsango.png", 3}, {"Dsango.png", 3},
      {"Rsango.png", 3}, {"UFO.png", 4},    {"kinoko.png", 3}, {"bomb.png", 3},   {"bomb.png", 4}};
  struct Worst {
    int count = 0;
    double contrast = 1e9;
    std::string where;
  };
  std::map<std::string, Rgba> pictures;
  std::map<std::pair<std::string, int>, Worst> found;
  for (const Placement& p : HazardPlacements()) {
    if (!pictures.count(p.picture)) {
      ASSERT_TRUE(ReadRgba(ContentPath("Graphics/" + p.picture), pictures[p.picture]));
    }
    Worst& w = found[{p.picture, p.area}];
    w.count++;
    const double contrast = ContrastAt(p, pictures[p.picture], scenery);
    if (contrast < w.contrast) {
      w.contrast = contrast;
      w.where = "stage " + std::to_string(p.stageIndex) + (p.set == &stageSetEasy ? " (easy)" : " (normal)") +
                " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }
  }
  for (const auto& [hazardInArea, w] : found) {
    EXPECT_TRUE(expected.count(hazardInArea)) << hazardInArea.first << " in area " << hazardInArea.second;
    EXPECT_GE(w.contrast, kLeastContrast) << hazardInArea.first << " in area " << hazardInArea.second
                                          << ", least in " << w.where;
  }
  for (const auto& hazardInArea : expected)
    EXPECT_GT(found[hazardInArea].count, 0) << hazardInArea.first << " in area " << hazardInArea.second;
}

TEST(ContentHazards, TheBurrSharesNoColourWithThePickupsOrTheWoods) {
  // The burr must not pass for something to take, nor for part of the forest: every colour of it
  // (but the outline every sprite has) lies far from every colour of the pickups (the coin, the
  // switch, the item box and what comes out of one) and of the forest picture, its mushrooms,
  // fireflies and leaves among them. Far is 30 in CIELAB: the eye tells 2 or 3 apart side by
  // side, and two reds of different shades lie about 20 apart.
  constexpr double kLeastDistance = 30;
  Rgba burr;
  ASSERT_TRUE(ReadRgba(ContentPath("Graphics/kuri.png"), burr));
  const Rgb outline = OutlineOf(burr);
  std::map<Rgb, std::string> elsewhere;  // each colour with a picture it is found in
  for (const char* name :
       {"coin.png", "bswitch.png", "itembox.png", "kinoko.png", "bomb.png", "timer.png", "MORI.png"}) {
    Rgba im;
    ASSERT_TRUE(ReadRgba(ContentPath(std::string("Graphics/") + name), im)) << name;
    for (const Rgb& c : ColoursOf(im)) elsewhere.emplace(c, name);
  }
  const std::set<Rgb> own = ColoursOf(burr);
  ASSERT_GT(own.size(), 1u);
  for (const Rgb& c : own) {
    if (c == outline) continue;
    double nearest = 1e9;
    std::string what;
    for (const auto& [other, picture] : elsewhere) {
      const double d = Distance(ToLab(c.data()), ToLab(other.data()));
      if (d < nearest) nearest = d, what = Name(other) + " of " + picture;
    }
    EXPECT_GE(nearest, kLeastDistance) << "the burr's " << Name(c) << " is " << nearest << " from " << what;
  }
}
