// The canvas and our own blitter: pictures drawn at integer positions, stretched nearest-neighbour
// or mirrored, clipped at the edges, blended per pixel with exact rounding.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/core/core.h"
#include "platform/platform.h"

uint32_t coreCanvas[CANVAS_WIDTH * CANVAS_HEIGHT];

namespace {

// A horizontal stretch of one row, either fully opaque (copied) or to blend. Pixels between runs
// are fully transparent and never visited. A run to blend may take in short opaque pieces and small
// transparent gaps: blending a few more pixels four at a time is cheaper than starting a run.
struct Run {
  int x, length;
  bool opaque;
};
constexpr int MERGE_GAP = 8;   // transparent pixels a run to blend may bridge
constexpr int COPY_RUN = 32;   // opaque pixels that are worth a copy of their own

// What the blitter keeps of a picture: its colours (in the decoded pixels' own memory, the alpha
// bytes cleared) and its alphas apart, with the runs. Nothing else of the decoded picture stays.
struct ImageEntry {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint32_t> rgb;     // the pixels with their alpha byte cleared, ready for the canvas
  std::vector<uint8_t> alpha;    // 0 transparent .. 255 opaque (black-keyed pictures: 0 or 255)
  std::vector<Run> runs;
  std::vector<int> rowRuns;      // first run of each row, plus one past the last
  std::vector<bool> opaqueRow;   // every pixel of the row is opaque
  bool opaque = false;           // every row is
};

std::vector<std::unique_ptr<ImageEntry>> images(1);  // handle 0 names nothing
std::vector<CoreDraw> drawRecord;
bool recording = false;
int blendMode = BLEND_NONE;
int blendParam = 255;     // clamped into 0..255
int blendParamGiven = 255;  // as the game passed it, for the draw record

// Appends a run to the row that starts at runs[rowFirst], joined to the row's last run where both
// are to blend (or short) and only a small gap lies between them.
void AddRun(std::vector<Run>* runs, int rowFirst, Run run) {
  auto copied = [](const Run& r) { return r.opaque && r.length >= COPY_RUN; };
  if (static_cast<int>(runs->size()) > rowFirst) {
    Run& last = runs->back();
    if (run.x - (last.x + last.length) <= MERGE_GAP && !copied(last) && !copied(run)) {
      last.length = run.x + run.length - last.x;
      last.opaque = false;
      return;
    }
  }
  runs->push_back(run);
}

// Lengthens each run to blend of one row towards a multiple of four pixels, over the transparent
// pixels that follow it (which the blend leaves as they are), so that no pixel is blended alone.
void PadRuns(Run* first, Run* end, int width) {
  for (Run* r = first; r != end; r++) {
    if (r->opaque) continue;
    int limit = r + 1 != end ? r[1].x : width;
    r->length = std::min(r->length + (-r->length & 3), limit - r->x);
  }
}

// The first index from x on (below width) whose alpha is not `value`, eight at a time where it can.
int SkipEqual(const uint8_t* alpha, int x, int width, uint8_t value) {
  uint64_t eight = value * 0x0101010101010101u;
  for (uint64_t word; x + 8 <= width; x += 8) {
    std::memcpy(&word, alpha + x, sizeof word);
    if (word != eight) break;
  }
  while (x < width && alpha[x] == value) x++;
  return x;
}

// Splits the decoded pixels into alpha and colour; the colour keeps the pixels' own memory.
void Prepare(ImageEntry* entry, CoreImage&& img) {
  entry->width = img.width;
  entry->height = img.height;
  entry->hasAlpha = img.hasAlpha;
  size_t count = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
  entry->rgb = std::move(img.pixels);
  entry->rgb.resize(count);
  entry->alpha.resize(count);
  uint32_t* rgb = entry->rgb.data();
  uint8_t* alpha = entry->alpha.data();
  if (img.hasAlpha)
    for (size_t i = 0; i < count; i++) alpha[i] = static_cast<uint8_t>(rgb[i] >> 24);
  for (size_t i = 0; i < count; i++) rgb[i] &= 0xFFFFFFu;
  if (!img.hasAlpha)
    for (size_t i = 0; i < count; i++) alpha[i] = rgb[i] == 0 ? 0 : 255;
  entry->rowRuns.push_back(0);
  for (int y = 0; y < img.height; y++) {
    const uint8_t* a = &entry->alpha[static_cast<size_t>(y) * static_cast<size_t>(img.width)];
    int first = entry->rowRuns.back();
    int x = 0;
    while (x < img.width) {
      if (a[x] == 0) {
        x = SkipEqual(a, x, img.width, 0);
        continue;
      }
      bool opaque = a[x] == 255;
      int start = x;
      if (opaque)
        x = SkipEqual(a, x, img.width, 255);
      else
        while (x < img.width && a[x] != 0 && a[x] != 255) x++;
      AddRun(&entry->runs, first, {start, x - start, opaque});
    }
    int last = static_cast<int>(entry->runs.size());
    PadRuns(entry->runs.data() + first, entry->runs.data() + last, img.width);
    const Run& only = entry->runs.empty() ? Run{0, 0, false} : entry->runs.back();
    entry->opaqueRow.push_back(last == first + 1 && only.opaque && only.length == img.width);
    entry->rowRuns.push_back(last);
  }
  entry->opaque = std::find(entry->opaqueRow.begin(), entry->opaqueRow.end(), false) == entry->opaqueRow.end();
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

#ifdef __SSE2__
// The same arithmetic as Blend and PutPixel, on four pixels at once in 16-bit lanes: every
// intermediate value stays below 65536, so the results are the same bit for bit. An alpha of 255
// gives the source and 0 the destination, so no pixel needs a branch of its own.

// x / 255 rounded down in each 16-bit lane: (x * 0x8081) >> 23 is exact for every 16-bit x.
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-0x7F7F)), 7); }

// Four alpha bytes (read as one word) as four 32-bit lanes.
inline __m128i Alpha4(uint32_t bytes) {
  __m128i zero = _mm_setzero_si128();
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
}

// Two pixels' channels (16-bit lanes) blended with their alphas (the same lanes).
inline __m128i BlendChannels(__m128i dst, __m128i src, __m128i a) {
  __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(dst, inv));
  return Div255(_mm_add_epi16(sum, _mm_set1_epi16(127)));
}

// Four pixels: dst blended towards src by the alphas in `a` (32-bit lanes, 0..255).
inline __m128i Blend4(__m128i dst, __m128i src, __m128i a) {
  __m128i zero = _mm_setzero_si128();
  __m128i both = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each alpha in both halves of its lane
  __m128i lo = BlendChannels(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(src, zero),
                             _mm_unpacklo_epi32(both, both));
  __m128i hi = BlendChannels(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(src, zero),
                             _mm_unpackhi_epi32(both, both));
  return _mm_packus_epi16(lo, hi);
}
#endif

#ifdef __SSE2__
// Four pixels: `s` the source in destination order, `bytes` their alphas as read from the picture
// (in source order, so reversed for a mirrored draw). Four transparent pixels are left out before.
inline void BlendBlock(uint32_t* dst, __m128i s, uint32_t bytes, unsigned param, bool reversed) {
  __m128i* out = reinterpret_cast<__m128i*>(dst);
  if (param == 255 && bytes == 0xFFFFFFFFu) {  // all opaque
    _mm_storeu_si128(out, s);
    return;
  }
  if (param == 255 && (bytes & 0x7F7F7F7Fu) == ((bytes >> 7) & 0x01010101u) * 0x7Fu) {
    // each alpha 0 or 255: keep the pixel or take the source's, through a mask of the alpha bytes
    __m128i twice = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)),
                                      _mm_cvtsi32_si128(static_cast<int>(bytes)));
    __m128i take = _mm_unpacklo_epi16(twice, twice);
    if (reversed) take = _mm_shuffle_epi32(take, 0x1B);
    _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(take, s), _mm_andnot_si128(take, _mm_loadu_si128(out))));
    return;
  }
  __m128i a = Alpha4(bytes);
  if (reversed) a = _mm_shuffle_epi32(a, 0x1B);
  if (param != 255)
    a = Div255(_mm_add_epi32(_mm_mullo_epi16(a, _mm_set1_epi32(static_cast<int>(param))), _mm_set1_epi32(127)));
  _mm_storeu_si128(out, Blend4(_mm_loadu_si128(out), s, a));
}
#endif

// dst[i] takes src[i] with alpha[i] times the parameter, for i in [0, n); `reversed` takes
// src[n - 1 - i] and alpha[n - 1 - i] instead (a mirrored draw).
void BlendSpan(uint32_t* dst, const uint32_t* src, const uint8_t* alpha, int n, unsigned param, bool reversed) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= n; i += 4) {
    int at = reversed ? n - 4 - i : i;
    uint32_t bytes;
    std::memcpy(&bytes, alpha + at, sizeof bytes);
    if (bytes == 0 && param == 255) continue;
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
    BlendBlock(dst + i, reversed ? _mm_shuffle_epi32(s, 0x1B) : s, bytes, param, reversed);
  }
#endif
  for (; i < n; i++) {
    int at = reversed ? n - 1 - i : i;
    PutPixel(&dst[i], src[at], alpha[at], param);
  }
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
  CoreDraw d{};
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
  int w = e.width, h = e.height;
  int y0 = std::max(0, -y), y1 = std::min(h, CANVAS_HEIGHT - y);
  // Source columns [left, right) land on the canvas.
  int left = mirror ? std::max(0, x + w - CANVAS_WIDTH) : std::max(0, -x);
  int right = mirror ? std::min(w, x + w) : std::min(w, CANVAS_WIDTH - x);
  if (left >= right) return;
  unsigned param = Param();
  if ((e.opaque || !keyed) && param == 255) {  // a plain rectangle: one copy a row
    for (int sy = y0; sy < y1; sy++) {
      uint32_t* dstRow = &coreCanvas[(y + sy) * CANVAS_WIDTH];
      const uint32_t* srcRow = &e.rgb[static_cast<size_t>(sy) * static_cast<size_t>(w)];
      if (mirror)
        CopyReversed(&dstRow[x + w - 1 - left], &srcRow[left], right - left);
      else
        std::memcpy(&dstRow[x + left], &srcRow[left], static_cast<size_t>(right - left) * sizeof(uint32_t));
    }
    return;
  }
  const Run* runs = e.runs.data();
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
    const Run* end = runs + e.rowRuns[static_cast<size_t>(sy) + 1];
    for (const Run* run = runs + e.rowRuns[static_cast<size_t>(sy)]; run != end; run++) {
      int a = std::max(run->x, left), b = std::min(run->x + run->length, right);
      if (a >= b) continue;
      if (run->opaque && param == 255) {
        if (mirror)
          CopyReversed(&dstRow[x + w - 1 - a], &srcRow[a], b - a);
        else
          std::memcpy(&dstRow[x + a], &srcRow[a], static_cast<size_t>(b - a) * sizeof(uint32_t));
        continue;
      }
      BlendSpan(&dstRow[mirror ? x + w - b : x + a], &srcRow[a], &aRow[a], b - a, param, mirror);
    }
  }
}

// How the destination columns of a stretch take their source columns: one for one, each source
// column twice, or any other way.
enum class ColumnStep { SAME, DOUBLED, OTHER };

// dst[i] = src[columns[i]] for i in [0, n).
void PickColumns(uint32_t* dst, const uint32_t* src, const int* columns, int n, ColumnStep step) {
  if (step == ColumnStep::SAME) {
    std::memcpy(dst, src + columns[0], static_cast<size_t>(n) * sizeof(uint32_t));
    return;
  }
  int i = 0;
#ifdef __SSE2__
  if (step == ColumnStep::DOUBLED) {
    if (n > 1 && columns[0] != columns[1]) {  // the first column is the second of its pair
      dst[0] = src[columns[0]];
      i = 1;
    }
    for (; i + 4 <= n; i += 4) {
      __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + columns[i]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi32(two, two));
    }
  }
#endif
  for (; i < n; i++) dst[i] = src[columns[i]];
}

// dst[i] takes srcRow[columns[i]], for i in [0, n): copied when opaque, else blended with
// alpha[columns[i]] (255 for every pixel without alpha) times the parameter.
void StretchSpan(uint32_t* dst, const uint32_t* srcRow, const uint8_t* alpha, const int* columns, int n,
                 ColumnStep step, unsigned param, bool opaque) {
  if (opaque && param == 255) {
    PickColumns(dst, srcRow, columns, n, step);
    return;
  }
  uint32_t picked[CANVAS_WIDTH];
  uint8_t pickedAlpha[CANVAS_WIDTH];
  PickColumns(picked, srcRow, columns, n, step);
  for (int i = 0; i < n; i++) pickedAlpha[i] = alpha ? alpha[columns[i]] : 255;
  BlendSpan(dst, picked, pickedAlpha, n, param, false);
}

void BlitStretched(const ImageEntry& e, int x1, int y1, int x2, int y2, bool keyed) {
  int w = e.width, h = e.height;
  int dw = x2 - x1, dh = y2 - y1;
  if (dw <= 0 || dh <= 0 || w <= 0 || h <= 0) return;
  int cx0 = std::max(x1, 0), cx1 = std::min(x2, CANVAS_WIDTH);
  int cy0 = std::max(y1, 0), cy1 = std::min(y2, CANVAS_HEIGHT);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  // Each destination pixel takes the source pixel under its centre.
  int columns[CANVAS_WIDTH];
  for (int dx = cx0; dx < cx1; dx++)
    columns[dx - cx0] = static_cast<int>((2LL * (dx - x1) + 1) * w / (2LL * dw));
  ColumnStep step = dw == w ? ColumnStep::SAME : dw == 2 * w ? ColumnStep::DOUBLED : ColumnStep::OTHER;
  int n = cx1 - cx0;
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
        std::memcpy(&dstRow[cx0], &dstRow[cx0 - CANVAS_WIDTH], static_cast<size_t>(n) * sizeof(uint32_t));
      else
        PickColumns(&dstRow[cx0], srcRow, columns, n, step);
      previousSy = sy;
      continue;
    }
    previousSy = -1;
    if (!keyed) {
      StretchSpan(&dstRow[cx0], srcRow, nullptr, columns, n, step, param, true);
      continue;
    }
    // Each run of the source row goes to the destination columns that take their pixels from it.
    const Run* end = e.runs.data() + e.rowRuns[static_cast<size_t>(sy) + 1];
    int i = 0;
    for (const Run* run = e.runs.data() + e.rowRuns[static_cast<size_t>(sy)]; run != end && i < n; run++) {
      while (i < n && columns[i] < run->x) i++;
      int j = i;
      while (j < n && columns[j] < run->x + run->length) j++;
      if (j > i) StretchSpan(&dstRow[cx0 + i], srcRow, aRow, columns + i, j - i, step, param, run->opaque);
      i = j;
    }
  }
}

}  // namespace

int CoreAddImage(CoreImage image) {
  auto entry = std::make_unique<ImageEntry>();
  Prepare(entry.get(), std::move(image));
  images.push_back(std::move(entry));
  return static_cast<int>(images.size()) - 1;
}

std::optional<CoreImage> CoreImageOf(int handle) {
  const ImageEntry* e = EntryOf(handle);
  if (!e) return std::nullopt;
  CoreImage image;
  image.width = e->width;
  image.height = e->height;
  image.hasAlpha = e->hasAlpha;
  image.pixels.resize(e->rgb.size());
  for (size_t i = 0; i < e->rgb.size(); i++)
    image.pixels[i] = (e->hasAlpha ? uint32_t(e->alpha[i]) << 24 : 0xFF000000u) | e->rgb[i];
  return image;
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
  RecordDraw(CORE_DRAW_AT, x, y, 0, 0, graph);
  const ImageEntry* e = EntryOf(graph);
  if (!e) return -1;
  Blit(*e, x, y, false, transparent != 0);
  return 0;
}

int DrawGraphMirrored(int x, int y, int graph, int transparent) {
  RecordDraw(CORE_DRAW_MIRRORED, x, y, 0, 0, graph);
  const ImageEntry* e = EntryOf(graph);
  if (!e) return -1;
  Blit(*e, x, y, true, transparent != 0);
  return 0;
}

int DrawGraphStretched(int x1, int y1, int x2, int y2, int graph, int transparent) {
  RecordDraw(CORE_DRAW_STRETCHED, x1, y1, x2, y2, graph);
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
  RecordDraw(CORE_DRAW_TEXT, x, y, 0, 0, 0);
  std::snprintf(drawRecord.back().text, sizeof drawRecord.back().text, "%s", text);
}

void CoreRecordDraws(int on) {
  if (on) drawRecord.clear();
  recording = on != 0;
}

int CoreDrawCount() { return static_cast<int>(drawRecord.size()); }

const CoreDraw* CoreDrawAt(int index) {
  if (index < 0 || index >= CoreDrawCount()) return nullptr;
  return &drawRecord[static_cast<size_t>(index)];
}
