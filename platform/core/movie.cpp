// The movie player: an Ogg Theora stream read with libogg, decoded with libtheora, each frame
// converted from Y'CbCr to RGB and drawn at its own size, centred on a black canvas, and shown at
// the movie's rate through the clock, input and screen of the front end.
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/core.h"
#include "platform/platform.h"

struct CoreMovie {
  FILE* file = nullptr;
  int64_t bytesRead = 0;
  bool atEnd = false;
  ogg_sync_state sync;
  ogg_stream_state stream;
  bool streamOpen = false;
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_dec_ctx* decoder = nullptr;
};

namespace {

const char* const NO_THEORA = "no Theora stream in it";

// Gives the next page of the file; false at its end (atEnd), or once the file has been read up to
// `upTo` bytes without one.
bool NextPage(CoreMovie* m, ogg_page* page, int64_t upTo) {
  while (ogg_sync_pageout(&m->sync, page) != 1) {
    if (m->bytesRead >= upTo) return false;
    char* buffer = ogg_sync_buffer(&m->sync, 4096);
    size_t n = std::fread(buffer, 1, 4096, m->file);
    if (n == 0) {
      m->atEnd = true;
      return false;
    }
    ogg_sync_wrote(&m->sync, static_cast<long>(n));
    m->bytesRead += static_cast<int64_t>(n);
  }
  return true;
}

// Finds the Theora stream among the first pages and reads its three header packets, all within
// the file's first MOVIE_SEARCH_BYTES.
bool ReadHeaders(CoreMovie* m, const char** why) {
  ogg_page page;
  ogg_packet packet;
  int headers = 0;
  while (headers < 3) {
    if (!NextPage(m, &page, MOVIE_SEARCH_BYTES)) {
      if (!m->atEnd) *why = "no Theora headers in its first 16 MB";  // keep in step with MOVIE_SEARCH_BYTES
      return false;
    }
    if (!m->streamOpen) {
      if (!ogg_page_bos(&page)) return false;  // the first pages gave no Theora stream
      ogg_stream_state candidate;
      ogg_stream_init(&candidate, ogg_page_serialno(&page));
      ogg_stream_pagein(&candidate, &page);
      if (ogg_stream_packetout(&candidate, &packet) == 1 &&
          th_decode_headerin(&m->info, &m->comment, &m->setup, &packet) > 0) {
        m->stream = candidate;
        m->streamOpen = true;
        headers = 1;
      } else {
        ogg_stream_clear(&candidate);
      }
      continue;
    }
    if (ogg_page_serialno(&page) != m->stream.serialno) continue;
    ogg_stream_pagein(&m->stream, &page);
    while (headers < 3) {
      int got = ogg_stream_packetout(&m->stream, &packet);
      if (got == 0) break;
      if (got < 0 || th_decode_headerin(&m->info, &m->comment, &m->setup, &packet) <= 0) return false;
      headers++;
    }
  }
  return true;
}

// The decoder holds several frames of the size the header gives: refuse a size we would not show
// before anything is allocated for it.
bool FrameUsable(const th_info& info, const char** why) {
  if (info.frame_width <= MAX_MOVIE_SIDE && info.frame_height <= MAX_MOVIE_SIDE) return true;
  *why = "frames larger than 1920 x 1920 pixels";  // keep in step with MAX_MOVIE_SIDE
  return false;
}

inline uint8_t Clamp8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

void DrawFrame(const CoreMovie* m, th_ycbcr_buffer planes) {
  CoreClearCanvas();
  const th_info& ti = m->info;
  int w = static_cast<int>(ti.pic_width), h = static_cast<int>(ti.pic_height);
  int left = (CANVAS_WIDTH - w) / 2, top = (CANVAS_HEIGHT - h) / 2;
  int xShift = ti.pixel_fmt == TH_PF_444 ? 0 : 1;
  int yShift = ti.pixel_fmt == TH_PF_420 ? 1 : 0;
  for (int y = std::max(0, -top); y < h && top + y < CANVAS_HEIGHT; y++) {
    int py = static_cast<int>(ti.pic_y) + y;
    const uint8_t* yRow = planes[0].data + static_cast<ptrdiff_t>(py) * planes[0].stride;
    const uint8_t* cbRow = planes[1].data + static_cast<ptrdiff_t>(py >> yShift) * planes[1].stride;
    const uint8_t* crRow = planes[2].data + static_cast<ptrdiff_t>(py >> yShift) * planes[2].stride;
    uint32_t* out = &coreCanvas[(top + y) * CANVAS_WIDTH];
    for (int x = std::max(0, -left); x < w && left + x < CANVAS_WIDTH; x++) {
      int px = static_cast<int>(ti.pic_x) + x;
      int c = (yRow[px] - 16) * 298, d = cbRow[px >> xShift] - 128, e = crRow[px >> xShift] - 128;
      uint32_t r = Clamp8((c + 409 * e + 128) >> 8);
      uint32_t g = Clamp8((c - 100 * d - 208 * e + 128) >> 8);
      uint32_t b = Clamp8((c + 516 * d + 128) >> 8);
      out[left + x] = (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

CoreMovie* MovieOpen(const char* path) {
  FILE* file = path ? CoreOpenPlainFile(path) : nullptr;
  if (!file) {
    CoreLog("Cannot play movie \"%s\": cannot open it as a plain file", path ? path : "(null)");
    return nullptr;
  }
  CoreMovie* m = new CoreMovie;
  m->file = file;
  ogg_sync_init(&m->sync);
  th_info_init(&m->info);
  th_comment_init(&m->comment);
  const char* why = NO_THEORA;
  if (ReadHeaders(m, &why) && FrameUsable(m->info, &why)) m->decoder = th_decode_alloc(&m->info, m->setup);
  if (!m->decoder || m->info.pic_width == 0 || m->info.pic_height == 0) {
    CoreLog("Cannot play movie \"%s\": %s", path, why);
    MovieClose(m);
    return nullptr;
  }
  return m;
}

void MovieClose(CoreMovie* m) {
  if (!m) return;
  if (m->decoder) th_decode_free(m->decoder);
  if (m->setup) th_setup_free(m->setup);
  th_comment_clear(&m->comment);
  th_info_clear(&m->info);
  if (m->streamOpen) ogg_stream_clear(&m->stream);
  ogg_sync_clear(&m->sync);
  std::fclose(m->file);
  delete m;
}

double MovieFrameSeconds(const CoreMovie* m) {
  if (m->info.fps_numerator == 0 || m->info.fps_denominator == 0) return 1.0 / 30.0;
  return static_cast<double>(m->info.fps_denominator) / m->info.fps_numerator;
}

// A frame that cannot be decoded, and a long stretch of the file without a whole frame, still take
// a frame's time with the picture kept: however long a run of them, the player is heard. What the
// stretch held of an unfinished frame is dropped, so the memory it takes stays bounded too.
bool MovieNextFrame(CoreMovie* m) {
  ogg_packet packet;
  ogg_page page;
  int64_t upTo = m->bytesRead + MOVIE_SEARCH_BYTES;
  for (;;) {
    int got = ogg_stream_packetout(&m->stream, &packet);
    if (got == 1) {
      int r = th_decode_packetin(m->decoder, &packet, nullptr);
      th_ycbcr_buffer planes;
      if ((r == 0 || r == TH_DUPFRAME) && th_decode_ycbcr_out(m->decoder, planes) == 0) DrawFrame(m, planes);
      return true;
    }
    if (got < 0) continue;  // a gap in the stream
    if (!NextPage(m, &page, upTo)) {
      if (m->atEnd) return false;
      ogg_stream_reset(&m->stream);
      return true;
    }
    if (ogg_page_serialno(&page) == m->stream.serialno) ogg_stream_pagein(&m->stream, &page);
  }
}

int coreMovieFramesShown;

namespace {

uint32_t canvasBeforeMovie[CANVAS_WIDTH * CANVAS_HEIGHT];

// True on a fresh press. Whatever is let go drops out of `held`, so pressing it again is fresh.
bool FreshPress(CoreInput* held) {
  if (CoreFreshPress(*held, coreInput)) return true;
  for (int k = 0; k < 256; k++) held->keys[k] &= coreInput.keys[k];
  held->padBits &= coreInput.padBits;
  held->mouseButtons &= coreInput.mouseButtons;
  return false;
}

}  // namespace

int CorePlayMovie(const char* path, int cancelMode, const CoreMovieHost& host) {
  CoreMovie* movie = MovieOpen(path);
  coreMovieFramesShown = 0;
  if (!movie) return -1;
  std::memcpy(canvasBeforeMovie, coreCanvas, sizeof canvasBeforeMovie);
  CoreClearCanvas();  // shown while the first frames cannot be decoded
  CoreInput held = corePreviousInput;
  bool cancellable = cancelMode == MOVIE_CANCEL_BY_INPUT;
  double frameMs = MovieFrameSeconds(movie) * 1000.0;
  int64_t start = host.now();
  bool stop = false;
  while (!stop && !(cancellable && FreshPress(&held)) && MovieNextFrame(movie)) {
    host.show();
    coreMovieFramesShown++;
    int64_t due = start + std::llround(coreMovieFramesShown * frameMs);
    // Heard at least once a picture, even when the picture came too late to leave time to wait.
    do stop = !host.waitUntil(due) || (cancellable && FreshPress(&held));
    while (!stop && host.now() < due);
  }
  MovieClose(movie);
  std::memcpy(coreCanvas, canvasBeforeMovie, sizeof canvasBeforeMovie);
  return 0;
}
