// The intro movie: twelve seconds of the game playing itself in the meadow, filling the 640 x 480
// window at 24 frames a second. The figure walks onto ground that is not there and falls, the
// guide mocks him, he tries again, jumps the pit, stops short of a spike that springs from the
// floor and walks on; the title comes back and the picture fades out. Encoded with libtheora.
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "content.h"
#include "font.h"
#include "output.h"
#include "palette.h"
#include "scenery.h"
#include "sprites.h"

namespace {

constexpr int kW = 640, kH = 480, kFps = 24, kFrames = 12 * kFps;
constexpr int kFloorY = 448, kStandY = kFloorY - 64;  // the floor row, and the figure's top on it
constexpr int kPitFirst = 8, kPitLast = 10;           // columns of the ground that gives way
constexpr int kSpikeColumn = 14;                      // where the floor spike hides
constexpr double kWalk = 6, kGravity = 2, kJumpSpeed = -20, kJumpWalk = 7;  // pixels per movie frame

// Where everything stands in one frame of the movie.
struct Shot {
  double x = 0, y = 0;
  int pose = 0;          // walk cell of the figure
  bool figure = false;
  bool pitOpen = false;  // the false ground is gone
  bool pitFlash = false; // the frame it goes
  double spikeY = kFloorY;  // top of the spike flying up (kFloorY: still hidden in the floor)
  int burst = -1;        // death burst frame, -1 for none
  double burstX = 0;
  int panelAlpha = 0;    // the guide's panel
  int logoAlpha = 0;     // the title
  int fade = 0;          // black over everything
};

double Ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

// Alpha of something shown from `from` to `to` seconds, fading in and out over `edge` seconds.
int ShownBetween(double t, double from, double to, double edge) {
  return int(255 * std::clamp(std::min(t - from, to - t) / edge, 0.0, 1.0));
}

// The figure's two tries, stepped frame by frame the way the game moves him: he drops in at the
// top left, lands and walks; the first time the ground under the pit gives way, the second time
// he jumps it, then halts while the floor spike shoots past and walks off to the right.
std::vector<Shot> Script() {
  std::vector<Shot> shots(kFrames);
  enum Phase { Waiting, Falling, Walking, Jumping, Halting, Dropping, Gone } phase = Waiting;
  int attempt = 0, walkCount = 0, haltFrames = 0, deathFrame = -1;
  double x = 0, y = 0, vy = 0, deathX = 0, spikeY = kFloorY;
  bool pitOpen = false, spikeSprung = false;
  for (int f = 0; f < kFrames; f++) {
    const double t = double(f) / kFps;
    Shot& s = shots[size_t(f)];
    const bool respawn = attempt == 0 ? t >= 0.8 : (attempt == 1 && phase == Gone && f - deathFrame >= 34);
    if ((phase == Waiting || phase == Gone) && respawn) phase = Falling, x = 0, y = 50, vy = -4, attempt++;
    if (phase == Falling || phase == Jumping) {
      vy += kGravity;
      y += vy;
      if (phase == Jumping) x += kJumpWalk;
      if (y >= kStandY) y = kStandY, vy = 0, phase = Walking;
    } else if (phase == Walking) {
      x += kWalk;
      walkCount++;
      if (attempt == 1 && x >= kPitFirst * 32 - 4) phase = Dropping, pitOpen = true, s.pitFlash = true;
      if (attempt == 2 && x >= kPitFirst * 32 - 36 && x < kPitFirst * 32) phase = Jumping, vy = kJumpSpeed;
      if (attempt == 2 && !spikeSprung && x >= kSpikeColumn * 32 - 88) phase = Halting, spikeSprung = true;
      if (x > kW) phase = Gone;
    } else if (phase == Halting) {
      if (++haltFrames > 18) phase = Walking;
    } else if (phase == Dropping) {  // walks on into the pit as the ground goes
      vy += kGravity;
      y += vy;
      x += kWalk / 2;
      if (y > kH) phase = Gone, deathFrame = f, deathX = x;
    }
    if (spikeSprung && spikeY > -40) spikeY -= spikeY == kFloorY ? 6 : 14;  // a twitch, then away
    s.x = x, s.y = y, s.figure = phase != Waiting && phase != Gone;
    s.pose = phase == Walking ? (walkCount / 4) % 3 : (phase == Halting ? 0 : 1);
    s.pitOpen = pitOpen;
    s.spikeY = spikeY;
    if (deathFrame >= 0 && f - deathFrame < 47) s.burst = f - deathFrame, s.burstX = deathX + 16;
    const double deathT = deathFrame >= 0 ? double(deathFrame) / kFps : 99;
    s.panelAlpha = ShownBetween(t, deathT + 0.2, deathT + 1.8, 0.2) * 230 / 255;
    s.logoAlpha = std::max(ShownBetween(t, -1, 2.7, 0.4), ShownBetween(t, 9.6, 13, 0.4));
    s.fade = int(255 * std::clamp((t - 11.3) / 0.6, 0.0, 1.0));
  }
  return shots;
}

// The title as it drops in, on a clear layer of its own.
Image Logo(double t) {
  Image im(kW, 230);
  const int hy = int(-100 + 110 * Ease(t * 1.6));
  DrawTextGradient(im, 320 - TextWidth("HASK", 10) / 2, hy, "HASK", 10, 10, kWhite, Rgb(255, 200, 80), kInk, 3);
  const int zx = int(700 - (700 - (320 - TextWidth("ZOMVALE", 8) / 2)) * Ease((t - 0.3) * 1.6));
  DrawTextGradient(im, zx, 94, "ZOMVALE", 8, 10, kYellow, Rgb(240, 70, 40), kInk, 3);
  if (t > 0.9) DrawTextCentred(im, 320, 184, "A TRAP PLATFORM GAME", 3, kWhite, kInk, 2);
  return im;
}

struct Cast {
  Image background, ground, spikes, panel, logoStill;
  Image walk[3];
};

Cast Assemble() {
  Cast c{MeadowBackground(), GroundBlock(), Spikes(),
         GuidePanel({"THE GROUND THERE WAS A LIE.", "IT DOES THAT HERE. TRY AGAIN!"}), Logo(9), {}};
  for (int k = 0; k < 3; k++) c.walk[k] = PlayerFrame(k);
  return c;
}

Image Render(const Cast& cast, const Shot& s, int f) {
  Image im = cast.background;
  if (s.spikeY < kFloorY) Blit(im, cast.spikes, kSpikeColumn * 32, int(s.spikeY));  // rising out of the floor
  for (int col = 0; col < kW / 32; col++) {
    const bool pit = col >= kPitFirst && col <= kPitLast;
    if (pit && s.pitOpen && !s.pitFlash) continue;
    Blit(im, cast.ground, col * 32, kFloorY);
    if (pit && s.pitFlash) BlendRect(im, col * 32, kFloorY, 32, 32, WithAlpha(kWhite, 200));
  }
  if (s.figure) Blit(im, cast.walk[s.pose], int(s.x), int(s.y));
  if (s.burst >= 0) Blit(im, DeathBurst(s.burst), int(s.burstX) - 176, kH - 40 - 96);  // centred 40 above the bottom
  if (s.panelAlpha > 0) Blit(im, cast.panel, 0, 65, s.panelAlpha);
  if (s.logoAlpha > 0) {
    const double t = double(f) / kFps;
    Blit(im, t < 5 ? Logo(t) : cast.logoStill, 0, 24, s.logoAlpha);  // dropping in at first, still at the end
  }
  if (s.fade > 0) BlendRect(im, 0, 0, kW, kH, WithAlpha(Rgb(0, 0, 0), s.fade));
  return im;
}

unsigned char Clamp8(double v) { return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : std::lround(v))); }

struct Planes {
  std::vector<unsigned char> y = std::vector<unsigned char>(size_t(kW * kH));
  std::vector<unsigned char> cb = std::vector<unsigned char>(size_t(kW * kH / 4));
  std::vector<unsigned char> cr = std::vector<unsigned char>(size_t(kW * kH / 4));
};

// BT.601 studio-range Y'CbCr 4:2:0 planes of a frame.
void ToYuv(const Image& im, Planes& p) {
  for (int j = 0; j < kH; j++)
    for (int i = 0; i < kW; i++) {
      const uint32_t c = im.px[size_t(j * kW + i)];
      p.y[size_t(j * kW + i)] = Clamp8(16 + 0.257 * ChanR(c) + 0.504 * ChanG(c) + 0.098 * ChanB(c));
    }
  for (int j = 0; j < kH / 2; j++)
    for (int i = 0; i < kW / 2; i++) {
      double r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; k++) {
        const uint32_t c = im.px[size_t((2 * j + k / 2) * kW + 2 * i + k % 2)];
        r += ChanR(c) / 4.0, g += ChanG(c) / 4.0, b += ChanB(c) / 4.0;
      }
      p.cb[size_t(j * kW / 2 + i)] = Clamp8(128 - 0.148 * r - 0.291 * g + 0.439 * b);
      p.cr[size_t(j * kW / 2 + i)] = Clamp8(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    }
}

// Frames first to first + count as Y'CbCr planes, drawn by a few threads side by side.
void DrawFrames(const std::vector<Shot>& shots, const Cast& cast, int first, std::vector<Planes>& out) {
  const int workers = int(out.size());
  std::vector<std::thread> threads;
  for (int w = 0; w < workers && first + w < kFrames; w++)
    threads.emplace_back([&, w] { ToYuv(Render(cast, shots[size_t(first + w)], first + w), out[size_t(w)]); });
  for (std::thread& t : threads) t.join();
}

}  // namespace

MovieCues IntroMovieCues() {
  const std::vector<Shot> shots = Script();
  auto firstFrame = [&](bool (*happens)(const Shot&)) {
    for (size_t f = 0; f < shots.size(); f++)
      if (happens(shots[f])) return double(f) / kFps;
    return double(kFrames) / kFps;
  };
  return {firstFrame([](const Shot& s) { return s.pitFlash; }), firstFrame([](const Shot& s) { return s.burst == 0; }),
          firstFrame([](const Shot& s) { return s.spikeY < kFloorY; }), firstFrame([](const Shot& s) { return s.fade > 0; }),
          double(kFrames) / kFps};
}

void MakeMovie() {
  const std::vector<Shot> shots = Script();
  const Cast cast = Assemble();
  std::vector<Planes> batch(4);
  const std::string path = OutputPath("ruzoruzar.ogv");
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) Fail("cannot write " + path);
  th_info info;
  th_info_init(&info);
  info.frame_width = info.pic_width = kW;
  info.frame_height = info.pic_height = kH;
  info.pic_x = info.pic_y = 0;
  info.fps_numerator = kFps;
  info.fps_denominator = 1;
  info.aspect_numerator = info.aspect_denominator = 1;
  info.colorspace = TH_CS_ITU_REC_470BG;
  info.pixel_fmt = TH_PF_420;
  info.quality = 48;
  info.target_bitrate = 0;
  th_enc_ctx* enc = th_encode_alloc(&info);
  if (!enc) Fail("Theora encoder set-up failed");
  int speed = 0;  // the fastest search: the pictures are flat colours over a still background
  if (th_encode_ctl(enc, TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof speed) == 0)
    th_encode_ctl(enc, TH_ENCCTL_SET_SPLEVEL, &speed, sizeof speed);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x5a4d);  // fixed serial: the same bytes every build
  th_comment tc;
  th_comment_init(&tc);
  ogg_packet op;
  ogg_page og;
  auto writePage = [&](const ogg_page& page) {
    std::fwrite(page.header, 1, size_t(page.header_len), out);
    std::fwrite(page.body, 1, size_t(page.body_len), out);
  };
  bool first = true;
  while (th_encode_flushheader(enc, &tc, &op) > 0) {
    ogg_stream_packetin(&os, &op);
    if (first) {  // the first header packet sits alone on the first page
      while (ogg_stream_flush(&os, &og) != 0) writePage(og);
      first = false;
    }
  }
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);
  for (int f = 0; f < kFrames; f++) {
    if (f % int(batch.size()) == 0) DrawFrames(shots, cast, f, batch);
    Planes& p = batch[size_t(f) % batch.size()];
    th_ycbcr_buffer planes;
    planes[0] = {kW, kH, kW, p.y.data()};
    planes[1] = {kW / 2, kH / 2, kW / 2, p.cb.data()};
    planes[2] = {kW / 2, kH / 2, kW / 2, p.cr.data()};
    if (th_encode_ycbcr_in(enc, planes) != 0) Fail("Theora frame rejected");
    while (th_encode_packetout(enc, f == kFrames - 1, &op) > 0) {
      ogg_stream_packetin(&os, &op);
      while (ogg_stream_pageout(&os, &og) != 0) writePage(og);
    }
  }
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);
  ogg_stream_clear(&os);
  th_comment_clear(&tc);
  th_encode_free(enc);
  th_info_clear(&info);
  std::fclose(out);
}
