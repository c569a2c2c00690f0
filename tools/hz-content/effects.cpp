// The short sound effects and cues: shot, death, jump, coin and the message chime.
#include <vector>

#include "content.h"
#include "synth.h"

namespace {

long Samples(double seconds) { return long(seconds * kSampleRate); }

std::vector<float> Shot() {
  std::vector<float> buf;
  AddTone(buf, 0, Samples(0.16), {.freq = 1400, .freqEnd = 260, .volume = 0.5, .duty = 0.25});
  AddTone(buf, 0, Samples(0.1), {.freq = 12000, .wave = Wave::Noise, .volume = 0.25, .decay = 30});
  return buf;
}

std::vector<float> Death() {
  std::vector<float> buf;
  AddTone(buf, Samples(0.06), Samples(0.7),
          {.freq = 880, .freqEnd = 70, .volume = 0.5, .release = 0.1, .vibrato = 1.2});
  AddTone(buf, 0, Samples(0.5), {.freq = 4000, .freqEnd = 600, .wave = Wave::Noise, .volume = 0.5, .decay = 8});
  Soften(buf, 7000);
  return buf;
}

std::vector<float> Jump() {
  std::vector<float> buf;
  AddTone(buf, 0, Samples(0.13), {.freq = 280, .freqEnd = 760, .volume = 0.45, .duty = 0.25, .release = 0.03});
  return buf;
}

std::vector<float> Coin() {
  std::vector<float> buf;
  AddTone(buf, 0, Samples(0.07), {.freq = MidiToHz(83), .volume = 0.4});
  AddTone(buf, Samples(0.07), Samples(0.33), {.freq = MidiToHz(88), .volume = 0.4, .decay = 7, .release = 0.05});
  return buf;
}

std::vector<float> Chime() {
  std::vector<float> buf;
  const Tone bell = {.wave = Wave::Triangle, .volume = 0.6, .decay = 9, .release = 0.04};
  Tone first = bell, second = bell;
  first.freq = MidiToHz(84);
  second.freq = MidiToHz(91);
  AddTone(buf, 0, Samples(0.16), first);
  AddTone(buf, Samples(0.13), Samples(0.3), second);
  return buf;
}

void Save(const char* file, std::vector<float> buf) {
  Normalise(buf, 0.85);
  SaveVorbis(file, buf, 0.4f);
}

}  // namespace

void MakeSounds() {
  Save("musics/shot.ogg", Shot());
  Save("musics/death.ogg", Death());
  Save("musics/jump.ogg", Jump());
  Save("musics/\u30b3\u30a4\u30f3.ogg", Coin());  // the coin cue's name is Japanese, in UTF-8
  Save("musics/comment.ogg", Chime());
  MakeMusic();
}
