// A small RGBA picture with the drawing operations the generator needs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Colours are 0xAARRGGBB.
constexpr uint32_t Rgb(int r, int g, int b, int a = 255) {
  return (uint32_t(a & 255) << 24) | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) |
         uint32_t(b & 255);
}
constexpr int ChanA(uint32_t c) { return int(c >> 24); }
constexpr int ChanR(uint32_t c) { return int((c >> 16) & 255); }
constexpr int ChanG(uint32_t c) { return int((c >> 8) & 255); }
constexpr int ChanB(uint32_t c) { return int(c & 255); }
uint32_t WithAlpha(uint32_t c, int a);
uint32_t Mix(uint32_t a, uint32_t b, double t);  // a at t = 0, b at t = 1, alpha mixed too
uint32_t Shade(uint32_t c, double f);            // scales the colour channels, keeps alpha

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  Image() = default;
  Image(int width, int height, uint32_t fill = 0);
  uint32_t Get(int x, int y) const;
  void Set(int x, int y, uint32_t c);    // overwrites, clipped
  void Blend(int x, int y, uint32_t c);  // source-over, clipped
};

// Deterministic pseudo-random numbers (xorshift), so every build makes the same content.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next();
  double Unit();                  // [0, 1)
  int Range(int lo, int hi);      // lo..hi inclusive
};

void FillRect(Image& im, int x, int y, int w, int h, uint32_t c);
void BlendRect(Image& im, int x, int y, int w, int h, uint32_t c);
void FrameRect(Image& im, int x, int y, int w, int h, uint32_t c, int thick = 1);
void FillRoundRect(Image& im, int x, int y, int w, int h, int radius, uint32_t c);
void FillEllipse(Image& im, double cx, double cy, double rx, double ry, uint32_t c);
void FillCircle(Image& im, double cx, double cy, double r, uint32_t c);
void Ring(Image& im, double cx, double cy, double r0, double r1, uint32_t c);
void Line(Image& im, double x0, double y0, double x1, double y1, uint32_t c, double thick = 1.0);
// A filled polygon; points as x0, y0, x1, y1, ...
void FillPolygon(Image& im, const std::vector<double>& pts, uint32_t c);
void VerticalGradient(Image& im, int y0, int y1, uint32_t top, uint32_t bottom);
// The same in `bands` flat steps, each step's edge dithered over two rows: the look of a sky or
// sea drawn with a few colours, in the pixel size of the sprites.
void BandedGradient(Image& im, int y0, int y1, uint32_t top, uint32_t bottom, int bands);
// Draws src over dst with its top-left corner at (x, y), its alpha scaled by alpha / 255.
void Blit(Image& dst, const Image& src, int x, int y, int alpha = 255);
// Adds a 1-pixel outline of colour c around every non-transparent pixel.
void Outline(Image& im, uint32_t c);
Image MirrorX(const Image& im);
Image RotateLeft(const Image& im);  // a quarter turn anticlockwise
Image ScaleNearest(const Image& im, int w, int h);
