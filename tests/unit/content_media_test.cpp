// The generated sounds and movie: every track outlasts its loop point and joins it without a
// click, the effects are short and audible, and the movie is a few seconds of Theora smaller
// than the window.
#include <gtest/gtest.h>
#include <theora/theoradec.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>

#include "content_expect.h"

namespace {

struct Pcm {
  long rate = 0;
  std::vector<float> samples;  // first channel
};

bool Decode(const std::string& relative, Pcm& out) {
  OggVorbis_File vf;
  if (ov_fopen(ContentPath(relative).c_str(), &vf) != 0) return false;
  out.rate = ov_info(&vf, -1)->rate;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;
    out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  return !out.samples.empty();
}

float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double acc = 0;
  for (size_t i = from; i < to; i++) acc += double(s[i]) * double(s[i]);
  return to > from ? float(std::sqrt(acc / double(to - from))) : 0.0f;
}

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float top = 0;
  for (size_t i = from; i < to && i < s.size(); i++) top = std::max(top, std::fabs(s[i]));
  return top;
}

}  // namespace

TEST(ContentSounds, EachTrackOutlastsItsLoopPointAndJoinsItQuietly) {
  for (const ExpectedTrack& t : ExpectedTracks()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(t.path, pcm)) << t.path;
    const double seconds = double(pcm.samples.size()) / double(pcm.rate);
    EXPECT_GT(seconds, t.loopSeconds + 5.0) << t.path;
    EXPECT_GT(Peak(pcm.samples, 0, pcm.samples.size()), 0.3f) << t.path;
    // Looping play jumps from the last sample to the loop point: the track must fade to silence at
    // its end and the loop point must start from silence (a bar line), or the jump clicks.
    const size_t loop = size_t(std::lround(t.loopSeconds * double(pcm.rate)));
    const size_t end = pcm.samples.size();
    EXPECT_LT(Peak(pcm.samples, end - 20, end), 0.03f) << t.path;
    EXPECT_LT(Peak(pcm.samples, loop, loop + 2), 0.05f) << t.path;
    // Every note stops short of its bar line, so the 10 ms before a loop point that sits on a bar
    // line are nearly silent; anywhere inside a bar the music is sounding.
    const size_t window = size_t(pcm.rate / 100);
    if (loop > window) EXPECT_LT(Rms(pcm.samples, loop - window - 20, loop - 20), 0.04f) << t.path;
    EXPECT_LT(Rms(pcm.samples, end - window, end), 0.04f) << t.path;
  }
}

TEST(ContentSounds, EffectsAreShortAndAudible) {
  for (const std::string& path : ExpectedEffects()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(path, pcm)) << path;
    const double seconds = double(pcm.samples.size()) / double(pcm.rate);
    EXPECT_GT(seconds, 0.05) << path;
    EXPECT_LT(seconds, 6.5) << path;  // the intro jingle runs as long as the movie
    EXPECT_GT(Peak(pcm.samples, 0, pcm.samples.size()), 0.3f) << path;
  }
}

TEST(ContentMovie, IsAFewSecondsOfTheoraSmallerThanTheWindow) {
  FILE* f = std::fopen(ContentPath("ruzoruzar.ogv").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream;
  bool streamStarted = false;
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_info_init(&info);
  th_comment_init(&comment);
  int headers = 0, frames = 0;
  for (;;) {
    char* buf = ogg_sync_buffer(&sync, 4096);
    const size_t n = std::fread(buf, 1, 4096, f);
    ogg_sync_wrote(&sync, long(n));
    if (n == 0) break;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
      if (!streamStarted) ogg_stream_init(&stream, ogg_page_serialno(&page)), streamStarted = true;
      ogg_stream_pagein(&stream, &page);
      ogg_packet packet;
      while (ogg_stream_packetout(&stream, &packet) == 1) {
        if (headers < 3) {
          ASSERT_GT(th_decode_headerin(&info, &comment, &setup, &packet), 0);
          headers++;
        } else {
          frames++;
        }
      }
    }
  }
  std::fclose(f);
  ASSERT_EQ(headers, 3);
  EXPECT_EQ(info.pic_width % 16, 0u);
  EXPECT_EQ(info.pic_height % 16, 0u);
  EXPECT_LT(info.pic_width, 640u);
  EXPECT_LT(info.pic_height, 480u);
  ASSERT_GT(info.fps_numerator, 0u);
  const double seconds = frames * double(info.fps_denominator) / double(info.fps_numerator);
  EXPECT_GE(seconds, 3.0);
  EXPECT_LE(seconds, 6.0);
  th_setup_free(setup);
  th_comment_clear(&comment);
  th_info_clear(&info);
  if (streamStarted) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
}
