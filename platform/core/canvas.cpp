// The canvas and our own blitter: pictures drawn at integer positions, stretched nearest-neighbour
// or mirrored, clipped at the edges, blended per pixel with exact rounding.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/core/core.h"
#include "platform/platform.h"

uint32_t coreCanvas[CANVAS_WIDTH * CANVAS_HEIGHT];

namespace {

// A horizontal stretch of one row that is either fully opaque or partly transparent; fully
// transparent pixels belong to no run, so the blitter never visits them.
struct Run {
  int x, length;
  bool opaque;
};

struct ImageEntry {
  CoreImage image;
  std::vector<uint32_t> rgb;     // the pixels with their alpha byte cleared, ready for the canvas
  std::vector<uint8_t> alpha;    // 0 transparent .. 255 opaque (black-keyed pictures: 0 or 255)
  std::vector<Run> runs;
  std::vector<int> rowRuns;      // first run of each row, plus one past the last
  std::vector<bool> opaqueRow;   // every pixel of the row is opaque
};

std::vector<std::unique_ptr<ImageEntry>> images(1);  // handle 0 names nothing
std::vector<HeadlessDraw> drawRecord;
bool recording = false;
int blendMode = BLEND_NONE;
int blendParam = 255;     // clamped into 0..255
int blendParamGiven = 255;  // as the game passed it, for the draw record

void Prepare(ImageEntry* entry) {
  const CoreImage& img = entry->image;
  size_t count = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
  entry->rgb.resize(count);
  entry->alpha.resize(count);
  for (size_t i = 0; i < count; i++) {
    uint32_t p = img.pixels[i];
    entry->rgb[i] = p & 0xFFFFFFu;
    if (img.hasAlpha)
      entry->alpha[i] = static_cast<uint8_t>(p >> 24);
    else
      entry->alpha[i] = (p & 0xFFFFFFu) == 0 ? 0 : 255;
  }
  entry->rowRuns.push_back(0);
  for (int y = 0; y < img.height; y++) {
    const uint8_t* a = &entry->alpha[static_cast<size_t>(y) * static_cast<size_t>(img.width)];
    int x = 0;
    while (x < img.width) {
      if (a[x] == 0) {
        x++;
        continue;
      }
      bool opaque = a[x] == 255;
      int start = x;
      while (x < img.width && a[x] != 0 && (a[x] == 255) == opaque) x++;
      entry->runs.push_back({start, x - start, opaque});
    }
    int first = entry->rowRuns.back(), last = static_cast<int>(entry->runs.size());
    const Run& only = entry->runs.empty() ? Run{0, 0, false} : entry->runs.back();
    entry->opaqueRow.push_back(last == first + 1 && only.opaque && only.length == img.width);
    entry->rowRuns.push_back(last);
  }
}

const ImageEntry* EntryOf(int handle) {
  if (handle <= 0 || handle >= static_cast<int>(images.size())) return nullptr;
  return images[static_cast<size_t>(handle)].get();
}

// x / 255 rounded down, for two 16-bit lanes at once (bits 0-15 and 16-31); exact for lane values
// up to 65534, and ours stay below 255 * 255 + 128.
inline uint32_t Div255Lanes(uint32_t t) { return ((t + 0x00010001u + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// (src * a + dst * (255 - a) + 127) / 255 for each channel; red and blue share one multiply.
inline uint32_t Blend(uint32_t dst, uint32_t src, unsigned a) {
  unsigned inv = 255 - a;
  uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * inv + 0x007F007Fu;
  uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * inv + 0x7Fu;
  return Div255Lanes(rb) | (Div255Lanes(g) << 8);
}

// The parameter the picture's alpha is multiplied by: 255 outside BLEND_ALPHA.
unsigned Param() { return blendMode == BLEND_ALPHA ? static_cast<unsigned>(blendParam) : 255u; }

inline void PutPixel(uint32_t* dst, uint32_t src, unsigned a, unsigned param) {
  unsigned ea = param == 255 ? a : Div255Lanes(a * param + 127);
  if (ea == 255)
    *dst = src;
  else if (ea != 0)
    *dst = Blend(*dst, src, ea);
}

// out[-i] = src[i] for i in [0, n): the copy of a mirrored run, four pixels at a time where we can.
inline void CopyReversed(uint32_t* out, const uint32_t* src, int n) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= n; i += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out - i - 3), _mm_shuffle_epi32(v, 0x1B));
  }
#endif
  for (; i < n; i++) out[-i] = src[i];
}

void RecordDraw(int op, int x, int y, int x2, int y2, int graph) {
  if (!recording) return;
  HeadlessDraw d{};
  d.op = op;
  d.x = x;
  d.y = y;
  d.x2 = x2;
  d.y2 = y2;
  d.graph = graph;
  d.blendMode = blendMode;
  d.blendParam = blendParamGiven;
  drawRecord.push_back(d);
}

// Unscaled draw, left-right flipped when `mirror`; runs are clipped to the canvas.
void Blit(const ImageEntry& e, int x, int y, bool mirror, bool keyed) {
  int w = e.image.width, h = e.image.height;
  int y0 = std::max(0, -y), y1 = std::min(h, CANVAS_HEIGHT - y);
  unsigned param = Param();
  for (int sy = y0; sy < y1; sy++) {
    uint32_t* dstRow = &coreCanvas[(y + sy) * CANVAS_WIDTH];
    const uint32_t* srcRow = &e.rgb[static_cast<size_t>(sy) * static_cast<size_t>(w)];
    const uint8_t* aRow = &e.alpha[static_cast<size_t>(sy) * static_cast<size_t>(w)];
    if (!keyed) {  // no transparency asked for: every pixel as if opaque
      for (int sx = 0; sx < w; sx++) {
        int dx = mirror ? x + w - 1 - sx : x + sx;
        if (dx >= 0 && dx < CANVAS_WIDTH) PutPixel(&dstRow[dx], srcRow[sx], 255, param);
      }
      continue;
    }
    for (int r = e.rowRuns[static_cast<size_t>(sy)]; r < e.rowRuns[static_cast<size_t>(sy) + 1]; r++) {
      const Run& run = e.runs[static_cast<size_t>(r)];
      // Source columns [a, b) of this run that land on the canvas.
      int a = run.x, b = run.x + run.length;
      if (!mirror) {
        a = std::max(a, -x);
        b = std::min(b, CANVAS_WIDTH - x);
      } else {
        a = std::max(a, x + w - CANVAS_WIDTH);
        b = std::min(b, x + w);
      }
      if (a >= b) continue;
      if (!mirror && run.opaque && param == 255) {
        std::memcpy(&dstRow[x + a], &srcRow[a], static_cast<size_t>(b - a) * sizeof(uint32_t));
        continue;
      }
      if (run.opaque && param == 255) {  // mirrored opaque run: a reversed copy
        CopyReversed(&dstRow[x + w - 1 - a], &srcRow[a], b - a);
        continue;
      }
      for (int sx = a; sx < b; sx++)
        PutPixel(&dstRow[mirror ? x + w - 1 - sx : x + sx], srcRow[sx], aRow[sx], param);
    }
  }
}

void BlitStretched(const ImageEntry& e, int x1, int y1, int x2, int y2, bool keyed) {
  int w = e.image.width, h = e.image.height;
  int dw = x2 - x1, dh = y2 - y1;
  if (dw <= 0 || dh <= 0 || w <= 0 || h <= 0) return;
  int cx0 = std::max(x1, 0), cx1 = std::min(x2, CANVAS_WIDTH);
  int cy0 = std::max(y1, 0), cy1 = std::min(y2, CANVAS_HEIGHT);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  // Each destination pixel takes the source pixel under its centre.
  int columns[CANVAS_WIDTH];
  for (int dx = cx0; dx < cx1; dx++)
    columns[dx - cx0] = static_cast<int>((2LL * (dx - x1) + 1) * w / (2LL * dw));
  unsigned param = Param();
  int previousSy = -1;
  for (int dy = cy0; dy < cy1; dy++) {
    int sy = static_cast<int>((2LL * (dy - y1) + 1) * h / (2LL * dh));
    uint32_t* dstRow = &coreCanvas[dy * CANVAS_WIDTH];
    const uint32_t* srcRow = &e.rgb[static_cast<size_t>(sy) * static_cast<size_t>(w)];
    const uint8_t* aRow = &e.alpha[static_cast<size_t>(sy) * static_cast<size_t>(w)];
    bool rowOpaque = param == 255 && (!keyed || e.opaqueRow[static_cast<size_t>(sy)]);
    if (rowOpaque) {
      if (sy == previousSy)  // the row above came from the same source row and covered it all
        std::memcpy(&dstRow[cx0], &dstRow[cx0 - CANVAS_WIDTH], static_cast<size_t>(cx1 - cx0) * sizeof(uint32_t));
      else
        for (int dx = cx0; dx < cx1; dx++) dstRow[dx] = srcRow[columns[dx - cx0]];
      previousSy = sy;
      continue;
    }
    previousSy = -1;
    for (int dx = cx0; dx < cx1; dx++) {
      int sx = columns[dx - cx0];
      unsigned a = keyed ? aRow[sx] : 255u;
      if (a == 255 && param == 255)
        dstRow[dx] = srcRow[sx];
      else if (a != 0)
        PutPixel(&dstRow[dx], srcRow[sx], a, param);
    }
  }
}

}  // namespace

int CoreAddImage(CoreImage image) {
  auto entry = std::make_unique<ImageEntry>();
  entry->image = std::move(image);
  Prepare(entry.get());
  images.push_back(std::move(entry));
  return static_cast<int>(images.size()) - 1;
}

const CoreImage* CoreImageOf(int handle) {
  const ImageEntry* e = EntryOf(handle);
  return e ? &e->image : nullptr;
}

void CoreReleaseImages() { images.resize(1); }

void CoreClearCanvas() { std::memset(coreCanvas, 0, sizeof coreCanvas); }

void CoreBlendMask(int x, int y, int width, int height, const uint8_t* mask, int pitch, uint32_t rgb) {
  unsigned param = Param();
  for (int my = std::max(0, -y); my < height && y + my < CANVAS_HEIGHT; my++) {
    const uint8_t* m = mask + static_cast<ptrdiff_t>(my) * pitch;
    uint32_t* dstRow = &coreCanvas[(y + my) * CANVAS_WIDTH];
    for (int mx = std::max(0, -x); mx < width && x + mx < CANVAS_WIDTH; mx++)
      if (m[mx] != 0) PutPixel(&dstRow[x + mx], rgb & 0xFFFFFFu, m[mx], param);
  }
}

int SelectDrawTarget(int) { return 0; }

int SetBlendMode(int mode, int param) {
  blendMode = mode == BLEND_ALPHA ? BLEND_ALPHA : BLEND_NONE;
  blendParam = std::clamp(param, 0, 255);
  blendParamGiven = param;
  return 0;
}

int DrawGraphAt(int x, int y, int graph, int transparent) {
  RecordDraw(HEADLESS_DRAW_AT, x, y, 0, 0, graph);
  const ImageEntry* e = EntryOf(graph);
  if (!e) return -1;
  Blit(*e, x, y, false, transparent != 0);
  return 0;
}

int DrawGraphMirrored(int x, int y, int graph, int transparent) {
  RecordDraw(HEADLESS_DRAW_MIRRORED, x, y, 0, 0, graph);
  const ImageEntry* e = EntryOf(graph);
  if (!e) return -1;
  Blit(*e, x, y, true, transparent != 0);
  return 0;
}

int DrawGraphStretched(int x1, int y1, int x2, int y2, int graph, int transparent) {
  RecordDraw(HEADLESS_DRAW_STRETCHED, x1, y1, x2, y2, graph);
  const ImageEntry* e = EntryOf(graph);
  if (!e) return -1;
  BlitStretched(*e, x1, y1, x2, y2, transparent != 0);
  return 0;
}

unsigned MakeColorCode(int red, int green, int blue) {
  auto c = [](int v) { return static_cast<unsigned>(std::clamp(v, 0, 255)); };
  return (c(red) << 16) | (c(green) << 8) | c(blue);
}

void CoreRecordText(int x, int y, const char* text) {
  if (!recording) return;
  RecordDraw(HEADLESS_DRAW_TEXT, x, y, 0, 0, 0);
  std::snprintf(drawRecord.back().text, sizeof drawRecord.back().text, "%s", text);
}

void CoreRecordDraws(int on) {
  if (on) drawRecord.clear();
  recording = on != 0;
}

int CoreDrawCount() { return static_cast<int>(drawRecord.size()); }

const HeadlessDraw* CoreDrawAt(int index) {
  if (index < 0 || index >= CoreDrawCount()) return nullptr;
  return &drawRecord[static_cast<size_t>(index)];
}
