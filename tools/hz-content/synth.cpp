// Voices, drums, filters and level tools of the synthesiser. The pitched voices read one-cycle
// tables built from their partials up to the voice's limit, so nothing above half the sample rate
// is ever made to fold back, and the tables hold no DC.
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr int kTableBits = 12, kTableSize = 1 << kTableBits;
constexpr double kTopPartial = 0.45 * kSampleRate;  // every partial stays below this
// Partial counts a table is built for; a voice reads the largest one that keeps under its limit.
constexpr std::array<int, 32> kLevels = {1,  2,  3,  4,  5,  6,  7,   8,   10,  12,  14,  16,  20,  24,  28,  32,
                                         40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 448, 512};

// The sine of every table index, for building the tables by whole-number steps.
const std::vector<double>& SineTable() {
  static const std::vector<double> table = [] {
    std::vector<double> t(kTableSize);
    for (int i = 0; i < kTableSize; i++) t[size_t(i)] = std::sin(2 * M_PI * i / kTableSize);
    return t;
  }();
  return table;
}

// One cycle of the wave made of its first `partials` partials (one guard sample at the end).
std::vector<float> BuildTable(Wave w, double duty, int partials) {
  const std::vector<double>& sine = SineTable();
  std::vector<double> acc(kTableSize, 0.0);
  const int quarter = kTableSize / 4;
  for (int k = 1; k <= partials; k++) {
    double amp = 0;
    int shift = 0;  // in table steps, applied to the partial's own phase
    if (w == Wave::Square) {  // a pulse of the duty, centred on duty / 2, as cosines
      amp = 4 / (k * M_PI) * std::sin(k * M_PI * duty);
      shift = quarter - int(std::lround(k * duty * kTableSize / 2));
    } else if (w == Wave::Triangle) {  // -1 at the start of the cycle, +1 at its middle
      if (k % 2 == 0) continue;
      amp = -8 / (M_PI * M_PI * k * k);
      shift = quarter;
    } else {  // saw rising from -1 to +1
      amp = -2 / (k * M_PI);
    }
    for (int i = 0; i < kTableSize; i++) {
      const int idx = int((int64_t(k) * i + shift) % kTableSize + kTableSize) % kTableSize;
      acc[size_t(i)] += amp * sine[size_t(idx)];
    }
  }
  std::vector<float> table(kTableSize + 1);
  for (int i = 0; i < kTableSize; i++) table[size_t(i)] = float(acc[size_t(i)]);
  table[kTableSize] = table[0];
  return table;
}

// The tables of one wave and duty, built on first use (each generator thread keeps its own).
struct TableSet {
  Wave wave;
  double duty;
  std::array<std::unique_ptr<std::vector<float>>, kLevels.size()> levels;

  // The table for a voice at `freq` whose partials must stay below `limit` Hz.
  const float* For(double freq, double limit) {
    const int wanted = std::max(1, int(limit / std::max(freq, 1.0)));
    size_t level = 0;
    while (level + 1 < kLevels.size() && kLevels[level + 1] <= wanted) level++;
    if (!levels[level]) levels[level] = std::make_unique<std::vector<float>>(BuildTable(wave, duty, kLevels[level]));
    return levels[level]->data();
  }
};

TableSet& TablesOf(Wave w, double duty) {
  thread_local std::map<std::pair<int, long>, std::unique_ptr<TableSet>> sets;
  auto& slot = sets[{int(w), std::lround(duty * 1000)}];
  if (!slot) slot = std::make_unique<TableSet>(TableSet{w, duty, {}});
  return *slot;
}

float Lookup(const float* table, double phase) {
  const double pos = phase * kTableSize;
  const int i = int(pos);
  const double frac = pos - i;
  return float(table[i] + (table[i + 1] - table[i]) * frac);
}

// A state-variable filter (trapezoidal), giving low- and high-pass of the same input.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double low = 0, high = 0;
  void Run(double in, double cutoffHz) {
    const double g = std::tan(M_PI * std::min(cutoffHz, kTopPartial) / kSampleRate), k = M_SQRT2;
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = in - ic2, v1 = a1 * ic1 + a2 * v3, v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    high = in - k * v1 - v2;
  }
};

// White noise through a band from lowCut to the current frequency, scaled so its RMS is about
// that of a full-scale tone whatever the band's width.
struct NoiseVoice {
  uint32_t state = 0x7001u;  // the same noise every render
  Svf top, bottom;
  double Next(double freq, double lowCut) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = (state >> 8) / 8388608.0 - 1.0;
    top.Run(white, freq);
    double s = top.low;
    if (lowCut > 0) bottom.Run(s, lowCut), s = bottom.high;
    const double width = std::max(200.0, std::min(freq, kTopPartial) - lowCut);
    return s * std::sqrt(0.5 * kSampleRate / width) * 1.2;
  }
};

void Grow(std::vector<float>& buf, long end) {
  if (end > long(buf.size())) buf.resize(size_t(end), 0.0f);
}

// Takes out any DC with a 20 Hz high-pass, so the waveform swings round zero.
void BlockDc(std::vector<float>& buf) {
  const double r = 1 - 2 * M_PI * 20.0 / kSampleRate;
  double x1 = 0, y1 = 0;
  for (float& s : buf) {
    const double y = s - x1 + r * y1;
    x1 = s;
    y1 = y;
    s = float(y);
  }
}

}  // namespace

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

long Samples(double seconds) { return long(seconds * kSampleRate); }

void AddTone(std::vector<float>& buf, long start, long length, const Tone& t) {
  if (length <= 0) return;
  const double releaseWanted = std::max(1.0, t.release * kSampleRate);
  const long total = t.tail ? length + long(releaseWanted) : length;
  Grow(buf, start + total);
  const double attack = std::max(1.0, t.attack * kSampleRate);
  const double release = t.tail ? releaseWanted : std::min(double(length) / 2, releaseWanted);
  const double limit = std::min(t.bright, kTopPartial);
  TableSet* tables = t.wave == Wave::Sine || t.wave == Wave::Noise ? nullptr : &TablesOf(t.wave, t.duty);
  NoiseVoice noise;
  double phase = 0;
  for (long i = 0; i < total; i++) {
    const double secs = double(i) / kSampleRate;
    const double u = std::min(1.0, double(i) / double(length));
    double f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, u) : t.freq;
    if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato / 12.0 * std::sin(2 * M_PI * 6 * secs));
    double env = std::min(1.0, double(i) / attack) * std::min(1.0, double(total - 1 - i) / release);
    if (t.decay > 0) env *= std::exp(-t.decay * secs);
    double s;
    if (t.wave == Wave::Noise) {
      s = noise.Next(std::min(f, limit), t.lowCut);
    } else {
      s = tables ? Lookup(tables->For(f, limit), phase) : std::sin(2 * M_PI * phase);
      phase += f / kSampleRate;
      phase -= std::floor(phase);
    }
    buf[size_t(start + i)] += float(s * env * t.volume);
  }
}

void AddKick(std::vector<float>& buf, long start, double volume) {
  const long n = Samples(0.16);
  Grow(buf, start + n);
  const double rise = 0.0015 * kSampleRate, fall = 0.003 * kSampleRate;  // no step at either end
  double phase = 0;
  for (long i = 0; i < n; i++) {
    const double secs = double(i) / kSampleRate;
    phase += (45 + 120 * std::exp(-secs * 30)) / kSampleRate;
    const double env = std::exp(-secs * 18) * std::min(1.0, double(i) / rise) * std::min(1.0, double(n - 1 - i) / fall);
    buf[size_t(start + i)] += float(std::sin(2 * M_PI * phase) * env * volume);
  }
}

void AddSnare(std::vector<float>& buf, long start, double volume) {
  AddTone(buf, start, Samples(0.14),
          {.freq = 9000, .wave = Wave::Noise, .volume = volume * 0.55, .decay = 22, .lowCut = 900});
  AddTone(buf, start, Samples(0.08),
          {.freq = 220, .freqEnd = 140, .wave = Wave::Triangle, .volume = volume * 0.6, .decay = 30});
}

void AddHat(std::vector<float>& buf, long start, double volume) {
  AddTone(buf, start, Samples(0.04),
          {.freq = 16000, .wave = Wave::Noise, .volume = volume, .decay = 70, .release = 0.004,
           .bright = 16000, .lowCut = 7000});
}

double RmsDb(const std::vector<float>& buf) {
  double acc = 0;
  for (float s : buf) acc += double(s) * s;
  return buf.empty() || acc <= 0 ? -200.0 : 10 * std::log10(acc / double(buf.size()));
}

double LoudnessDb(const std::vector<float>& buf) {
  const size_t window = size_t(0.05 * kSampleRate);
  if (buf.size() <= window) return RmsDb(buf);
  double acc = 0, best = 0;
  for (size_t i = 0; i < buf.size(); i++) {
    acc += double(buf[i]) * buf[i];
    if (i >= window) acc -= double(buf[i - window]) * buf[i - window];
    if (i + 1 >= window) best = std::max(best, acc);
  }
  return best <= 0 ? -200.0 : 10 * std::log10(best / double(window));
}

void Gain(std::vector<float>& buf, double db) {
  const float k = float(std::pow(10.0, db / 20.0));
  for (float& s : buf) s *= k;
}

void SetLevel(std::vector<float>& buf, double db, double (*measure)(const std::vector<float>&)) {
  BlockDc(buf);
  Gain(buf, db - measure(buf));
  float peak = 0;
  for (float s : buf) peak = std::max(peak, std::fabs(s));
  const double headroom = -1.5;
  if (peak > 0 && 20 * std::log10(peak) > headroom) Gain(buf, headroom - 20 * std::log10(peak));
}
