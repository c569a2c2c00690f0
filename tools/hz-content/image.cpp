// Pixel drawing for the generated pictures: shapes, blending, copies and turns.
#include "image.h"

#include <algorithm>
#include <cmath>

// The alpha is clamped before it replaces the top byte, so 300 gives 255 and -5 gives 0; the
// colour bytes are kept.
uint32_t WithAlpha(uint32_t c, int a) { return (c & 0x00ffffffu) | (uint32_t(std::clamp(a, 0, 255)) << 24); }

// std::lround rounds halves away from zero, so halfway between 0 and 255 (127.5) gives 128.
static int Lerp(int a, int b, double t) { return int(std::lround(a + (b - a) * t)); }

uint32_t Mix(uint32_t a, uint32_t b, double t) {
  // Clamping keeps the result between a and b: t = 1.5 gives b, never a colour past it.
  t = std::clamp(t, 0.0, 1.0);
  return Rgb(Lerp(ChanR(a), ChanR(b), t), Lerp(ChanG(a), ChanG(b), t), Lerp(ChanB(a), ChanB(b), t),
             Lerp(ChanA(a), ChanA(b), t));
}

uint32_t Shade(uint32_t c, double f) {
  // Each channel is multiplied, rounded and clamped, so f above 1 brightens without wrapping: 200
  // * 1.5 = 300 gives 255.
  auto s = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
  return Rgb(s(ChanR(c)), s(ChanG(c)), s(ChanB(c)), ChanA(c));
}

// Pixels are stored row by row and all start as fill; indexes are worked out in size_t, as y * w +
// x.
Image::Image(int width, int height, uint32_t fill) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}

uint32_t Image::Get(int x, int y) const {
  // Outside the picture this returns 0, fully transparent, so Outline sees empty neighbours past
  // the border.
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  return px[size_t(y) * size_t(w) + size_t(x)];
}

void Image::Set(int x, int y, uint32_t c) {
  // Writes outside the picture are dropped, so every shape below may reach past the edges.
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  px[size_t(y) * size_t(w) + size_t(x)] = c;
}

void Image::Blend(int x, int y, uint32_t c) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const int sa = ChanA(c);
  // An opaque source simply overwrites and a fully transparent one changes nothing; only partial
  // alpha goes through the mix below.
  if (sa == 255) { Set(x, y, c); return; }
  if (sa == 0) return;
  uint32_t& d = px[size_t(y) * size_t(w) + size_t(x)];
  const int da = ChanA(d);
  // Output alpha in integers, e.g. sa 128 over da 255 gives 128 + 127 = 255; each channel is
  // weighted by its coverage and divided by oa to stay straight, so white at 128 over opaque black
  // gives 128.
  const int oa = sa + da * (255 - sa) / 255;  // source-over on straight alpha
  if (oa == 0) { d = 0; return; }
  auto ch = [&](int s, int dv) { return (s * sa + dv * da * (255 - sa) / 255) / oa; };
  d = Rgb(ch(ChanR(c), ChanR(d)), ch(ChanG(c), ChanG(d)), ch(ChanB(c), ChanB(d)), oa);
}

// A 13, 17, 5 xorshift step; a zero state would stay zero, which is why the constructor swaps a
// zero seed out.
uint32_t Rng::Next() {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}
// The top 24 bits over 2^24, so the largest result is just below 1.
double Rng::Unit() { return (Next() >> 8) / 16777216.0; }
// The remainder over the range's size, e.g. Range(3, 5) is 3 + Next() % 3.
int Rng::Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

// Covers x to x + w - 1 and y to y + h - 1; a width or height of 0 or less draws nothing.
void FillRect(Image& im, int x, int y, int w, int h, uint32_t c) {
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) im.Set(i, j, c);
}

void BlendRect(Image& im, int x, int y, int w, int h, uint32_t c) {
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) im.Blend(i, j, c);
}

// Four strips of thick pixels along the edges, inside the w by h box; the corners are painted
// twice.
void FrameRect(Image& im, int x, int y, int w, int h, uint32_t c, int thick) {
  FillRect(im, x, y, w, thick, c);
  FillRect(im, x, y + h - thick, w, thick, c);
  FillRect(im, x, y, thick, h, c);
  FillRect(im, x + w - thick, y, thick, h, c);
}

void FillRoundRect(Image& im, int x, int y, int w, int h, int radius, uint32_t c) {
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      // Near a corner dx and dy measure the distance past that corner circle's centre, otherwise
      // 0; with w 80 and radius 12, column 0 and column 79 both give dx 12.
      const int dx = i < radius ? radius - i : (i >= w - radius ? i - (w - radius - 1) : 0);
      const int dy = j < radius ? radius - j : (j >= h - radius ? j - (h - radius - 1) : 0);
      if (dx * dx + dy * dy <= radius * radius) im.Blend(x + i, y + j, c);
    }
}

void FillEllipse(Image& im, double cx, double cy, double rx, double ry, uint32_t c) {
  const int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
  const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      // Pixel centres are tested against the ellipse equation, normalised by the two radii.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) im.Blend(x, y, c);
    }
}

void FillCircle(Image& im, double cx, double cy, double r, uint32_t c) { FillEllipse(im, cx, cy, r, r, c); }

void Ring(Image& im, double cx, double cy, double r0, double r1, uint32_t c) {
  const int x0 = int(std::floor(cx - r1)), x1 = int(std::ceil(cx + r1));
  const int y0 = int(std::floor(cy - r1)), y1 = int(std::ceil(cy + r1));
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      // A pixel is drawn when its centre lies between r0 and r1 from the centre, both inclusive.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d >= r0 && d <= r1) im.Blend(x, y, c);
    }
}

void Line(Image& im, double x0, double y0, double x1, double y1, uint32_t c, double thick) {
  const double r = thick / 2.0;
  const int bx0 = int(std::floor(std::min(x0, x1) - r)), bx1 = int(std::ceil(std::max(x0, x1) + r));
  const int by0 = int(std::floor(std::min(y0, y1) - r)), by1 = int(std::ceil(std::max(y0, y1) + r));
  const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = by0; y <= by1; y++)
    for (int x = bx0; x <= bx1; x++) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // t is the centre's clamped projection on the segment, which rounds the ends; a zero-length
      // line uses t 0 and draws a disc.
      const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
      if (std::hypot(px - t * vx, py - t * vy) <= r) im.Blend(x, y, c);
    }
}

void FillPolygon(Image& im, const std::vector<double>& pts, uint32_t c) {
  const size_t n = pts.size() / 2;
  // Fewer than three points draws nothing; an odd last coordinate is ignored.
  if (n < 3) return;
  double minY = pts[1], maxY = pts[1];
  for (size_t i = 0; i < n; i++) {
    minY = std::min(minY, pts[2 * i + 1]);
    maxY = std::max(maxY, pts[2 * i + 1]);
  }
  for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); y++) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; i++) {
      const double ax = pts[2 * i], ay = pts[2 * i + 1];
      const double bx = pts[2 * ((i + 1) % n)], by = pts[2 * ((i + 1) % n) + 1];
      // The half-open test counts a vertex on the scanline once and never counts a horizontal
      // edge, so crossings pair up.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings taken in sorted pairs give the even-odd rule; pixels whose centres lie in each
    // pair's span are filled.
    for (size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = int(std::ceil(xs[k] - 0.5)); x + 0.5 <= xs[k + 1]; x++) im.Blend(x, y, c);
  }
}

void VerticalGradient(Image& im, int y0, int y1, uint32_t top, uint32_t bottom) {
  for (int y = y0; y < y1; y++) {
    // The top colour lands on row y0 and the bottom exactly on y1 - 1; a single row gets the top
    // colour.
    const uint32_t c = Mix(top, bottom, y1 - y0 > 1 ? double(y - y0) / (y1 - y0 - 1) : 0.0);
    for (int x = 0; x < im.w; x++) im.Set(x, y, c);
  }
}

void BandedGradient(Image& im, int y0, int y1, uint32_t top, uint32_t bottom, int bands) {
  const double height = y1 - y0;
  // Rows split into equal steps: y0 0, y1 100 and 4 bands gives rows 0-24 band 0, 25-49 band 1,
  // and so on.
  auto bandOf = [&](int y) { return std::min(bands - 1, int((y - y0) * bands / height)); };
  for (int y = y0; y < y1; y++) {
    const int band = bandOf(y);
    // With the split above, rows 23 and 24 show band 1's colour on pixels where x + y is even.
    const bool edge = band + 1 < bands && bandOf(y + 2) != band;  // the two rows before the next step
    for (int x = 0; x < im.w; x++) {
      const int shown = edge && (x + y) % 2 == 0 ? band + 1 : band;
      im.Set(x, y, Mix(top, bottom, bands > 1 ? double(shown) / (bands - 1) : 0.0));
    }
  }
}

void Blit(Image& dst, const Image& src, int x, int y, int alpha) {
  // The loops start at max(0, -x) and stop at dst's edges, so only overlapping pixels are visited.
  for (int j = std::max(0, -y); j < src.h && y + j < dst.h; j++)
    for (int i = std::max(0, -x); i < src.w && x + i < dst.w; i++) {
      const uint32_t c = src.px[size_t(j) * size_t(src.w) + size_t(i)];
      if (ChanA(c) == 0) continue;
      // A source alpha of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
      dst.Blend(x + i, y + j, alpha >= 255 ? c : WithAlpha(c, ChanA(c) * alpha / 255));
    }
}

void Outline(Image& im, uint32_t c) {
  // Neighbours are read from this copy, so outline pixels set during the pass do not spread it
  // further.
  const Image src = im;
  for (int y = 0; y < im.h; y++)
    for (int x = 0; x < im.w; x++) {
      // Only fully transparent pixels become outline, and only next to a neighbour with alpha
      // above 127, diagonals included; they are overwritten, not blended.
      if (ChanA(src.Get(x, y)) != 0) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; dy++)
        for (int dx = -1; dx <= 1; dx++)
          if (ChanA(src.Get(x + dx, y + dy)) > 127) { edge = true; break; }
      if (edge) im.Set(x, y, c);
    }
}

Image MirrorX(const Image& im) {
  Image out(im.w, im.h);
  for (int y = 0; y < im.h; y++)
    for (int x = 0; x < im.w; x++) out.Set(im.w - 1 - x, y, im.Get(x, y));
  return out;
}

Image RotateLeft(const Image& im) {
  Image out(im.h, im.w);
  // Pixel (x, y) goes to (y, w - 1 - x): the source's top-right corner ends at the top left.
  for (int y = 0; y < im.h; y++)
    for (int x = 0; x < im.w; x++) out.Set(y, im.w - 1 - x, im.Get(x, y));
  return out;
}

Image ScaleNearest(const Image& im, int w, int h) {
  Image out(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) out.Set(x, y, im.Get(x * im.w / w, y * im.h / h));
  return out;
}
