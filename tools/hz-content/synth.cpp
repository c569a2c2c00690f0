// Voices, drums and filters of the synthesiser, and the Vorbis encoder (libvorbisenc).
#include "synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output.h"

namespace {

// The noise voice's shift register, restarted for every tone so each renders the same way.
struct Lfsr {
  unsigned v = 0x7001;
  float Step() {
    const unsigned bit = ((v >> 0) ^ (v >> 1)) & 1u;
    v = (v >> 1) | (bit << 14);
    return (v & 1u) ? 1.0f : -1.0f;
  }
};

double Osc(Wave w, double phase, double duty) {
  switch (w) {
    case Wave::Square: return phase < duty ? 1.0 : -1.0;
    case Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw: return 2 * phase - 1;
    case Wave::Noise: return 0;
  }
  return 0;
}

void Grow(std::vector<float>& buf, long end) {
  if (end > long(buf.size())) buf.resize(size_t(end), 0.0f);
}

}  // namespace

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void AddTone(std::vector<float>& buf, long start, long length, const Tone& t) {
  if (length <= 0) return;
  Grow(buf, start + length);
  const double attack = std::max(1.0, t.attack * kSampleRate);
  const double release = std::min(double(length) / 2, std::max(1.0, t.release * kSampleRate));
  double phase = 0, noiseAcc = 0;
  Lfsr lfsr;
  float noise = lfsr.Step();
  for (long i = 0; i < length; i++) {
    const double secs = double(i) / kSampleRate;
    const double u = double(i) / double(length);
    double f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, u) : t.freq;
    if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato / 12.0 * std::sin(2 * M_PI * 6 * secs));
    double env = std::min(1.0, double(i) / attack) * std::min(1.0, double(length - 1 - i) / release);
    if (t.decay > 0) env *= std::exp(-t.decay * secs);
    double s;
    if (t.wave == Wave::Noise) {
      noiseAcc += f / kSampleRate;
      while (noiseAcc >= 1.0) noiseAcc -= 1.0, noise = lfsr.Step();
      s = noise;
    } else {
      s = Osc(t.wave, phase, t.duty);
      phase += f / kSampleRate;
      phase -= std::floor(phase);
    }
    buf[size_t(start + i)] += float(s * env * t.volume);
  }
}

void AddKick(std::vector<float>& buf, long start, double volume) {
  const long n = long(0.16 * kSampleRate);
  Grow(buf, start + n);
  double phase = 0;
  for (long i = 0; i < n; i++) {
    const double secs = double(i) / kSampleRate;
    phase += (45 + 120 * std::exp(-secs * 30)) / kSampleRate;
    // a 1.5 ms rise keeps the thump from starting as a step
    const double env = std::exp(-secs * 18) * std::min(1.0, double(i) / 33.0) * std::min(1.0, double(n - 1 - i) / 60.0);
    buf[size_t(start + i)] += float(std::sin(2 * M_PI * phase) * env * volume);
  }
}

void AddSnare(std::vector<float>& buf, long start, double volume) {
  Tone noise;
  noise.wave = Wave::Noise;
  noise.freq = 9000;
  noise.volume = volume * 0.7;
  noise.decay = 22;
  AddTone(buf, start, long(0.14 * kSampleRate), noise);
  Tone body;
  body.wave = Wave::Triangle;
  body.freq = 220;
  body.freqEnd = 140;
  body.volume = volume * 0.6;
  body.decay = 30;
  AddTone(buf, start, long(0.08 * kSampleRate), body);
}

void AddHat(std::vector<float>& buf, long start, double volume) {
  Tone t;
  t.wave = Wave::Noise;
  t.freq = 20000;
  t.volume = volume;
  t.decay = 70;
  t.release = 0.004;
  AddTone(buf, start, long(0.04 * kSampleRate), t);
}

void Soften(std::vector<float>& buf, double cutoffHz) {
  const double a = 1 - std::exp(-2 * M_PI * cutoffHz / kSampleRate);
  double y = 0;
  for (float& s : buf) {
    y += a * (s - y);
    s = float(y);
  }
}

void Normalise(std::vector<float>& buf, double peak) {
  float top = 0;
  for (float s : buf) top = std::max(top, std::fabs(s));
  if (top <= 0) return;
  const float k = float(peak / top);
  for (float& s : buf) s *= k;
}

void SaveVorbis(const std::string& relative, const std::vector<float>& buf, float quality) {
  const std::string path = OutputPath(relative);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("cannot write " + path);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) Fail("Vorbis encoder set-up failed");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "hz-content");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x485a);  // a fixed serial number keeps the output the same every build
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page og;
  auto writePage = [&](const ogg_page& page) {
    std::fwrite(page.header, 1, size_t(page.header_len), f);
    std::fwrite(page.body, 1, size_t(page.body_len), f);
  };
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    const size_t chunk = std::min<size_t>(4096, buf.size() - pos);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** in = vorbis_analysis_buffer(&vd, int(chunk));
      std::copy(buf.begin() + long(pos), buf.begin() + long(pos + chunk), in[0]);
      vorbis_analysis_wrote(&vd, int(chunk));
      pos += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(f);
}
