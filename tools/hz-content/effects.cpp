// The short sound effects and cues: shot, death, jump, coin and the message chime.
#include <vector>

#include "content.h"
#include "synth.h"

namespace {

long Samples(double seconds) { return long(seconds * kSampleRate); }

std::vector<float> Shot() {
  std::vector<float> buf;
  Tone pew;
  pew.freq = 1400;
  pew.freqEnd = 260;
  pew.duty = 0.25;
  pew.volume = 0.5;
  AddTone(buf, 0, Samples(0.16), pew);
  Tone hiss;
  hiss.wave = Wave::Noise;
  hiss.freq = 12000;
  hiss.volume = 0.25;
  hiss.decay = 30;
  AddTone(buf, 0, Samples(0.1), hiss);
  return buf;
}

std::vector<float> Death() {
  std::vector<float> buf;
  Tone fall;
  fall.freq = 880;
  fall.freqEnd = 70;
  fall.vibrato = 1.2;
  fall.volume = 0.5;
  fall.release = 0.1;
  AddTone(buf, Samples(0.06), Samples(0.7), fall);
  Tone crunch;
  crunch.wave = Wave::Noise;
  crunch.freq = 4000;
  crunch.freqEnd = 600;
  crunch.volume = 0.5;
  crunch.decay = 8;
  AddTone(buf, 0, Samples(0.5), crunch);
  Soften(buf, 7000);
  return buf;
}

std::vector<float> Jump() {
  std::vector<float> buf;
  Tone up;
  up.freq = 280;
  up.freqEnd = 760;
  up.duty = 0.25;
  up.volume = 0.45;
  up.release = 0.03;
  AddTone(buf, 0, Samples(0.13), up);
  return buf;
}

std::vector<float> Coin() {
  std::vector<float> buf;
  Tone t;
  t.duty = 0.5;
  t.volume = 0.4;
  t.freq = MidiToHz(83);
  AddTone(buf, 0, Samples(0.07), t);
  t.freq = MidiToHz(88);
  t.decay = 7;
  t.release = 0.05;
  AddTone(buf, Samples(0.07), Samples(0.33), t);
  return buf;
}

std::vector<float> Chime() {
  std::vector<float> buf;
  Tone t;
  t.wave = Wave::Triangle;
  t.volume = 0.6;
  t.decay = 9;
  t.release = 0.04;
  t.freq = MidiToHz(84);
  AddTone(buf, 0, Samples(0.16), t);
  t.freq = MidiToHz(91);
  AddTone(buf, Samples(0.13), Samples(0.3), t);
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
