// The intro movie: five seconds of the title logo arriving over a starry sky, encoded with
// libtheora into an Ogg file at 320 x 240, 24 frames a second.
#include <theora/theoraenc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content.h"
#include "font.h"
#include "output.h"
#include "palette.h"
#include "sprites.h"

namespace {

constexpr int kW = 320, kH = 240, kFps = 24, kFrames = 5 * kFps;

double Ease(double t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

Image MovieFrame(int f) {
  const double t = double(f) / kFps;
  Image im(kW, kH);
  VerticalGradient(im, 0, kH, Rgb(10, 14, 50), Rgb(60, 30, 90));
  Rng rng(77);
  for (int k = 0; k < 70; k++) {  // stars drifting left
    const double x = std::fmod(rng.Range(0, kW * 4) - t * (10 + k % 3 * 12) + kW * 8, double(kW));
    const int y = rng.Range(0, 200), b = rng.Range(110, 255);
    im.Set(int(x), y, Rgb(b, b, b));
  }
  FillRect(im, 0, 208, kW, 32, Rgb(139, 92, 52));
  FillRect(im, 0, 208, kW, 5, Rgb(76, 176, 64));
  const Image spikes = Spikes();
  for (int k = 0; k < 3; k++) {  // spikes spring up as the figure nears them
    const int rise = int(32 * Ease((t - 1.2 - k * 0.9) * 4));
    Image part = Crop(spikes, 0, 0, 32, rise);
    Blit(im, part, 120 + k * 64, 208 - rise);
  }
  // The figure walks on into the last spike, as figures in this game do.
  const double walkX = -32 + t * 60, hitT = (248 - 24 + 32) / 60.0;
  if (t < hitT) {
    Blit(im, PlayerFrame((f / 4) % 3), int(walkX), 208 - 64);
  } else {
    const double r = 6 + (t - hitT) * 120;
    Ring(im, 240, 176, r - 3, r, WithAlpha(Rgb(255, 140, 60), int(255 * std::max(0.0, 1 - (t - hitT) * 1.5))));
    FillCircle(im, 240, 176, std::max(0.0, 14 - (t - hitT) * 40), WithAlpha(kWhite, 220));
  }
  const int hy = int(-60 + 100 * Ease(t * 1.4));  // "HASK" drops in, "ZOMVALE" slides in
  DrawTextGradient(im, 160 - TextWidth("HASK", 6) / 2, hy, "HASK", 6, 6, kWhite, Rgb(255, 200, 80), kInk, 2);
  const int zx = int(340 - 286 * Ease((t - 0.8) * 1.2));
  DrawTextGradient(im, zx, 92, "ZOMVALE", 5, 6, kYellow, Rgb(240, 70, 40), kInk, 2);
  if (t > 2.2) {
    const int a = int(255 * Ease((t - 2.2) * 2));
    Image sub(kW, 12);
    DrawTextCentred(sub, 160, 2, "A TRAP PLATFORM GAME", 1, WithAlpha(kWhite, a));
    Blit(im, sub, 0, 140);
  }
  if (t > 1.9 && t < 2.3) BlendRect(im, 0, 0, kW, kH, WithAlpha(kWhite, int(200 * (1 - (t - 1.9) / 0.4))));
  if (t > 4.4) BlendRect(im, 0, 0, kW, kH, WithAlpha(Rgb(0, 0, 0), int(255 * std::min(1.0, (t - 4.4) / 0.55))));
  return im;
}

unsigned char Clamp8(double v) { return (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : std::lround(v))); }

// BT.601 studio-range Y'CbCr 4:2:0 planes of a frame.
void ToYuv(const Image& im, std::vector<unsigned char>& y, std::vector<unsigned char>& cb, std::vector<unsigned char>& cr) {
  for (int j = 0; j < kH; j++)
    for (int i = 0; i < kW; i++) {
      const uint32_t c = im.Get(i, j);
      y[size_t(j * kW + i)] = Clamp8(16 + 0.257 * ChanR(c) + 0.504 * ChanG(c) + 0.098 * ChanB(c));
    }
  for (int j = 0; j < kH / 2; j++)
    for (int i = 0; i < kW / 2; i++) {
      double r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; k++) {
        const uint32_t c = im.Get(2 * i + k % 2, 2 * j + k / 2);
        r += ChanR(c) / 4.0, g += ChanG(c) / 4.0, b += ChanB(c) / 4.0;
      }
      cb[size_t(j * kW / 2 + i)] = Clamp8(128 - 0.148 * r - 0.291 * g + 0.439 * b);
      cr[size_t(j * kW / 2 + i)] = Clamp8(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    }
}

}  // namespace

void MakeMovie() {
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
  std::vector<unsigned char> y(size_t(kW * kH)), cb(size_t(kW * kH / 4)), cr(size_t(kW * kH / 4));
  for (int f = 0; f < kFrames; f++) {
    ToYuv(MovieFrame(f), y, cb, cr);
    th_ycbcr_buffer planes;
    planes[0] = {kW, kH, kW, y.data()};
    planes[1] = {kW / 2, kH / 2, kW / 2, cb.data()};
    planes[2] = {kW / 2, kH / 2, kW / 2, cr.data()};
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
