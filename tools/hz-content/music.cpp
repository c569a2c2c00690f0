// The music: five area and ending tracks and the intro jingle, composed as chord progressions with
// generated melodies over bass, arpeggio and drums. A track that loops from a point has that point
// on a bar line, every note ends before the next bar line, and the last bar leads back into the
// loop's first chord, so the jump back neither clicks nor stumbles.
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
  double leadDuty;
  std::vector<Part> parts;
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
  std::vector<float> buf;
  double bar = 0;  // seconds per bar

  explicit Renderer(const Song& s) : song(s), bar(4 * s.beat) {}

  void Note(double t0, double len, int midi, Tone tone) {
    tone.freq = MidiToHz(midi);
    AddTone(buf, At(t0), At(t0 + len) - At(t0), tone);
  }

  void Bass(double t0, int chord) {
    Tone t;
    t.wave = Wave::Triangle;
    t.volume = 0.32;
    t.bright = 5000;
    const int root = song.root - 24 + ScaleNote(song, chord);
    for (int e = 0; e < 8; e++) Note(t0 + e * song.beat / 2, song.beat / 2 * 0.85, e % 4 == 3 ? root + 7 : (e % 2 ? root + 12 : root), t);
  }

  void Arp(double t0, int chord) {
    Tone t;
    t.duty = 0.125;
    t.volume = 0.07;
    t.decay = 6;
    t.bright = 11000;
    const int up[4] = {0, 2, 4, 7};
    for (int k = 0; k < 16; k++) {
      const int i = chord + up[k % 4];
      Note(t0 + k * song.beat / 4, song.beat / 4 * 0.8, song.root - 12 + ScaleNote(song, i), t);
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
    Tone t;
    t.duty = song.leadDuty;
    t.volume = 0.16;
    t.vibrato = 0.08;
    t.decay = 1.5;
    t.bright = 9000;
    int slot = 0;
    for (size_t n = 0; n < rhythm.size(); n++) {
      if (slot % 4 == 0) {  // strong beats land on the chord
        const int rel = ((idx - chord) % 7 + 7) % 7;
        if (rel != 0 && rel != 2 && rel != 4) idx += (rel == 1 || rel == 3) ? -1 : 1;
      }
      if (key % 4 == 3 && n + 1 == rhythm.size()) idx = chord + 7;  // phrase ends home
      const double len = rhythm[n] * song.beat / 2;
      Note(t0 + slot * song.beat / 2, len * 0.9, song.root + ScaleNote(song, idx), t);
      slot += rhythm[n];
      idx += int(rng.Next() % 5) - 2;
      if (idx < 3) idx += 3;
      if (idx > 13) idx -= 3;
    }
  }

  std::vector<float> Render() {
    double t = 0;
    for (const Part& p : song.parts)
      for (size_t b = 0; b < p.chords.size(); b++, t += bar) {
        const int chord = p.chords[b];
        Bass(t, chord);
        if (p.arp) Arp(t, chord);
        Drums(t, p.drums);
        // bars 4 and 5 of an eight-bar part answer bars 0 and 1; the rest are new
        const int key = b >= 4 && b % 4 < 2 ? int(b % 4) : int(b);
        if (p.melody != 0) Melody(t, chord, p.melody, key);
      }
    buf.resize(size_t(At(t)), 0.0f);  // exactly the bars, ending on a bar line
    SetLevel(buf, kMusicRmsDb, RmsDb);
    return buf;
  }
};

// The beat that puts the loop point `ms` on the bar line after `bars` bars.
double BeatFor(double ms, int bars) { return ms / 1000.0 / (4.0 * bars); }

}  // namespace

void MakeMusic() {
  const std::vector<Song> songs = {
      {"musics/START-OF-KW.ogg", 72, false, BeatFor(14400, 8), 0.5,
       {{{0, 5, 3, 4}, 0, 2, true}, {{0, 5, 3, 4}, 1, 1, true},
        {{0, 3, 4, 0, 5, 3, 1, 4}, 2, 1, true}, {{3, 4, 2, 5, 3, 4, 1, 4}, 3, 1, true}}},
      {"musics/VERDURE-2.ogg", 69, true, 0.5, 0.25,
       {{{0, 5, 2, 6, 0, 5, 3, 4}, 5, 2, true}, {{3, 4, 0, 5, 3, 4, 6, 4}, 6, 1, true}}},
      {"musics/Field-of-Sunset-HZ-MIX-.ogg", 74, false, BeatFor(75871, 32), 0.25,
       {{{0, 4, 5, 3, 0, 4, 3, 4}, 0, 0, true}, {{0, 4, 5, 3, 0, 4, 3, 4}, 11, 2, true},
        {{3, 4, 2, 5, 3, 4, 1, 4}, 12, 1, true}, {{0, 4, 5, 3, 0, 4, 3, 4}, 11, 1, true},
        {{5, 3, 0, 4, 5, 3, 1, 4}, 13, 1, true}}},
      {"musics/Another-AQUABLUE-3.ogg", 64, true, BeatFor(12000, 6), 0.5,
       {{{0, 5, 0, 5, 3, 4}, 0, 2, true}, {{0, 5, 3, 4, 0, 5, 3, 4}, 21, 3, true}, {{5, 3, 4, 4}, 22, 3, true}}},
      {"musics/HZ-ED_-2.ogg", 65, false, BeatFor(9231, 4), 0.25,
       {{{0, 3, 4, 0}, 0, 0, true}, {{0, 5, 3, 4, 0, 5, 3, 4}, 31, 2, true}, {{3, 4, 1, 4}, 32, 2, true}}},
      // the intro jingle: eight bars, as long as the movie it plays with
      {"musics/ruzoruzar.ogg", 72, false, 12.0 / 32, 0.5, {{{0, 3, 4, 0}, 41, 2, true}, {{5, 3, 4, 0}, 42, 1, true}}},
  };
    std::vector<std::thread> tracks;  // each track renders and encodes on its own
  for (const Song& s : songs) tracks.emplace_back([&s] { SaveVorbis(s.file, Renderer(s).Render(), 0.3f); });
  for (std::thread& t : tracks) t.join();
}
