// The short sound effects and cues: shot, death, jump, coin and the message chime, each at the
// level it should have over the music as the game plays it.
#include <vector>

#include "content.h"
#include "synth.h"
#include "vorbis_out.h"

namespace {

// Lengths in samples. The game waits for the shot, coin and message cues to end before it plays
// them (or arms a message) again, so their lengths are part of how it plays: keep them.
constexpr long kShotLength = 7056, kDeathLength = 33514, kJumpLength = 5732, kCoinLength = 17638;
constexpr long kChimeLength = 18962;

// A zap that drops in pitch, with a short hiss on its attack.
std::vector<float> Shot() {
  std::vector<float> buf(kShotLength);
  AddTone(buf, 0, kShotLength, {.freq = 1400, .freqEnd = 260, .volume = 0.5, .duty = 0.25, .attack = 0.003,
                                .release = 0.02, .bright = 9000});
  AddTone(buf, 0, Samples(0.09), {.freq = 7000, .freqEnd = 2500, .wave = Wave::Noise, .volume = 0.2,
                                  .attack = 0.002, .decay = 30, .lowCut = 1200});
  return buf;
}

// A wobbling fall with a burst of noise that darkens as it dies away.
std::vector<float> Death() {
  std::vector<float> buf(kDeathLength);
  AddTone(buf, Samples(0.06), kDeathLength - Samples(0.06),
          {.freq = 880, .freqEnd = 70, .volume = 0.5, .release = 0.1, .vibrato = 1.2, .bright = 7000});
  AddTone(buf, 0, Samples(0.5), {.freq = 4000, .freqEnd = 500, .wave = Wave::Noise, .volume = 0.45,
                                 .attack = 0.003, .decay = 8, .lowCut = 80});
  return buf;
}

// A quick upward sweep over a soft octave below. The sweep is a square, the wave with the most
// level for its peak, so the jump can be loud enough to be heard without clipping over the music.
std::vector<float> Jump() {
  std::vector<float> buf(kJumpLength);
  AddTone(buf, 0, kJumpLength, {.freq = 280, .freqEnd = 760, .volume = 0.45, .duty = 0.5, .attack = 0.004,
                                .release = 0.03, .bright = 8000});
  AddTone(buf, 0, kJumpLength, {.freq = 140, .freqEnd = 380, .wave = Wave::Triangle, .volume = 0.2,
                                .attack = 0.004, .release = 0.03});
  return buf;
}

// The classic two-note coin, as a thin pulse: a short B, then a ringing E above it.
std::vector<float> Coin() {
  std::vector<float> buf(kCoinLength);
  const long first = Samples(0.07);
  const Tone pulse = {.volume = 0.4, .duty = 0.25, .attack = 0.002, .release = 0.004, .bright = 10000};
  Tone b = pulse, e = pulse;
  b.freq = MidiToHz(83);
  e.freq = MidiToHz(88);
  e.decay = 7;
  e.release = 0.05;
  AddTone(buf, 0, first, b);
  AddTone(buf, first, kCoinLength - first, e);
  return buf;
}

// Two notes a fifth apart, as soft squares (a few odd partials): a square carries the most level
// for its peak, so the cue can be loud without a high peak, and it sits in the register the ear
// picks out over the music.
std::vector<float> Chime() {
  std::vector<float> buf(kChimeLength);
  const long second = Samples(0.13);
  Tone first = {.freq = MidiToHz(79), .volume = 0.5, .attack = 0.006, .decay = 3, .release = 0.025, .bright = 5000};
  Tone next = first;
  next.freq = MidiToHz(86);
  next.decay = 2.5;
  next.release = 0.06;
  AddTone(buf, 0, second, first);  // one note at a time: their peaks never add up
  AddTone(buf, second, kChimeLength - second, next);
  return buf;
}

// Loudness of each over its loudest 50 ms, in dB above the music's RMS: effects 5 to 7 dB above
// it, the coin, a reward, and the jump the most: the ear weighs the jump's low sweep lighter than
// the brighter effects. The chime is played at volume 153 (-11.1 dB): it is made as loud as its
// headroom allows, so it still comes through the music.
void Save(const char* file, std::vector<float> buf, double overMusicDb) {
  SetLevel(buf, kMusicRmsDb + overMusicDb, LoudnessDb);
  SaveVorbis(file, std::move(buf), 0.5f);
}

}  // namespace

void MakeSounds() {
  Save("musics/shot.ogg", Shot(), 5);
  Save("musics/death.ogg", Death(), 6);
  Save("musics/jump.ogg", Jump(), 7);
  Save("musics/\u30b3\u30a4\u30f3.ogg", Coin(), 7);  // the coin cue's name is Japanese, in UTF-8
  Save("musics/comment.ogg", Chime(), 99);  // capped by its headroom
  MakeMusic();
}
