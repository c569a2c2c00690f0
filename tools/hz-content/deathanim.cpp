// The death animation: 47 frames of a burst centred where the player stood.
#include <cmath>
#include <cstdio>

#include "content.h"
#include "output.h"
#include "palette.h"
#include "sprites.h"

namespace {

constexpr int kFrames = 47, kW = 352, kH = 192;
constexpr double kCx = 176, kCy = 96;  // the player's centre: frames are drawn 160 left and 64 above it

Image Frame(int f) {
  Image im(kW, kH);
  const double t = f / double(kFrames - 1);  // 0 .. 1
  const double fade = f < 6 ? 1.0 : 1.0 - (f - 6) / double(kFrames - 6);
  if (f < 8) {  // the flash
    const double r = 14 + f * 6.0;
    FillCircle(im, kCx, kCy, r, WithAlpha(kWhite, int(230 * (1 - f / 8.0))));
    FillCircle(im, kCx, kCy, r * 0.6, WithAlpha(kYellow, int(255 * (1 - f / 8.0))));
  }
  const double ringR = 12 + 78 * std::sqrt(t);  // the shock ring
  Ring(im, kCx, kCy, ringR - 5, ringR, WithAlpha(Rgb(255, 140, 60), int(200 * fade)));
  Rng rng(1234);
  for (int p = 0; p < 36; p++) {  // sparks fly out and fall
    const double a = rng.Unit() * 2 * M_PI, speed = 1.5 + rng.Unit() * 2.5, size = 4 + rng.Range(0, 4);
    const double x = kCx + std::cos(a) * speed * f * 1.6, y = kCy + std::sin(a) * speed * f - 1.2 * f + 0.07 * f * f;
    const uint32_t c = p % 3 == 0 ? kRed : (p % 3 == 1 ? kYellow : kWhite);
    FillRect(im, int(x - size / 2), int(y - size / 2), int(size), int(size), WithAlpha(c, int(255 * fade)));
  }
  return im;
}

}  // namespace

Image DeathBurst(int frame) { return Frame(frame); }

void MakeDeathAnim() {
  for (int f = 0; f < kFrames; f++) {
    char name[64];
    std::snprintf(name, sizeof name, "Graphics/anim/deathanim%04d.png", f);
    SavePng(name, Frame(f));
  }
}
