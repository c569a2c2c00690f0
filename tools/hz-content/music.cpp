// The music: five area and ending tracks and the intro jingle, composed as chord progressions with
// generated melodies over bass, pad, arpeggio and drums. Every voice holds each note until its next
// one begins, so the band never drops out between notes. Each of the five tracks loops from a
// point on a bar line past its start, its last bar leads back into the loop's first chord, and its
// last moments blend into the ones before the loop point, so the jump back carries on as the first
// pass did.
#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "content.h"
#include "image.h"
#include "synth.h"
#include "vorbis_out.h"

namespace {

struct Part {
  std::vector<int> chords;  // scale degree (0 = tonic) of each bar
  int melody;               // melody seed, 0 for none
  int drums;                // 0 none, 1 rock beat, 2 hats only, 3 four on the floor
  bool arp;
};

struct Song {
  const char* file;
  int root;          // MIDI note of the key's tonic, lead octave
  bool minor;
  double beat;       // seconds per beat (four beats a bar)
  int loopBar;       // the bar looping play goes back to (0: the whole track)
  double leadDuty;
  std::vector<Part> parts;
  bool loopTagged = false;  // the game sets no loop point for it: the file's tags carry loopBar
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Semitones above the root of scale index i (any integer, octaves wrap).
int ScaleNote(const Song& s, int i) {
  const int* sc = s.minor ? kMinor : kMajor;
  const int oct = i >= 0 ? i / 7 : -((-i + 6) / 7);
  return sc[i - oct * 7] + 12 * oct;
}

// Rhythms of one bar in eighths.
const std::vector<std::vector<int>> kRhythms = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {2, 1, 1, 4}, {4, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 3, 2}, {2, 2, 4},
};

long At(double seconds) { return std::lround(seconds * kSampleRate); }

struct Renderer {
  const Song& song;
  std::vector<int> chords;  // every bar's chord, in order
  std::vector<float> buf;
  double bar = 0;  // seconds per bar

  explicit Renderer(const Song& s) : song(s), bar(4 * s.beat) {
    for (const Part& p : song.parts) chords.insert(chords.end(), p.chords.begin(), p.chords.end());
  }

  // A note from t0 lasting len seconds; legato tones ring on under the note that follows.
  void Note(double t0, double len, int midi, Tone tone) {
    tone.freq = MidiToHz(midi);
    AddTone(buf, At(t0), At(t0 + len) - At(t0), tone);
  }

  void Bass(double t0, int chord) {
    const Tone t = {.wave = Wave::Triangle, .volume = 0.3, .attack = 0.003, .decay = 1.5, .release = 0.015,
                    .tail = true, .bright = 5000};
    const int root = song.root - 24 + ScaleNote(song, chord);
    for (int e = 0; e < 8; e++) Note(t0 + e * song.beat / 2, song.beat / 2, e % 4 == 3 ? root + 7 : (e % 2 ? root + 12 : root), t);
  }

  int PadNote(int chord, int k) const { return song.root - 12 + ScaleNote(song, chord + k); }
  bool PadHolds(size_t b, int midi) const {
    for (int k : {0, 2, 4})
      if (PadNote(chords[b], k) == midi) return true;
    return false;
  }

  // The chord held through bar b; a note the next chords share is held on, not struck again.
  void Pad(size_t b) {
    const Tone t = {.wave = Wave::Saw, .volume = 0.035, .attack = 0.03, .release = 0.08, .tail = true,
                    .vibrato = 0.04, .bright = 2500};
    for (int k : {0, 2, 4}) {
      const int midi = PadNote(chords[b], k);
      if (b > 0 && PadHolds(b - 1, midi)) continue;
      size_t until = b + 1;
      while (until < chords.size() && PadHolds(until, midi)) until++;
      Note(double(b) * bar, double(until - b) * bar, midi, t);
    }
  }

  void Arp(double t0, int chord) {
    const Tone t = {.volume = 0.07, .duty = 0.125, .decay = 6, .release = 0.02, .tail = true, .bright = 11000};
    const int up[4] = {0, 2, 4, 7};
    for (int k = 0; k < 16; k++) {
      const int i = chord + up[k % 4];
      Note(t0 + k * song.beat / 4, song.beat / 4, song.root - 12 + ScaleNote(song, i), t);
    }
  }

  void Drums(double t0, int style) {
    for (int e = 0; e < 8; e++) {
      const long at = At(t0 + e * song.beat / 2);
      if (style != 0) AddHat(buf, at, e % 2 ? 0.05 : 0.08);
      if (style == 1 && (e == 0 || e == 4 || e == 5)) AddKick(buf, at, 0.5);
      if (style == 3 && e % 2 == 0) AddKick(buf, at, 0.5);
      if ((style == 1 || style == 3) && (e == 2 || e == 6)) AddSnare(buf, at, 0.3);
    }
  }

  // One bar of melody; `key` picks the bar's shape, so bars with the same key sound alike.
  void Melody(double t0, int chord, int seed, int key) {
    Rng rng(uint32_t(seed * 7919 + key * 104729 + 17));
    const std::vector<int>& rhythm = key % 4 == 3 ? kRhythms[4 + int(rng.Next() % 2) * 3] : kRhythms[rng.Next() % kRhythms.size()];
    int idx = chord + 7 + 2 * int(rng.Next() % 3);  // start on a chord tone
    const Tone t = {.volume = 0.16, .duty = song.leadDuty, .decay = 1.5, .release = 0.03, .tail = true,
                    .vibrato = 0.08, .bright = 9000};
    int slot = 0;
    for (size_t n = 0; n < rhythm.size(); n++) {
      if (slot % 4 == 0) {  // strong beats land on the chord
        const int rel = ((idx - chord) % 7 + 7) % 7;
        if (rel != 0 && rel != 2 && rel != 4) idx += (rel == 1 || rel == 3) ? -1 : 1;
      }
      if (key % 4 == 3 && n + 1 == rhythm.size()) idx = chord + 7;  // phrase ends home
      Note(t0 + slot * song.beat / 2, rhythm[n] * song.beat / 2, song.root + ScaleNote(song, idx), t);
      slot += rhythm[n];
      idx += int(rng.Next() % 5) - 2;
      if (idx < 3) idx += 3;
      if (idx > 13) idx -= 3;
    }
  }

  // Every bar of every part, exactly as long as the bars: what rings on past the last bar line is cut.
  std::vector<float> Mix() {
    size_t b = 0;
    for (const Part& p : song.parts)
      for (size_t i = 0; i < p.chords.size(); i++, b++) {
        const double t = double(b) * bar;
        Bass(t, chords[b]);
        Pad(b);
        if (p.arp) Arp(t, chords[b]);
        Drums(t, p.drums);
        // bars 4 and 5 of an eight-bar part answer bars 0 and 1; the rest are new
        const int key = i >= 4 && i % 4 < 2 ? int(i % 4) : int(i);
        if (p.melody != 0) Melody(t, chords[b], p.melody, key);
      }
    buf.resize(size_t(At(double(b) * bar)), 0.0f);
    return buf;
  }

  std::vector<float> Render() {
    std::vector<float> out = Mix();
    SetLevel(out, kMusicRmsDb, RmsDb);
    JoinLoop(out, At(song.loopBar * bar));
    return out;
  }

  // Looping play jumps from the last sample to `loop`. The last 20 ms fade into the 20 ms before
  // the loop point, so after the jump the notes ring on from there exactly as they did the first
  // time through. (Before the start there is only silence: a track looped whole would dip.)
  static void JoinLoop(std::vector<float>& out, long loop) {
    const long n = long(out.size()), span = At(0.02), shift = n - loop;
    for (long i = n - span; i < n; i++) {
      const double w = double(i - (n - span) + 1) / double(span);
      const float before = i >= shift ? out[size_t(i - shift)] : 0.0f;
      out[size_t(i)] = float((1 - w) * out[size_t(i)] + w * before);
    }
  }
};

// The beat that puts the loop point `ms` on the bar line after `bars` bars.
double BeatFor(double ms, int bars) { return ms / 1000.0 / (4.0 * bars); }

// Lowers the sound by `db` from `from` to `to` seconds, easing down and back up over 50 ms.
void Duck(std::vector<float>& buf, double from, double to, double db) {
  const double low = std::pow(10.0, db / 20), edge = 0.05;
  for (long i = At(from); i < At(to + edge) && i < long(buf.size()); i++) {
    const double t = double(i) / kSampleRate;
    const double depth = std::clamp(std::min(t - from, to + edge - t) / edge, 0.0, 1.0);
    buf[size_t(i)] *= float(1 - (1 - low) * depth);
  }
}

// Fades the sound out from `from` seconds to its end, smoothly to silence.
void FadeOut(std::vector<float>& buf, double from) {
  const long first = At(from), n = long(buf.size());
  for (long i = std::max(first, 0L); i < n; i++)
    buf[size_t(i)] *= float(0.5 + 0.5 * std::cos(M_PI * double(i - first) / double(n - first)));
}

constexpr char kJingleFile[] = "musics/ruzoruzar.ogg";

// The intro jingle: eight bars as long as the movie, marking its two mishaps: a whistle falls with
// the figure into the pit and a thud meets his burst, a clang rings as the floor spike springs. It
// fades out with the picture and ends with it.
std::vector<float> IntroJingle() {
  const MovieCues cue = IntroMovieCues();
  const Song song = {kJingleFile, 72, false, cue.length / 32, 0, 0.5,
                     {{{0, 3, 4, 0}, 41, 2, true}, {{5, 3, 4, 0}, 42, 1, true}}};
  std::vector<float> buf = Renderer(song).Mix();
  Duck(buf, cue.fall, cue.gone, -8);  // the band steps back while he falls, and under the clang
  Duck(buf, cue.spike, cue.spike + 0.35, -6);
  AddTone(buf, At(cue.fall), At(cue.gone) - At(cue.fall),
          {.freq = 1500, .freqEnd = 110, .volume = 0.45, .duty = 0.25, .release = 0.02, .vibrato = 0.4, .bright = 8000});
  AddKick(buf, At(cue.gone), 1.2);
  AddTone(buf, At(cue.gone), Samples(0.4), {.freq = 2000, .freqEnd = 200, .wave = Wave::Noise, .volume = 0.6,
                                            .attack = 0.002, .decay = 9, .lowCut = 60});
  // the clang: a crack of bright noise over two high squares a tritone apart, which ring like metal
  AddTone(buf, At(cue.spike), Samples(0.25), {.freq = 12000, .wave = Wave::Noise, .volume = 0.45, .attack = 0.001,
                                              .decay = 15, .lowCut = 2500});
  for (int midi : {96, 102})
    AddTone(buf, At(cue.spike), Samples(0.6), {.freq = MidiToHz(midi), .volume = 0.35, .attack = 0.001, .decay = 4,
                                               .release = 0.05, .bright = 9000});
  buf.resize(size_t(At(cue.length)), 0.0f);
  FadeOut(buf, cue.fadeFrom);
  SetLevel(buf, kMusicRmsDb, RmsDb);
  return buf;
}

}  // namespace

void MakeMusic() {
  const std::vector<Song> songs = {
      {"musics/START-OF-KW.ogg", 72, false, BeatFor(14400, 8), 8, 0.5,
       {{{0, 5, 3, 4}, 0, 2, true}, {{0, 5, 3, 4}, 1, 1, true},
        {{0, 3, 4, 0, 5, 3, 1, 4}, 2, 1, true}, {{3, 4, 2, 5, 3, 4, 1, 4}, 3, 1, true}}},
      // The title's track starts from silence and loops from its second bar: its opening bar is
      // played once more at the end, to lead into the loop point as it did the first time.
      {"musics/VERDURE-2.ogg", 69, true, 0.5, 1, 0.25,
       {{{0, 5, 2, 6, 0, 5, 3, 4}, 5, 2, true}, {{3, 4, 0, 5, 3, 4, 6, 4}, 6, 1, true}, {{0}, 5, 2, true}},
       true},
      {"musics/Field-of-Sunset-HZ-MIX-.ogg", 74, false, BeatFor(75871, 32), 32, 0.25,
       {{{0, 4, 5, 3, 0, 4, 3, 4}, 0, 0, true}, {{0, 4, 5, 3, 0, 4, 3, 4}, 11, 2, true},
        {{3, 4, 2, 5, 3, 4, 1, 4}, 12, 1, true}, {{0, 4, 5, 3, 0, 4, 3, 4}, 11, 1, true},
        {{5, 3, 0, 4, 5, 3, 1, 4}, 13, 1, true}}},
      {"musics/Another-AQUABLUE-3.ogg", 64, true, BeatFor(12000, 6), 6, 0.5,
       {{{0, 5, 0, 5, 3, 4}, 0, 2, true}, {{0, 5, 3, 4, 0, 5, 3, 4}, 21, 3, true}, {{5, 3, 4, 4}, 22, 3, true}}},
      {"musics/HZ-ED_-2.ogg", 65, false, BeatFor(9231, 4), 4, 0.25,
       {{{0, 3, 4, 0}, 0, 0, true}, {{0, 5, 3, 4, 0, 5, 3, 4}, 31, 2, true}, {{3, 4, 1, 4}, 32, 2, true}}},
  };
  std::vector<std::thread> tracks;  // each track renders and encodes on its own
  for (const Song& s : songs)
    tracks.emplace_back([&s] {
      SaveVorbis(s.file, Renderer(s).Render(), 0.3f, s.loopTagged ? At(s.loopBar * 4 * s.beat) : -1);
    });
  tracks.emplace_back([] { SaveVorbis(kJingleFile, IntroJingle(), 0.3f); });
  for (std::thread& t : tracks) t.join();
}
