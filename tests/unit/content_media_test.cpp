// The generated sounds and movie: every track outlasts its loop point and joins it seamlessly, in
// the file and as the mixer loops it, never falls silent and holds its level through each note;
// every sound stays under full scale and swings round zero; the effects keep the lengths the game
// times, sit a few dB over the music, stand over its loudest moments without clipping with it and
// alias nowhere; the music reaches the high end; the movie fills the window for ten to fifteen
// seconds, with its jingle as long, which fades out with the picture.
#include <gtest/gtest.h>
#include <theora/theoradec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "content_expect.h"
#include "platform/core/core.h"
#include "platform/platform.h"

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

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

// Level of a short sound as heard: the RMS of its loudest 50 ms.
double Loudness(const Pcm& pcm) {
  const size_t window = size_t(pcm.rate / 20);
  const std::vector<float>& s = pcm.samples;
  if (s.size() <= window) return Rms(s, 0, s.size());
  double acc = 0, best = 0;
  for (size_t i = 0; i < s.size(); i++) {
    acc += double(s[i]) * s[i];
    if (i >= window) acc -= double(s[i - window]) * s[i - window];
    best = std::max(best, acc);
  }
  return std::sqrt(best / double(window));
}

// Power spectrum (squared magnitudes of bins 0 to n / 2) of n Hann-windowed samples from `from`.
std::vector<double> PowerSpectrum(const std::vector<float>& s, size_t from, size_t n) {
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; i++) {
    const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n));
    a[i] = (from + i < s.size() ? s[from + i] : 0.0f) * hann;
  }
  for (size_t i = 1, j = 0; i < n; i++) {  // iterative radix-2 FFT
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; k++, w *= step) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> power(n / 2 + 1);
  for (size_t i = 0; i <= n / 2; i++) power[i] = std::norm(a[i]);
  return power;
}

// 50 ms RMS levels in dB, one every 5 ms, of a stretch of samples.
std::vector<double> LevelsDb(const std::vector<float>& s, long rate) {
  std::vector<double> prefix(s.size() + 1, 0.0);
  for (size_t i = 0; i < s.size(); i++) prefix[i + 1] = prefix[i] + double(s[i]) * double(s[i]);
  const size_t window = size_t(rate / 20), step = size_t(rate / 200);
  std::vector<double> levels;
  for (size_t from = 0; from + window <= s.size(); from += step)
    levels.push_back(10 * std::log10(std::max((prefix[from + window] - prefix[from]) / double(window), 1e-18)));
  return levels;
}

// A sound as the ear weights its loudness (the K-weighting of loudness meters, ITU-R BS.1770): a
// shelf lifting what lies above about 1.5 kHz by 4 dB, and a high-pass under about 40 Hz.
std::vector<float> EarWeighted(const std::vector<float>& s, long rate) {
  struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
      const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      return y;
    }
  };
  auto shelf = [rate](double f0, double db, double q) {  // the audio cookbook's high shelf
    const double a = std::pow(10, db / 40), w = 2 * M_PI * f0 / double(rate), c = std::cos(w);
    const double k = 2 * std::sqrt(a) * std::sin(w) / (2 * q);
    const double a0 = (a + 1) - (a - 1) * c + k;
    return Biquad{a * ((a + 1) + (a - 1) * c + k) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                  a * ((a + 1) + (a - 1) * c - k) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                  ((a + 1) - (a - 1) * c - k) / a0};
  };
  auto highPass = [rate](double f0, double q) {
    const double w = 2 * M_PI * f0 / double(rate), c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    return Biquad{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  };
  Biquad lift = shelf(1681.97, 4.0, 0.7072), cut = highPass(38.135, 0.5003);
  std::vector<float> out(s.size());
  for (size_t i = 0; i < s.size(); i++) out[i] = float(cut.Run(lift.Run(s[i])));
  return out;
}

// Reads the intro movie's header into `info` and counts its frames.
void ReadMovie(th_info& info, int& frames) {
  FILE* f = std::fopen(ContentPath("ruzoruzar.ogv").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream;
  bool streamStarted = false;
  th_comment comment;
  th_setup_info* setup = nullptr;
  th_comment_init(&comment);
  int headers = 0;
  frames = 0;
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
  th_setup_free(setup);
  th_comment_clear(&comment);
  if (streamStarted) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  ASSERT_EQ(headers, 3);
}

std::vector<std::string> EverySound() {
  std::vector<std::string> all = {kIntroJingle};
  for (const ExpectedTrack& t : ExpectedTracks()) all.push_back(t.path);
  for (const ExpectedEffect& e : ExpectedEffects()) all.push_back(e.path);
  return all;
}

}  // namespace

TEST(ContentSounds, EachTrackOutlastsItsLoopPointAndJoinsItSeamlessly) {
  for (const ExpectedTrack& t : ExpectedTracks()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(t.path, pcm)) << t.path;
    const double seconds = double(pcm.samples.size()) / double(pcm.rate);
    EXPECT_GT(seconds, t.loopSeconds + 5.0) << t.path;
    EXPECT_GT(Peak(pcm.samples, 0, pcm.samples.size()), 0.3f) << t.path;
    // Looping play jumps from the last sample to the loop point. The notes sound on across the
    // loop point, so the jump is seamless only when the track's last samples are the ones that
    // lead into the loop point the first time through (silence before the start of a track looped
    // whole); anything else clicks.
    const std::vector<float>& s = pcm.samples;
    const size_t loop = size_t(std::lround(t.loopSeconds * double(pcm.rate))), span = size_t(pcm.rate / 1000);
    double apart = 0;  // over the last millisecond
    for (size_t k = 1; k <= span; k++) {
      const double d = s[s.size() - k] - (loop >= k ? s[loop - k] : 0.0f);
      apart += d * d / double(span);
    }
    EXPECT_LT(std::sqrt(apart), 0.01) << t.path;
  }
}

TEST(ContentSounds, EachTrackLoopsInTheMixerWithoutADipOrAClick) {
  // The mixer plays each track as the game loops it (the loop point the game sets, or else the
  // file's tags), heard from a second before the end of the file to a second after the jump back.
  for (const ExpectedTrack& t : ExpectedTracks()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(t.path, pcm)) << t.path;
    ASSERT_EQ(pcm.rate, MIXER_RATE) << t.path;
    const long second = pcm.rate;
    MixerReleaseAll();
    const int sound = LoadSoundFile(ContentPath(t.path).c_str(), 3, -1);
    ASSERT_GT(sound, 0) << t.path;
    if (t.gameLoopMs >= 0) SetSoundLoopPointTime(t.gameLoopMs, sound);
    PlaySoundHandle(sound, PLAYTYPE_LOOP, 1);
    MixerAdvanceFrames(long(pcm.samples.size()) - second);
    std::vector<int16_t> out(size_t(4 * second));
    MixerRender(out.data(), int(2 * second));
    EXPECT_NEAR(double(MixerPlayPosition(sound, 0)), double(std::lround(t.loopSeconds * double(pcm.rate)) + second), 1)
        << t.path << " went back elsewhere";
    MixerReleaseAll();
    std::vector<float> heard(size_t(2 * second));  // the left side; the tracks are mono
    for (size_t i = 0; i < heard.size(); i++) heard[i] = float(out[2 * i]) / 32768.0f;
    // No 5 ms within 30 ms of the jump far under the two seconds' median 5 ms level: the music's
    // own bar lines come 2 to 4 dB under it, the joins that cross-fade into a quieter bar 7.
    const size_t join = size_t(second), win = size_t(pcm.rate / 200);
    std::vector<double> levels;
    double quietest = 0;
    for (size_t from = join % win; from + win <= heard.size(); from += win) {
      levels.push_back(Db(Rms(heard, from, from + win)));
      if (from + 6 * win >= join && from < join + 6 * win) quietest = std::min(quietest, levels.back());
    }
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    const double median = levels[levels.size() / 2];
    EXPECT_GT(quietest, median - 10.0) << t.path << " dips to " << quietest - median << " dB at the jump";
    // no step between samples within 1 ms of the jump greater than the music takes elsewhere
    const size_t near = size_t(pcm.rate / 1000);
    float atJoin = 0, elsewhere = 0;
    for (size_t i = 1; i < heard.size(); i++) {
      const float step = std::fabs(heard[i] - heard[i - 1]);
      float& top = i + near >= join && i <= join + near ? atJoin : elsewhere;
      top = std::max(top, step);
    }
    EXPECT_LE(atJoin, elsewhere) << t.path << " clicks at the jump";
  }
}

TEST(ContentSounds, MusicNeverFallsSilent) {
  // Every voice holds its note until its next one, so no 20 ms of a track, nor of the jump back to
  // its loop point, drops far under the track's level.
  for (const ExpectedTrack& t : ExpectedTracks()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(t.path, pcm)) << t.path;
    const std::vector<float>& s = pcm.samples;
    const size_t loop = size_t(std::lround(t.loopSeconds * double(pcm.rate))), window = size_t(pcm.rate / 50);
    std::vector<float> looped = s;  // as looping play hears it
    looped.insert(looped.end(), s.begin() + long(loop), s.begin() + long(loop + window));
    const double level = Db(Rms(s, 0, s.size()));
    double quietest = 0;
    size_t at = 0;
    for (size_t from = 0; from + window <= looped.size(); from += window / 4) {
      const double db = Db(Rms(looped, from, from + window)) - level;
      if (db < quietest) quietest = db, at = from;
    }
    EXPECT_GT(quietest, -15.0) << t.path << " at " << double(at) / double(pcm.rate) << " s";
  }
}

TEST(ContentSounds, MusicHoldsItsLevelThroughEachNote) {
  // A voice cut short of its next note makes the level pump on every beat. Over 300 ms (an eighth
  // note or more in every track) the 50 ms level moves with the drums, but mostly within 6 dB.
  std::vector<std::string> music = {kIntroJingle};
  for (const ExpectedTrack& t : ExpectedTracks()) music.push_back(t.path);
  for (const std::string& path : music) {
    Pcm pcm;
    ASSERT_TRUE(Decode(path, pcm)) << path;
    const std::vector<double> levels = LevelsDb(pcm.samples, pcm.rate);
    const size_t span = 60;  // 300 ms of 5 ms steps
    std::vector<double> swings;
    for (size_t from = 0; from + span <= levels.size(); from += span) {
      const auto [low, high] = std::minmax_element(levels.begin() + long(from), levels.begin() + long(from + span));
      swings.push_back(*high - *low);
    }
    ASSERT_FALSE(swings.empty()) << path;
    std::nth_element(swings.begin(), swings.begin() + long(swings.size() / 2), swings.end());
    EXPECT_LT(swings[swings.size() / 2], 6.0) << path;
  }
}

TEST(ContentSounds, EffectsAreShortAndAudible) {
  for (const ExpectedEffect& effect : ExpectedEffects()) {
    const std::string& path = effect.path;
    Pcm pcm;
    ASSERT_TRUE(Decode(path, pcm)) << path;
    const double seconds = double(pcm.samples.size()) / double(pcm.rate);
    EXPECT_GT(seconds, 0.05) << path;
    EXPECT_LT(seconds, 1.0) << path;
    EXPECT_GT(Peak(pcm.samples, 0, pcm.samples.size()), 0.3f) << path;
  }
}

TEST(ContentSounds, EffectsKeepTheLengthsTheGameTimes) {
  for (const ExpectedEffect& effect : ExpectedEffects()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(effect.path, pcm)) << effect.path;
    // as played: the mixer runs at 44.1 kHz and steps through a file at its own rate
    EXPECT_EQ(long(pcm.samples.size()) * 44100, effect.samples * pcm.rate) << effect.path;
  }
}

TEST(ContentSounds, EverySoundStaysBelowFullScaleAndSwingsRoundZero) {
  for (const std::string& path : EverySound()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(path, pcm)) << path;
    double sum = 0;
    long clipped = 0;
    for (float v : pcm.samples) sum += v, clipped += std::fabs(v) >= 1.0f;
    // at most -1 dBFS as decoded, which also leaves no sample clipped
    const double peak = Peak(pcm.samples, 0, pcm.samples.size());
    EXPECT_LE(Db(peak), -1.0) << path << ": " << clipped << " samples at or past full scale";
    EXPECT_LT(std::fabs(sum / double(pcm.samples.size())), 0.005) << path << ": DC offset";
  }
}

TEST(ContentSounds, EffectsAndTheCueSitAFewDbOverTheMusic) {
  // the music plays at full volume; each effect at the volume the game sets, v giving (v / 255)^2.5
  double music = -200;
  for (const ExpectedTrack& t : ExpectedTracks()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(t.path, pcm)) << t.path;
    music = std::max(music, Db(Rms(pcm.samples, 0, pcm.samples.size())));
  }
  for (const ExpectedEffect& effect : ExpectedEffects()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(effect.path, pcm)) << effect.path;
    const double heard = Db(Loudness(pcm)) + 2.5 * Db(effect.volume / 255.0);
    EXPECT_GE(heard - music, 3.0) << effect.path << " would be lost under the music";
    EXPECT_LE(heard - music, 10.0) << effect.path << " would stab over the music";
  }
}

TEST(ContentSounds, EachEffectStandsOverTheLoudestMomentsOfEveryTrack) {
  // Levels as heard: the 50 ms levels of the ear-weighted sound, one every 5 ms. A track's loudest
  // moments are its loudest 1 % of them; an effect counts at its loudest, at the game's volume
  // for it. 1 dB is about the least step in level a listener tells.
  std::vector<std::pair<std::string, double>> loudest;
  for (const ExpectedTrack& t : ExpectedTracks()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(t.path, pcm)) << t.path;
    std::vector<double> levels = LevelsDb(EarWeighted(pcm.samples, pcm.rate), pcm.rate);
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() * 99 / 100), levels.end());
    loudest.emplace_back(t.path, levels[levels.size() * 99 / 100]);
  }
  for (const ExpectedEffect& effect : ExpectedEffects()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(effect.path, pcm)) << effect.path;
    const std::vector<double> levels = LevelsDb(EarWeighted(pcm.samples, pcm.rate), pcm.rate);
    ASSERT_FALSE(levels.empty()) << effect.path;
    const double heard = *std::max_element(levels.begin(), levels.end()) + 2.5 * Db(effect.volume / 255.0);
    for (const auto& [track, level] : loudest)
      EXPECT_GE(heard - level, 1.0) << effect.path << " is lost in the loudest moments of " << track;
  }
}

TEST(ContentSounds, NoEffectClipsOverTheMusic) {
  // Each effect at the game's volume for it, started every 10 ms through each track: the mixer
  // adds them, and the sum stays under full scale. Only where the music's peaks near the effect
  // and the effect's own peak could reach full scale together is the sum worked out.
  std::vector<Pcm> tracks;
  for (const ExpectedTrack& t : ExpectedTracks()) {
    tracks.emplace_back();
    ASSERT_TRUE(Decode(t.path, tracks.back())) << t.path;
  }
  for (const ExpectedEffect& effect : ExpectedEffects()) {
    Pcm pcm;
    ASSERT_TRUE(Decode(effect.path, pcm)) << effect.path;
    const float gain = float(std::pow(effect.volume / 255.0, 2.5));
    const std::vector<float>& e = pcm.samples;
    const float effectPeak = gain * Peak(e, 0, e.size());
    for (size_t k = 0; k < tracks.size(); k++) {
      const std::vector<float>& m = tracks[k].samples;
      const size_t block = size_t(tracks[k].rate / 100);
      std::vector<float> blockPeak;
      for (size_t from = 0; from < m.size(); from += block) blockPeak.push_back(Peak(m, from, from + block));
      float worst = 0;
      for (size_t at = 0; at + e.size() <= m.size(); at += block) {
        const float near = *std::max_element(blockPeak.begin() + long(at / block),
                                             blockPeak.begin() + long((at + e.size() - 1) / block + 1));
        if (near + effectPeak < 1.0f) continue;
        for (size_t i = 0; i < e.size(); i++) worst = std::max(worst, std::fabs(m[at + i] + gain * e[i]));
      }
      EXPECT_LT(worst, 1.0f) << effect.path << " over " << ExpectedTracks()[k].path << " reaches " << Db(worst) << " dBFS";
    }
  }
}

TEST(ContentSounds, MusicReachesTheHighEnd) {
  std::vector<std::string> music = {kIntroJingle};
  for (const ExpectedTrack& t : ExpectedTracks()) music.push_back(t.path);
  for (const std::string& path : music) {
    Pcm pcm;
    ASSERT_TRUE(Decode(path, pcm)) << path;
    EXPECT_EQ(pcm.rate, 44100) << path;
    // the share of the track's energy above 12 kHz, over windows spread through it
    const size_t n = 4096;
    double high = 0, all = 0;
    for (size_t from = 0; from + n <= pcm.samples.size(); from += pcm.samples.size() / 64) {
      const std::vector<double> power = PowerSpectrum(pcm.samples, from, n);
      for (size_t bin = 1; bin < power.size(); bin++) {
        all += power[bin];
        if (double(bin) * double(pcm.rate) / double(n) >= 12000) high += power[bin];
      }
    }
    EXPECT_GT(10 * std::log10(high / all), -50.0) << path;
  }
}

TEST(ContentSounds, CoinRingsOnlyAtMultiplesOfItsPitch) {
  // A naive square wave's partials above half the sample rate fold back between the true ones.
  Pcm pcm;
  ASSERT_TRUE(Decode(ExpectedEffects()[3].path, pcm));
  const size_t n = 8192;
  const std::vector<double> power = PowerSpectrum(pcm.samples, size_t(pcm.rate / 10), n);  // the ringing note
  const size_t lowest = size_t(50.0 * double(n) / double(pcm.rate));
  size_t pitch = lowest;
  for (size_t bin = lowest; bin < power.size(); bin++)
    if (power[bin] > power[pitch]) pitch = bin;
  // the pitch between bins, from the peak's neighbours
  const double l = std::log(power[pitch - 1]), c = std::log(power[pitch]), r = std::log(power[pitch + 1]);
  const double f0 = double(pitch) + 0.5 * (l - r) / (l - 2 * c + r);
  double onPartials = 0, between = 0;
  for (size_t bin = lowest; bin < power.size(); bin++) {
    const double nearest = std::round(double(bin) / f0) * f0;
    (std::fabs(double(bin) - nearest) <= 6 ? onPartials : between) += power[bin];
  }
  EXPECT_LT(10 * std::log10(between / onPartials), -30.0) << "pitch " << f0 * double(pcm.rate) / double(n) << " Hz";
}

TEST(ContentMovie, FillsTheWindowForTenToFifteenSecondsWithItsJingle) {
  th_info info;
  th_info_init(&info);
  int frames = 0;
  ASSERT_NO_FATAL_FAILURE(ReadMovie(info, frames));
  EXPECT_EQ(info.pic_width % 16, 0u);
  EXPECT_EQ(info.pic_height % 16, 0u);
  EXPECT_EQ(info.pic_width, 640u);
  EXPECT_EQ(info.pic_height, 480u);
  ASSERT_GT(info.fps_numerator, 0u);
  const double seconds = frames * double(info.fps_denominator) / double(info.fps_numerator);
  EXPECT_GE(seconds, 10.0);
  EXPECT_LE(seconds, 15.0);
  Pcm jingle;
  ASSERT_TRUE(Decode(kIntroJingle, jingle));
  EXPECT_NEAR(double(jingle.samples.size()) / double(jingle.rate), seconds, 0.5);
  th_info_clear(&info);
}

TEST(ContentMovie, JingleFadesOutWithThePictureOverItsLast16Frames) {
  th_info info;
  th_info_init(&info);
  int frames = 0;
  ASSERT_NO_FATAL_FAILURE(ReadMovie(info, frames));
  ASSERT_GT(info.fps_numerator, 0u);
  ASSERT_GT(frames, 16 + 12);
  Pcm jingle;
  ASSERT_TRUE(Decode(kIntroJingle, jingle));
  const std::vector<float>& s = jingle.samples;
  // the sample where movie frame f starts (the jingle's end, if it ends sooner)
  auto at = [&](int f) {
    const double seconds = f * double(info.fps_denominator) / double(info.fps_numerator);
    return std::min(s.size(), size_t(std::lround(seconds * double(jingle.rate))));
  };
  const double level = Db(Rms(s, 0, s.size()));
  const int fadeFrom = frames - 16;
  EXPECT_GT(Db(Rms(s, at(fadeFrom - 12), at(fadeFrom))) - level, -6.0) << "faded before the picture";
  double quarter[4];
  for (int q = 0; q < 4; q++) quarter[q] = Db(Rms(s, at(fadeFrom + 4 * q), at(fadeFrom + 4 * q + 4)));
  EXPECT_GT(quarter[0], quarter[1]);
  EXPECT_GT(quarter[1], quarter[2]);
  EXPECT_GT(quarter[2], quarter[3]);
  EXPECT_LT(Db(Rms(s, at(frames - 1), at(frames))) - level, -35.0) << "still sounding at the end";
  th_info_clear(&info);
}
