// The area pictures behind the stages (meadow, forest, sea, space) and the overlay of stages 1 and 2.
#include <cmath>
#include <string>

#include "content.h"
#include "font.h"
#include "output.h"
#include "palette.h"

namespace {

// A filled ridge line across the picture: y(x) = base + sum of waves, filled to the bottom.
void Ridge(Image& im, double base, double a1, double f1, double a2, double f2, uint32_t c) {
  std::vector<double> pts = {0, double(im.h)};
  for (int x = 0; x <= im.w; x += 4) pts.push_back(x), pts.push_back(base + a1 * std::sin(x * f1) + a2 * std::sin(x * f2 + 1.3));
  pts.push_back(im.w), pts.push_back(im.h);
  FillPolygon(im, pts, c);
}

Image Meadow() {
  Image im(640, 480);
  VerticalGradient(im, 0, 480, Rgb(80, 150, 235), Rgb(205, 235, 255));
  FillCircle(im, 540, 80, 36, Rgb(255, 250, 210));
  FillCircle(im, 540, 80, 46, WithAlpha(Rgb(255, 250, 210), 60));
  Rng rng(3);
  for (int k = 0; k < 6; k++) {
    const double cx = rng.Range(20, 620), cy = rng.Range(40, 220), s = 0.7 + rng.Unit() * 0.6;
    FillEllipse(im, cx, cy, 44 * s, 14 * s, WithAlpha(kWhite, 220));
    FillEllipse(im, cx - 14 * s, cy - 10 * s, 22 * s, 14 * s, WithAlpha(kWhite, 220));
    FillEllipse(im, cx + 16 * s, cy - 8 * s, 18 * s, 12 * s, WithAlpha(kWhite, 220));
  }
  Ridge(im, 330, 30, 0.011, 12, 0.037, Rgb(150, 190, 210));
  Ridge(im, 380, 22, 0.017, 8, 0.05, Rgb(110, 180, 120));
  Ridge(im, 420, 12, 0.023, 6, 0.07, Rgb(80, 150, 90));
  return im;
}

Image Forest() {
  Image im(320, 240);
  VerticalGradient(im, 0, 240, Rgb(40, 90, 60), Rgb(14, 40, 26));
  Rng rng(11);
  for (int layer = 0; layer < 3; layer++) {
    const uint32_t trunk = Shade(Rgb(60, 44, 30), 0.6 + 0.3 * layer), leaf = Shade(Rgb(40, 110, 50), 0.5 + 0.3 * layer);
    for (int k = 0; k < 7; k++) {
      const int x = rng.Range(-10, 320), w = 6 + layer * 4;
      FillRect(im, x, 40 + layer * 10, w, 200, trunk);
      FillEllipse(im, x + w / 2.0, 40 + layer * 10, 26 + layer * 6, 22 + layer * 4, leaf);
    }
  }
  for (int k = 0; k < 4; k++) {  // light falling through the leaves
    const double x = 40 + k * 80;
    FillPolygon(im, {x, 0, x + 16, 0, x + 56, 240, x + 30, 240}, WithAlpha(Rgb(230, 255, 180), 28));
  }
  Ridge(im, 214, 4, 0.05, 2, 0.13, Rgb(30, 70, 30));
  return im;
}

Image Sea() {
  Image im(320, 240);
  VerticalGradient(im, 0, 240, Rgb(40, 160, 210), Rgb(8, 30, 90));
  for (int k = 0; k < 5; k++) {
    const double x = 10 + k * 70;
    FillPolygon(im, {x, 0, x + 20, 0, x + 60, 200, x + 36, 200}, WithAlpha(Rgb(200, 250, 255), 24));
  }
  Rng rng(5);
  for (int k = 0; k < 40; k++) {
    const double x = rng.Range(0, 319), y = rng.Range(0, 200), r = 1 + rng.Unit() * 2.5;
    Ring(im, x, y, r - 0.9, r, WithAlpha(kWhite, 120));
  }
  Ridge(im, 214, 6, 0.03, 3, 0.11, Rgb(200, 180, 120));
  for (int k = 0; k < 12; k++) {  // seaweed
    const double x = rng.Range(0, 319), h = rng.Range(20, 50);
    for (int y = 0; y < h; y++) Line(im, x + 3 * std::sin((y + k) / 6.0), 226 - y, x + 3 * std::sin((y + k + 1) / 6.0), 225 - y, Rgb(40, 140, 80), 2.5);
  }
  return im;
}

Image Space() {
  Image im(320, 240);
  VerticalGradient(im, 0, 240, Rgb(8, 6, 30), Rgb(40, 16, 70));
  FillEllipse(im, 90, 90, 70, 30, WithAlpha(Rgb(170, 60, 160), 40));
  FillEllipse(im, 230, 170, 80, 26, WithAlpha(Rgb(60, 100, 200), 40));
  Rng rng(9);
  for (int k = 0; k < 160; k++) {
    const int x = rng.Range(0, 319), y = rng.Range(0, 239), b = rng.Range(120, 255);
    im.Set(x, y, Rgb(b, b, std::min(255, b + 30)));
    if (k % 17 == 0) {
      im.Set(x - 1, y, Rgb(b, b, b, 140)), im.Set(x + 1, y, Rgb(b, b, b, 140));
      im.Set(x, y - 1, Rgb(b, b, b, 140)), im.Set(x, y + 1, Rgb(b, b, b, 140));
    }
  }
  FillCircle(im, 250, 60, 26, Rgb(230, 150, 80));
  FillCircle(im, 243, 53, 22, Rgb(250, 190, 110));
  for (double a = 0; a < 2 * M_PI; a += 0.01) {  // the planet's ring, the far half hidden behind it
    const double x = 250 + 44 * std::cos(a), y = 60 + 9 * std::sin(a + 0.3);
    if (std::sin(a) > 0 || std::hypot(x - 250, y - 60) > 26) FillRect(im, int(x), int(y), 2, 1, Rgb(240, 220, 180));
  }
  FillCircle(im, 40, 200, 12, Rgb(150, 160, 190));
  FillCircle(im, 36, 196, 3, Rgb(120, 130, 160));
  return im;
}

// A wooden sign on the ground at the start of stages 1 and 2 (their floor is row 14, y 448, and
// their first blocks rise from column 4); everything else is clear.
Image StartSign() {
  Image im(640, 480);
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

void MakeBackgrounds() {
  SaveJpeg("Graphics/haikei.jpg", Meadow(), 90);
  SavePng("Graphics/MORI.png", Forest());
  SavePng("Graphics/sea.png", Sea());
  SavePng("Graphics/COSMO.png", Space());
  SavePng("Graphics/stage1_back.png", StartSign());
}
