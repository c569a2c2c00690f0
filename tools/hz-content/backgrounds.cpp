// The area pictures behind the stages (meadow, forest, sea, space) and the overlay of stages 1 and 2,
// all 640 x 480 and drawn in the pixel size of the tiles: flat colour steps, hard edges, no blur.
#include <cmath>
#include <string>

#include "content.h"
#include "font.h"
#include "output.h"
#include "palette.h"
#include "scenery.h"

namespace {

constexpr int kW = 640, kH = 480;

void Sun(Image& im, int cx, int cy) {
  Ring(im, cx, cy, 40, 46, WithAlpha(Rgb(255, 250, 220), 70));
  FillCircle(im, cx, cy, 34, Rgb(255, 244, 196));
  FillCircle(im, cx - 6, cy - 6, 24, Rgb(255, 252, 232));
}

// A round-topped tree standing on y.
void Tree(Image& im, int x, int y, int size, uint32_t leaf) {
  FillRect(im, x - 2, y - size, 5, size, Rgb(96, 70, 44));
  FillCircle(im, x, y - size - size / 3, size * 0.55, Shade(leaf, 0.8));
  FillCircle(im, x - 2, y - size - size / 3 - 2, size * 0.45, leaf);
  FillCircle(im, x - size * 0.18, y - size - size * 0.55, size * 0.16, Shade(leaf, 1.25));
}

Image Meadow() {
  Image im(kW, kH);
  BandedGradient(im, 0, kH, Rgb(84, 146, 232), Rgb(214, 240, 255), 16);
  Sun(im, 536, 92);
  const int clouds[][3] = {{84, 188, 112}, {286, 118, 150}, {446, 214, 104}, {612, 168, 84}, {168, 300, 70}};
  for (const auto& c : clouds) DrawCloud(im, c[0], c[1], c[2]);
  DrawRidge(im, 318, 34, 0.011, 12, 0.037, Rgb(150, 186, 214), Rgb(190, 214, 234));
  DrawRidge(im, 378, 22, 0.017, 8, 0.05, Rgb(112, 182, 112), Rgb(150, 208, 132));
  Rng rng(3);
  for (int k = 0; k < 9; k++) {
    const int x = 30 + k * 72 + rng.Range(-14, 14);
    Tree(im, x, int(378 + 22 * std::sin(x * 0.017) + 8 * std::sin(x * 0.05 + 1.3)) + 10, rng.Range(14, 22),
         Rgb(70, 148, 82));
  }
  DrawRidge(im, 426, 12, 0.023, 6, 0.07, Rgb(78, 150, 86), Rgb(112, 180, 100));
  for (int k = 0; k < 60; k++) {  // flowers in the near grass
    const int x = rng.Range(0, kW - 2), y = rng.Range(446, kH - 2);
    FillRect(im, x, y, 2, 2, k % 3 ? Rgb(250, 244, 210) : Rgb(250, 200, 90));
  }
  return im;
}

Image Forest() {
  Image im(kW, kH);
  BandedGradient(im, 0, kH, Rgb(56, 110, 74), Rgb(16, 44, 30), 12);
  for (int k = 0; k < 5; k++) {  // light falling through the leaves
    const double x = 60 + k * 128;
    FillPolygon(im, {x, 0, x + 34, 0, x + 130, double(kH), x + 70, double(kH)}, WithAlpha(Rgb(230, 255, 180), 22));
  }
  Rng rng(11);
  for (int layer = 0; layer < 3; layer++) {  // trunks under a roof of leaves, far to near
    const uint32_t trunk = Shade(Rgb(70, 52, 36), 0.55 + 0.25 * layer);
    const uint32_t leaf = Shade(Rgb(44, 116, 56), 0.5 + 0.25 * layer);
    const int count = 8 - 2 * layer, w = 10 + layer * 10;
    for (int k = 0; k < count; k++) {
      const int x = rng.Range(-20, kW), top = 60 + layer * 24;
      FillRect(im, x, top, w, kH - top, trunk);
      FillRect(im, x + w / 4, top, 2, kH - top, Shade(trunk, 1.2));  // bark
      FillRect(im, x + w - 3, top, 3, kH - top, Shade(trunk, 0.75));
      FillCircle(im, x + w / 2.0, top, 44 + layer * 10, leaf);
      FillCircle(im, x + w / 2.0 - 14, top - 12, 26 + layer * 6, Shade(leaf, 1.15));
    }
  }
  for (int x = -30; x < kW + 40; x += 44) {  // the roof of leaves over everything
    const int y = rng.Range(-6, 26);
    FillCircle(im, x, y, 40, Rgb(30, 84, 44));
    FillCircle(im, x - 8, y - 6, 30, Rgb(44, 112, 56));
  }
  for (int k = 0; k < 160; k++) {  // single leaves catching the light
    const int x = rng.Range(0, kW - 2), y = rng.Range(0, 64);
    if (ChanG(im.Get(x, y)) > 90) FillRect(im, x, y, 2, 2, Rgb(86, 160, 76));
  }
  DrawRidge(im, 430, 8, 0.05, 4, 0.13, Rgb(30, 74, 36), Rgb(46, 100, 48));
  for (int x = 10; x < kW; x += rng.Range(50, 110)) {  // bushes along the floor
    FillCircle(im, x, 440, 18, Rgb(34, 92, 42));
    FillCircle(im, x + 14, 444, 14, Rgb(40, 104, 48));
    FillRect(im, x - 6, 432, 2, 2, Rgb(70, 140, 66));
  }
  for (int k = 0; k < 14; k++) {  // mushrooms and fireflies
    const int x = rng.Range(10, kW - 20);
    FillRect(im, x + 3, 442, 3, 6, Rgb(230, 220, 190));
    FillEllipse(im, x + 4.5, 442, 5, 3, Rgb(200, 80, 60));
    FillRect(im, rng.Range(0, kW - 2), rng.Range(160, 420), 2, 2, Rgb(220, 255, 120));
  }
  return im;
}

// Seaweed swaying up from y, drawn in 2-pixel steps: a dark ribbon that stays in the background, so
// that the bright coral is the only thing growing on the sea floor that catches the eye.
void Seaweed(Image& im, int x, int y, int height, int phase) {
  for (int h = 0; h < height; h += 2) {
    const int dx = int(std::lround(4 * std::sin((h + phase * 7) / 10.0)));
    FillRect(im, x + dx, y - h - 2, 4, 2, Rgb(18, 74, 74));
    FillRect(im, x + dx + 3, y - h - 2, 1, 2, Rgb(12, 52, 58));
  }
}

void Fish(Image& im, int x, int y, bool left, uint32_t c) {
  const int d = left ? -1 : 1;
  FillEllipse(im, x, y, 9, 4, c);
  FillPolygon(im, {x - d * 8.0, double(y), x - d * 15.0, y - 5.0, x - d * 15.0, y + 5.0}, c);
  im.Set(x + d * 5, y - 1, Shade(c, 0.5));
}

// Deep water: dark enough from top to bottom for the coral to stand out wherever it grows.
Image Sea() {
  Image im(kW, kH);
  BandedGradient(im, 0, kH, Rgb(24, 96, 150), Rgb(6, 22, 66), 14);
  for (int x = 0; x < kW; x++) {  // the surface far above, rippling
    const int y = 6 + int(std::lround(2 * std::sin(x / 12.0)));
    FillRect(im, x, y, 1, 2, Rgb(180, 236, 250));
  }
  for (int k = 0; k < 6; k++) {
    const double x = 20 + k * 118;
    FillPolygon(im, {x, 8, x + 36, 8, x + 120, 400, x + 72, 400}, WithAlpha(Rgb(200, 250, 255), 14));
  }
  DrawRidge(im, 396, 26, 0.013, 10, 0.041, Rgb(16, 46, 86), Rgb(24, 60, 104));  // far rocks
  Rng rng(5);
  for (int k = 0; k < 5; k++)
    Fish(im, rng.Range(40, kW - 40), rng.Range(150, 340), k % 2 == 0, Rgb(28, 80, 134));
  DrawRidge(im, 438, 6, 0.03, 3, 0.11, Rgb(36, 50, 76), Rgb(52, 68, 96));  // the sea bed, dim this deep
  for (int k = 0; k < 16; k++) Seaweed(im, rng.Range(0, kW - 8), 452, rng.Range(30, 90), k);
  for (int k = 0; k < 46; k++) {  // bubbles
    const int x = rng.Range(4, kW - 4), y = rng.Range(20, 420), r = rng.Range(2, 5);
    Ring(im, x, y, r - 1, r, WithAlpha(kWhite, 150));
    im.Set(x - r / 2, y - r / 2, WithAlpha(kWhite, 220));
  }
  return im;
}

Image Space() {
  Image im(kW, kH);
  BandedGradient(im, 0, kH, Rgb(10, 8, 34), Rgb(44, 18, 74), 12);
  for (int step = 0; step < 3; step++) {  // two clouds of gas, thicker to the middle
    FillEllipse(im, 180, 180, 150 - 40 * step, 60 - 16 * step, WithAlpha(Rgb(170, 60, 160), 30));
    FillEllipse(im, 460, 330, 170 - 44 * step, 52 - 14 * step, WithAlpha(Rgb(60, 100, 200), 30));
  }
  Rng rng(9);
  for (int k = 0; k < 260; k++) {
    const int x = rng.Range(0, kW - 1), y = rng.Range(0, kH - 1), b = rng.Range(110, 255);
    im.Set(x, y, Rgb(b, b, std::min(255, b + 30)));
    if (k % 23 == 0) {  // a few bright ones with a cross of light
      for (int d = 1; d <= 2; d++) {
        const uint32_t glow = Rgb(b, b, 255, d == 1 ? 200 : 90);
        im.Blend(x - d, y, glow), im.Blend(x + d, y, glow), im.Blend(x, y - d, glow), im.Blend(x, y + d, glow);
      }
    }
  }
  const double px = 500, py = 120;
  for (double a = M_PI; a < 2 * M_PI; a += 0.002)  // the far half of the ring, behind the planet
    FillRect(im, int(px + 90 * std::cos(a)), int(py + 18 * std::sin(a + 0.25)), 2, 2, Rgb(112, 96, 86));
  // a far, dim planet (a saucer passing in front of it must still stand out): stripes, and the
  // night side away from the sun
  for (int y = -52; y <= 52; y++)
    for (int x = -52; x <= 52; x++) {
      if (x * x + y * y > 52 * 52) continue;
      uint32_t c = (y + 48) % 26 < 8 ? Rgb(150, 88, 124) : Rgb(124, 70, 106);
      if ((x + 16) * (x + 16) + (y + 16) * (y + 16) > 56 * 56) c = Shade(c, 0.55);
      im.Set(int(px) + x, int(py) + y, c);
    }
  FillCircle(im, px - 22, py - 22, 9, WithAlpha(Rgb(255, 230, 180), 40));
  for (double a = 0; a < M_PI; a += 0.002)  // the near half, in front
    FillRect(im, int(px + 90 * std::cos(a)), int(py + 18 * std::sin(a + 0.25)), 2, 2, Rgb(140, 122, 106));
  FillCircle(im, 86, 380, 26, Rgb(92, 76, 118));  // a dim violet moon, unlike the silver saucers
  FillCircle(im, 92, 386, 22, WithAlpha(Rgb(40, 30, 70), 90));
  FillCircle(im, 78, 372, 5, Rgb(76, 62, 100));
  FillCircle(im, 94, 386, 3, Rgb(76, 62, 100));
  return im;
}

// A wooden sign on the ground at the start of stages 1 and 2 (their floor is row 14, y 448, and
// their first blocks rise from column 4); everything else is clear.
Image StartSign() {
  Image im(kW, kH);
  const uint32_t wood = Rgb(190, 130, 70), dark = Rgb(110, 70, 34);
  FillRect(im, 52, 396, 8, 52, dark);
  FillPolygon(im, {8, 360, 104, 360, 124, 380, 104, 400, 8, 400}, wood);
  FrameRect(im, 8, 360, 3, 40, dark);
  Line(im, 104, 360, 124, 380, dark, 2.5);
  Line(im, 124, 380, 104, 400, dark, 2.5);
  FillRect(im, 8, 360, 97, 2, dark);
  FillRect(im, 8, 398, 97, 2, dark);
  DrawText(im, 18, 370, "GOAL", 3, kWhite, dark, 1);
  DrawText(im, 98, 374, ">", 2, kYellow, dark, 1);
  return im;
}

}  // namespace

void DrawCloud(Image& im, int cx, int cy, int w) {
  const uint32_t shadow = Rgb(206, 222, 240), white = Rgb(252, 252, 248);
  for (int pass = 0; pass < 2; pass++) {  // the underside first, then the lit cloud 4 pixels higher
    const uint32_t c = pass == 0 ? shadow : white;
    const int y = cy - 4 * pass;
    FillRoundRect(im, cx - w / 2, y - w / 8, w, w / 4, w / 8, c);
    FillCircle(im, cx - w / 6.0, y - w / 8.0, w / 5.0, c);
    FillCircle(im, cx + w / 8.0, y - w / 6.0, w / 4.0, c);
  }
}

void DrawRidge(Image& im, double base, double a1, double f1, double a2, double f2, uint32_t body, uint32_t rim) {
  for (int pass = 0; pass < 2; pass++) {  // the lit rim shows 3 pixels above the body
    std::vector<double> pts = {0, double(im.h)};
    for (int x = 0; x <= im.w; x += 4)
      pts.push_back(x), pts.push_back(base + 3 * pass + a1 * std::sin(x * f1) + a2 * std::sin(x * f2 + 1.3));
    pts.push_back(im.w), pts.push_back(im.h);
    FillPolygon(im, pts, pass == 0 ? rim : body);
  }
}

Image MeadowBackground() { return Meadow(); }

void MakeBackgrounds() {
  SaveJpeg("Graphics/haikei.jpg", Meadow(), 97);
  SavePng("Graphics/MORI.png", Forest());
  SavePng("Graphics/sea.png", Sea());
  SavePng("Graphics/COSMO.png", Space());
  SavePng("Graphics/stage1_back.png", StartSign());
}
